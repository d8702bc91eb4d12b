// SPDX-License-Identifier: GPL-3.0-or-later
// A gettext catalogue (.mo file) checked before the toolkit reads it: the toolkit's reader
// trusts the file's counts and offsets and reads wherever they point.
#pragma once

#include <cstddef>
#include <string>

// Catalogues bigger than this are not the program's.
constexpr std::size_t kMaxCatalogueBytes = 16 * 1024 * 1024;

// Empty when the bytes are a sound catalogue: a known magic number (either byte order) and
// revision, both string tables and the hash table inside the file, and every string inside it
// with its terminating NUL. Otherwise what is wrong, in a few words.
std::string CatalogueProblem(const char* data, std::size_t size);
