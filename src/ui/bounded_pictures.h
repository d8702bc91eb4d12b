// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a skin (and of the pages shown in it) are read only when their size, as their
// header gives it, is sane: a small file can claim a picture of gigabytes, which the decoder would
// allocate and then fill on the GUI thread.
#pragma once

#include <wx/gdicmn.h>

#include <cstddef>

constexpr int kMaxPictureSide = 8192;
// Bytes the decoded picture takes, at four a pixel (colour and alpha).
constexpr std::size_t kMaxPictureBytes = 128 * 1024 * 1024;

// A picture file larger than this is not read at all.
constexpr std::size_t kMaxPictureFileBytes = 64 * 1024 * 1024;

// The picture's size from the start of a PNG, GIF, JPEG or BMP file; wxDefaultSize when the
// bytes are none of these or end before the size.
wxSize PictureSizeFromHeader(const unsigned char* data, std::size_t size);

// Whether a picture of that size may be decoded.
bool PictureSizeAllowed(const wxSize& size);

// Installs the image handlers for PNG, JPEG, GIF and BMP (no other format), each refusing,
// with a warning, a picture whose header does not give an allowed size. Instead of
// wxInitAllImageHandlers.
void InstallBoundedImageHandlers();
