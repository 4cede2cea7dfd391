// Test fixture for printing: a page device that records what is drawn on which page (texts
// with their anchor and alignment, lines with their pen, fills), installed as a printer of
// its own name with a chosen printable-area offset, and an alert collector.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "output/tprinter.h"
#include "platform/print/devices.h"
#include "platform/print/page_device.h"

namespace vemo::testprint {

struct Drawn {
    enum Kind { Text, Line, Fill, Box, TextBox } kind;
    int page;
    int x1, y1, x2, y2;  // a text: its anchor, and in x2 the fixed pitch (0: the font's spacing)
    std::string text;  // UTF-8
    int align = 0;
    print::Pen pen;
};

struct Recording {
    std::vector<Drawn> items;
    int pages = 0;
    int jobs = 0, ended = 0, aborted = 0;
    std::string document, file;
    // How the device behaves: whether it writes files (as the PDF printer), and the reason it
    // gives for refusing to start or to end a job ("" : it does not refuse).
    bool writesFiles = false;
    std::string refuseStart, refuseEnd;

    std::vector<const Drawn*> texts(int page = 0) const {
        std::vector<const Drawn*> out;
        for (const Drawn& d : items)
            if (d.kind == Drawn::Text && (page == 0 || d.page == page)) out.push_back(&d);
        return out;
    }
    const Drawn* text(const std::string& t) const {
        for (const Drawn& d : items)
            if (d.kind == Drawn::Text && d.text == t) return &d;
        return nullptr;
    }
    int count(const std::string& t) const {
        int n = 0;
        for (const Drawn& d : items) n += d.kind == Drawn::Text && d.text == t;
        return n;
    }
};

class RecordingDevice : public print::MeasuringDevice {
public:
    RecordingDevice(std::shared_ptr<Recording> r, int offsetX, int offsetY)
        : MeasuringDevice("FAKE", offsetX, offsetY), r_(std::move(r)), offsetX_(offsetX), offsetY_(offsetY) {}
    bool writesFiles() const override { return r_->writesFiles; }
    std::unique_ptr<PageDevice> measuringTwin() const override {
        return std::make_unique<print::MeasuringDevice>("FAKE", offsetX_, offsetY_);
    }
    print::JobOutcome startJob(const std::string& document, const std::string& file, const print::Paper&) override {
        if (!r_->refuseStart.empty()) return {false, r_->refuseStart, {}};
        ++r_->jobs;
        r_->document = document, r_->file = file;
        return {true, {}, file};
    }
    void startPage(const print::PageGeometry&) override { ++r_->pages; }
    print::JobOutcome endJob(bool abort) override {
        ++(abort ? r_->aborted : r_->ended);
        if (!abort && !r_->refuseEnd.empty()) return {false, r_->refuseEnd, {}};
        return {};
    }
    void setPen(const print::Pen& pen) override { pen_ = pen; }
    void moveTo(int x, int y) override { x_ = x, y_ = y; }
    void lineTo(int x, int y) override {
        r_->items.push_back({Drawn::Line, r_->pages, x_, y_, x, y, {}, 0, pen_});
        x_ = x, y_ = y;
    }
    void rectangle(int x1, int y1, int x2, int y2, int, int) override {
        r_->items.push_back({Drawn::Box, r_->pages, x1, y1, x2, y2, {}, 0, pen_});
    }
    void fill(int x1, int y1, int x2, int y2, const print::Brush& b) override {
        r_->items.push_back({Drawn::Fill, r_->pages, x1, y1, x2, y2, {}, static_cast<int>(b.color), pen_});
    }
    void text(int x, int y, const print::Font&, std::string_view utf8, const print::TextStyle& s, int pitch) override {
        r_->items.push_back({Drawn::Text, r_->pages, x, y, pitch, 0, std::string(utf8), s.align, pen_});
    }
    void textBox(int x1, int y1, int x2, int y2, const print::Font&, std::string_view utf8, int alignment,
                 print::Color) override {
        r_->items.push_back({Drawn::TextBox, r_->pages, x1, y1, x2, y2, std::string(utf8), alignment, pen_});
    }

private:
    std::shared_ptr<Recording> r_;
    int offsetX_, offsetY_;
    print::Pen pen_;
    int x_ = 0, y_ = 0;
};

// A printer "FAKE" that records into `recording`, and the alerts the printing code raised.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        print::installDevice("FAKE", [r = recording, this] { return std::make_unique<RecordingDevice>(r, offsetX, offsetY); });
        previousAlert = setPrintAlert([this](const std::string& text) { alerts.push_back(text); });
    }
    void TearDown() override {
        print::removeDevice("FAKE");
        setPrintAlert(previousAlert);
    }

    std::shared_ptr<Recording> recording = std::make_shared<Recording>();
    std::vector<std::string> alerts;
    PrintAlert previousAlert;
    int offsetX = 0, offsetY = 0;
};

}  // namespace vemo::testprint
