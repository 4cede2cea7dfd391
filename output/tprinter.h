// The page printer (TPrinterBase) and the printer the user chooses (TPrinter). On top of the
// printer device it works in millimetres: margins, a line pitch, page header and footer
// routines with page numbers, sections, titles, word-wrapped and justified paragraphs, and
// tables described by a TGrid (tgrid.h). Every decision that depends on the size of what
// will be printed (does the next table row still fit, how high is the footer) is taken by
// running the same code first on a measuring printer bound to the same paper, `work`, which
// never prints. Coordinates are device units unless a name says millimetres; texts CP852.
//
// A failure to start is told to the user here ("Cannot Create Printer", "StartDoc() failed"
// with the reason) and New answers nothing; EndDoc answers true only when the document
// really came out, so "sent to printing" is shown on that answer alone:
//
//   auto p = TPrinter::New({}, "merleg");  // the user picks the printer
//   if (!p) return;
//   p->SetMargin(15, 20, 15, 20);
//   p->pageFooter = [](TPrinterBase& pr, bool) { pr.TextOut("1. oldal", true); };
//   p->StartPage();
//   p->Title("Mérleg", 6);
//   p->ParagraphOut(text, p->LeftMargin, p->ClientWidth(), 4);
//   if (p->EndDoc()) W_UZENET("Nyomtatásra elküldve.", ...);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "output/win32prn.h"

namespace vemo {

class TGrid;
enum class GridSection { Header, Detail, Summary, Footer };

// Where the printing code tells the user what went wrong (a message box in red unless a test
// installed something else). Texts are CP852, lines separated by ";".
using PrintAlert = std::function<void(const std::string& text)>;
void PRINT_ALERT(const std::string& text);
PrintAlert setPrintAlert(PrintAlert alert);  // answers the one it replaces

class TPrinterBase : public Win32Prn {
public:
    using PageRoutine = std::function<void(TPrinterBase& printer, bool real)>;

    // Ends a document still open by discarding it.
    ~TPrinterBase() override;

    void StartPage() override;
    void NewPage() override;
    void NewSect();
    void EndPage(bool startNext = true) override;
    bool EndDoc(bool abort = false) override;
    void MeasuringFooter();

    void SetMargin(double top, double left, double bottom, double right);
    void RecalcMargin();
    int ClientWidth() const;
    int ClientHeight() const;
    int ClientRight() const;
    int ClientBottom() const;
    int mm2x(double mm) const;
    double x2mm(int x) const;
    int mm2y(double mm) const;
    double y2mm(int y) const;
    int MaxRow() const override;
    int MaxCol() const override;

    bool SetFont(const FontArgs& args = {}) override;
    void SetDefaultFont() override;
    void SetLPI(std::optional<int> linesPerInch = {});
    void AutoHeight(std::optional<bool> on = {});
    TFont GetFont() const;
    void SetFont2(const TFont& font);
    TPen getpen() const { return {PenStyle, PenWidth, PenColor}; }
    void setpen(const TPen& pen) { SetPen(pen.style, pen.width, pen.color); }
    void setpen(int style, int width, int color) { SetPen(style, width, color); }

    // The text on the current line (alignment 0 left, 6 centred, 2 right), then a new line.
    void Title(std::string_view text, int alignment = 0);
    // The text broken into lines of the width from x (alignment 0, 2, 6 or 4 justified); the
    // number of lines written. Without keepPosition PosY stays on the last line written.
    int ParagraphOut(std::string_view text, int x, int width, int alignment = 0, bool keepPosition = false);
    // The table; false when it was stopped ("hibás SPAN"): the document is then discarded.
    bool PrintGrid(TGrid& grid);
    // One row of the grid; its height. height: measured already; first: first row on the page.
    int PrintGridCells(TGrid& grid, GridSection section, int row, std::optional<int> height = {}, bool first = false);

    bool isMeasuringPrinter() const { return isMeasuring(); }
    TPrinterBase& measurer() { return work ? *work : *this; }

    int LPI = 6;
    bool fAutoHeight = false;
    std::unique_ptr<TPrinterBase> work;  // the measuring printer
    double relTopMargin = 15, relLeftMargin = 15, relBottomMargin = 15, relRightMargin = 15;
    int footerHeight = 0;
    PageRoutine pageHeader, pageFooter;
    int pageNumber = 0;
    int defColor[2] = {0, 16777215};
    bool insideHeader = false, insideFooter = false;

protected:
    TPrinterBase() : Win32Prn(Deferred{}) {}
    TPrinterBase(std::string printerName, std::unique_ptr<print::PageDevice> measuring)
        : Win32Prn(std::move(printerName), std::move(measuring)) {}
    // The steps of `new`: false when nothing could be made (the user was told).
    bool open(std::string printerName, const std::string& document, int copies, bool landscape, bool measuring);
    // The user's choice of printer; nullopt when the choice was left.
    virtual std::optional<std::string> ChoosePrinter() { return std::nullopt; }

private:
    void runHeader();
    void restoreColors();
    void followOnMeasurer();
    bool pageFull() const;
    void gridRule(TGrid& grid, int x1, int y1, int x2, int y2, bool outer);

    bool abandoned_ = false;
    std::optional<TFont> lastFont2_;  // the font SetFont2 selected last, while no other change came
    int lastFont2Generation_ = -1;
};

// The page printer the program makes: the user picks the printer when none is named.
class TPrinter : public TPrinterBase {
public:
    // The printer ready for its first page; nullptr when no printer was chosen or it could not
    // be started (the user was told why).
    static std::unique_ptr<TPrinter> New(const std::string& printerName = {}, const std::string& document = {},
                                         int copies = 1, bool landscape = false);
    // The pick list "Válasszon nyomtatót" of the print queues and the PDF printer; the name
    // chosen (as the system gives it), nullopt when the list was left.
    std::optional<std::string> ChoosePrinter() override;
    static std::optional<std::string> __ChoosePrinter();
};

}  // namespace vemo
