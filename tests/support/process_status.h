// SPDX-License-Identifier: GPL-3.0-or-later
// Figures the kernel keeps on this process (/proc/self/status), for tests that check what the
// process holds: its threads, its peak memory.
#pragma once

// The number at the start of the field's value ("Threads:", "VmHWM:" in KiB); -1 when the
// field is not there.
long ProcessStatusValue(const char* field);
