// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the service once whether a newer version of the program exists.
#pragma once

#include <atomic>

// Makes the call on the calling thread (the service worker's). `updateAvailable` is the
// application's flag, which outlives the call.
void CheckForUpdate(std::atomic<bool>& updateAvailable);
