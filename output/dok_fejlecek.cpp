// ADOKHEADER, ADOKFOOTER, FDOKHEADER, FDOKFOOTER, URLAPHEADER, URLAPFOOTER, WKJHEADER and
// WKJFOOTER. Read the company object (short name, electronic signature of the auditor's
// report), the print context (__CIM), the printed table's title and the auditor's report's
// title and place and date answers.
#include "companies/company_object.h"
#include "domain/cegpar.h"
#include "output/dok_nyomtatas.h"
#include "output/page_style.h"
#include "output/print_context.h"
#include "output/print_job.h"
#include "output/rtf_writers.h"
#include "platform/term/utf8.h"
#include "platform/values/trim.h"
#include "tables/report_model.h"

namespace vemo {

using namespace lap;

namespace {

// "Oldal:" and the page number right-aligned from the top-left margin, then a new line.
void fejlecOldalszam(TPrinterBase& p, double points, int colour) {
    p.SetPos(p.LeftMargin, p.TopMargin);
    valaszt(p, points, false, false, colour);
    p.NewLine();
    sorba(p, "Oldal:" + oldalSzam(p.pageNumber), 2);
    p.NewLine();
}

void fejlecProgramJel(TPrinterBase& p) {
    valaszt(p, 8, false, false, SotetSzurke);
    p.NewLine();
    programJel(p);
}

}  // namespace

void ADOKHEADER(TPrinterBase& p) { fejlecOldalszam(p, 10, SotetSzurke); }

void ADOKFOOTER(TPrinterBase& p, bool companyBand) {
    valaszt(p, 8);
    p.NewLine();
    p.NewLine();
    const std::string title = companyBand ? caText("nev") : trimmed(TNEV("XX"));
    szurkeSav(p, 8, 0, {.centre = title});
    fejlecProgramJel(p);
}

void FDOKHEADER(TPrinterBase& p) {
    p.SetPos(p.LeftMargin, p.TopMargin);
    if (p.pageNumber >= 2) {
        valaszt(p, 11);
        p.NewLine();
        sorba(p, "- " + std::to_string(p.pageNumber) + " -", 6);
    }
    p.NewLine();
}

void FDOKFOOTER(TPrinterBase& p) {
    valaszt(p, 10, false, false, SotetSzurke);
    for (int i = 0; i < 4; ++i) p.NewLine();
    alairasVonal(p, 45, p.PosY, term::cp852("Hitelesítő"), SotetSzurke);
    p.NewLine();
    p.NewLine();
    szurkeSav(p, 10, 100, {.left = caText("nev"), .right = rtf::contextText("__CIM")});
    fejlecProgramJel(p);
}

void URLAPHEADER(TPrinterBase& p) { fejlecOldalszam(p, 11, Fekete); }

void URLAPFOOTER(TPrinterBase& p, bool form) {
    valaszt(p, 10);
    p.NewLine();
    const std::string right = term::cp852(form ? "e-beszámoló - Elektronikus űrlap" : "e-beszámoló - OBR fedőlap");
    szurkeSav(p, 10, 100, {.left = caText("nev"), .right = right});
    fejlecProgramJel(p);
}

void WKJHEADER(TPrinterBase&) {}

void WKJFOOTER(TPrinterBase& p) {
    valaszt(p, 10, false, false, SotetSzurke);
    if (caText("alairv") == "I") {
        p.NewLine();
        vonalAt(p, p.BottomMargin, SotetSzurke);
        szoveg(p, HELYKELT(), p.LeftMargin, p.ClientWidth(), 0);
        p.NewLine();  // the left signature column starts at the margin too: under the date, not through it
        KJEL_ALAIRAS(p, 10, true);
    } else {
        p.NewLine();
        p.NewLine();
        szurkeSav(p, 10, 0, {.left = caText("nev"), .right = KJELCIM("win", 0)});
    }
    valaszt(p, 10, false, false, SotetSzurke);
    p.NewLine();
    sorba(p, oldalSzam(p.pageNumber), 6);
    programJel(p);
}

}  // namespace vemo
