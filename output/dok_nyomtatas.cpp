// WDOKNYOMT, DOKELOLAP, DOKHEADER, DOKFOOTER, W_KIEG, WSZOVEG, W_AL_VALASZ_NYOMT and WMEMO.
// Read the current document's `dok` rows and `valasz` answers (through the question walk the
// RTF writer uses), the print context the compilers set, the company object and its
// translations and addresses.
#include "output/dok_nyomtatas.h"

#include <algorithm>

#include "companies/company_object.h"
#include "domain/cegpar.h"
#include "domain/cimek.h"
#include "domain/doc_headers.h"
#include "domain/fordit.h"
#include "domain/output_names.h"
#include "domain/periods.h"
#include "domain/print_texts.h"
#include "output/dok_bejaras.h"
#include "output/page_style.h"
#include "output/print_context.h"
#include "output/print_job.h"
#include "output/print_run.h"
#include "output/printer_handle.h"
#include "output/tabla_nyomtatas.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/trim.h"
#include "documents/elemzes_lista.h"
#include "documents/tablak_nyomtatasa.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using namespace lap;

// The current row's name (the walk's outline of a row leaves its name unread).
std::string dokRowName() { return trimmed(rtf::aliasText("dok", "NEV")); }

// Half the height of a character of the current font.
void halfLine(TPrinterBase& p) { p.PosY += p.LineHeight / 2; }

// The document kinds whose body this printer writes: the notes-like documents (the
// evaluation's analysis rows and calculation notes are not printed by this build).
bool dokPrinted(const std::string& kind, const std::string& miez) {
    return (kind == "K" || kind == "H") && miez != "R";
}

// The company's short name and the document title on a light-grey band ending at the line.
void dokBand(TPrinterBase& p, double points) {
    const int bottom = p.PosY;
    p.FillRect(p.LeftMargin, bottom - p.LineHeight - 60, p.ClientRight(), bottom, VilagosSzurke);
    valaszt(p, points, false, false, SotetKek);
    p.SetColor(SotetKek, VilagosSzurke);
    p.PosY = bottom - 30;
    szoveg(p, caText("nev"), p.LeftMargin, p.ClientWidth(), 0);
    szoveg(p, rtf::contextText("__CIM"), p.LeftMargin, p.ClientWidth(), 2);
    p.SetColor(Fekete, Papir);
    p.PosY = bottom;
}

bool contentsWanted(const std::string& miez) {
    return (miez == "K" && NYPKIVESZ("tartjegyzek", "kieg") == "I") ||
           (miez == "R" && NYPKIVESZ("tartjegyzek", "ert") == "I") ||
           (miez == "H" && NYPKIVESZ("tartjegyzek", "kozh") == "I");
}

void contentsPage(TPrinterBase& p) {
    p.NewPage();
    valaszt(p, 14, true);
    sorba(p, term::cp852("Tartalomjegyzék"), 6);
    p.NewLine();
    p.NewLine();
    dokbejaras::eachQuestion([&](const Question& q) {
        const int scheme = q.numberingClass;
        if (scheme < 1 || scheme > 5 || q.numbering.empty()) return;
        if (p.PosY + p.LineHeight > p.BottomMargin) p.NewPage();
        if (scheme <= 2) {
            halfLine(p);
            valaszt(p, 11, true, false, SotetKek);
            szoveg(p, q.numbering, p.LeftMargin, p.ClientWidth(), 0);
            const int nameX = p.LeftMargin + p.GetTextWidth(q.numbering) + p.mm2x(20);
            szoveg(p, dokRowName(), nameX, p.ClientRight() - nameX, 0);
            halfLine(p);
        } else {
            valaszt(p, 10);
            const int numberX = p.LeftMargin + p.mm2x(scheme == 5 ? 0 : 5);
            if (scheme != 5) szoveg(p, q.numbering, numberX, p.ClientRight() - numberX, 0);
            const int nameX = p.LeftMargin + p.mm2x(scheme == 5 ? 30 : 20);
            szoveg(p, dokRowName(), nameX, p.ClientRight() - nameX, 0);
        }
        p.NewLine();
    });
}

// The question heading or an answer heading: the name in 12 pt bold at the left.
void dokHeading(TPrinterBase& p, const std::string& name) {
    valaszt(p, 12, true);
    p.ParagraphOut(name, p.LeftMargin, p.ClientWidth(), 0);
    p.NewLine();
    halfLine(p);
}

