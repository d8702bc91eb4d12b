// SPDX-License-Identifier: GPL-3.0-or-later
// The browsing history of the translation display: visited addresses, oldest first, and the
// index of the current one. An address is a looked-up text or "page:" and a skin page name.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// Entries kept; a new address past it drops the oldest.
constexpr std::size_t kMaxHistoryEntries = 500;

struct HistoryEntry {
    wxString address;
};

class DisplayHistory {
  public:
    // Drops every entry after the current one, then appends the address as the new current entry;
    // the oldest entry goes when there would be more than kMaxHistoryEntries.
    void Add(const wxString& address);
    // Move the current index one step; false (and no move) at either end.
    bool StepBack();
    bool StepForward();

    // -1 while the history is empty.
    std::int32_t Position() const { return m_position; }
    std::size_t Count() const { return m_entries.size(); }
    const wxString& At(std::size_t index) const { return m_entries.at(index).address; }
    // The current address; empty while the history is empty.
    wxString Current() const;

  private:
    std::vector<HistoryEntry> m_entries;
    std::int32_t m_position = -1;
};
