// EGYOSZLOP KAZON VAZON: the one-column variant of an answer of the notes, for companies whose
// statements have only the current-year column. The answer, its checks, its quick-fill rules,
// the take-over rules into its tables and the tables themselves are copied from the working
// copies in PATH0/fejleszt into those in PATH0/fejleszt/uj: the answer under a new id (the
// first free one from 7491), its tables under their code + "E", every copy conditioned
// ";EGYOSZLOPOS" and the checks' marks ending "-E".
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

constexpr int kFirstOneColumnAnswer = 7491;
constexpr const char* kOneColumnCondition = ";EGYOSZLOPOS";

// The pair of a working table: where the records come from and where the copies go.
struct VariantPair {
    table::WorkArea* from;
    table::WorkArea* to;
};

using VariantChange = std::function<void(table::WorkArea& copy)>;

void variantCondition(table::WorkArea& a) {
    const std::string now = fieldText(a, "VEGREHAJT");
    if (now.find("EGYOSZLOPOS") == std::string::npos) putWorkField(a, "VEGREHAJT", Value(now + kOneColumnCondition));
}

// Copies the source records the test takes into the target table, field by name, each
// changed after; the number copied.
int copyVariantRecords(VariantPair p, const std::function<bool(table::WorkArea&)>& takes, const VariantChange& change) {
    std::vector<std::vector<std::pair<int, Value>>> taken;  // target field position, value
    for (p.from->goTop(); !p.from->eof(); p.from->skip(1)) {
        if (p.from->deleted() || !takes(*p.from)) continue;
        std::vector<std::pair<int, Value>> values;
        for (int i = 0; i < p.from->fieldCount(); ++i)
            if (const int to = p.to->fieldPos(p.from->field(i).name); to >= 0) values.emplace_back(to, p.from->getField(i));
        taken.push_back(std::move(values));
    }
    for (const auto& values : taken) {
        p.to->append();
        for (const auto& [pos, value] : values) p.to->putField(pos, value);
        change(*p.to);
    }
    return static_cast<int>(taken.size());
}

void EGYOSZLOP(ToolRun& run, const std::vector<std::string>& args) {
    const int question = std::atoi(args[0].c_str()), answer = std::atoi(args[1].c_str());
    if (question <= 0 || answer <= 0) {
        run.fail(term::cp852("A kérdés és a válasz azonosítója (két szám) adandó meg."));
        return;
    }
    const std::string from = maintenanceFolder("fejleszt"), to = sys::joinPath(from, "uj");
    const auto pairOf = [&](const char* table) -> VariantPair {
        table::WorkArea* source = run.failed() ? nullptr : run.open(from, table, false, std::string("EGYF") + table);
        table::WorkArea* target = source ? run.open(to, table, true, std::string("EGYU") + table) : nullptr;
        return {source, target};
    };
    std::vector<std::pair<const char*, VariantPair>> pairs;
    for (const char* table : {"valasz", "val_ell", "gyors", "tablak", "atadas", "tablafej", "tabfej", "tabla", "cellak"})
        pairs.emplace_back(table, pairOf(table));
    if (run.failed()) return;
    const auto pair = [&](const char* table) {
        return std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return std::string(p.first) == table; })->second;
    };
    // The answer, and the first id from 7491 the target's answers do not use.
    const auto isAnswer = [&](table::WorkArea& a) { return workFieldNumber(a, "KAZON") == question && workFieldNumber(a, "VAZON") == answer; };
    std::set<int> used;
    VariantPair answers = pair("valasz");
    for (answers.to->goTop(); !answers.to->eof(); answers.to->skip(1))
        if (!answers.to->deleted()) used.insert(workFieldNumber(*answers.to, "VAZON"));
    int fresh = kFirstOneColumnAnswer;
    while (used.count(fresh)) ++fresh;
    const int copied = copyVariantRecords(answers, isAnswer, [&](table::WorkArea& a) {
        putWorkField(a, "VAZON", Value(fresh));
        variantCondition(a);
    });
    if (copied == 0) {
        run.fail(term::cp852("Nincs ilyen válasz: ") + args[0] + "/" + args[1]);
        return;
    }
    const auto ofAnswer = [&](table::WorkArea& a) { return workFieldNumber(a, "VAZON") == answer; };
    int rules = copyVariantRecords(pair("val_ell"), ofAnswer, [&](table::WorkArea& a) {
        putWorkField(a, "VAZON", Value(fresh));
        putWorkField(a, "HIBAJEL", Value(fieldText(a, "HIBAJEL") + "-E"));
        variantCondition(a);
    });
    rules += copyVariantRecords(
        pair("gyors"), [&](table::WorkArea& a) { return workFieldNumber(a, "KAZON") == question && fieldText(a, "FELTETEL") == std::to_string(answer); },
        [&](table::WorkArea& a) {
            putWorkField(a, "FELTETEL", Value(std::to_string(fresh)));
            variantCondition(a);
        });
    // The answer's tables, each under its code + "E".
    std::set<std::string> tables;
    VariantPair attached = pair("tablak");
    for (attached.from->goTop(); !attached.from->eof(); attached.from->skip(1))
        if (!attached.from->deleted() && ofAnswer(*attached.from)) tables.insert(keyText(fieldText(*attached.from, "TABLA")));
    const auto inTables = [&](const char* field) {
        return [&tables, field](table::WorkArea& a) { return tables.count(keyText(fieldText(a, field))) > 0; };
    };
    const auto renamed = [](const char* field) {
        return [field](table::WorkArea& a) { putWorkField(a, field, Value(keyText(fieldText(a, field)) + "E")); };
    };
    copyVariantRecords(attached, ofAnswer, [&](table::WorkArea& a) {
        putWorkField(a, "VAZON", Value(fresh));
        renamed("TABLA")(a);
    });
    rules += copyVariantRecords(pair("atadas"), inTables("FOGADT"), [&](table::WorkArea& a) {
        renamed("FOGADT")(a);
        variantCondition(a);
    });
    int rows = 0;
    for (const char* table : {"tablafej", "tabfej", "tabla", "cellak"}) rows += copyVariantRecords(pair(table), inTables("TABLA"), renamed("TABLA"));
    run.say(term::cp852("Új válasz: ") + std::to_string(fresh) + term::cp852(", szabály: ") + std::to_string(rules) +
            term::cp852(", táblasor: ") + std::to_string(rows));
    run.finish(term::cp852("Kész"));
}

VEMO_TOOLS({{"EGYOSZLOP", 2, 2, "KAZON VAZON", EGYOSZLOP}});

}  // namespace
}  // namespace vemo::tools
