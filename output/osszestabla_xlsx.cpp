// OSSZESTABLA_XLSX: the template tables of the document answers collected as keyed records
// (a blank separator, a heading with the question/answer ids, the code, the title and the
// column headings, then one record per row) and written one sheet per document kind.
#include "output/osszestabla_xlsx.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/ticonv.h"
#include "output/rtf_file.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/table/memo_file.h"
#include "platform/term/utf8.h"
#include "platform/values/hash.h"
#include "platform/values/transform.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/memo.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kExportOwner = "OSSZESTABLA_XLSX";
constexpr const char* kWorkbookName = "RVD-tablazatok.xlsx";
constexpr const char* kExportLetters = "ABCDEFGHIJKLMNO";

struct TemplateDocument {
    const char* table;
    const char* sheet;
};
constexpr TemplateDocument kTemplateDocuments[] = {{"dokk", "Kieg"},   {"dokr", "Elemzes"}, {"doku", "Uzleti_jel"},
                                   {"dokf", "Adozott..."}, {"dokv", "Kvizsg"}, {"dokh", "Kozh"}};
constexpr const char* kExportSources[] = {"tablafej", "tabfej", "tabla", "tablak", "cellak", "valasz"};

// The record keys in their column order.
const std::vector<std::string>& exportRecordKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"KAZON/VAZON", "TABLAKOD", "TABLA_NEVE", "SORAZ"};
        for (const char* c = kExportLetters; *c; ++c) k.emplace_back(1, *c);
        return k;
    }();
    return keys;
}

std::string spaced4(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "%4d", n);
    return key;
}

