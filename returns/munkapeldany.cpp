// MUNKAPELDANY and VISSZAALLIT over the "NY" row of `tabfej` (period folder, own work area).
#include "returns/munkapeldany.h"

#include <functional>

#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr const char* kLanguages = "MANI";

const char* titleField(char language) {
    switch (language) {
        case 'A': return "NEVA";
        case 'N': return "NEVN";
        case 'I': return "NEVI";
        default: return "NEVM";
    }
}

void removeAll(std::string& text, const std::string& mark) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
}

// Rewrites each language's title of the form's "NY" row that the change alters.
void eachTitle(const std::string& form, const std::function<std::string(char, std::string)>& change) {
    const std::string key = tableKey(form);
    model::OpenTables open("MUNKAPELDANY");
    table::WorkArea* t = open.open("tabfej", periodFolder(), "MPTABFEJ");
    std::string seek = key + "NY";
    if (!t || !model::seekIn(*t, "tabfej", seek)) return;
    const table::AreaSelection selected(t->number());
    for (const char* l = kLanguages; *l; ++l) {
        const int field = t->fieldPos(titleField(*l));
        if (field < 0) continue;
        const std::string before(t->getField(field).asText());
        const std::string after = change(*l, before);
        if (after == before) continue;
        REC_LOCK();
        t->putField(field, Value(after));
        t->unlockRecord(t->recno());
    }
}

std::string currentForm() {
    const int n = table::areas().aliasArea("bevallas");
    table::WorkArea* forms = n ? table::areas().area(n) : nullptr;
    return forms && !forms->eof() ? cp::upper(fieldText(*forms, "TABLA")) : std::string();
}

Value fnVisszaallit(Args& a) {
    VISSZAALLIT(a.text(0));
    return {};
}

}  // namespace

std::string munkapeldanyJel(char language) {
    switch (language) {
        case 'A': return ";Working copy!";
        case 'N': return ";Arbeitskopie!";
        default: return term::cp852(";MUNKAPÉLDÁNY!");
    }
}

void MUNKAPELDANY(const std::string& form) {
    eachTitle(form, [](char language, std::string title) {
        const std::string mark = munkapeldanyJel(language);
        // An empty title prints in Hungarian: a mark alone would stand in for it.
        if (trimmed(title).empty() || title.find(mark) != std::string::npos) return title;
        title.erase(title.find_last_not_of(' ') + 1);
        return title + mark;
    });
}

void VISSZAALLIT(const std::string& formIn) {
    const std::string form = trimmed(formIn).empty() ? currentForm() : formIn;
    if (trimmed(form).empty()) return;
    eachTitle(form, [](char, std::string title) {
        for (const char* l = kLanguages; *l; ++l) removeAll(title, munkapeldanyJel(*l));
        return title;
    });
}

VEMO_FUNCTIONS({{"VISSZAALLIT", fnVisszaallit, 0, 1, "form"}});

}  // namespace vemo
