// The public-benefit annex's answers the PK and the iFORM forms are made of: the answer chosen
// for each question, the answers' texts and the activities of question 3000. They are read once
// and kept while the annex's question file, `valasz` and `tablak` of the period keep their
// versions: the exports ask for the same few answers on every run, and a table opened per
// answer cost more than the rest of the form. A change another workstation makes moves the
// versions and is read again.
#include <optional>
#include <unordered_map>

#include "documents/dokumentum.h"
#include "filing/obr_mezok.h"
#include "filing/pk_xml.h"
#include "platform/table/areas.h"
#include "platform/table/table_version.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

constexpr const char* kPkAnswersOwner = "PKVALASZ";
constexpr int kActivitiesQuestion = 3000;
constexpr int kNoActivityAnswer = 9614;

// What is kept of the annex, all read under one version of its three tables. chosen: nullopt
// when the annex could not be opened (every question is then unknown); texts and activities
// are filled as they are asked for.
struct PkAnnexReads {
    table::KeptVersion<std::vector<table::TableVersion>> version;
    bool read = false;
    std::optional<std::unordered_map<int, int>> chosen;
    std::unordered_map<int, std::string> texts;
    std::optional<std::vector<PkActivity>> activities;
};

struct PkAnnexState {
    PkAnnexReads reads;
    bool snapshot = false;  // a snapshot is held: what was read at its start is used as it is
};
PkAnnexState& pkAnnexState() {
    static PkAnnexState state;
    return state;
}

std::vector<table::TableVersion> pkAnnexVersions() {
    using table::VersionFiles;
    const std::string folder = periodFolder();
    // The chosen answers are taken in chapter order, so the question file's index counts too.
    return {table::tableVersion(folder, documentKind("H")->questionFile, VersionFiles::dataAndIndex).value_or(table::TableVersion{}),
            table::tableVersion(folder, "valasz", VersionFiles::dataAndMemo).value_or(table::TableVersion{}),
            table::tableVersion(folder, "tablak", VersionFiles::data).value_or(table::TableVersion{})};
}

// Every question's chosen answer, the first row of a question in chapter order counting;
// nullopt when the annex cannot be opened.
std::optional<std::unordered_map<int, int>> pkReadChosenAnswers() {
    table::AreaSelection keep(table::areas().selected());
    if (!DOKSINYIT(kPkAnswersOwner, "H", "L")) return std::nullopt;
    std::unordered_map<int, int> chosen;
    if (table::WorkArea* a = documentArea("dokl"))
        for (a->goTop(); !a->eof(); a->skip(1)) {
            const Question q = readQuestion(*a);
            chosen.try_emplace(q.kazon, q.vazon);
        }
    DOKSIZAR(kPkAnswersOwner, "L");
    return chosen;
}

// The annex as read under the tables' present versions (within a snapshot: as read at its
// start). A read made while a table was still settling serves the snapshot or the one call it
// was made for and is read again after.
PkAnnexReads& pkAnnex() {
    PkAnnexState& state = pkAnnexState();
    PkAnnexReads& r = state.reads;
    if (state.snapshot && r.read) return r;
    const std::vector<table::TableVersion> now = pkAnnexVersions();
    if (!r.read || !r.version.covers(now)) {
        r = {};
        r.version.readUnder(now);
        r.chosen = pkReadChosenAnswers();
        r.read = true;
    }
    return r;
}

// The answer chosen for a question (0 unanswered, 9999 skipped, -1 when the annex has no such
// question).
int pkChosenAnswer(const PkAnnexReads& r, int kazon) {
    if (!r.chosen) return -1;
    const auto at = r.chosen->find(kazon);
    return at == r.chosen->end() ? -1 : at->second;
}

std::vector<PkActivity> pkReadActivities(int chosen) {
    std::vector<PkActivity> out;
    if (chosen <= 0 || chosen == kNoActivityAnswer || chosen == answer_id::kSkipped) {
        if (std::optional<Answer> a = findAnswer(kActivitiesQuestion, kNoActivityAnswer))
            out.push_back({a->name, XMLSZOV(a->text), {}});
        return out;
    }
    for (const Answer& a : subAnswers(kActivitiesQuestion, chosen)) {
        const std::vector<std::string> tables = attachedTables(a.vazon);
        out.push_back({a.name, XMLSZOV(a.text), tables.empty() ? std::string() : trimmed(tables.front())});
    }
    return out;
}

}  // namespace

PkAnswersSnapshot::PkAnswersSnapshot() {
    PkAnnexState& state = pkAnnexState();
    if (state.snapshot) return;
    pkAnnex();
    state.snapshot = outermost_ = true;
}

PkAnswersSnapshot::~PkAnswersSnapshot() {
    if (outermost_) pkAnnexState().snapshot = false;
}

std::string pkAnswerText(int kazon) {
    PkAnnexReads& r = pkAnnex();
    if (const auto known = r.texts.find(kazon); known != r.texts.end()) return known->second;
    const int chosen = pkChosenAnswer(r, kazon);
    std::optional<Answer> answer;
    if (chosen != answer_id::kUnanswered && chosen != answer_id::kSkipped && chosen > 0) answer = findAnswer(kazon, chosen);
    return r.texts[kazon] = answer ? XMLSZOV(answer->text) : std::string("Nincs adat megadva");
}

std::vector<PkActivity> pkActivities() {
    PkAnnexReads& r = pkAnnex();
    if (!r.activities) r.activities = pkReadActivities(pkChosenAnswer(r, kActivitiesQuestion));
    return *r.activities;
}

}  // namespace vemo
