// SORSZAMOZ: the developers' test filling of the open company's forms. Every data cell of a
// form (and, for a calculation form, of the "KJX" tables) gets a value of its type that tells
// where it came from: running numbers in steps, the row id, dates a day apart, codes its code
// table accepts. Offered on entering the form list in test mode (TESZT.INI "sorszamoz").
// Reads and writes `tabla`/`cellak` of the period folder; reads `kodtab` of the template.
#include "tools/sorszamoz.h"

#include <cstdio>

#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/date.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tools/template_rows.h"
#include "ui/ablak.h"
#include "ui/general_read.h"
#include "ui/get.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kSorszamozOwner = "SORSZAMOZ";

// Test codes by a word of the code table's name.
struct TestCode {
    const char* nameHolds;
    const char* code;
};
constexpr TestCode kTestCodes[] = {{"DEM123", "1"}, {"ADONEM", "101"}, {"BANKBEV", "2"}, {"IN12", "2"},
                                   {"INX", "X"},    {"JELOL", "X"},    {"MK_BEV", "1"},  {"IRSZ", "1132"}};

std::string padTo(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

struct Counters {
    double number = 0, step = 1000;
    int second = 0, account = 0;
    Date day = fromYmd(2023, 1, 1);
};

// The value of a cell of the type, or NIL for a type that is not filled.
Value testValue(char type, Counters& c, const std::string& rowId, const std::string& codeTable) {
    switch (type) {
    case 'N': return Value(c.number += c.step);
    case 'M': return Value(++c.second);
    case 'C': return Value(rowId);
    case 'D': return Value(c.day = Date{c.day.jd + 1});
    case 'R': return Value("1234.56");
    case 'A': {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%011d", ++c.account);
        return Value(digits);
    }
    case 'K':
        for (const TestCode& t : kTestCodes)
            if (codeTable.find(t.nameHolds) != std::string::npos) return Value(t.code);
        return {};
    default: return {};
    }
}

}  // namespace

std::string KODTABLANEVE(const std::string& table, const std::string& rowId, char column) {
    const std::string code = tools::keyText(table);
    const std::string key = padTo(tools::statementTable(code) ? code.substr(0, 2) : code, kTableCodeWidth) +
                            padTo(rowId, 10) + column;
    model::OpenTables open("KODTABLANEVE");
    table::WorkArea* bindings = open.open("kodtab", sys::joinPath(programFolder(), "etalon"), "KODTABLANEVE");
    if (!bindings || !model::seekIn(*bindings, "kodtab", key)) return {};
    return tools::keyText(fieldText(*bindings, "NEV"));
}

int fillTestValues(const std::string& codeIn, double step) {
    const std::string code = tools::keyText(codeIn);
    Counters counters;
    counters.step = step;
    int filled = 0;
    DBOPEN(kSorszamozOwner, "tabla", periodFolder(), "tabla");
    table::WorkArea& rows = *table::areas().area(table::areas().aliasArea("tabla"));
    rows.setOrder(rows.findOrder("sorrend"));
    const auto pass = [&](auto wanted, std::string_view letters) {
        // The rows are gathered first: writing a cell may move the area.
        std::vector<std::pair<std::string, std::string>> found;  // table, row id
        for (rows.goTop(); !rows.eof(); rows.skip(1)) {
            const std::string table = tools::keyText(fieldText(rows, "TABLA")), rowId = fieldText(rows, "SORAZ");
            if (wanted(table) && rowId.rfind("LVEG", 0) != 0) found.emplace_back(table, rowId);
        }
        for (const auto& [table, rowId] : found) {
            if (!model::seekIn(rows, "egyediaz", padTo(table, kTableCodeWidth) + padTo(rowId, 10))) continue;
            const std::string columns = fieldText(rows, "OSZLOP"), types = fieldText(rows, "TIPUS");
            for (size_t p = 0; p < letters.size() && p < types.size(); ++p) {
                const char letter = letters[p];
                if (letter == 'X' || columns.find(letter) == std::string::npos) continue;
                const std::string codeTable = types[p] == 'K' ? KODTABLANEVE(table, rowId, letter) : std::string();
                const Value v = testValue(types[p], counters, rowId, codeTable);
                if (v.isNil()) continue;
                ADATBEIR(table, rowId, letter, v, types[p]);
                ++filled;
            }
        }
    };
    pass([&](const std::string& t) { return t == code; }, "XXCDEFGHIJK");
    if (code.rfind("K", 0) == 0 || code.rfind("YK", 0) == 0)
        pass([](const std::string& t) { return t.rfind("KJX", 0) == 0; }, "XBCDEFGHIJK");
    rows.setFilter({});
    rows.setOrder(rows.findOrder("egyediaz"));
    DBCLOSE(kSorszamozOwner);
    return filled;
}

void SORSZAMOZ() {
    if (W_KERDES(19, term::cp852("Sorszámoz?")).asText() != "I") return;
    AblakParam a;
    a.top = 8;
    a.left = 8;
    a.height = 7;
    a.width = 40;
    const WINDOWSTATE w = WINDOWOPEN(a);
    memvars().declarePublic("SORSZAMOZ_KOD") = Value("    ");
    memvars().declarePublic("SORSZAMOZ_LEPES") = Value(1000);
    const Value form = Value::array({Value(ObjectRef(GET::New(2, 2, Value(), "SORSZAMOZ_KOD", "@!"))),
                                     Value(ObjectRef(GET::New(4, 2, Value(), "SORSZAMOZ_LEPES", "@R 9999")))});
    GENERAL_READ(form);
    const bool go = term::input().lastKey() != term::K_ESC;
    const std::string code(memvars().find("SORSZAMOZ_KOD")->asText());
    const double step = memvars().find("SORSZAMOZ_LEPES")->asNumber(1000);
    memvars().release("SORSZAMOZ_KOD");
    memvars().release("SORSZAMOZ_LEPES");
    WINDOWCLOSE(w);
    if (go && !tools::keyText(code).empty()) fillTestValues(code, step);
}

namespace {
Value fnSorszamoz(Args&) {
    SORSZAMOZ();
    return {};
}
Value fnKodtablaneve(Args& a) {
    const std::string column = a.text(2);
    return Value(KODTABLANEVE(a.text(0), a.text(1), column.empty() ? ' ' : column[0]));
}
VEMO_FUNCTIONS({{"SORSZAMOZ", fnSorszamoz, 0, 0, ""}, {"KODTABLANEVE", fnKodtablaneve, 3, 3, "table, row, column"}});
}  // namespace

}  // namespace vemo
