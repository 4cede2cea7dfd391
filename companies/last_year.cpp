// Last year's register `partner` (the sibling installation, opened read-only) and the row of a
// company taken over from it.
#include "companies/last_year.h"

#include <algorithm>
#include <map>

#include "companies/period_folder.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "platform/values/date.h"
#include "platform/values/datefmt.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

// A field that last year's register lacks (NIL) keeps what the row has.
void putUnlessNil(table::WorkArea& a, const char* field, const Value& v) {
    if (const int pos = a.fieldPos(field); pos >= 0 && !v.isNil()) a.putField(pos, v);
}

}  // namespace

std::string lastYearFolder() {
    const Value* name = memvars().find("_RVDELOZO");
    return sys::joinPath(sys::folderOf(programFolder()), name && name->isText() ? name->text() : "RVD24");
}

std::string lastYearRegister() { return sys::joinPath(lastYearFolder(), "partner.dbf"); }

int openLastYearRegister(const std::string& alias) {
    if (!sys::fileExists(lastYearRegister())) return 0;
    table::UseOptions o;
    o.file = lastYearRegister();
    o.alias = alias;
    o.newArea = true;
    o.exclusive = false;
    o.readOnly = true;
    return table::areas().use(o) ? table::areas().selected() : 0;
}

std::vector<LastYearPeriod> lastYearPeriods() {
    std::vector<LastYearPeriod> out;
    table::AreaSelection keep(table::areas().selected());
    if (!openLastYearRegister("TAVALYIPARTNER")) return out;
    table::WorkArea& a = *table::areas().current();
    a.setOrder(a.findOrder("pnev"));
    for (a.goTop(); !a.eof(); a.skip(1))
        out.push_back({fieldText(a, "KOD"), fieldText(a, "NEV"),
                       dottedDate(fieldText(a, "BEVIDO1")) + " - " + dottedDate(fieldText(a, "BEVIDO2")), a.recno()});
    table::areas().close(a.number());
    return out;
}

std::string oneYearOn(const std::string& ymd) {
    const Ymd d = toYmd(fromDtos(ymd));
    if (d.year == 0) return ymd;
    return dtos(fromYmd(d.year + 1, d.month, std::min(d.day, daysInMonth(d.year + 1, d.month))));
}

RowFill fromLastYear(table::WorkArea& lastYear) {
    std::map<std::string, Value> last;
    std::map<std::string, char> types;
    for (int i = 0; i < lastYear.fieldCount(); ++i) {
        last[lastYear.field(i).name] = lastYear.getField(i);
        types[lastYear.field(i).name] = lastYear.field(i).type;
    }
    return [last, types](table::WorkArea& a, const std::string& code) {
        const auto text = [&](const char* name) {
            const auto it = last.find(name);
            std::string s = it != last.end() && it->second.isText() ? it->second.text() : std::string();
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        const auto value = [&](const char* name) {
            const auto it = last.find(name);
            return it != last.end() ? it->second : Value();
        };
        for (int i = 0; i < a.fieldCount(); ++i) {
            const table::FieldDesc& f = a.field(i);
            if (const auto it = types.find(f.name); it != types.end() && it->second == f.type) a.putField(i, last.at(f.name));
        }
        putUnlessNil(a, "KOD", Value(code));
        putUnlessNil(a, "APA", Value(code));
        putUnlessNil(a, "OSZLOPSZAM", Value(2));
        putUnlessNil(a, "SOKOSZL", Value(std::string()));
        const std::string from = text("BEVIDO1"), to = text("BEVIDO2");
        if (to.ends_with("1231")) {
            putUnlessNil(a, "BEVIDO1", Value(targetYear() + "0101"));
            putUnlessNil(a, "BEVIDO2", Value(targetYear() + "1231"));
        } else {
            putUnlessNil(a, "BEVIDO1", Value(oneYearOn(from)));
            putUnlessNil(a, "BEVIDO2", Value(oneYearOn(to)));
        }
        const int days = fromDtos(to).jd - fromDtos(from).jd + 1;
        putUnlessNil(a, "BESZNAPEEV", Value(from.empty() || to.empty() || days > 999 || days < 0 ? 0 : days));
        putUnlessNil(a, "ELOZOKOD", Value(text("KOD")));
        putUnlessNil(a, "ELOZOEV", Value(true));
        for (const char* field : {"MIN_ALK", "TAMODUL", "MEGJ", "KOZZETETT", "VEGDAT", "BEVIDO3", "BEVIDO4"})
            putUnlessNil(a, field, Value(std::string()));
        for (const char* field : {"LETSZ", "LETSZM", "LETSZB"}) putUnlessNil(a, field, Value(0));
        putUnlessNil(a, "EVA_E", value("EVA_T"));
        putUnlessNil(a, "EVA_T", value("EVA_K"));
        putUnlessNil(a, "EVA_K", value("EVA_K"));
        putUnlessNil(a, "ELETSZ", value("LETSZ"));
        putUnlessNil(a, "EELETSZ", value("ELETSZ"));
        putUnlessNil(a, "MKOD", value("MKOD1"));
    };
}

}  // namespace vemo
