// OSSZESTABLA_XLSX: the template tables of the document answers collected as keyed records
// (a blank separator, a heading with the question/answer ids, the code, the title and the
// column headings, then one record per row) and written one sheet per document kind.
#include "output/osszestabla_xlsx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "domain/kept_reads.h"
#include "domain/memo_texts.h"
#include "output/rtf_file.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/table/memo_file.h"
#include "platform/table/table_version.h"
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
constexpr const char* kWorkbookName = "Vemo-tablazatok.xlsx";
constexpr const char* kExportLetters = "ABCDEFGHIJKLMNO";

struct TemplateDocument {
    const char* table;
    const char* sheet;
};
constexpr TemplateDocument kTemplateDocuments[] = {{"dokk", "Kieg"},   {"dokr", "Elemzes"}, {"doku", "Uzleti_jel"},
                                   {"dokf", "Adozott..."}, {"dokv", "Kvizsg"}, {"dokh", "Kozh"}};
// The tables read beside the questionnaires; memo: the export reads texts of its memo file.
struct ExportSource {
    const char* table;
    bool memo;
};
constexpr ExportSource kExportSources[] = {{"tablafej", false}, {"tabfej", true},  {"tabla", false},
                                           {"tablak", false},   {"cellak", true}, {"valasz", false}};

constexpr size_t kExportColumns = std::string_view(kExportLetters).size();
constexpr size_t kRowIdWidth = 10;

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

// A field's text without the blanks around it, as the export compares and shows it.
std::string_view exportTrimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The column of a cell letter; kExportColumns for none.
size_t exportColumnOf(std::string_view letter) {
    const char* at = letter.size() == 1 ? std::strchr(kExportLetters, letter[0]) : nullptr;
    return at ? static_cast<size_t>(at - kExportLetters) : kExportColumns;
}

// The positions of the fields the export reads, found once per table instead of by name
// at every record.
struct ExportFieldPositions {
    int headerTypes = -1, headerGroups[kExportColumns] = {};     // tablafej
    int textTable = -1, textCell = -1, textHungarian = -1;       // tabfej
    int rowTable = -1, rowId = -1, rowTypes = -1;                // tabla
    int attachedVazon = -1, attachedTable = -1;                  // tablak
    int cellTable = -1, cellRow = -1, cellLetter = -1, cellText = -1;  // cellak
    int answerKazon = -1, answerVazon = -1;                      // valasz
};

std::string_view trimmedAt(table::WorkArea& a, int pos) { return pos < 0 ? std::string_view() : exportTrimmed(a.fieldText(pos)); }
int numberAt(table::WorkArea& a, int pos) { return pos < 0 ? 0 : a.getField(pos).asInt(); }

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
// template holds none that matter, so their texts are not even read), dates as dates,
// year-months as "yyyy.mm", other texts trimmed.
Value exportedCell(table::WorkArea& cells, int textPos, char type) {
    if (isNumericType(type)) return Value("");
    const std::string_view text = textPos < 0 ? std::string_view() : cells.fieldText(textPos);
    switch (type) {
    case 'D': {
        const Date d = model::dateFromText(text);
        return d.isEmpty() ? Value("") : Value(d);
    }
    case 'R':
        return text.size() < 4 || text.substr(0, 4) == "    " ? Value("") : Value(transform(Value(std::string(text)), "@R 9999.99"));
    case 'S': case 'C': case 'G': {
        // As the cell reader of the report model gives it, trimmed in place.
        std::string cell = withoutSoftBreaks(text);
        cell.erase(cell.find_last_not_of(' ') + 1);
        cell.erase(0, cell.find_first_not_of(' '));
        return Value(std::move(cell));
    }
    default: return Value(std::string(exportTrimmed(text)));
    }
}

// The records are copies of ready hashes with their keys in place (a copy takes the keys'
// lookup table as it is), filled by position.
Value exportRecordLike(const Value& prototype) { return Value(prototype.hashValue().copy()); }