// The analysis items of a print question of the notes: each included item's name (when the
// print parameter asks for names), then its table with the table's charts, or its sentences.
void dokElemzesTetelei(TPrinterBase& p, int kazon) {
    const bool names = NYPKIVESZ("elemz_nev", "kieg") == "I";
    const Value printer = printerValue(p);
    model::OpenTables open("W_ELEMZES");
    open.open("tablafej", periodFolder(), "tablafej");  // the table printer finds the table's head there
    const auto name = [&](table::WorkArea& item) {
        if (const std::string n = elemzesTetelNeve(item); names && !n.empty()) dokHeading(p, n);
    };
    ElemzesTetelLepes step;
    step.csoport = [](table::WorkArea&) {};
    step.tabla = [&](table::WorkArea& item, const std::string& table) {
        name(item);
        if (tablakNyomtatasa({table}, "wnyomt", 1, question_id::kAnalysis, printer)) halfLine(p);
    };
    step.szoveg = [&](table::WorkArea& item, const std::string& text) {
        name(item);
        valaszt(p, 11);
        WMEMO(p, text, p.LeftMargin, p.ClientWidth(), 4);
    };
    elemzesTetelBejaras(kazon, false, step);
}

bool dokElemzesKerdes(const Question& q) {
    return q.vazon == answer_id::kAlwaysPrinted &&
           std::find(std::begin(question_id::kAnalysisTwins), std::end(question_id::kAnalysisTwins), q.kazon) !=
               std::end(question_id::kAnalysisTwins);
}

}  // namespace

