// KIEGNY, ERTNY, ELFNY, KJELNY and TBL_ALAIR. Read the question file open as `dok`, the
// answers and attached tables, the company object (ALAIRK, ALAIRU, ALAIRR, ALAIRV, RNEMOK,
// KVIZSG) and the signature tables; write the list image, the print context and the
// numbering of the question file (SZAMOZ, SZAMOZAS) — never its answers.
#include "documents/osszeallitas.h"

#include <algorithm>
#include <memory>

#include "companies/company_object.h"
#include "documents/elokep.h"
#include "documents/fejezetszamozas.h"
#include "documents/kiegelo.h"
#include "documents/lista_kep.h"
#include "documents/nyomtatasi_kornyezet.h"
#include "documents/szov.h"
#include "documents/tabla_nyomt.h"
#include "documents/tablak_nyomtatasa.h"
#include "domain/cegpar.h"
#include "domain/cimek.h"
#include "domain/fordit.h"
#include "domain/kept_reads.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/dobozok.h"

namespace vemo {
namespace {

constexpr size_t kAlairasSzel = 46;
constexpr int kAlairas = 1990, kJelentesCim = 1600, kVelemeny = 1610, kKeltezes = 1980;
constexpr int kHatarozatBevezetes = 7000, kHatarozatKelte = 7013, kFoAdatok = 7005, kFelhasznalas = 7007;

// The notice of the compilation, the screen restored when it is done.
class CompilationNotice {
public:
    CompilationNotice() : saved_(term::screen().save(0, 0, term::screen().maxRow(), term::screen().maxCol())) {
        SZOVEGABLAK(term::cp852("Dokumentáció összeállítása."));
    }
    ~CompilationNotice() { term::screen().restore(0, 0, term::screen().maxRow(), term::screen().maxCol(), saved_); }
    CompilationNotice(const CompilationNotice&) = delete;
    CompilationNotice& operator=(const CompilationNotice&) = delete;

private:
    std::string saved_;
};

// The tables a compilation reads over and over stay open while it runs: the answers, the
// attached tables and, when asked, the help texts. The company's parameters (separators, print
// switches), the translations of the cover's labels, the company's addresses (seat, place of
// signing) and the analysis items are kept across compilations while their tables are
// unchanged: their tables are read only when what was kept cannot serve (the first
// compilation, or the table changed since, here or on another workstation). The small tables
// that are open, sought again and again, are each read in one whole-table read run for the
// compilation: one shared lock of the index and one read of the table instead of a lock and a
// read for every seek and step (another workstation's update of them waits the moments of the
// compilation; this one's own writes pause the run). The answers and their tables are read in
// one pass each and need none.
class CompileTables {
public:
    // helpTexts: the standard folder's help texts are read for every answer (the evaluation's
    // calculation notes).
    explicit CompileTables(bool helpTexts = false) : open_(helpTexts) {
        for (const char* alias : {"cegpar", "forditas", "dokhelp"})
            if (const int n = table::areas().aliasArea(alias)) runs_.push_back(std::make_unique<table::ReadRun>(n, true));
    }
    CompileTables(const CompileTables&) = delete;
    CompileTables& operator=(const CompileTables&) = delete;

