// Edit copies (ORIGINAL), the write-back of an edited table group (FELVETEL) to `tabla` and
// `cellak` as one all-or-nothing store, and the changed-cells test CELLAMODOSULT.
#include "platform/runtime/memvars.h"
#include "tables/formula_engine.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/store_journal.h"

namespace vemo {
namespace {

using model::StoreStep;

// The private copy hash of the edit (ORIG_SOROK ...), created when missing.
Hash& copies(const char* name) {
    Value* v = memvars().find(name);
    if (!v || !v->isHash()) {
        v = &memvars().declarePublic(name);
        *v = Value::hash();
    }
    return v->hashValue();
}

// The copy of the edit before this one is written over: an edit changes few values, and the
// copy of a whole table group is otherwise allocated and freed again at every edit.
void copyInto(Hash& target, Hash& model, const std::string& key) {
    const Value* v = model.find(Value(key));
    if (!v) target.erase(Value(key));
    else if (Value* kept = target.find(Value(key))) deepCloneOver(*kept, *v);
    else target.set(Value(key), deepClone(*v));
}

void restoreFrom(Hash& source, Hash& model, const std::string& key) {
    if (const Value* v = source.find(Value(key))) model.set(Value(key), deepClone(*v));
}

bool contains(std::string_view letters, char c) { return letters.find(c) != std::string_view::npos; }

}  // namespace

void ORIGINAL(const std::string& code, const std::string& action) {
    const std::string key = tableKey(code);
    const std::vector<std::string> group = tableGroup(key);
    struct Pair {
        const char* copy;
        Hash& (*model)();
    };
    const Pair pairs[] = {{"ORIG_SOROK", SOROK}, {"ORIG_SZAMOLAS", SZAMOLASOK}, {"ORIG_CELLAHELP", CELLAHELP},
                          {"ORIG_POSTKIF", POSTKIF}, {"ORIG_CELLAK", CELLAK}};
    if (action == "tarol" || action == "vissza") {
        const bool store = action == "tarol";
        for (const std::string& t : group)
            for (const Pair& p : pairs) store ? copyInto(copies(p.copy), p.model(), t) : restoreFrom(copies(p.copy), p.model(), t);
        store ? copyInto(copies("ORIG_LAPOK"), LAPOK(), key) : restoreFrom(copies("ORIG_LAPOK"), LAPOK(), key);
    } else if (action == "csakszamolt_tarol") {
        for (const std::string& t : group) copyInto(copies("CSAKSZAMOLT"), CELLAK(), t);
    } else if (action == "csakszamolt_vissza") {
        for (const std::string& t : group) restoreFrom(copies("CSAKSZAMOLT"), CELLAK(), t);
    }
}

bool CELLAMODOSULT(const std::string& code) {
    const Hash* cells = tableHash(CELLAK(), code);
    if (!cells) return false;
    for (const auto& c : *cells) {
        const Array& a = c.value.arr();
        const Value& now = a[cellaelem::Ertek];
        const Value& before = a[cellaelem::Eredeti];
        if (now.type() != before.type()) return true;
        if (now.isNumber() ? now.num() != before.num() : !now.sameAs(before)) return true;
    }
    return false;
}

bool FELVETEL(const std::string& code, const std::string& state) {
    const std::string key = tableKey(code);
    const bool changed = state.find("MODOSITOTT") != std::string::npos;
    const bool recalculated = state.find("CSAKSZAMOLT") != std::string::npos;
    const bool computed = state.find("TABLAKISZAMOL") != std::string::npos;
    if (!changed && !recalculated && !computed) {
        ORIGINAL(key, "vissza");
        return false;
    }
    if (recalculated && !changed) ORIGINAL(key, "csakszamolt_vissza");
    if (!computed) KISZAMOL(key, true);
    const std::vector<std::string> group = tableGroup(key);
    // What the edit changed, as the steps of one store: the whole of it reaches the tables,
    // or none of it does.
    std::vector<StoreStep> steps;
    if (changed) {
        // Rows of the edit copy that the edit deleted.
        Hash& before = copies("ORIG_SOROK");
        for (const std::string& t : group) {
            const Hash* old = tableHash(before, t);
            const Hash* now = tableHash(SOROK(), t);
            if (!old) continue;
            for (const auto& r : *old)
                if (!now || !now->contains(r.key))
                    steps.push_back({.kind = StoreStep::Kind::DeleteRow, .table = model::diskCode(t), .row = std::string(r.key.asText())});
        }
    }
    const std::string language = model::printLanguage();
    const char* textField = model::languageField(language);
    struct Written {
        std::string table, row;
        char column, type;
        Value value;
    };
    std::vector<Written> cells;
    for (const std::string& t : group) {
        Hash* rows = tableHash(SOROK(), t);
        if (!rows) continue;
        for (auto& r : *rows) {
            const Array& row = r.value.arr();
            const std::string id(r.key.asText());
            if (changed && row[sor::Uj].asLogical())
                steps.push_back({.kind = StoreStep::Kind::AddRow, .table = model::diskCode(t), .row = id,
                                 .order = row[sor::Sorrend].asInt(), .columns = std::string(row[sor::Oszlop].asText()),
                                 .types = std::string(row[sor::Tipus].asText()), .widths = std::string(row[sor::Hossz].asText()),
                                 .decimals = std::string(row[sor::Tizedes].asText()),
                                 .marks = std::string(row[sor::Jellemzo].asText())});
            if (ELVVONAL(id) || row[sor::Folytatas].asInt() >= 2) continue;
            const std::string_view types = row[sor::Tipus].asText();
            for (size_t col = 0; col < types.size() && col < kColumnLetters.size(); ++col) {
                const char letter = kColumnLetters[col];
                if (!contains(row[sor::Oszlop].asText(), letter) && !contains(row[sor::Szamolt].asText(), letter)) continue;
                const Array* cell = modelCell(t, id, letter);
                if (!cell) continue;
                const Value& now = (*cell)[cellaelem::Ertek];
                const Value& before = (*cell)[cellaelem::Eredeti];
                const bool same = now.type() == before.type() && (now.isNumber() ? now.num() == before.num() : now.sameAs(before));
                if (same) continue;
                steps.push_back({.kind = StoreStep::Kind::Cell, .table = model::diskCode(t), .row = id, .column = letter,
                                 .type = types[col], .textField = textField, .value = now});
                cells.push_back({t, id, letter, types[col], now});
            }
        }
    }
    model::storeAllOrNothing(model::dataFolder(key), steps);
    // The model now holds what the tables hold.
    if (changed)
        for (const std::string& t : group)
            if (Hash* rows = tableHash(SOROK(), t))
                for (auto& r : *rows) r.value.arr()[sor::Uj] = Value(false);
    for (const Written& w : cells) {
        model::storedInModel(w.table, w.row, w.column, w.type, textField, w.value);
        if (Array* after = modelCell(w.table, w.row, w.column)) (*after)[cellaelem::Eredeti] = w.value;
    }
    return !steps.empty();
}

}  // namespace vemo
