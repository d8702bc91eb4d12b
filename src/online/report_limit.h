// SPDX-License-Identifier: GPL-3.0-or-later
// Which missing words are worth a report: each distinct word once a day, and no more than a
// day's worth of words, however many the user (or a script) looks up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

constexpr std::size_t kMaxWordReportsPerDay = 1000;

class ReportLimit {
  public:
    // True when the word (as it goes on the wire) may be reported on the day (any running day
    // number, such as days since 1970); the word then counts as reported for that day.
    bool Admit(const std::string& word, std::int64_t day);

  private:
    std::int64_t m_day = INT64_MIN;
    std::unordered_set<std::string> m_reported;
};