std::string paddedTo(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

int exportNumber(table::WorkArea& a, const char* field) { return a.getField(a.fieldPos(field)).asInt(); }

// The template tables, open read-only for the run and closed with it.
class ExportSources {
public:
    ExportSources(const char* owner, const std::string& folder) : owner_(owner), folder_(folder) {}
    ~ExportSources() { DBCLOSE(owner_); }
    ExportSources(const ExportSources&) = delete;
    ExportSources& operator=(const ExportSources&) = delete;

    // nullptr when the folder has no such table.
    table::WorkArea* open(const std::string& table, const std::string& alias) {
        if (!sys::fileExists(sys::joinPath(folder_, table + ".dbf"))) return nullptr;
        DBOPEN(owner_, table, folder_, alias);
        return table::areas().area(table::areas().aliasArea(alias));
    }
    void close(const std::string& alias) { DBCLOSE(owner_, alias); }

private:
    std::string owner_, folder_;
};

// A cell of the current `cellak` record as the review shows it: numbers left out (the
// template holds none that matter), dates as dates, year-months as "yyyy.mm", other texts
// trimmed.
Value exportedCell(table::WorkArea& cells, char type) {
    if (isNumericType(type)) return Value("");
    const Value v = model::cellFromRecord(cells, type, "SZM");
    if (type == 'D') return v.asDate().isEmpty() ? Value("") : v;
    if (type == 'R') return v.asText().empty() ? Value("") : Value(transform(v, "@R 9999.99"));
    return Value(trimmed(v.asText()));
}

Value blankExportRecord() {
    Value r = Value::hash();
    for (const std::string& k : exportRecordKeys()) r.hashValue().set(Value(k), Value(""));
    return r;
}

// The header texts of the template tables from `tabfej` (order "tabfej"), Hungarian; a text
// with placeholders is read through TNEV, which fills them.
class HeaderTexts {
public:
    HeaderTexts(table::WorkArea& texts, const std::string& folder) : texts_(texts), folder_(folder) {}
    std::string operator()(const std::string& table, const std::string& cell) {
        std::string key = paddedTo(table, kTableCodeWidth) + paddedTo(cell, 2);
        if (!texts_.seek(Value(key), false, false)) return {};
        const std::string text = fieldText(texts_, "NEVM");
        return text.find('<') == std::string::npos ? text : trimmed(TNEV(cell, "M", true, folder_, table));
    }

private:
    table::WorkArea& texts_;
    std::string folder_;
};

// OSZLOPNEV_XLS on the table's header record.
std::vector<std::string> columnHeadings(table::WorkArea& header, HeaderTexts& caption, const std::string& table) {
    std::vector<std::string> first(std::string_view(kExportLetters).size());
    for (size_t c = 0; c < first.size(); ++c) {
        const std::string group = fieldText(header, std::string("FEJSOR1") + kExportLetters[c]);
        if (group.empty()) continue;
        const std::string text = caption(table, std::string("1") + kExportLetters[c]);
        if (text.empty()) continue;
        for (char letter : group) {
            const char* at = std::strchr(kExportLetters, letter);
            if (letter && at) first[static_cast<size_t>(at - kExportLetters)] = text;
        }
    }
    std::vector<std::string> headings(first.size());
    for (size_t c = 0; c < first.size(); ++c) {
        const std::string second = caption(table, std::string("2") + kExportLetters[c]);
        headings[c] = first[c].empty() ? second : "(" + first[c] + ") " + second;
    }
    return headings;
}

// The open template tables of one export, each in the order the export reads it by.
struct ExportTables {
    table::WorkArea &header, &texts, &rows, &attached, &cells, &answers;
};

// The records of one table: a separator, the heading and its rows (the header record is
// the table's).
void appendTemplateTable(Array& out, ExportTables& t, HeaderTexts& caption, int kazon, int vazon, const std::string& code) {
    out.push_back(blankExportRecord());
    const std::string headerTypes = fieldText(t.header, "TIPUS");
    const size_t columns = std::min(headerTypes.size(), std::string_view(kExportLetters).size());
    Value heading = Value::hash();
    Hash& h = heading.hashValue();
    h.set(Value("KAZON/VAZON"), Value(std::to_string(kazon) + "/" + std::to_string(vazon)));
    h.set(Value("TABLAKOD"), Value(code));
    h.set(Value("TABLA_NEVE"), Value(caption(code, "XX")));
    h.set(Value("SORAZ"), Value(""));
    const std::vector<std::string> captions = columnHeadings(t.header, caption, code);
    for (size_t c = 0; c < columns; ++c) h.set(Value(std::string(1, kExportLetters[c])), Value(captions[c]));
    out.push_back(heading);

    const std::string code8 = paddedTo(code, kTableCodeWidth);
    for (t.rows.seek(Value(code8), true, false); !t.rows.eof() && fieldText(t.rows, "TABLA") == code; t.rows.skip(1)) {
        const std::string rowId = fieldText(t.rows, "SORAZ");
        if (ELVVONAL(rowId)) continue;
        std::string types = fieldText(t.rows, "TIPUS");
        if (types.empty()) types = headerTypes;
        std::vector<Value> values(columns, Value(""));
        // The row's cells follow one another in the "cella" order: one seek for the row.
        const std::string rowKey = code8 + paddedTo(rowId, 10);
        for (t.cells.seek(Value(rowKey), true, false); !t.cells.eof(); t.cells.skip(1)) {
            if (fieldText(t.cells, "TABLA") != code || fieldText(t.cells, "SORAZ") != rowId) break;
            const std::string letter = fieldText(t.cells, "CELLA");
            const char* at = letter.size() == 1 ? std::strchr(kExportLetters, letter[0]) : nullptr;
            const size_t c = at ? static_cast<size_t>(at - kExportLetters) : columns;
            if (c < columns) values[c] = exportedCell(t.cells, c < types.size() ? types[c] : 'C');
        }
        Value record = Value::hash();
        Hash& r = record.hashValue();
        r.set(Value("SORAZ"), Value(rowId));
        for (size_t c = 0; c < columns; ++c) r.set(Value(std::string(1, kExportLetters[c])), values[c]);
        out.push_back(record);
    }
}

// The records of every table attached to an answer of the questionnaire's questions, in the
// questionnaire's order.
Array kindRecords(table::WorkArea& dok, ExportTables& t, HeaderTexts& caption) {
    Array records;
    const table::ReadRun questions(dok.number(), true);
    for (dok.goTop(); !dok.eof(); dok.skip(1)) {
        const int kazon = exportNumber(dok, "KAZON");
        if (kazon == 0) continue;
        for (t.answers.seek(Value(spaced4(kazon)), true, false); !t.answers.eof() && exportNumber(t.answers, "KAZON") == kazon;
             t.answers.skip(1)) {
            const int vazon = exportNumber(t.answers, "VAZON");
            for (t.attached.seek(Value(spaced4(vazon)), true, false); !t.attached.eof() && exportNumber(t.attached, "VAZON") == vazon;
                 t.attached.skip(1)) {
                const std::string code = fieldText(t.attached, "TABLA");
                if (code.empty() || !t.header.seek(Value(paddedTo(code, kTableCodeWidth)), false, false)) continue;
                appendTemplateTable(records, t, caption, kazon, vazon, code);
            }
        }
    }
    return records;
}

}  // namespace

