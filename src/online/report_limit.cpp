// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_limit.h"

bool ReportLimit::Admit(const std::string& word, std::int64_t day) {
    if (day != m_day) {
        m_day = day;
        m_reported.clear();
    }
    if (m_reported.size() >= kMaxWordReportsPerDay) return false;
    // `second` is false when the set already holds the word, which refuses a repeat that day.
    return m_reported.insert(word).second;
}
