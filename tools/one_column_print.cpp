// CSUSZTAT_SEG TABLA OSZLOPOK: the one-column print of a document table, prepared in the
// working copies in PATH0/fejleszt. A company whose statements have only the current-year
// column prints the table without its previous-year columns: the tool writes
//  - the head of the print copy (code + "SEG") without the chosen columns, the others moved
//    left, with the header texts renamed to the new letters;
//  - a notes check for each answer the table belongs to, run for one-column companies, that
//    finds data in a left-out column;
//  - the table's print rule "SPECNYOMT" that prints the copy (CSUSZTAT fills it from the
//    table at print time) when the company has one column, and the table itself otherwise.
// Running it again replaces what the earlier run wrote.
#include <set>

#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tools/column_shift.h"
#include "tables/report_model.h"
#include "tools/maintenance_run.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

constexpr const char* kOneColumnCheck =
    "<KAZON1> kérdéshez tartozó táblázatban egy oszlopos beszámoló esetén előző időszak oszlop nem tartalmazhat adatot.";

// Deletes the records the test takes.
template <class Test>
void deleteWhere(table::WorkArea& a, Test takes) {
    for (a.goTop(); !a.eof(); a.skip(1))
        if (!a.deleted() && takes(a)) a.deleteRecord();
}

// The head of the copy: the table's head with its per-column fields shifted.
void writeCopyHead(table::WorkArea& heads, uint32_t source, const std::string& copy, const ColumnShift& shift) {
    heads.goTo(source);
    std::vector<std::pair<int, Value>> values;
    for (int i = 0; i < heads.fieldCount(); ++i) values.emplace_back(i, heads.getField(i));
    heads.append();
    for (const auto& [pos, value] : values) heads.putField(pos, value);
    putWorkField(heads, "TABLA", Value(copy));
    for (const auto& [field, width] : std::initializer_list<std::pair<const char*, size_t>>{
             {"TIPUS", 1}, {"HOSSZ", 3}, {"TIZEDES", 1}, {"MERET", 3}, {"OSSZESEN", 1}})
        putWorkField(heads, field, Value(shift.perColumn(fieldText(heads, field), width)));
    // The column groups: each group field belongs to its first column.
    std::vector<std::pair<std::string, std::string>> groups;
    for (char c : std::string_view(kColumnLetters)) {
        const std::string field = std::string("FEJSOR1") + c;
        if (heads.fieldPos(field) < 0) continue;
        if (const char moved = shift.moved(c)) groups.emplace_back(std::string("FEJSOR1") + moved, shift.letters(keyText(fieldText(heads, field))));
        putWorkField(heads, field.c_str(), Value(std::string()));
    }
    for (const auto& [field, letters] : groups) putWorkField(heads, field.c_str(), Value(letters));
}

// The header texts of the copy: titles as they are, group and column captions renamed.
void writeCopyCaptions(table::WorkArea& captions, const std::string& table, const std::string& copy, const ColumnShift& shift) {
    std::vector<std::vector<std::pair<int, Value>>> taken;
    for (captions.goTop(); !captions.eof(); captions.skip(1)) {
        if (captions.deleted() || keyText(fieldText(captions, "TABLA")) != table) continue;
        std::string id = keyText(fieldText(captions, "FEJCELLA"));
        if (id.size() == 2 && (id[0] == '1' || id[0] == '2')) {
            const char moved = shift.moved(id[1]);
            if (!moved) continue;
            id[1] = moved;
        }
        std::vector<std::pair<int, Value>> values;
        for (int i = 0; i < captions.fieldCount(); ++i) values.emplace_back(i, captions.getField(i));
        values[static_cast<size_t>(captions.fieldPos("FEJCELLA"))].second = Value(id);
        taken.push_back(std::move(values));
    }
    for (const auto& values : taken) {
        captions.append();
        for (const auto& [pos, value] : values) captions.putField(pos, value);
        putWorkField(captions, "TABLA", Value(copy));
    }
}