// Keys from..to of the record keys, each with an empty text.
Value exportPrototype(size_t from, size_t to) {
    Value r = Value::hash();
    r.hashValue().reserve(to - from);
    for (size_t k = from; k < to; ++k) r.hashValue().set(Value(exportRecordKeys()[k]), Value(""));
    return r;
}

// The blank separator (every key) and, by column count, the heading (ids, code, title,
// row id and columns) and the rows (row id and columns).
struct ExportPrototypes {
    Value blank = exportPrototype(0, exportRecordKeys().size());
    std::vector<Value> headings, rows;
    ExportPrototypes() {
        for (size_t columns = 0; columns <= kExportColumns; ++columns) {
            headings.push_back(exportPrototype(0, 4 + columns));
            rows.push_back(exportPrototype(3, 4 + columns));
        }
    }
};

// A caption whose placeholders TNEV filled: the fill depends on more than the template
// tables (the company's unit and currency, the year), so it is asked again before what was
// read is used again.
struct FilledCaption {
    std::string cell, table, text;
};

// TNEV's text of a caption with placeholders, as the export shows it.
std::string filledCaption(const std::string& cell, const std::string& folder, const std::string& table) {
    return trimmed(TNEV(cell, "M", true, folder, table));
}

// The header texts of one template table from `tabfej` (order "tabfej"), Hungarian: its
// header records read in one walk; a text with placeholders is read through TNEV, which
// fills them (after the walk, as TNEV moves the same area), and is listed in *fills.
class TableCaptions {
public:
    TableCaptions(table::WorkArea& texts, const ExportFieldPositions& f, const std::string& folder, const std::string& table,
                  std::vector<FilledCaption>* fills = nullptr)
        : folder_(folder), table_(table), fills_(fills) {
        if (f.textTable < 0 || f.textCell < 0) return;  // not a header text table: no captions
        const std::string table8 = paddedTo(table, kTableCodeWidth);
        for (texts.seek(Value(table8), true, false); !texts.eof() && texts.fieldBytes(f.textTable) == table8; texts.skip(1)) {
            const std::string_view cell = texts.fieldBytes(f.textCell);
            const auto known = std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) { return t.cell == cell; });
            if (known == texts_.end()) texts_.push_back({std::string(cell), std::string(trimmedAt(texts, f.textHungarian)), false});
        }
    }
    std::string operator()(const std::string& cell) {
        const std::string cell2 = paddedTo(cell, 2);
        const auto known = std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) { return t.cell == cell2; });
        if (known == texts_.end()) return {};
        if (!known->filled && known->text.find('<') != std::string::npos) {
            known->text = filledCaption(cell, folder_, table_);
            if (fills_) fills_->push_back({cell, table_, known->text});
        }
        known->filled = true;
        return known->text;
    }

private:
    struct Text {
        std::string cell, text;
        bool filled;  // placeholders filled
    };
    const std::string& folder_;
    const std::string& table_;
    std::vector<FilledCaption>* fills_;
    std::vector<Text> texts_;
};

// OSZLOPNEV_XLS on the table's header record.
std::vector<std::string> columnHeadings(table::WorkArea& header, const ExportFieldPositions& f, TableCaptions& caption) {
    std::vector<std::string> first(kExportColumns);
    for (size_t c = 0; c < first.size(); ++c) {
        const std::string_view group = trimmedAt(header, f.headerGroups[c]);
        if (group.empty()) continue;
        const std::string text = caption(std::string("1") + kExportLetters[c]);
        if (text.empty()) continue;
        for (char letter : group) {
            const char* at = std::strchr(kExportLetters, letter);
            if (letter && at) first[static_cast<size_t>(at - kExportLetters)] = text;
        }
    }
    std::vector<std::string> headings(first.size());
    for (size_t c = 0; c < first.size(); ++c) {
        const std::string second = caption(std::string("2") + kExportLetters[c]);
        headings[c] = first[c].empty() ? second : "(" + first[c] + ") " + second;
    }
    return headings;
}

