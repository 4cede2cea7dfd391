// TPrinterBase's printer, pages, sections, margins, fonts and line pitch, and TPrinter's
// choice of printer. The measuring printer `work` follows every font, pitch, margin and
// paper change of its printer, so whatever is measured on it is what gets printed.
#include "output/tprinter.h"

#include "foundation/ticonv.h"
#include "platform/print/devices.h"
#include "platform/term/utf8.h"
#include "ui/tbrtomb.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

PrintAlert& alertHook() {
    // Empty until setPrintAlert installs a routine.
    static PrintAlert alert;
    return alert;
}

std::string withReason(const char* what, const std::string& reason) {
    // ";" is the line separator of alert texts, so the reason shows on a second line.
    return reason.empty() ? std::string(what) : std::string(what) + ";" + reason;
}

}  // namespace

void PRINT_ALERT(const std::string& text) {
    if (alertHook()) return alertHook()(text);
    W_UZENET(text);
}

PrintAlert setPrintAlert(PrintAlert alert) {
    // The swap leaves the previous routine in alert, which is answered.
    std::swap(alertHook(), alert);
    return alert;
}

TPrinterBase::~TPrinterBase() {
    // A job left open is ended with abort set, so a half-made document is discarded.
    if (JobStarted) Win32Prn::EndDoc(true);
}

bool TPrinterBase::open(std::string printerName, const std::string& document, int copies, bool landscape,
                        bool measuring) {
    // An empty name asks ChoosePrinter; the base class answers nullopt, so only TPrinter can get a
    // printer this way.
    if (printerName.empty()) {
        std::optional<std::string> chosen = ChoosePrinter();
        if (!chosen) return false;
        printerName = std::move(*chosen);
    }
    PrinterName = std::move(printerName);
    pageNumber = 0;
    Landscape = landscape;
    FormType = 9;
    Copies = copies > 0 ? copies : 1;
    if (!Create()) {
        PRINT_ALERT(withReason("Cannot Create Printer", LastError));
        return false;
    }
    // Only the real printer creates a measuring twin; the twin is opened with measuring set, so it
    // makes no twin of its own and starts no document.
    if (!measuring) {
        DriverInfo = device()->driverFacts();
        work.reset(new TPrinterBase(PrinterName, device()->measuringTwin()));
        work->open(PrinterName, {}, 1, landscape, true);
        if (!StartDoc(document)) {
            // An empty reason is the PDF folder choice given up: the user needs no alert for it.
            if (!LastError.empty()) PRINT_ALERT(withReason("StartDoc() failed", LastError));
            return false;
        }
    } else {
        Printing = true;
    }
    // The default margins are set after the device exists, because RecalcMargin needs its
    // resolution and page size.
    SetMargin(10, 15, 10, 15);
    return true;
}

void TPrinterBase::restoreColors() { SetColor(defColor[0], defColor[1]); }

// The measuring printer on the same paper, margins, font and pitch as this one, on a page.
void TPrinterBase::followOnMeasurer() {
    if (!work) return;
    TPrinterBase& w = *work;
    // The device is made again only when orientation or paper changed; margins, font, pitch and
    // auto height are copied every time, then the twin starts a page.
    if (w.Landscape != Landscape || w.FormType != FormType || w.FormName != FormName || w.PaperLength != PaperLength ||
        w.PaperWidth != PaperWidth) {
        w.Landscape = Landscape, w.FormType = FormType, w.FormName = FormName;
        w.PaperLength = PaperLength, w.PaperWidth = PaperWidth;
        w.Create();
        w.Printing = true;
    }
    w.SetMargin(relTopMargin, relLeftMargin, relBottomMargin, relRightMargin);
    w.SetFont2(GetFont());
    w.LPI = LPI;
    w.AutoHeight(fAutoHeight);
    w.StartPage();
}

void TPrinterBase::runHeader() {
    // insideHeader stops the header routine from running again when it causes a new page itself.
    if (pageHeader && !insideHeader) {
        restoreColors();
        SetPos(LeftMargin, TopMargin);
        insideHeader = true;
        pageHeader(*this, true);
        insideHeader = false;
    }
    // The footer is measured for every page that will get one, with or without a header.
    MeasuringFooter();
    PosX = LeftMargin;
}

