// Reading the print context of an RTF run: memory variables and the current rows of aliases.
#include "output/print_context.h"

#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/trim.h"

namespace vemo::rtf {
namespace {

// The field's value of the alias's current record (NIL when there is no such alias or field),
// valid until the next call: it is read into one value kept for the purpose.
const Value& aliasField(const char* alias, const char* field) {
    static Value kept;
    const int number = table::areas().aliasArea(alias);
    table::WorkArea* area = number > 0 ? table::areas().area(number) : nullptr;
    const int pos = area ? area->fieldPos(field) : -1;
    if (pos < 0) kept = Value();
    else area->getField(pos, kept);
    return kept;
}

}  // namespace

Value contextValue(const char* name) {
    const Value* v = memvars().find(name);
    return v ? *v : Value();
}

std::string contextText(const char* name) {
    const Value v = contextValue(name);
    return v.isText() ? std::string(trimRight(v.text())) : std::string();
}

bool contextFlag(const char* name) { return contextValue(name).asLogical(); }

std::vector<std::string> contextLines(const char* name) {
    const Value v = contextValue(name);
    std::vector<std::string> lines;
    if (v.isArray())
        for (const Value& line : v.arr()) lines.emplace_back(line.asText());
    return lines;
}

bool aliasOpen(const char* alias) { return table::areas().aliasArea(alias) > 0; }

std::string aliasText(const char* alias, const char* field) { return std::string(aliasView(alias, field)); }

std::string_view aliasView(const char* alias, const char* field) {
    // A character or memo field is read where it stands.
    const int number = table::areas().aliasArea(alias);
    table::WorkArea* area = number > 0 ? table::areas().area(number) : nullptr;
    const int pos = area ? area->fieldPos(field) : -1;
    if (pos >= 0 && (area->field(pos).type == 'C' || area->field(pos).type == 'M')) return trimBlanks(area->fieldText(pos));
    const Value& v = aliasField(alias, field);
    return v.isText() ? trimBlanks(v.text()) : std::string_view();
}

double aliasNumber(const char* alias, const char* field) { return aliasField(alias, field).asNumber(); }
bool aliasFlag(const char* alias, const char* field) { return aliasField(alias, field).asLogical(); }

std::string aliasMemo(const char* alias, const char* field) {
    const Value& v = aliasField(alias, field);
    return v.isText() ? v.text() : std::string();
}

}  // namespace vemo::rtf