ExportFieldPositions exportFieldPositions(table::WorkArea& header, table::WorkArea& texts) {
    ExportFieldPositions f;
    f.headerTypes = header.fieldPos("TIPUS");
    for (size_t c = 0; c < kExportColumns; ++c) f.headerGroups[c] = header.fieldPos(std::string("FEJSOR1") + kExportLetters[c]);
    f.textTable = texts.fieldPos("TABLA");
    f.textCell = texts.fieldPos("FEJCELLA");
    f.textHungarian = texts.fieldPos("NEVM");
    return f;
}

// The open template tables of one export, each in the order the export reads it by.
struct ExportTables {
    table::WorkArea &header, &texts, &rows, &attached, &cells, &answers;
    std::vector<FilledCaption>& fills;  // of the captions read
};

// The rows of a table in their order, without separators, appended to out as records of
// the row shape with their cells: one walk over the rows and one over the table's cells (which
// lie in row id order), the cells written into the rows' records, matched by id.
void appendTemplateRows(Array& out, ExportTables& t, const ExportFieldPositions& f, const Value& rowShape,
                        const std::string& code, const std::string& headerTypes, size_t columns) {
    const std::string code8 = paddedTo(code, kTableCodeWidth);
    struct Row {
        std::string key;    // the id as `cellak` holds it (padded)
        std::string types;  // of its columns
        size_t record;      // in out
    };
    std::vector<Row> rows;
    for (t.rows.seek(Value(code8), true, false); !t.rows.eof() && trimmedAt(t.rows, f.rowTable) == code; t.rows.skip(1)) {
        const std::string_view id = trimmedAt(t.rows, f.rowId);
        if (ELVVONAL(id)) continue;
        const std::string_view types = trimmedAt(t.rows, f.rowTypes);
        rows.push_back({paddedTo(std::string(id), kRowIdWidth), std::string(types.empty() ? headerTypes : types), out.size()});
        Value record = exportRecordLike(rowShape);
        record.hashValue().at(0).value = Value(id);
        out.push_back(std::move(record));
    }
    if (rows.empty() || f.cellTable < 0 || f.cellRow < 0) return;
    // The rows by id (a row listed twice gets its cells twice, as each listing shows them).
    struct RowById {
        std::string_view key;
        const Row* row;
    };
    std::vector<RowById> byId;
    byId.reserve(rows.size());
    for (const Row& r : rows) byId.push_back({r.key, &r});
    const auto idOrder = [](const RowById& a, const RowById& b) { return a.key < b.key; };
    std::stable_sort(byId.begin(), byId.end(), idOrder);
    for (t.cells.seek(Value(code8), true, false); !t.cells.eof() && trimmedAt(t.cells, f.cellTable) == code; t.cells.skip(1)) {
        const size_t c = exportColumnOf(trimmedAt(t.cells, f.cellLetter));
        if (c >= columns) continue;
        const auto [from, to] = std::equal_range(byId.begin(), byId.end(), RowById{t.cells.fieldBytes(f.cellRow), nullptr}, idOrder);
        for (auto at = from; at != to; ++at) {
            const Row& row = *at->row;
            out[row.record].hashValue().at(1 + c).value =
                exportedCell(t.cells, f.cellText, c < row.types.size() ? row.types[c] : 'C');
        }
    }
}

// The records of one table: a separator, the heading and its rows (the header record is
// the table's).
void appendTemplateTable(Array& out, ExportTables& t, const ExportFieldPositions& f, const ExportPrototypes& shapes,
                         const std::string& folder, int kazon, int vazon, const std::string& code) {
    out.push_back(exportRecordLike(shapes.blank));
    const std::string headerTypes(trimmedAt(t.header, f.headerTypes));
    const size_t columns = std::min(headerTypes.size(), kExportColumns);
    TableCaptions caption(t.texts, f, folder, code, &t.fills);
    Value heading = exportRecordLike(shapes.headings[columns]);
    Hash& h = heading.hashValue();
    h.at(0).value = Value(std::to_string(kazon) + "/" + std::to_string(vazon));
    h.at(1).value = Value(code);
    h.at(2).value = Value(caption("XX"));
    const std::vector<std::string> captions = columnHeadings(t.header, f, caption);
    for (size_t c = 0; c < columns; ++c) h.at(4 + c).value = Value(captions[c]);
    out.push_back(std::move(heading));
    appendTemplateRows(out, t, f, shapes.rows[columns], code, headerTypes, columns);
}