void TPrinterBase::StartPage() {
    // The device's StartPage can reset the font, so the current one is saved and set again
    // afterwards.
    const TFont font = GetFont();
    Win32Prn::StartPage();
    SetFont2(font);
    PageWidth = GetDeviceCaps(110);
    PageHeight = GetDeviceCaps(111);
    // Margins are recomputed before the measuring printer follows them, so it takes this page's
    // margins.
    RecalcMargin();
    SetPos(LeftMargin, TopMargin);
    followOnMeasurer();
    // The header of a document's or section's first page runs only here; later pages get theirs in
    // NewPage.
    if (pageNumber == 0) {
        pageNumber = 1;
        runHeader();
    }
    SetFont2(font);
}

void TPrinterBase::NewPage() {
    Win32Prn::NewPage();
    // The number goes up before the header runs, so the header sees the new page's number.
    ++pageNumber;
    // RecalcMargin restores the full BottomMargin before runHeader subtracts the footer again;
    // without it the footer room would pile up page after page.
    RecalcMargin();
    const TFont font = GetFont();
    runHeader();
    SetFont2(font);
}

void TPrinterBase::NewSect() {
    // The old page's footer still carries its own page number; numbering restarts after it.
    EndPage(false);
    pageNumber = 0;
    StartPage();
    // RecalcMargin undoes the footer room that StartPage's runHeader took off, hence the
    // subtraction that follows.
    RecalcMargin();
    // The new section's first page keeps room for its footer, measured when it started.
    if (pageFooter) BottomMargin -= footerHeight;
}

void TPrinterBase::EndPage(bool startNext) {
    // The footer is printed only on a page with something on it, at BottomMargin, which already
    // sits footerHeight above the bottom margin.
    if (HavePrinted && pageFooter && !insideFooter) {
        const TFont font = GetFont();
        restoreColors();
        SetPos(LeftMargin, BottomMargin);
        insideFooter = true;
        pageFooter(*this, true);
        insideFooter = false;
        SetFont2(font);
    }
    Win32Prn::EndPage(startNext);
}

bool TPrinterBase::EndDoc(bool abort) {
    const bool ended = Win32Prn::EndDoc(abort);
    // A failure with no reason gets no alert; the caller still sees false.
    if (!ended && !LastError.empty()) PRINT_ALERT(withReason(term::cp852("A nyomtatás nem fejeződött be.").c_str(), LastError));
    return ended;
}

void TPrinterBase::MeasuringFooter() {
    if (!pageFooter || !work) return;
    // The footer runs on the twin from the top with real set to false; the PosY it reaches is its
    // height. BottomMargin 6647 with a footer ending at PosY 120 becomes 6527.
    work->SetPos(0, 0);
    work->pageNumber = pageNumber;
    work->insideFooter = true;
    pageFooter(*work, false);
    work->insideFooter = false;
    footerHeight = work->PosY;
    BottomMargin -= footerHeight;
}

void TPrinterBase::SetMargin(double top, double left, double bottom, double right) {
    relTopMargin = top, relLeftMargin = left, relBottomMargin = bottom, relRightMargin = right;
    RecalcMargin();
}

void TPrinterBase::RecalcMargin() {
    TopMargin = mm2y(relTopMargin);
    LeftMargin = mm2x(relLeftMargin);
    // BottomMargin and RightMargin are coordinates, not widths. At 600 dpi a 15 mm margin is 354
    // units (15*600/25.4 truncated), so on a page 7000 high BottomMargin is 6647.
    BottomMargin = PageHeight - mm2y(relBottomMargin) + 1;
    RightMargin = PageWidth - mm2x(relRightMargin) + 1;
}

// These use the millimetre margins and ignore the footer room taken off BottomMargin.
int TPrinterBase::ClientWidth() const { return PageWidth - LeftMargin - mm2x(relRightMargin); }
int TPrinterBase::ClientHeight() const { return PageHeight - TopMargin - mm2y(relBottomMargin); }
int TPrinterBase::ClientRight() const { return PageWidth - mm2x(relRightMargin); }
int TPrinterBase::ClientBottom() const { return PageHeight - mm2y(relBottomMargin); }
int TPrinterBase::mm2x(double mm) const { return static_cast<int>(mm * PixelsPerInchX / 25.4); }
// A resolution of 0 gives 0 millimetres instead of a division by zero.
double TPrinterBase::x2mm(int x) const { return PixelsPerInchX ? x * 25.4 / PixelsPerInchX : 0; }
int TPrinterBase::mm2y(double mm) const { return static_cast<int>(mm * PixelsPerInchY / 25.4); }
double TPrinterBase::y2mm(int y) const { return PixelsPerInchY ? y * 25.4 / PixelsPerInchY : 0; }
// The last zero-based row and column that fit; 0 when there is no line height or character width
// yet.
int TPrinterBase::MaxRow() const { return LineHeight ? ClientHeight() / LineHeight - 1 : 0; }
int TPrinterBase::MaxCol() const { return CharWidth ? ClientWidth() / CharWidth - 1 : 0; }

