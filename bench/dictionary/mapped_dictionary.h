// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the on-disk design: the same binary search, with the same CompareHeadwords on
// decoded headwords, over both dictionary files mapped into memory.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// A whole file mapped read-only; unmapped and closed when the object goes.
class MappedFile {
  public:
    explicit MappedFile(const char* path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool IsOk() const { return data != nullptr || (fd >= 0 && size == 0); }
    const unsigned char* Data() const { return data; }
    std::size_t Size() const { return size; }

  private:
    int fd = -1;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

class MappedDictionary {
  public:
    explicit MappedDictionary(const wxString& indexPath);
    bool IsOpen() const { return index.IsOk() && text.IsOk(); }
    std::uint32_t Count() const { return count; }

    const wxString& ReadHeadword(std::uint32_t slot);
    bool Find(const wxString& word);

  private:
    MappedFile index;
    MappedFile text;
    std::uint32_t count = 0;
    wchar_t table[256];
    wxString headword;
};
