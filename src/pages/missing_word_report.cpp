/*
 * Passes a missing word to the reporter that was set, or to StartMissingWordReport while there is
 * none.
 */
#include "missing_word_report.h"

#include "online.h"

namespace {

MissingWordReporter& Reporter() {
    static MissingWordReporter reporter;
    return reporter;
}

}  // namespace

void SetMissingWordReporter(MissingWordReporter reporter) {
    Reporter() = std::move(reporter);
}

void ReportMissingWord(const wxString& word) {
    if (Reporter())
        Reporter()(word);
    else
        StartMissingWordReport(word);
}