bool TPrinterBase::SetFont(const FontArgs& args) {
    const bool ok = Win32Prn::SetFont(args);
    if (args.autoHeight) fAutoHeight = *args.autoHeight;
    // Line height follows the character height under auto height; otherwise it comes from the
    // pitch, e.g. 600/6 = 100.
    if (fAutoHeight) LineHeight = CharHeight;
    else if (PixelsPerInchY && LPI > 0) LineHeight = PixelsPerInchY / LPI;
    // The twin gets every font change, so measured widths and heights match the print.
    if (work) work->SetFont(args);
    return ok;
}

void TPrinterBase::SetDefaultFont() {
    Win32Prn::SetDefaultFont();
    SetLPI(6);
}

void TPrinterBase::SetLPI(std::optional<int> linesPerInch) {
    // A missing or non-positive pitch keeps the current LPI.
    if (linesPerInch && *linesPerInch > 0) LPI = *linesPerInch;
    if (LPI > 0) LineHeight = PixelsPerInchY / LPI;
    if (work) work->SetLPI(LPI);
}

void TPrinterBase::AutoHeight(std::optional<bool> on) {
    if (on) fAutoHeight = *on;
    if (fAutoHeight) LineHeight = CharHeight;
    else SetLPI();
    if (work) work->AutoHeight(fAutoHeight);
}

TFont TPrinterBase::GetFont() const {
    // A bold weight below 1 is reported as normal weight, 400.
    return {FontName, FontPointSize, FontWidth, fBold < 1 ? 400 : fBold, fUnderLine, fItalic, fCharSet, fAutoHeight};
}

void TPrinterBase::SetFont2(const TFont& f) {
    // The same font again (every cell of a row sets its own) changes nothing.
    if (lastFont2_ && *lastFont2_ == f && lastFont2Generation_ == fontGeneration() && f.autoheight == fAutoHeight) return;
    SetFont({f.FontName, f.FontPointSize, f.FontWidth, f.bold, f.underline, f.italic, f.charset, f.autoheight});
    lastFont2_ = f;
    lastFont2Generation_ = fontGeneration();
}

// Nothing is returned when the user chose no printer or the start failed, the user having been
// told.
std::unique_ptr<TPrinter> TPrinter::New(const std::string& printerName, const std::string& document, int copies,
                                        bool landscape) {
    std::unique_ptr<TPrinter> p(new TPrinter);
    if (!p->open(printerName, document, copies, landscape, false)) return nullptr;
    return p;
}

std::optional<std::string> TPrinter::ChoosePrinter() { return __ChoosePrinter(); }

std::optional<std::string> TPrinter::__ChoosePrinter() {
    const print::PrinterList printers = print::availablePrinters();
    // Why only the PDF printer is offered is told once in a run, not at every print.
    if (!printers.reason.empty()) {
        UzenetParam p;
        p.scheme = "zold";
        p.sound = "nincshang";
        W_UZENET_EGYSZER(UTF8TOOEM(printers.reason) + ";" + term::cp852("Nyomtatni csak PDF fájlba lehet."), p);
    }
    Array items;
    // Each printer becomes a one-column row of the pick list, shown converted from UTF-8 while the
    // name returned stays as the system gives it.
    for (const std::string& name : printers.names) items.push_back(Value::array({Value(UTF8TOOEM(name))}));
    TbrTombParam p;
    p.title = term::cp852("Válasszon nyomtatót");
    p.always = true;
    const int chosen = TBRTOMB(items, p);
    // TBRTOMB answers a 1-based row; anything outside the list means the list was left.
    if (chosen < 1 || chosen > static_cast<int>(printers.names.size())) return std::nullopt;
    return printers.names[static_cast<size_t>(chosen - 1)];
}

}  // namespace vemo
