// SPDX-License-Identifier: GPL-3.0-or-later
// Files the platform tests use: their fixtures and fresh temporary paths.
#pragma once

#include <string>

// The path of a fixture file of this folder.
std::string FixturePath(const std::string& name);
// A fresh path in the temporary directory for a ready-marker file.
std::string TempPath(const std::string& stem);
bool FileExists(const std::string& path);
