// PdfMappaKerdes, dokumentumKezdete and nyomtatasVege. The folder is asked through the routine the program
// registers as MAPPAVALASZT; a build without it lets the PDF printer choose its folder.
#include "output/print_job.h"

#include <cstdio>

#include "output/page_style.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "ui/path_message.h"
#include "ui/uzenet.h"

namespace vemo {

PdfMappaKerdes::PdfMappaKerdes() : previous_(pdfTarget()) {
    SETPDFPATH([](const std::string&, Win32Prn&) -> Value {
        if (!registered("MAPPAVALASZT")) return Value(false);
        const Value folder = callRegistered("MAPPAVALASZT", {Value("MS_PDF")});
        return folder.isText() && !folder.text().empty() ? folder : Value();
    });
}

PdfMappaKerdes::~PdfMappaKerdes() {
    switch (previous_.kind) {
        case PdfTarget::Folder: SETPDFPATH(Value(previous_.folder)); break;
        case PdfTarget::Routine: SETPDFPATH(previous_.routine); break;
        case PdfTarget::None: SETPDFPATH(Value(false)); break;
    }
}

bool nyomtatasVege(TPrinterBase& printer) {
    if (!printer.EndDoc()) return false;
    UzenetParam p;
    p.scheme = "zold";
    p.sound = "nincshang";
    const std::string text = term::cp852("Nyomtatásra elküldve.");
    W_UZENET(printer.OutputName.empty() ? text : messageWithPath(text + " ", printer.OutputName), p);
    return true;
}

std::unique_ptr<TPrinter> dokumentumKezdete(const std::string& printerName, const std::string& document,
                                            TPrinterBase::PageRoutine header, TPrinterBase::PageRoutine footer,
                                            bool landscape) {
    std::unique_ptr<TPrinter> p = TPrinter::New(printerName, document, 1, landscape);
    if (!p) return nullptr;
    p->SetMargin(15, 20, 15, 20);
    p->pageHeader = std::move(header);
    p->pageFooter = std::move(footer);
    p->SetFont2(lap::betu(10));
    p->pageNumber = 0;
    p->StartPage();
    return p;
}

std::string oldalSzam(int page) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", page);
    return buf;
}

}  // namespace vemo