// The records of every table attached to an answer of the questionnaire's questions, in the
// questionnaire's order.
Array kindRecords(table::WorkArea& dok, ExportTables& t, const ExportFieldPositions& f, const ExportPrototypes& shapes,
                  const std::string& folder) {
    Array records;
    const table::ReadRun questions(dok.number(), true);
    const int dokKazon = dok.fieldPos("KAZON");
    for (dok.goTop(); !dok.eof(); dok.skip(1)) {
        const int kazon = numberAt(dok, dokKazon);
        if (kazon == 0) continue;
        for (t.answers.seek(Value(spaced4(kazon)), true, false); !t.answers.eof() && numberAt(t.answers, f.answerKazon) == kazon;
             t.answers.skip(1)) {
            const int vazon = numberAt(t.answers, f.answerVazon);
            for (t.attached.seek(Value(spaced4(vazon)), true, false);
                 !t.attached.eof() && numberAt(t.attached, f.attachedVazon) == vazon; t.attached.skip(1)) {
                const std::string code(trimmedAt(t.attached, f.attachedTable));
                if (code.empty() || !t.header.seek(Value(paddedTo(code, kTableCodeWidth)), false, false)) continue;
                appendTemplateTable(records, t, f, shapes, folder, kazon, vazon, code);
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
    if (!texts) return std::vector<std::string>(kExportColumns);
    texts->setOrder(texts->findOrder("tabfej"));
    if (!model::seekIn(*header, "tablafej", paddedTo(table, kTableCodeWidth))) return std::vector<std::string>(kExportColumns);
    const ExportFieldPositions f = exportFieldPositions(*header, *texts);
    TableCaptions caption(*texts, f, folder, table);
    return columnHeadings(*header, f, caption);
}

namespace {

// The sheets as the template tables hold them now; missing names the table that is not there
// (the sheets are then empty).
std::vector<TemplateSheet> readTemplateSheets(const std::string& folder, std::string& missing, std::vector<FilledCaption>& fills) {
    std::vector<TemplateSheet> sheets;
    ExportSources sources(kExportOwner, folder);
    table::WorkArea* opened[std::size(kExportSources)];
    for (size_t i = 0; i < std::size(kExportSources); ++i) {
        // The header texts under the alias TNEV reads them through, so that its opens find
        // the table open for the whole run.
        const std::string alias = i == 1 ? "TNEVTABFEJ" : std::string("XLS") + kExportSources[i].table;
        opened[i] = sources.open(kExportSources[i].table, alias);
        if (!opened[i]) {
            missing = kExportSources[i].table;
            return {};
        }
    }
    ExportTables t{*opened[0], *opened[1], *opened[2], *opened[3], *opened[4], *opened[5], fills};
    const std::pair<table::WorkArea*, const char*> orders[] = {{&t.header, "tablafej"}, {&t.texts, "tabfej"},
                                                               {&t.rows, "sorrend"},    {&t.attached, "tabla_v"},
                                                               {&t.cells, "cella"},     {&t.answers, "vsz"}};
    for (const auto& [area, order] : orders) area->setOrder(area->findOrder(order));
    ExportFieldPositions f = exportFieldPositions(t.header, t.texts);
    f.rowTable = t.rows.fieldPos("TABLA");
    f.rowId = t.rows.fieldPos("SORAZ");
    f.rowTypes = t.rows.fieldPos("TIPUS");
    f.attachedVazon = t.attached.fieldPos("VAZON");
    f.attachedTable = t.attached.fieldPos("TABLA");
    f.cellTable = t.cells.fieldPos("TABLA");
    f.cellRow = t.cells.fieldPos("SORAZ");
    f.cellLetter = t.cells.fieldPos("CELLA");
    f.cellText = t.cells.fieldPos("SZM");
    f.answerKazon = t.answers.fieldPos("KAZON");
    f.answerVazon = t.answers.fieldPos("VAZON");
    // One pass over the tables under one shared lock each rather than one per step, each
    // table read whole once: the walks in index order jump about the files.
    std::vector<std::unique_ptr<table::ReadRun>> runs;
    for (const auto& [area, order] : orders) runs.push_back(std::make_unique<table::ReadRun>(area->number(), true));
    // The cells' and captions' texts are read in the order they lie in their memo files.
    const table::MemoFile::ReadAhead cellTexts(t.cells.dbf().memo()), captionTexts(t.texts.dbf().memo());
    const ExportPrototypes shapes;
    for (const TemplateDocument& kind : kTemplateDocuments) {
        table::WorkArea* dok = sources.open(kind.table, "dok");
        if (!dok) continue;
        dok->setOrder(dok->findOrder("dokf"));
        Array records = kindRecords(*dok, t, f, shapes, folder);
        sources.close("dok");
        if (!records.empty()) sheets.push_back({kind.sheet, Value::array(std::move(records))});
    }
    return sheets;
}

// The versions of every table the export reads, with the memo files it reads texts of (a
// missing table has the empty version, so that its coming back is seen).
std::vector<table::TableVersion> templateVersions(const std::string& folder) {
    std::vector<table::TableVersion> versions;
    const auto add = [&](const char* table, bool memo) {
        const table::VersionFiles files = memo ? table::VersionFiles::dataAndMemo : table::VersionFiles::data;
        versions.push_back(table::tableVersion(folder, table, files).value_or(table::TableVersion{}));
    };
    for (const ExportSource& source : kExportSources) add(source.table, source.memo);
    for (const TemplateDocument& kind : kTemplateDocuments) add(kind.table, false);
    return versions;
}

// What the last export read, kept for the next one while every template table keeps its
// version and the captions with placeholders fill as they did. Each export looks at the files
// again, so a change made on any workstation is read at once.
struct KeptTemplateSheets {
    std::string folder;
    table::KeptVersion<std::vector<table::TableVersion>> version;
    std::vector<TemplateSheet> sheets;
    std::vector<FilledCaption> fills;

    bool usableFor(const std::string& now, const std::optional<std::vector<table::TableVersion>>& versions) const {
        return now == folder && version.covers(versions) && std::all_of(fills.begin(), fills.end(), [&](const FilledCaption& c) {
                   return filledCaption(c.cell, folder, c.table) == c.text;
               });
    }
};

}  // namespace

std::vector<TemplateSheet> templateTableSheets(const std::string& folder, std::string* missing) {
    static KeptTemplateSheets kept;
    // Tabfej's files looked at once for all the captions TNEV fills.
    const KeptReadsScope scope;
    // Taken before the read: a change made while it reads makes the next export read again.
    const std::optional<std::vector<table::TableVersion>> versions = templateVersions(folder);
    if (kept.usableFor(folder, versions)) return kept.sheets;
    std::string absent;
    std::vector<FilledCaption> fills;
    std::vector<TemplateSheet> sheets = readTemplateSheets(folder, absent, fills);
    if (missing) *missing = absent;
    kept.folder = folder;
    kept.version.readUnder(absent.empty() ? versions : std::nullopt);
    kept.sheets = kept.version.keeps() ? sheets : std::vector<TemplateSheet>{};
    kept.fills = std::move(fills);
    return sheets;
}

bool writeTemplateWorkbook(TXlsxWriter& writer, const std::vector<TemplateSheet>& sheets, const std::string& path) {
    if (!writer.create(path)) return false;
    for (const TemplateSheet& s : sheets) writer.add_sheet(s.name, s.records);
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
