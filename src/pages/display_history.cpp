// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_history.h"

void DisplayHistory::Add(const wxString& address) {
    ++m_position;
    // Whatever lay ahead of the current entry is dropped: a new address starts a new branch.
    if (m_entries.size() > static_cast<std::size_t>(m_position)) m_entries.resize(m_position);
    m_entries.push_back(HistoryEntry{address});
    if (m_entries.size() > kMaxHistoryEntries) {
        m_entries.erase(m_entries.begin());
        --m_position;
    }
}

bool DisplayHistory::StepBack() {
    if (m_position <= 0) return false;
    --m_position;
    return true;
}

bool DisplayHistory::StepForward() {
    if (m_position + 1 >= static_cast<std::int32_t>(m_entries.size())) return false;
    ++m_position;
    return true;
}

wxString DisplayHistory::Current() const {
    if (m_position < 0) return wxString();
    return m_entries[m_position].address;
}
