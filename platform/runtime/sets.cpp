// The SET table: name, reader and writer of each setting kept in Settings.
#include "platform/runtime/sets.h"

#include <algorithm>

#include "platform/values/codepage.h"
#include "platform/values/settings.h"

namespace vemo {
namespace {

#define VEMO_SET_BOOL(NAME, FIELD)                                              \
    SetEntry {                                                                  \
        NAME, [] { return Value(settings().FIELD); },                           \
            [](const Value& v) {                                                \
                if (v.isLogical()) settings().FIELD = v.logical();              \
                else if (v.isText()) settings().FIELD = cp::upper(v.text()) == "ON"; \
            }                                                                   \
    }
#define VEMO_SET_INT(NAME, FIELD)                                               \
    SetEntry {                                                                  \
        NAME, [] { return Value(settings().FIELD); },                           \
            [](const Value& v) { if (v.isNumber()) settings().FIELD = v.asInt(); } \
    }
#define VEMO_SET_TEXT(NAME, FIELD)                                              \
    SetEntry {                                                                  \
        NAME, [] { return Value(settings().FIELD); },                           \
            [](const Value& v) { if (v.isText()) settings().FIELD = v.text(); } \
    }

}  // namespace

const std::vector<SetEntry>& setEntries() {
    static const std::vector<SetEntry> entries = {
        VEMO_SET_BOOL("AUTOPEN", autopen),
        VEMO_SET_INT("AUTORDER", autorder),
        VEMO_SET_BOOL("AUTOSHARE", autoshare),
        VEMO_SET_BOOL("BELL", bell),
        VEMO_SET_BOOL("CANCEL", cancel),
        VEMO_SET_BOOL("CENTURY", century),
        VEMO_SET_TEXT("COLOR", color),
        VEMO_SET_BOOL("CONFIRM", confirm),
        VEMO_SET_INT("CURSOR", cursor),
        VEMO_SET_TEXT("DATEFORMAT", dateFormat),
        VEMO_SET_INT("DECIMALS", decimals),
        VEMO_SET_TEXT("DEFAULT", defaultFolder),
        VEMO_SET_BOOL("DELETED", deleted),
        VEMO_SET_INT("EPOCH", epoch),
        VEMO_SET_BOOL("ESCAPE", escape),
        VEMO_SET_BOOL("EXACT", exact),
        VEMO_SET_BOOL("EXCLUSIVE", exclusive),
        VEMO_SET_BOOL("FIXED", fixed),
        VEMO_SET_BOOL("INSERT", insert),
        VEMO_SET_BOOL("INTENSITY", intensity),
        VEMO_SET_TEXT("LANGUAGE", language),
        VEMO_SET_INT("MARGIN", margin),
        VEMO_SET_TEXT("PATH", path),
        VEMO_SET_BOOL("SCOREBOARD", scoreboard),
        VEMO_SET_BOOL("SOFTSEEK", softseek),
        VEMO_SET_BOOL("TRACE", trace),
        VEMO_SET_INT("TYPEAHEAD", typeahead),
        VEMO_SET_BOOL("WRAP", wrap),
    };
    return entries;
}

const SetEntry* findSet(std::string_view name) {
    const std::string key = cp::upper(name);
    const auto& e = setEntries();
    auto it = std::find_if(e.begin(), e.end(), [&](const SetEntry& s) { return key == s.name; });
    return it == e.end() ? nullptr : &*it;
}

}  // namespace vemo