    // The visible records of the question file, their answers and tables read with them.
    std::vector<Question> questions() {
        std::vector<Question> lines = nyomtatasiSorok();
        answers_.readFor(lines);
        return lines;
    }

private:
    static constexpr const char* kOwner = "OSSZEALLITAS";
    KeptReadsScope keptReads_;  // the parameters and translations compared with their files once
    CimekSnapshot addresses_;
    struct Open {
        explicit Open(bool helpTexts) : parameters(kOwner) {
            openAnswerFiles(kOwner);
            if (!parametersKept()) parameters.open("cegpar", periodFolder(), "cegpar");
            if (!translationsKept()) parameters.open("forditas", periodFolder(), "forditas");
            if (helpTexts && sys::fileExists(sys::joinPath(standardFolder(), "dokhelp.dbf")))
                DBOPEN(kOwner, "dokhelp", standardFolder(), "dokhelp", false, true, true);
        }
        ~Open() { DBCLOSE(kOwner); }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
        model::OpenTables parameters;  // a period without them opens none
    } open_;
    std::vector<std::unique_ptr<table::ReadRun>> runs_;  // ended before the tables close
    ListImageSettings settings_;  // read with the parameters open
    AnswerReadings answers_;
};

bool oneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The records numbered in memory and their numbers stored for the writers that walk the file.
std::vector<Question> numbered(std::vector<Question> lines, const std::string& kind) {
    const std::vector<StoredNumbering> stored = storedNumbering(lines);
    FEJEZETSZAMOZAS(lines, kind);
    szamozasTarolas(lines, stored);
    return lines;
}

// A numbered record's heading line: two empty lines before (one before a theme), an empty
// line after.
void headingLine(const Question& q) {
    if (q.numbering.empty()) return;
    listaUres(q.theme == 0 ? 2 : 1);
    listaSzoveg(q.numbering + " " + trimmed(q.name), q.kazon);
    listaUres();
}

void answerWithTables(const Question& q, const std::string& kind, int mode = 1) {
    SZOV(q, kind);
    tablakNyomtatasa(valaszTablai(q.vazon), "elokep", mode, q.kazon);
}

// The answer text of a fixed line of the resolution: one centred line when it fits.
void centredAnswer(const Question& q) {
    const ChosenAnswer a(q);
    const std::string text = a ? trimmed(listaElokeszit(a->text)) : std::string();
    if (text.empty()) return;
    listaUres();
    if (text.size() < kListaSzel && text.find_first_of("\r\n") == std::string::npos) {
        std::string line = kozepre(text, kListaSzel);
        std::replace(line.begin(), line.end(), '\xFF', ' ');
        listaSor(line, q.kazon);
    } else {
        SZOV1(q.kazon, a->text);
    }
}

bool markedNotEvaluable(const Question& q) {
    const ChosenAnswer a(q);
    if (!a) return false;
    const std::string omit = cp::upper(a->omit);
    size_t from = 0;
    while (from <= omit.size()) {
        const size_t semicolon = std::min(omit.find(';', from), omit.size());
        if (trimmed(omit.substr(from, semicolon - from)) == "X") return true;
        from = semicolon + 1;
    }
    return false;
}

// The place-and-date address kind and the signature switch of the documents compiled as the
// notes: a company-data member, or a fixed switch after "=".
struct DocumentPrint {
    char kind;
    const char* address;
    const char* signature;
};
constexpr DocumentPrint kDocumentPrints[] = {
    {'K', "kelt_k", "alairk"}, {'U', "kelt_u", "alairu"}, {'H', "kelt_h", "=N"}, {'R', "kelt_r", "alairr"},
};

const DocumentPrint& documentPrint(const std::string& kind) {
    for (const DocumentPrint& d : kDocumentPrints)
        if (kind.size() == 1 && kind[0] == d.kind) return d;
    return kDocumentPrints[0];
}

std::string signatureSwitch(const std::string& kind) {
    const std::string_view member = documentPrint(kind).signature;
    return member.starts_with('=') ? std::string(member.substr(1)) : caText(member);
}

void documentContext(const std::string& kind) {
    nyomtatasiKornyezet({"K", KELTE(documentPrint(kind).address), signatureSwitch(kind), kind != "H" && nemAuditalt(), 0, {}});
}

// After the preview the question file stands at its top in chapter order.
void backToTop() {
    if (table::WorkArea* dok = documentArea()) {
        table::AreaSelection selected(dok->number());
        dok->setOrder(dok->findOrder("dokf"));
        dok->goTop();
    }
}

template <class Compile>
int compileAndPreview(const std::string& kind, int questionId, Compile compile) {
    PrivateFrame frame;
    listaUrit();
    compile();
    const int chosen = KINYOMTAT(kind, questionId);
    backToTop();
    return chosen;
}

Array textsOf(const std::vector<std::string>& lines) {
    Array out;
    for (const std::string& l : lines) out.emplace_back(l);
    return out;
}

Value fnKiegny(Args& a) { return Value(KIEGNY(a[0].asInt())); }
Value fnErtny(Args& a) { return Value(ERTNY(a[0].asInt())); }
Value fnElfny(Args& a) { return Value(ELFNY(a[0].asInt())); }
Value fnKjelny(Args& a) { return Value(KJELNY(a[0].asInt())); }
Value fnTblAlair(Args&) {
    const AlairasBlokk b = TBL_ALAIR(nyomtatasiSorok());
    memvars().assign("_SZEGELY", Value(b.szegely));
    memvars().assign("_BALOLDAL", Value::array(textsOf(b.bal)));
    memvars().assign("_JOBBOLDAL", Value::array(textsOf(b.jobb)));
    return Value();
}

}  // namespace

std::vector<Question> kiegLista(const std::string& kind) {
    CompileTables tables;
    documentContext(kind);
    const std::vector<Question> lines = numbered(tables.questions(), kind);
    KIEGELO(kind);
    TARTJEGYZ(lines, kind);
    CompilationNotice notice;
    for (const Question& q : lines) {
        headingLine(q);
        if (q.heading() || !q.answered()) continue;
        const bool analysis = kind == "K" && oneOf(q.kazon, {335, 340, 345, 350, 355});
        if (analysis) {
            elemzesTetelei(q);
        } else if (q.vazon == answer_id::kSupportProgrammes || q.vazon == answer_id::kPublicBenefit) {
            SZOV(q, kind);
            AL_VALASZ_NYOMT(q);
        } else {
            const bool tablesMode2 = kind == "H" && (q.kazon == question_id::kAlwaysPrinted1 || q.kazon == question_id::kAlwaysPrinted2);
            answerWithTables(q, kind, tablesMode2 ? 2 : 1);
        }
    }
    return lines;
}

std::vector<Question> ertLista() {
    CompileTables tables(caText("rszammod") == "I");
    const std::string kind = "R";
    documentContext(kind);
    std::vector<Question> lines = tables.questions();
    if (caText("rnemok") == "N") {
        Array& skipped = memvars().find("_KIHAGYOTT")->arr();
        for (Question& q : lines)
            if (!q.heading() && q.answered() && markedNotEvaluable(q)) {
                q.vazon = answer_id::kSkipped;
                skipped.emplace_back(q.kazon);
            }
    }
    lines = numbered(std::move(lines), kind);
    KIEGELO(kind);
    TARTJEGYZ(lines, kind);
    CompilationNotice notice;
    for (const Question& q : lines) {
        if (q.chapter == 0) continue;
        headingLine(q);
        if (q.heading() || !q.answered()) continue;
        answerWithTables(q, kind);
        szamitasiMod(q);
    }
    return lines;
}

std::vector<Question> elfLista() {
    CompileTables tables;
    const std::string kind = "F";
    nyomtatasiKornyezet({"F", {}, {}, false, 0, {}});
    const std::vector<Question> lines = tables.questions();
    CompilationNotice notice;
    for (const Question& q : lines) {
        if (q.printQuestion) {
            listaKozepre(trimmed(q.name), kCimSzel, q.kazon);
            listaUres(3);
        }
        if (q.heading() || !q.answered()) continue;
        if (q.kazon == kHatarozatBevezetes || q.kazon == kHatarozatKelte) {
            centredAnswer(q);
            if (q.kazon == kHatarozatBevezetes) listaUres();
        } else if (q.kazon == kFoAdatok || q.kazon == kFelhasznalas) {
            listaUres();
            SZOV(q, kind);
            listaUres();
        } else {
            answerWithTables(q, kind);
        }
    }
    return lines;
}

AlairasBlokk TBL_ALAIR(const std::vector<Question>& lines) {
    AlairasBlokk b;
    const auto q = std::find_if(lines.begin(), lines.end(), [](const Question& l) { return l.kazon == kAlairas; });
    if (q == lines.end() || !q->answered()) return b;
    switch (q->vazon) {
        case 7946:
            b.bal = TBL_SOROK("D221", 'B');
            b.jobb = TBL_SOROK("D222", 'B');
            if (!b.bal.empty()) b.szegely = "brdrdot\\brdrw10";
            if (b.jobb.empty()) {
                std::swap(b.bal, b.jobb);
                b.szegely = "brdrnone";
            }
            break;
        case 7947: b.jobb = TBL_SOROK("D222", 'B'); break;
        case 7948: b.jobb = TBL_SOROK("D234", 'A'); break;
        default: break;
    }
    return b;
}

std::vector<Question> kjelLista() {
    CompileTables tables;
    const std::string kind = "V";
    nyomtatasiKornyezet({"V", {}, "n", nemAuditalt(), 0, {}});
    std::vector<Question> lines = tables.questions();
    const std::vector<StoredNumbering> stored = storedNumbering(lines);
    const AlairasBlokk signature = TBL_ALAIR(lines);
    memvars().declarePrivate("_SZEGELY", Value(signature.szegely));
    memvars().declarePrivate("_BALOLDAL", Value::array(textsOf(signature.bal)));
    memvars().declarePrivate("_JOBBOLDAL", Value::array(textsOf(signature.jobb)));

    FEJEZETSZAMOZAS(lines, kind);
    // Chapter 3 prints only together with chapter 4 or 5.
    const auto chapterHead = [&lines](int chapter) {
        return std::find_if(lines.begin(), lines.end(), [chapter](const Question& q) { return q.chapter == chapter && q.heading() && q.theme == 0; });
    };
    if (auto third = chapterHead(3); third != lines.end() && third->printQuestion) {
        const bool withFollower = std::any_of(lines.begin(), lines.end(), [](const Question& q) {
            return (q.chapter == 4 || q.chapter == 5) && q.heading() && q.theme == 0 && !q.numbering.empty();
        });
        third->numbering = withFollower ? "ny" : "";
    }
    szamozasTarolas(lines, stored);

    CompilationNotice notice;
    for (const Question& q : lines) {
        const bool numberedHeading = q.heading() && !q.numbering.empty();
        if (numberedHeading && q.chapter == 8 && q.theme == 0) {
            listaSor(pontokKozott(term::cp852("Lap vége")));
            listaUres();
        }
        if (numberedHeading && q.printQuestion) {
            const std::string name = trimmed(q.name);
            if (q.parameter.find('B') != std::string::npos) listaKozepre(name, kListaSzel, q.kazon);
            else listaSzoveg(name, q.kazon);
            listaUres(2);
        }
        if (q.heading() || !q.answered()) continue;
        const ChosenAnswer answer(q);
        switch (q.kazon) {
            case kJelentesCim: {
                std::string title = registered("KJELCIM") ? std::string(callRegistered("KJELCIM", {Value("elokep"), Value(0)}).asText())
                                                          : (answer ? trimmed(listaElokeszit(answer->text)) : std::string());
                if (title.empty()) title = term::cp852("Független könyvvizsgálói jelentés");
                listaKozepre(title, kCimSzel, q.kazon);
                listaUres(3);
                break;
            }
            case kVelemeny:
                if (answer) SZOV1(q.kazon, answer->text);
                listaUres(2);
                break;
            case kKeltezes:
                if (caText("alairv") != "I") listaUres(4);
                break;
            case kAlairas: {
                listaUres(2);
                const std::string rule(20, '.');
                listaSor(kozepre(signature.szegely == "brdrnone" ? std::string(20, ' ') : rule, kAlairasSzel) + kozepre(rule, kAlairasSzel),
                         q.kazon);
                const size_t n = std::max(signature.bal.size(), signature.jobb.size());
                for (size_t i = 0; i < n; ++i)
                    listaSor(kozepre(i < signature.bal.size() ? signature.bal[i] : std::string(), kAlairasSzel) +
                                 kozepre(i < signature.jobb.size() ? signature.jobb[i] : std::string(), kAlairasSzel),
                             q.kazon);
                break;
            }
            default: answerWithTables(q, kind); break;
        }
    }
    return lines;
}

int KIEGNY(int questionId) {
    const std::string kind = dokumentumFajta();
    return compileAndPreview(kind, questionId, [&kind] { kiegLista(kind); });
}
int ERTNY(int questionId) { return compileAndPreview("R", questionId, [] { ertLista(); }); }
int ELFNY(int questionId) { return compileAndPreview("F", questionId, [] { elfLista(); }); }
int KJELNY(int questionId) { return compileAndPreview("V", questionId, [] { kjelLista(); }); }

VEMO_FUNCTIONS({
    {"KIEGNY", fnKiegny, 0, 1, "question id"},
    {"ERTNY", fnErtny, 0, 1, "question id"},
    {"ELFNY", fnElfny, 0, 1, "question id"},
    {"KJELNY", fnKjelny, 0, 1, "question id"},
    {"TBL_ALAIR", fnTblAlair, 0, 0},
});

}  // namespace vemo
