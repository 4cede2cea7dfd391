// OSSZESTABLA_XLSX: the template tables of the document answers collected as keyed records
// (a blank separator, a heading with the question/answer ids, the code, the title and the
// column headings, then one record per row) and written one sheet per document kind.
#include "output/osszestabla_xlsx.h"

#include <cstdio>
#include <cstring>

#include "foundation/ticonv.h"
#include "output/rtf_file.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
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

int intField(table::WorkArea& a, const char* field) { return a.getField(a.fieldPos(field)).asInt(); }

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

// A cell of the current row as the review shows it: numbers left out (the template holds
// none that matter), dates as dates, year-months as "yyyy.mm", other texts trimmed.
Value exportedCell(table::WorkArea& cells, const std::string& key, char type) {
    if (isNumericType(type)) return Value("");
    if (!model::seekIn(cells, "cella", key)) return Value("");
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

// The records of one table: a separator, the heading and its rows.
void appendTemplateTable(Array& out, table::WorkArea& rows, table::WorkArea& cells, table::WorkArea& header,
                 const std::string& folder, int kazon, int vazon, const std::string& code) {
    out.push_back(blankExportRecord());
    const std::string headerTypes = fieldText(header, "TIPUS");
    const size_t columns = std::min(headerTypes.size(), std::string_view(kExportLetters).size());
    Value heading = Value::hash();
    Hash& h = heading.hashValue();
    h.set(Value("KAZON/VAZON"), Value(std::to_string(kazon) + "/" + std::to_string(vazon)));
    h.set(Value("TABLAKOD"), Value(code));
    h.set(Value("TABLA_NEVE"), Value(trimmed(TNEV("XX", "M", true, folder, code))));
    h.set(Value("SORAZ"), Value(""));
    const std::vector<std::string> captions = OSZLOPNEV_XLS(code, folder);
    for (size_t c = 0; c < columns; ++c) h.set(Value(std::string(1, kExportLetters[c])), Value(captions[c]));
    out.push_back(heading);

    const std::string code8 = paddedTo(code, kTableCodeWidth);
    if (!model::seekIn(rows, "sorrend", code8)) return;
    for (; !rows.eof() && fieldText(rows, "TABLA") == code; rows.skip(1)) {
        const std::string rowId = fieldText(rows, "SORAZ");
        if (ELVVONAL(rowId)) continue;
        std::string types = fieldText(rows, "TIPUS");
        if (types.empty()) types = headerTypes;
        Value record = Value::hash();
        Hash& r = record.hashValue();
        r.set(Value("SORAZ"), Value(rowId));
        const std::string rowKey = code8 + paddedTo(rowId, 10);
        for (size_t c = 0; c < columns; ++c) {
            const char type = c < types.size() ? types[c] : 'C';
            r.set(Value(std::string(1, kExportLetters[c])), exportedCell(cells, rowKey + kExportLetters[c], type));
        }
        out.push_back(record);
    }
}

}  // namespace

std::vector<std::string> OSZLOPNEV_XLS(const std::string& table, const std::string& folder) {
    std::vector<std::string> first(std::string_view(kExportLetters).size());
    ExportSources sources("OSZLOPNEV_XLS", folder);
    table::WorkArea* header = sources.open("tablafej", "OSZLTABLAFEJ");
    if (header && model::seekIn(*header, "tablafej", paddedTo(table, kTableCodeWidth))) {
        for (size_t c = 0; c < first.size(); ++c) {
            const std::string group = fieldText(*header, std::string("FEJSOR1") + kExportLetters[c]);
            if (group.empty()) continue;
            const std::string caption = trimmed(TNEV(std::string("1") + kExportLetters[c], "M", true, folder, table));
            if (caption.empty()) continue;
            for (char letter : group) {
                const char* at = std::strchr(kExportLetters, letter);
                if (letter && at) first[static_cast<size_t>(at - kExportLetters)] = caption;
            }
        }
    }
    std::vector<std::string> headings(first.size());
    for (size_t c = 0; c < first.size(); ++c) {
        const std::string second = trimmed(TNEV(std::string("2") + kExportLetters[c], "M", true, folder, table));
        headings[c] = first[c].empty() ? second : "(" + first[c] + ") " + second;
    }
    return headings;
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
    table::WorkArea &header = *opened[0], &rows = *opened[2], &attached = *opened[3], &cells = *opened[4],
                    &answers = *opened[5];
    for (const TemplateDocument& kind : kTemplateDocuments) {
        table::WorkArea* dok = sources.open(kind.table, "dok");
        if (!dok) continue;
        dok->setOrder(dok->findOrder("dokf"));
        Array records;
        for (dok->goTop(); !dok->eof(); dok->skip(1)) {
            const int kazon = intField(*dok, "KAZON");
            if (kazon == 0) continue;
            model::seekIn(answers, "vsz", spaced4(kazon));
            for (; !answers.eof() && intField(answers, "KAZON") == kazon; answers.skip(1)) {
                const int vazon = intField(answers, "VAZON");
                model::seekIn(attached, "tabla_v", spaced4(vazon));
                for (; !attached.eof() && intField(attached, "VAZON") == vazon; attached.skip(1)) {
                    const std::string code = fieldText(attached, "TABLA");
                    if (code.empty() || !model::seekIn(header, "tablafej", paddedTo(code, kTableCodeWidth))) continue;
                    appendTemplateTable(records, rows, cells, header, folder, kazon, vazon, code);
                }
            }
        }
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