void WMEMO(TPrinterBase& p, std::string_view text, int x, int width, int alignment, bool halfLineAfter) {
    const std::string prepared = STRING_PRN(text, "win");
    size_t at = 0;
    // Pieces up to each hard line break; trailing blanks and breaks write nothing more.
    while (at < prepared.size() && !trimBlanks(std::string_view(prepared).substr(at)).empty()) {
        const size_t end = prepared.find('\x1c', at);
        const std::string piece = prepared.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (trimBlanks(piece).empty()) {
            halfLine(p);
        } else {
            p.ParagraphOut(piece, x, width, alignment);
            p.NewLine();
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (halfLineAfter) halfLine(p);
}

void DOKELOLAP(TPrinterBase& p) {
    valaszt(p, 14, true, false, SotetKek);
    p.PosY = p.mm2y(60);
    kozepreTordelve(p, CEGNEVFORD());
    vonalAt(p, p.PosY + p.LineHeight / 3);
    valaszt(p, 12);
    p.NewLine();
    p.NewLine();
    sorba(p, CIMEK_CIM("szekhely"), 6);

    valaszt(p, 16, true, false, SotetKek);
    p.PosY = p.mm2y(140);
    sorba(p, trimmed(rtf::contextText("__CIM")), 6);
    p.NewLine();
    sorba(p, trimmed(DOKIDOSZAK()), 6);
    p.PosY = p.mm2y(180);
    std::vector<HeaderRow> rows;
    for (const HeaderRow& r : DOKSOR())
        if (!trimmed(r.label).empty()) rows.push_back(r);
    cimkesSorok(p, rows, {betu(12, true), betu(12), Fekete});
    valaszt(p, 12, false, false, SotetSzurke);
    p.PosY = p.mm2y(200) + p.LineHeight;
    sorba(p, rtf::contextText("_KELTE"), 0);
    valaszt(p, 10, false, false, SotetSzurke);
    alairasVonal(p, 45, p.mm2y(220), FORDIT("kepviselo"), SotetSzurke);
    p.PosY = p.mm2y(257);
    sorba(p, "P.h.", 6);
    if (contentsWanted(rtf::contextText("MIEZ"))) contentsPage(p);
}

void DOKHEADER(TPrinterBase& p) {
    p.SetPos(p.LeftMargin, p.TopMargin);
    if (p.pageNumber <= 1) {
        std::vector<HeaderRow> rows;
        for (const HeaderRow& r : nyomtatasiAllapot().fejadat)
            if (!trimmed(r.label).empty()) rows.push_back(r);
        valaszt(p, 12, true);
        p.NewLine();
        cimkesSorok(p, rows, {betu(12, true), betu(12), Fekete});
        p.PosY -= p.LineHeight;
    } else {
        valaszt(p, 11, false, false, SotetSzurke);
        p.NewLine();
        sorba(p, "Oldal:" + oldalSzam(p.pageNumber), 2);
    }
    p.NewLine();
}

void DOKFOOTER(TPrinterBase& p) {
    if (p.pageNumber <= 1) {
        if (rtf::contextFlag("_ALSOSOR1")) {
            valaszt(p, 10, false, false, SotetSzurke);
            p.NewLine();
            sorba(p, FORDIT("kvizsgalo"), 6);
        }
    } else {
        valaszt(p, 10, false, false, SotetSzurke);
        p.NewLine();
        p.NewLine();
        if (rtf::contextText("_ALAIR") == "I") {
            sorba(p, rtf::contextText("_KELTE"), 0);
            alairasVonal(p, 35, p.PosY, FORDIT("kepviselo"), SotetSzurke, true);
            p.NewLine();
            sorba(p, "P.h.", 6);
            p.NewLine();
        }
        dokBand(p, 10);
    }
    valaszt(p, 8, false, false, SotetSzurke);
    p.NewLine();
    programJel(p);
}

void WSZOVEG(TPrinterBase& p) {
    if (!dokbejaras::printable()) return;
    const Question q = currentQuestion();
    const ChosenAnswer answer(q);
    if (q.printQuestion && q.number != 0) dokHeading(p, q.name);
    if (answer && answer->printName) dokHeading(p, answer->name);
    if (answer && !trimBlanks(answer->text).empty()) {
        valaszt(p, 11);
        WMEMO(p, answer->text, p.LeftMargin, p.ClientWidth(), 4);
    }
}

void W_AL_VALASZ_NYOMT(TPrinterBase& p) {
    const Question q = currentQuestion();
    const std::vector<Answer> parts = subAnswers(q.kazon, q.vazon);
    // The compiler's label of the sub-answers (results of the programme, or its description).
    const std::string label = term::cp852(q.kazon == 3000 ? "Főbb eredmények:" : "A program bemutatása:");
    model::OpenTables open("W_AL_VALASZ_NYOMT");
    table::WorkArea* heads = open.open("tablafej", periodFolder(), "tablafej");
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::vector<std::string> attached = valaszTablai(parts[i].vazon);
        if (heads && !attached.empty() && model::seekIn(*heads, "tablafej", tableKey(attached.front())))
            W_TABLNY(1, p, false);
        if (!trimBlanks(parts[i].text).empty()) {
            valaszt(p, 11, true);
            sorba(p, label, 0);
            p.NewLine();
            halfLine(p);
            valaszt(p, 11);
            WMEMO(p, parts[i].text, p.LeftMargin, p.ClientWidth(), 4);
        }
        if (i + 1 < parts.size()) halfLine(p);
    }
}

void W_KIEG(TPrinterBase& p) {
    const std::string miez = rtf::contextText("MIEZ");
    const Value printer = printerValue(p);
    dokbejaras::eachQuestion([&](const Question& q) {
        const int scheme = q.numberingClass;
        if (!q.numbering.empty() && scheme >= 1 && scheme <= 4) {
            const bool chapter = scheme <= 2;
            if (chapter) p.PosY += p.LineHeight / 2;
            halfLine(p);
            valaszt(p, 12, true, false, chapter ? SotetKek : Fekete);
            p.ParagraphOut(q.numbering + " " + dokRowName(), p.LeftMargin, p.ClientWidth(), 0);
            p.NewLine();
            if (!chapter) halfLine(p);
        }
        if (q.kazon == 0 || !dokbejaras::answered(q)) return;
        if (q.vazon == 9000 || q.vazon == 9600) {
            W_AL_VALASZ_NYOMT(p);
            return;
        }
        WSZOVEG(p);
        if (miez == "K" && dokElemzesKerdes(q)) {
            dokElemzesTetelei(p, q.kazon);
            return;
        }
        const int mode = miez == "H" && (q.kazon == 3500 || q.kazon == 3510) ? 2 : 1;
        if (dokbejaras::answerTables(q, mode, "wnyomt", printer)) halfLine(p);
    });
}

bool WDOKNYOMT(const std::string& printerName) {
    const std::string kind = rtf::contextText("_DOK");
    const std::string miez = rtf::contextText("MIEZ");
    if (!dokPrinted(kind, miez)) throw NotAvailable();
    requireRegistered({"TVIZSGAL"});
    const table::AreaSelection selected(table::areas().selected());
    NyomtatasiFutas run;
    NyomtatasiAllapot& state = run.allapot();
    const std::string code = NYOMTSORKOD(kind, miez);
    if (code == "DK" || code == "DE") {
        state.grafika = NYPKIVESZ("grafika", "kieg");
        state.szinkod = NYPKIVESZ("szinkod", "kieg");
    } else {
        state.grafika = "N";
    }
    state.fejadat = FEJADAT();
    const PdfMappaKerdes pdfFolder;
    std::unique_ptr<TPrinter> p = dokumentumKezdete(
        printerName, trimmed(NYOMTSORNEV(code)), [](TPrinterBase& pr, bool) { DOKHEADER(pr); },
        [](TPrinterBase& pr, bool) { DOKFOOTER(pr); });
    if (!p) return false;
    DOKELOLAP(*p);
    p->NewPage();
    valaszt(*p, 10);
    W_KIEG(*p);
    return nyomtatasVege(*p);
}

namespace {

Value fnWdoknyomt(Args& a) { return Value(WDOKNYOMT(a.text(0))); }

}  // namespace

VEMO_FUNCTIONS({{"WDOKNYOMT", fnWdoknyomt, 0, 1, "printer name"}});

}  // namespace vemo
