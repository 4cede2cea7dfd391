// The written documents follow changed company data.
#include "companies/visszcsere.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "domain/company_values.h"
#include "domain/dokmod.h"
#include "domain/wording.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "ui/dobozok.h"

namespace vemo {
namespace {

using term::cp852;

// The documents in the order they are looked at, with their question tables.
struct RewrittenDocument {
    char letter;
    const char* name;  // UTF-8
    const char* questions;
};
constexpr RewrittenDocument kRewrittenDocuments[] = {
    {'K', "Kiegészítő melléklet", "dokk"},
    {'U', "Üzleti jelentés", "doku"},
    {'H', "Közhasznúsági jelentés", "dokh"},
    {'R', "Elemzés, értékelés", "dokr"},
    {'V', "Könyvvizsgálói jelentés", "dokv"},
    {'F', "Adózott eredmény felhasználására vonatkozó határozat", "dokf"},
};

constexpr const char* kShortNameTags[] = {"<cegnev>", "<cegnevk>"};
constexpr const char* kFullNameTags[] = {"<cegnevh>", "<cegnevhk>"};

bool isNameTag(const std::string& tag) {
    for (const char* t : kShortNameTags)
        if (tag == t) return true;
    for (const char* t : kFullNameTags)
        if (tag == t) return true;
    return false;
}

std::string valueOf(const Helyettesitok& list, const std::string& tag) {
    for (const auto& [t, v] : list)
        if (t == tag) return v;
    return {};
}

std::string answerKeyOf(int kazon, int vazon) {
    char key[16];
    std::snprintf(key, sizeof key, "%4d%4d", kazon, vazon);
    return key;
}

int intField(table::WorkArea& a, const char* name) { return a.getField(a.fieldPos(name)).asInt(); }
std::string textField(table::WorkArea& a, const char* name) { return std::string(a.getField(a.fieldPos(name)).asText()); }

bool writeAnswer(table::WorkArea& answers, const std::string& text) {
    table::AreaSelection here(answers.number());
    if (!REC_LOCK()) return false;
    answers.putField(answers.fieldPos("SZOVEG"), Value(text));
    answers.unlockRecord(answers.recno());
    return true;
}

class DocumentRewrite {
public:
    DocumentRewrite(const std::vector<std::string>& changedTags, const Helyettesitok& before, const Helyettesitok& now)
        : before_(before), now_(now) {
        for (const std::string& t : changedTags) {
            const std::string tag = cp::lower(trimText(t));
            if (isNameTag(tag)) nameChanged_ = true;
            else tags_.push_back(tag);
        }
        unitsChanged_ = std::ranges::find(tags_, "<dnem>") != tags_.end() || std::ranges::find(tags_, "<megyseg>") != tags_.end();
    }

    std::vector<std::string> run() {
        model::OpenTables open("VISSZCSERE");
        table::WorkArea* recommended = open.open("valasz", programFolder() + "/etalon", "ETALON");
        table::WorkArea* answers = open.open("valasz", periodFolder(), "VISSZVALASZ");
        if (!recommended || !answers) return {};
        recommended->setOrder(recommended->findOrder("vsz"));
        answers->setOrder(answers->findOrder("vsz"));
        const std::string kept = caTrimmed("CEG_DOKSI");
        for (const RewrittenDocument& d : kRewrittenDocuments) {
            if (kept.find(d.letter) == std::string::npos) continue;
            model::OpenTables questionTable("VISSZCSERE");
            table::WorkArea* questions = questionTable.open(d.questions, periodFolder(), "VISSZDOK");
            bool affected = unitsChanged_;
            if (questions) {
                questions->setOrder(0);
                for (questions->goTop(); !questions->eof(); questions->skip(1)) {
                    const int kazon = intField(*questions, "KAZON");
                    if (kazon != 0 && rewriteQuestion(kazon, intField(*questions, "VAZON"), *recommended, *answers))
                        affected = true;
                }
            }
            if (affected) markAffected(d);
        }
        return affected_;
    }

private:
    // The answers of one question; true when its current answer was rewritten.
    bool rewriteQuestion(int kazon, int current, table::WorkArea& recommended, table::WorkArea& answers) {
        bool affected = false;
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%4d", kazon);
        recommended.seek(Value(std::string(prefix)), true, false);
        for (; !recommended.eof() && intField(recommended, "KAZON") == kazon; recommended.skip(1)) {
            const int vazon = intField(recommended, "VAZON");
            const std::string templateText = textField(recommended, "SZOVEG");
            if (!answers.seek(Value(answerKeyOf(kazon, vazon)), false, false)) continue;
            const std::string lowered = cp::lower(templateText);
            const bool quotesChanged = std::ranges::any_of(tags_, [&](const std::string& t) { return lowered.find(t) != std::string::npos; });
            bool written = false;
            if (quotesChanged) {
                written = writeAnswer(answers, SZCSERE(templateText, now_));
            } else if (nameChanged_ && handled_.insert(answerKeyOf(kazon, vazon)).second) {
                const std::string text = textField(answers, "SZOVEG");
                std::string renamed = text;
                for (const auto* tags : {&kShortNameTags, &kFullNameTags})
                    for (const char* tag : *tags) {
                        const std::string old = valueOf(before_, tag), fresh = valueOf(now_, tag);
                        if (!old.empty() && old != fresh) renamed = KICSEREL(old, renamed, fresh);
                    }
                written = renamed != text && writeAnswer(answers, renamed);
            }
            if (written && vazon == current) affected = true;
        }
        return affected;
    }

