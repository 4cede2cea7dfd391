// BESZ_BEALLITAS and its helpers: the statements' headers, header texts and rows follow the
// company's column count and many-column choice, and the amounts entered move with them.
//
// Layouts. A plain statement has one value column per year it shows: C (one column: the
// current year), C D (previous, current), C D E (previous, changes of earlier years,
// current). The many-column profit-and-loss account has three groups (basic activity,
// business activity, total) of as many columns each. A rounding aid always has one column.
#include "companies/besz_beallitas.h"

#include <algorithm>
#include <vector>

#include "companies/company_object.h"
#include "companies/period_folder.h"
#include "domain/cella.h"
#include "domain/dokmod.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/object.h"
#include "returns/urlaplista.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/dobozok.h"

namespace vemo {
namespace {

using model::OpenTables;
using table::WorkArea;

constexpr std::string_view kValueLetters = "CDEFGHIJKLMNO";
constexpr int kNarrowestA = 6;  // the shipped forms' column A

std::string threeDigits(int n) {
    std::string s = std::to_string(std::clamp(n, 0, 999));
    return std::string(3 - s.size(), '0') + s;
}

bool isStatementCode(const std::string& code) { return !code.empty() && (code[0] == 'M' || code[0] == 'E'); }
bool isProfitAndLoss(const std::string& code) { return !code.empty() && code[0] == 'E'; }

// The micro-entity balance sheet's cover lines keep their own columns.
bool coverRow(const std::string& code, const std::string& rowId) {
    static const std::vector<std::string> kCover = {"01", "02", "03", "04", "05", "1", "2", "3", "4", "5", "6", "7", "LVEG1", "LVEG2"};
    return code.starts_with("MM") && std::find(kCover.begin(), kCover.end(), trimmed(rowId)) != kCover.end();
}

struct Layout {
    int columns = 1;
    bool many = false;
};

int columnCountOf(const Value& v) { return std::clamp(v.asInt(1), 1, 3); }

Layout layoutOf(const Value& columns, const Value& many) {
    return {columnCountOf(columns), trimmed(std::string(many.asText())) == "I"};
}

Value snapshotMember(const char* name) {
    Value v;
    if (const Value* cao = memvars().find("CAO"); cao && cao->isObject()) cao->object().getMember(name, v);
    return v;
}

void putSetting(WorkArea& a, const char* field, const Value& v) {
    if (const int pos = a.fieldPos(field); pos >= 0) a.putField(pos, v);
}

// The column groups of the many-column profit-and-loss header, each on its first column.
std::vector<std::string> columnGroups(bool many, int columns, bool aid) {
    if (!many) return {};
    if (columns == 1 || aid) return {"A", "B", "CDE"};
    if (columns == 2) return {"A", "B", "CD", "EF", "GH"};
    return {"A", "B", "CDE", "FGH", "IJK"};
}

// Steps 3 and 4: the header of a statement table and its column captions.
void setHeader(WorkArea& heads, WorkArea* texts, const std::string& folder, const std::string& code, const Layout& to) {
    const bool many = to.many && isProfitAndLoss(code);
    if (code != "MM1") {
        const StatementHeader h = PARAM_KEPZES(code, to.columns, to.many, AOSZLOPMERET(folder, code));
        table::AreaSelection selected(heads.number());
        REC_LOCK();
        putSetting(heads, "TIPUS", Value(h.types));
        putSetting(heads, "MERET", Value(h.displayWidths));
        putSetting(heads, "HOSSZ", Value(h.dataWidths));
        putSetting(heads, "TIZEDES", Value(std::string(h.types.size(), '0')));
        if (isProfitAndLoss(code)) {
            for (char c : kColumnLetters) putSetting(heads, (std::string("FEJSOR1") + c).c_str(), Value(""));
            for (const std::string& group : columnGroups(many, to.columns, isRoundingAid(code)))
                putSetting(heads, (std::string("FEJSOR1") + group[0]).c_str(), Value(group));
        }
        heads.unlockRecord(heads.recno());
    }
    if (code == "MM1" || !texts) return;
    const std::string disk = model::diskCode(code);
    const std::string templateCode =
        tableKey(std::string(many ? "SEMAS" : "SEMA") + std::to_string(to.columns == 1 || isRoundingAid(code) ? 1 : to.columns));
    table::AreaSelection selected(texts->number());
    texts->setOrder(texts->findOrder("tabfej"));
    // The captions of header rows 1 and 2 go, then the template's come under the table's code.
    for (bool again = true; again;) {
        again = false;
        for (texts->seek(Value(disk), true, false); !texts->eof() && fieldText(*texts, "TABLA") == trimmed(disk); texts->skip(1)) {
            const std::string cell = fieldText(*texts, "FEJCELLA");
            if (cell.size() == 2 && (cell[0] == '1' || cell[0] == '2') && kColumnLetters.find(cell[1]) != std::string_view::npos) {
                RECTORL();
                again = true;
                break;
            }
        }
    }
    std::vector<std::vector<Value>> copies;
    for (texts->seek(Value(templateCode), true, false); !texts->eof() && tableKey(fieldText(*texts, "TABLA")) == templateCode; texts->skip(1)) {
        std::vector<Value> one;
        for (int i = 0; i < texts->fieldCount(); ++i) one.push_back(texts->getField(i));
        copies.push_back(std::move(one));
    }
    for (std::vector<Value>& one : copies) {
        ADD_REC();
        REC_LOCK();
        for (int i = 0; i < texts->fieldCount(); ++i) texts->putField(i, one[static_cast<size_t>(i)]);
        putSetting(*texts, "TABLA", Value(disk));
        texts->unlockRecord(texts->recno());
    }
}

// A cell record of cellak, moved to another column or deleted.
void moveCell(WorkArea& cells, const std::string& disk, const std::string& row, char from, char to) {
    table::AreaSelection selected(cells.number());
    if (!model::seekIn(cells, "cella", disk + row + from)) return;
    const uint32_t record = cells.recno();
    if (to && model::seekIn(cells, "cella", disk + row + to)) RECTORL();  // nothing may stand there
    cells.goTo(record);
    if (!to) {
        RECTORL();
        return;
    }
    REC_LOCK();
    putSetting(cells, "CELLA", Value(std::string(1, to)));
    cells.unlockRecord(cells.recno());
}

// Step 6 for one row: its amounts in the new layout.
void moveAmounts(WorkArea& cells, const std::string& code, const std::string& row, const Layout& from, const Layout& to) {
    const std::string disk = model::diskCode(code);
    if (to.many && isProfitAndLoss(code)) {
        // The six values by their meaning, read in the old layout and written in the new one.
        struct Moved {
            const char* code;
            Value value;
            bool text;
        };
        std::vector<Moved> values;
        for (const char* c : {"AEO", "VEO", "OEO", "ATO", "VTO", "OTO"}) {
            const std::string letter = OSZLOPKOD(c, code, from.columns, "I");
            table::AreaSelection selected(cells.number());
            if (letter.size() != 1 || !model::seekIn(cells, "cella", disk + row + letter)) continue;
            const std::string text = fieldText(cells, "SZM");
            values.push_back({c, text.empty() ? cells.getField(cells.fieldPos("ERTEK")) : Value(text), !text.empty()});
        }
        for (char c : std::string_view("CDEFGHIJK")) moveCell(cells, disk, row, c, 0);
        for (const Moved& m : values) {
            const std::string letter = OSZLOPKOD(m.code, code, to.columns, "I");
            if (letter.size() == 1)
                model::writeCellRecord(cells, disk, row, letter[0], m.text ? 'C' : 'N', "SZM", m.value);
        }
        return;
    }
    const char current = OSZLOPKOD("TO", code, from.columns, "N")[0], target = OSZLOPKOD("TO", code, to.columns, "N")[0];
    for (char c : kValueLetters.substr(0, static_cast<size_t>(from.columns))) {
        const bool kept = c == current || (c == 'C' && to.columns >= 2);
        if (!kept) moveCell(cells, disk, row, c, 0);
    }
    if (current != target) moveCell(cells, disk, row, current, target);
}

}  // namespace

StatementHeader PARAM_KEPZES(const std::string& code, int columnCount, bool manyColumns, int widthOfA) {
    const bool aid = isRoundingAid(code);
    const int v = (aid ? 1 : columnCount) * (manyColumns && isProfitAndLoss(code) ? 3 : 1);
    const int stored = aid ? 12 : 9, display = aid ? 15 : 11;
    const int widthOfB = v < 4 ? 94 - widthOfA - (v + 1) - v * display : 94 - widthOfA - 7 - 6 * display;
    StatementHeader h;
    h.types = "CC" + std::string(static_cast<size_t>(v), 'N');
    h.dataWidths = threeDigits(widthOfA) + "120";
    h.displayWidths = threeDigits(widthOfA) + threeDigits(widthOfB);
    for (int i = 0; i < v; ++i) {
        h.dataWidths += threeDigits(stored);
        h.displayWidths += threeDigits(display);
    }
    return h;
}

int AOSZLOPMERET(const std::string& folder, const std::string& code) {
    const std::string prefix = cp::upper(trimmed(code)).substr(0, 2);
    size_t longest = 0;
    OpenTables open("AOSZLOPMERET");
    if (WorkArea* cells = open.open("cellak", folder, "AOSZCELLAK")) {
        table::AreaSelection selected(cells->number());
        cells->setOrder(cells->findOrder("tabla"));
        for (cells->seek(Value(prefix), true, false); !cells->eof() && cp::upper(fieldText(*cells, "TABLA")).starts_with(prefix);
             cells->skip(1))
            if (fieldText(*cells, "CELLA") == "A") longest = std::max(longest, trimmed(fieldText(*cells, "SZM")).size());
    }
    return std::max(static_cast<int>(longest), kNarrowestA);
}

RowColumns rowColumns(const std::string& code, bool computedRow, int columnCount, bool manyColumns) {
    const bool aid = isRoundingAid(code);
    if (manyColumns && isProfitAndLoss(code)) {
        const int n = aid ? 1 : columnCount;
        const std::string all(kValueLetters.substr(0, static_cast<size_t>(3 * n)));
        return {all, computedRow ? all : all.substr(all.size() - static_cast<size_t>(n))};
    }
    if (aid) return {"C", computedRow ? "C" : ""};
    const std::string first(kValueLetters.substr(0, static_cast<size_t>(columnCount)));
    return {first, computedRow ? first : ""};
}

void BESZ_BEALLITAS(bool newCompany) {
    const Layout to = layoutOf(caMember("OSZLOPSZAM"), caMember("SOKOSZL"));
    // A new company's tables come from the template folder, laid out for one column.
    const Layout from = newCompany ? Layout{} : layoutOf(snapshotMember("OSZLOPSZAM"), snapshotMember("SOKOSZL"));
    if (!newCompany && from.columns == to.columns && from.many == to.many) return;
    const std::string period = caText("KOD");
    if (!isPeriodCode(period)) return;  // no company-period open
    const std::string folder = periodFolderOf(period);
    if (!sys::fileExists(sys::joinPath(folder, "tablafej.dbf"))) return;
    HASHTABLATOROL("beszamolok");
    OpenTables open("BESZ_BEALLITAS");
    WorkArea* heads = open.open("tablafej", folder, "BBTABLAFEJ");
    WorkArea* texts = open.open("tabfej", folder, "BBTABFEJ");
    WorkArea* rows = open.open("tabla", folder, "BBTABLA");
    WorkArea* cells = open.open("cellak", folder, "BBCELLAK");
    WorkArea* template_ = open.open("tabla", sys::joinPath(programFolder(), "etalon"), "ETABLA");
    WorkArea* forms = open.open("bevallas", folder, "BBBEVALLAS");
    if (!heads || !rows) return;
    // The headers (TIPUS and HOSSZ of each kept for its rows).
    struct Head {
        std::string types, widths;
    };
    std::vector<std::pair<std::string, Head>> headers;
    {
        std::vector<uint32_t> records;
        table::AreaSelection selected(heads->number());
        heads->setOrder(0);
        for (heads->goTop(); !heads->eof(); heads->skip(1))
            if (isStatementCode(cp::upper(fieldText(*heads, "TABLA")))) records.push_back(heads->recno());
        for (uint32_t r : records) {
            heads->goTo(r);
            const std::string code = cp::upper(fieldText(*heads, "TABLA"));
            setHeader(*heads, texts, folder, code, to);
            heads->goTo(r);
            headers.push_back({code, {fieldText(*heads, "TIPUS"), fieldText(*heads, "HOSSZ")}});
        }
    }
    const bool columnsChanged = from.columns != to.columns, manyChanged = from.many != to.many;
    if (!columnsChanged && !manyChanged) return;
    std::vector<std::string> statementForms;
    if (forms) {
        table::AreaSelection selected(forms->number());
        forms->setOrder(0);
        for (forms->goTop(); !forms->eof(); forms->skip(1))
            if (const std::string code = cp::upper(fieldText(*forms, "TABLA")); isStatementCode(code)) statementForms.push_back(code);
    }
    term::Screen& screen = term::screen();
    const std::string saved = screen.save(0, 0, screen.maxRow(), screen.maxCol());
    SZOVEGABLAK(term::cp852("Beszámoló oszlopszám miatti módosítás."));
    for (const std::string& code : statementForms) {
        const auto head = std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return h.first == code; });
        if (head == headers.end()) continue;
        const bool stamped = !MODKEZEL(code, "mod").empty();
        const std::string disk = model::diskCode(code);
        std::vector<uint32_t> records;
        {
            table::AreaSelection selected(rows->number());
            rows->setOrder(rows->findOrder("egyediaz"));
            for (rows->seek(Value(disk), true, false); !rows->eof() && model::diskCode(cp::upper(fieldText(*rows, "TABLA"))) == disk; rows->skip(1))
                records.push_back(rows->recno());
        }
        for (uint32_t r : records) {
            table::AreaSelection selected(rows->number());
            rows->goTo(r);
            const std::string row = rowKey(fieldText(*rows, "SORAZ"));
            if (coverRow(code, row)) continue;
            const bool valueRow = !fieldText(*rows, "OSZLOP").empty();
            if (isProfitAndLoss(code) && manyChanged) {
                if (!newCompany && cells)
                    for (char c : std::string_view("CDEFGHIJK")) moveCell(*cells, disk, row, c, 0);
            } else if (stamped && valueRow && !isRoundingAid(code) && cells) {
                moveAmounts(*cells, code, row, from, to);
            }
            const bool computed = template_ && model::seekIn(*template_, "egyediaz", disk + row) && !fieldText(*template_, "SZAMOLT").empty();
            rows->goTo(r);
            REC_LOCK();
            putSetting(*rows, "TIPUS", Value(head->second.types));
            putSetting(*rows, "HOSSZ", Value(head->second.widths));
            if (valueRow) {
                const RowColumns c = rowColumns(code, computed, to.columns, to.many);
                putSetting(*rows, "OSZLOP", Value(c.data));
                putSetting(*rows, "SZAMOLT", Value(c.computed));
            }
            rows->unlockRecord(rows->recno());
        }
        DATUMMOD(code, true, true);
    }
    screen.restore(0, 0, screen.maxRow(), screen.maxCol(), saved);
}

namespace {

Value fnBeszBeallitas(Args& a) {
    BESZ_BEALLITAS(a[0].asLogical(false));
    return {};
}

VEMO_FUNCTIONS({{"BESZ_BEALLITAS", fnBeszBeallitas, 0, 1, "new company"}});

}  // namespace
}  // namespace vemo
