// SPDX-License-Identifier: GPL-3.0-or-later
// Files replaced whole: the new contents go to a temporary file beside the target, reach the
// disk, and are renamed over the target in one step. A crash or a full disk at any moment leaves
// either the old file or the new one, never a mix, never neither.
#pragma once

#include <string>

// The temporary file used for path: its name with ".tmp" added.
std::string TemporaryPathFor(const std::string& path);

// Writes bytes to path's temporary file (created with mode, or emptied), flushes it to the disk
// and closes it. On failure removes it and returns false with errno set.
bool WriteDurableFile(const std::string& path, const std::string& bytes, unsigned mode = 0644);

// Renames from over to (the target is never removed first) and flushes the directory entry.
bool ReplaceFile(const std::string& from, const std::string& to);

// WriteDurableFile to the temporary file, then ReplaceFile onto path.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, unsigned mode = 0644);

// Flushes the directory that holds path, so a rename or an unlink in it survives a power cut.
bool SyncDirectoryOf(const std::string& path);

// Removes path if it is there; true when it is gone.
bool RemoveIfPresent(const std::string& path);
