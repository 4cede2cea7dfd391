// RowFindings and the small facts the rule checks share.
#include "tools/rule_findings.h"

#include <algorithm>

#include "domain/szabalyszoveg.h"
#include "shell/dbopen.h"
#include "tools/template_rows.h"

namespace vemo::tools {

void RowFindings::add(std::string_view finding) {
    if (finding.empty() || text_.find(finding) != std::string::npos) return;  // a call met twice tells once
    if (!text_.empty() && text_.back() != ' ') text_ += ' ';
    text_ += finding;
}

void RowFindings::store() {
    if (stored_) return;
    stored_ = true;
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    const int pos = rows_.fieldPos("HIBA");
    if (pos >= 0) rows_.putField(pos, Value(text_.substr(0, rows_.field(pos).length)));
    if (!text_.empty()) run_.say(label_ + ": " + text_);
}

std::string ruleField(table::WorkArea& rows, std::string_view field) { return DE(fieldText(rows, field)); }

bool symbolicColumn(std::string_view code) {
    static constexpr std::string_view kCodes[] = {"TO", "EO", "KO", "AEO", "AKO", "ATO", "VEO", "VKO", "VTO", "OEO", "OKO", "OTO"};
    const std::string c = keyText(code);
    return std::find(std::begin(kCodes), std::end(kCodes), c) != std::end(kCodes);
}

std::string columnFamily(std::string_view code) {
    const std::string c = keyText(code);
    return symbolicColumn(c) ? c.substr(c.size() - 2) : std::string();
}

}  // namespace vemo::tools