void CSUSZTAT_SEG(ToolRun& run, const std::vector<std::string>& args) {
    const std::string table = keyText(args[0]), removed = keyText(args[1]), copy = table + "SEG";
    if (table.empty() || copy.size() > kTableCodeWidth) {
        run.fail(term::cp852("A tábla kódja legfeljebb 5 karakter lehet: ") + args[0]);
        return;
    }
    const std::string folder = maintenanceFolder("fejleszt");
    table::WorkArea* heads = run.open(folder, "tablafej", true, "SEGFEJ");
    table::WorkArea* captions = heads ? run.open(folder, "tabfej", true, "SEGTABFEJ") : nullptr;
    table::WorkArea* links = captions ? run.open(folder, "tablak", false, "SEGTABLAK") : nullptr;
    table::WorkArea* answers = links ? run.open(folder, "valasz", false, "SEGVALASZ") : nullptr;
    table::WorkArea* checks = answers ? run.open(folder, "val_ell", true, "SEGVALELL") : nullptr;
    table::WorkArea* rules = checks ? run.open(folder, "ellenorz", true, "SEGELLENORZ") : nullptr;
    if (!rules) return;
    uint32_t head = 0;
    for (heads->goTop(); !heads->eof() && head == 0; heads->skip(1))
        if (!heads->deleted() && keyText(fieldText(*heads, "TABLA")) == table) head = heads->recno();
    if (head == 0) {
        run.fail(term::cp852("Nincs ilyen tábla: ") + table);
        return;
    }
    heads->goTo(head);
    const std::optional<ColumnShift> shift = ColumnShift::without(keyText(fieldText(*heads, "TIPUS")).size(), removed);
    if (!shift) {
        run.fail(term::cp852("A táblának nincs ilyen oszlopa, vagy minden oszlopa kimaradna: ") + args[1]);
        return;
    }
    // What an earlier run wrote goes first.
    const auto ofCopy = [&](table::WorkArea& a) { return keyText(fieldText(a, "TABLA")) == copy; };
    deleteWhere(*heads, ofCopy);
    deleteWhere(*captions, ofCopy);
    std::string leftOut;
    for (char c : removed) leftOut += (leftOut.empty() ? "" : " .OR. ") + std::string("OSZLOPBANADAT('") + table + "','" + c + "')";
    deleteWhere(*checks, [&](table::WorkArea& a) { return trimmed(fieldText(a, "HIBA_KIF")) == leftOut; });
    deleteWhere(*rules, [&](table::WorkArea& a) {
        return keyText(fieldText(a, "TABLA")) == table && keyText(fieldText(a, "SORAZ")) == "SPECNYOMT" &&
               fieldText(a, "KIF").find("CSUSZTAT(") != std::string::npos;
    });

    writeCopyHead(*heads, head, copy, *shift);
    writeCopyCaptions(*captions, table, copy, *shift);
    // A check for each answer the table belongs to, naming the answer's question.
    std::set<int> answerIds;
    for (links->goTop(); !links->eof(); links->skip(1))
        if (!links->deleted() && keyText(fieldText(*links, "TABLA")) == table) answerIds.insert(workFieldNumber(*links, "VAZON"));
    for (const int answer : answerIds) {
        int question = 0;
        for (answers->goTop(); !answers->eof() && question == 0; answers->skip(1))
            if (!answers->deleted() && workFieldNumber(*answers, "VAZON") == answer) question = workFieldNumber(*answers, "KAZON");
        checks->append();
        putWorkField(*checks, "VAZON", Value(answer));
        putWorkField(*checks, "MIEZ", Value("K"));
        putWorkField(*checks, "HIBA_KIF", Value(leftOut));
        putWorkField(*checks, "HIBAJEL", Value(term::cp852("Egy oszlopos beszámoló: előző időszak adata")));
        putWorkField(*checks, "SZOVEG", Value(term::cp852(kOneColumnCheck)));
        putWorkField(*checks, "KAZON1", Value(question));
        putWorkField(*checks, "VEGREHAJT", Value("EGYOSZLOPOS"));
    }
    if (answerIds.empty()) run.say(table + term::cp852(": nincs válaszhoz kötve, ellenőrzés nélkül"));
    rules->append();
    putWorkField(*rules, "TABLA", Value(table));
    putWorkField(*rules, "SORAZ", Value("SPECNYOMT"));
    putWorkField(*rules, "ELL", Value("N"));
    putWorkField(*rules, "KIF", Value("iif(ca:oszlopszam = 1, CSUSZTAT('" + table + "','" + shift->from() + "','" + shift->to() +
                                      "'), '" + table + "')"));
    run.say(table + " -> " + copy + ": " + shift->from() + " -> " + shift->to());
    run.finish(term::cp852("kilépek"));
}

VEMO_TOOLS({{"CSUSZTAT_SEG", 2, 2, "TABLA OSZLOPOK", CSUSZTAT_SEG}});

}  // namespace
}  // namespace vemo::tools