std::vector<std::string> OSZLOPNEV_XLS(const std::string& table, const std::string& folder) {
    ExportSources sources("OSZLOPNEV_XLS", folder);
    table::WorkArea* header = sources.open("tablafej", "OSZLTABLAFEJ");
    table::WorkArea* texts = header ? sources.open("tabfej", "OSZLTABFEJ") : nullptr;
    if (!texts) return std::vector<std::string>(std::string_view(kExportLetters).size());
    texts->setOrder(texts->findOrder("tabfej"));
    HeaderTexts caption(*texts, folder);
    if (!model::seekIn(*header, "tablafej", paddedTo(table, kTableCodeWidth)))
        return std::vector<std::string>(std::string_view(kExportLetters).size());
    return columnHeadings(*header, caption, table);
}

std::vector<TemplateSheet> templateTableSheets(const std::string& folder, std::string* missing) {
    std::vector<TemplateSheet> sheets;
    ExportSources sources(kExportOwner, folder);
    table::WorkArea* opened[std::size(kExportSources)];
    for (size_t i = 0; i < std::size(kExportSources); ++i) {
        // The header texts under the alias TNEV reads them through, so that its opens find
        // the table open for the whole run.
        const std::string alias = i == 1 ? "TNEVTABFEJ" : std::string("XLS") + kExportSources[i];
        opened[i] = sources.open(kExportSources[i], alias);
        if (!opened[i]) {
            if (missing) *missing = kExportSources[i];
            return {};
        }
    }
    ExportTables t{*opened[0], *opened[1], *opened[2], *opened[3], *opened[4], *opened[5]};
    const std::pair<table::WorkArea*, const char*> orders[] = {{&t.header, "tablafej"}, {&t.texts, "tabfej"},
                                                               {&t.rows, "sorrend"},    {&t.attached, "tabla_v"},
                                                               {&t.cells, "cella"},     {&t.answers, "vsz"}};
    for (const auto& [area, order] : orders) area->setOrder(area->findOrder(order));
    // One pass over the tables under one shared lock each rather than one per step, each
    // table read whole once: the walks in index order jump about the files.
    std::vector<std::unique_ptr<table::ReadRun>> runs;
    for (const auto& [area, order] : orders) runs.push_back(std::make_unique<table::ReadRun>(area->number(), true));
    // The cells' and captions' texts are read in the order they lie in their memo files.
    const table::MemoFile::ReadAhead cellTexts(t.cells.dbf().memo()), captionTexts(t.texts.dbf().memo());
    HeaderTexts caption(t.texts, folder);
    for (const TemplateDocument& kind : kTemplateDocuments) {
        table::WorkArea* dok = sources.open(kind.table, "dok");
        if (!dok) continue;
        dok->setOrder(dok->findOrder("dokf"));
        Array records = kindRecords(*dok, t, caption);
        sources.close("dok");
        if (!records.empty()) sheets.push_back({kind.sheet, Value::array(std::move(records))});
    }
    return sheets;
}

bool writeTemplateWorkbook(TXlsxWriter& writer, const std::vector<TemplateSheet>& sheets, const std::string& path) {
    if (!writer.create(path)) return false;
    const StringConversion toUtf8 = [](const std::string& text, const TXlsxFormat*, int, int) { return OEMTOUTF8(text); };
    for (const TemplateSheet& s : sheets) writer.add_sheet(s.name, s.records, toUtf8);
    return writer.close();
}

std::string templateWorkbookPath() { return sys::joinPath(rtf::documentFolder(), kWorkbookName); }

void OSSZESTABLA_XLSX() {
    const std::string folder = sys::joinPath(programFolder(), "etalon");
    std::string missing;
    const std::vector<TemplateSheet> sheets = templateTableSheets(folder, &missing);
    if (!missing.empty()) {
        W_UZENET(term::cp852("A minta táblák között nincs meg: ") + missing);
        return;
    }
    const std::string path = templateWorkbookPath();
    const std::string docFolder = sys::folderOf(path);
    TXlsxWriter writer;
    if (!writeTemplateWorkbook(writer, sheets, path)) {
        W_UZENET(workbookFailureMessage(writer, path));
        return;
    }
    std::string text = term::cp852("Excel file neve: ") + kWorkbookName + "\r\n" + term::cp852("Megtalálható   : ") +
                       term::cp852(docFolder) + term::cp852(" mappában.") + "\r\n\r\n";
    MemoSzerkParam p;
    p.box = {29, 5, 39, 95};
    p.colour = "N+/W ,N+/W ";
    MEMO(text, p);
}

namespace {
Value fnOsszestablaXlsx(Args&) {
    OSSZESTABLA_XLSX();
    return {};
}
VEMO_FUNCTIONS({{"OSSZESTABLA_XLSX", fnOsszestablaXlsx, 0, 0, ""}});
}  // namespace

}  // namespace vemo
