// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: the toolkit set up once, toolkit assertions turned into
// crashes (so the fuzzer reports them), and a private scratch directory for targets that read
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

void InitialiseFuzzing();
// A directory of its own for this process, made on first use.
const std::string& ScratchDirectory();
void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size);
