// TemplateRows: one pass over the template rows.
#include "tools/template_rows.h"

#include "platform/values/codepage.h"
#include "shell/dbopen.h"

namespace vemo::tools {

// Only the space character is trimmed, so tabs stay part of the key; every stored and looked-up
// key passes through here, so " ma " and "MA" meet.
std::string keyText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return cp::upper(text);
}

int workFieldNumber(table::WorkArea& a, const char* field) {
    const int pos = a.fieldPos(field);
    return pos < 0 ? 0 : a.getField(pos).asInt();
}

void putWorkField(table::WorkArea& a, const char* field, const Value& v) {
    if (const int pos = a.fieldPos(field); pos >= 0) a.putField(pos, v);
}

char statementKind(std::string_view code) {
    std::string c = keyText(code);
    // A leading Y is dropped only when more follows, so "YMA" gives 'M', while a lone "Y" stays
    // and yields 0; an empty code also yields 0.
    if (c.size() > 1 && c[0] == 'Y') c.erase(0, 1);
    return !c.empty() && std::string_view("MEKT").find(c[0]) != std::string_view::npos ? c[0] : 0;
}

bool statementTable(std::string_view code) { return statementKind(code) != 0; }

TemplateRows::TemplateRows(table::WorkArea& rows) {
    for (rows.goTop(); !rows.eof(); rows.skip(1)) {
        TemplateRow r{fieldText(rows, "OSZLOP"), fieldText(rows, "SZAMOLT"), fieldText(rows, "TIPUS"), rows.recno()};
        // A repeated TABLA/SORAZ pair overwrites the earlier entry, so the last record read wins,
        // and its record number is the one kept.
        tables_[keyText(fieldText(rows, "TABLA"))][keyText(fieldText(rows, "SORAZ"))] = std::move(r);
    }
}

const TemplateRow* TemplateRows::row(std::string_view table, std::string_view rowId) const {
    const auto t = tables_.find(keyText(table));
    if (t == tables_.end()) return nullptr;
    const auto r = t->second.find(keyText(rowId));
    return r == t->second.end() ? nullptr : &r->second;
}

const TemplateRow* TemplateRows::rowOfKind(std::string_view table, std::string_view rowId) const {
    if (const TemplateRow* exact = row(table, rowId)) return exact;
    const std::string prefix = keyText(table);
    if (!statementTable(prefix)) return nullptr;
    // tables_ is sorted, so the scan starts at the first code not below the prefix and stops at
    // the first one that no longer begins with it; the first such table holding the row wins, e.g.
    // for "M" the table "MA" is tried before "MB".
    for (auto t = tables_.lower_bound(prefix); t != tables_.end() && t->first.compare(0, prefix.size(), prefix) == 0; ++t) {
        const auto r = t->second.find(keyText(rowId));
        if (r != t->second.end()) return &r->second;
    }
    return nullptr;
}

bool TemplateRows::hasTable(std::string_view table) const { return tables_.count(keyText(table)) != 0; }

std::vector<std::string> TemplateRows::tables() const {
    std::vector<std::string> out;
    for (const auto& t : tables_) out.push_back(t.first);
    return out;
}

// The pointer refers into tables_ and stays valid as long as this object does.
const std::map<std::string, TemplateRow>* TemplateRows::rowsOf(std::string_view table) const {
    const auto t = tables_.find(keyText(table));
    return t == tables_.end() ? nullptr : &t->second;
}

}  // namespace vemo::tools