    void markAffected(const RewrittenDocument& d) {
        const std::string letter(1, d.letter);
        std::string name = cp852(d.name);
        if (!trimText(MODKEZEL(letter, "LEZ")).empty())
            name += cp852(" (véglegesített dokumentum, véglegesítése emiatt feloldva)");
        if (std::ranges::find(affected_, name) == affected_.end()) affected_.push_back(name);
        MODKEZEL(letter, "MOD", modStampNow());
        MODKEZEL(letter, "ELL", "");
        MODKEZEL(letter, "LEZ", "");
    }

    const Helyettesitok& before_;
    const Helyettesitok& now_;
    std::vector<std::string> tags_;
    bool nameChanged_ = false;
    bool unitsChanged_ = false;
    std::set<std::string> handled_;
    std::vector<std::string> affected_;
};

Helyettesitok pairsOf(const Value& v) {
    Helyettesitok list;
    if (!v.isArray()) return list;
    for (const Value& p : v.arr())
        if (p.isArray() && p.arr().size() >= 2)
            list.emplace_back(std::string(p.arr()[0].asText()), std::string(p.arr()[1].asText()));
    return list;
}

// VISSZCSERE(changed tags, affected (by reference, unused), new values, values before).
Value fnVisszcsere(Args& a) {
    std::vector<std::string> tags;
    if (a[0].isArray())
        for (const Value& t : a[0].arr()) tags.emplace_back(t.asText());
    const Helyettesitok now = a.has(2) && a[2].isArray() ? pairsOf(a[2]) : CSERE_SZOVEG();
    const Helyettesitok before = a.has(3) && a[3].isArray() ? pairsOf(a[3]) : now;
    Array names;
    for (const std::string& n : VISSZCSERE(tags, before, now)) names.push_back(Value(n));
    return Value::array(std::move(names));
}

}  // namespace

std::vector<std::string> VISSZCSERE(const std::vector<std::string>& changedTags, const Helyettesitok& before,
                                    const Helyettesitok& now) {
    term::Screen& s = term::screen();
    const std::string under = s.save(0, 0, s.maxRow(), s.maxCol());
    SZOVEGABLAK(cp852("Türelmét kérem dokumentum módosítás, hosszabb időt vehet igénybe."));
    std::vector<std::string> affected;
    try {
        affected = DocumentRewrite(changedTags, before, now).run();
    } catch (...) {
        s.restore(0, 0, s.maxRow(), s.maxCol(), under);
        throw;
    }
    s.restore(0, 0, s.maxRow(), s.maxCol(), under);
    return affected;
}

VEMO_FUNCTIONS({
    {"VISSZCSERE", fnVisszcsere, 1, 4, "changed tags, affected documents, new values, values before"},
});

}  // namespace vemo
