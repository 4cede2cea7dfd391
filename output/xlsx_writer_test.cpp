// The workbook writer as a spreadsheet reader sees it (openpyxl, through xlsx_peer.py):
// keyed records and arrays in batches that never overwrite one another, the format keys,
// shared formats, dates, column widths, and a workbook that cannot be written.
#include "output/xlsx_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/sys/process.h"
#include "platform/term/utf8.h"
#include "platform/values/date.h"
#include "platform/values/hash.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Pairs are set in the order given, and that order is part of a format's key.
Value record(std::initializer_list<std::pair<const char*, Value>> pairs) {
    Value r = Value::hash();
    for (const auto& [k, v] : pairs) r.hashValue().set(Value(k), v);
    return r;
}

// Each test gets its own temporary directory, named after the process id and the test, and it is
// removed afterwards.
class XlsxWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vemo-xlsxw-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same name by an earlier run with the same process id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "proba.xlsx").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // openpyxl's lines of the workbook.
    std::vector<std::string> peer() const {
        sys::RunOptions o;
        o.collectOutput = true;
        // Runs the Python reader on the written file. A failure to start or a nonzero exit fails
        // the test and prints the reader's output.
        const sys::RunResult r = sys::runProgram({"/usr/bin/python3", VEMO_TEST_SOURCE_DIR "/xlsx_peer.py", path}, o);
        EXPECT_TRUE(r.started && r.exitCode == 0) << r.output;
        std::vector<std::string> lines;
        std::istringstream in(r.output);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The value part of a cell's line ("cell B2 n 2 | ..." -> "n 2").
    static std::string cell(const std::vector<std::string>& lines, const std::string& coord) {
        // The line "cell B2 n 2 | x" starts with "cell B2 " (6 + 2 characters); " | " is found at
        // 11, so substr(8, 3) gives "n 2". A cell the reader does not list gives "(none)".
        for (const std::string& l : lines)
            if (l.rfind("cell " + coord + " ", 0) == 0) return l.substr(6 + coord.size(), l.find(" | ") - 6 - coord.size());
        return "(none)";
    }
    static std::string styleOf(const std::vector<std::string>& lines, const std::string& coord) {
        for (const std::string& l : lines)
            if (l.rfind("cell " + coord + " ", 0) == 0) return l.substr(l.find(" | ") + 3);
        return "(none)";
    }

    fs::path dir;
    std::string path;
};

TEST_F(XlsxWriterTest, KeyedRecordsTakeColumnsByKeyAndBatchesFollowOneAnother) {
    TXlsxWriter w;
    ASSERT_TRUE(w.create(path));
    // The first batch goes in through add_sheet: K1 and K2 take columns A and B, and K3, new in
    // the second record, takes C.
    TXlsxSheet* s = w.add_sheet("Lap", Value::array({record({{"K1", Value(1)}, {"K2", Value(2)}}),
                                                     record({{"K2", Value(3)}, {"K3", Value(4)}})}));
    ASSERT_NE(s, nullptr);
    // A second batch: a known key keeps its column (in either case), a new one takes the next.
    s->add_hash(Value::array({record({{"k3", Value(5)}, {"K4", Value(term::cp852("Árvíztűrő"))}})}));
    // Rows of arrays go below the records.
    s->add_data(Value::array({Value::array({Value(7), Value("x")}), Value::array({Value(8)})}));
    // Six rows: the header in row 1, three records in rows 2 to 4, and two array rows in 5 and 6.
    EXPECT_EQ(s->rowcount(), 6);
    ASSERT_TRUE(w.close());

    const std::vector<std::string> l = peer();
    // The header row is kept in view by freezing at A2.
    EXPECT_THAT(l, Contains("sheet Lap freeze=A2"));
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"A1", "s 'K1'"}, {"B1", "s 'K2'"}, {"C1", "s 'K3'"}, {"D1", "s 'K4'"},
        {"A2", "n 1"},    {"B2", "n 2"},    {"C2", "(none)"},
        {"A3", "(none)"}, {"B3", "n 3"},    {"C3", "n 4"},
        {"C4", "n 5"},    {"D4", "s 'Árvíztűrő'"}, {"A4", "(none)"},
        {"A5", "n 7"},    {"B5", "s 'x'"},  {"A6", "n 8"},
    };
    // "(none)" marks a cell the record left out, as with C2 and A3.
    for (const auto& [coord, value] : expected) EXPECT_EQ(cell(l, coord), value) << coord;
    // Header cells are bold and shaded, while data cells carry no style.
    EXPECT_EQ(styleOf(l, "C1"), "bold=True fill=FFF0F0F0 pattern=solid");
    EXPECT_EQ(styleOf(l, "A2"), "");
}

TEST_F(XlsxWriterTest, ArrayBatchesContinueBelowAndTheFormatRoutineIsToldTheRowWritten) {
    TXlsxWriter w;
    ASSERT_TRUE(w.create(path));
    std::vector<std::pair<int, int>> told;
    // Records every (row, column) it is asked about and asks for italic only on row 3.
    const FormatRoutine routine = [&](int row, int column, const Value&, const Value&) {
        told.emplace_back(row, column);
        return row == 3 ? record({{"italic", Value(true)}}) : Value();
    };
    TXlsxSheet* s = w.add_sheet("Lap", Value::array({Value::array({Value("a1"), Value("b1")})}), {}, routine);
    s->add_array(Value::array({Value::array({Value("a2")}), Value::array({Value("a3")})}), {}, routine);
    ASSERT_TRUE(w.close());
    // The second batch is told rows 2 and 3, below the first batch's row 1, and one call comes per
    // element written.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {3, 1}}));
    const std::vector<std::string> l = peer();
    EXPECT_EQ(cell(l, "A1"), "s 'a1'");
    EXPECT_EQ(cell(l, "A2"), "s 'a2'");
    EXPECT_EQ(cell(l, "A3"), "s 'a3'");
    EXPECT_EQ(styleOf(l, "A3"), "italic=True");
    // Rows of arrays make no header, so no pane is frozen.
    EXPECT_THAT(l, Contains("sheet Lap freeze=None"));
}

// Each key of a format description, as the reader finds it on the cell.
TEST_F(XlsxWriterTest, FormatKeysReachTheCell) {
    struct Case {
        const char* key;
        Value value;
        const char* style;  // what the reader finds beyond a plain cell
    };
    // A flag key turns its property on even with a NIL value, as italic, text_wrap, shrink, hidden
    // and unlocked show. An unknown key or an unusable value leaves the cell plain.
    const Case cases[] = {
        {"bold", Value(true), "bold=True"},
        {"italic", Value(), "italic=True"},
        {"font_size", Value(14), "size=14.0"},
        {"font_name", Value("Arial"), "name=Arial"},
        {"font_color", Value(0xFF0000), "color=FFFF0000"},
        {"font_color", Value(0), "color=FF000000"},  // black, not "no colour"
        {"bg_color", Value(0x00FF00), "fill=FF00FF00 pattern=solid"},
        {"num_format", Value("0.00"), "numfmt=0.00"},
        {"align", Value(2), "halign=center"},
        {"rotation", Value(45), "rotation=45"},
        {"text_wrap", Value(), "wrap=True"},
        {"indent", Value(2), "halign=left indent=2.0"},
        {"shrink", Value(), "shrink=True"},
        {"border", Value(1), "border=thin"},
        {"underline", Value(1), "underline=single"},
        {"font_strikeout", Value(), "strike=True"},
        {"hidden", Value(), "hidden=True"},
        {"unlocked", Value(), "locked=False"},
        {"no_such_key", Value(1), ""},
        {"font_size", Value("nagy"), ""},  // a value the setter cannot take
    };
    TXlsxWriter w;
    ASSERT_TRUE(w.create(path));
    TXlsxSheet* s = w.add_sheet("Formak");
    int row = 0;
    // One cell per case, each with a one-key description, so each style line shows that key alone.
    for (const Case& c : cases) s->write_value(++row, 1, Value("x"), record({{c.key, c.value}}));
    ASSERT_TRUE(w.close());
    const std::vector<std::string> l = peer();
    row = 0;
    for (const Case& c : cases) EXPECT_EQ(styleOf(l, "A" + std::to_string(++row)), c.style) << c.key;
}

TEST_F(XlsxWriterTest, EqualDescriptionsShareOneFormat) {
    TXlsxWriter w;
    ASSERT_TRUE(w.create(path));
    const Value bold = record({{"bold", Value(true)}, {"font_size", Value(12)}});
    TXlsxFormat* a = w.add_format(bold);
    EXPECT_EQ(w.add_format(record({{"bold", Value(true)}, {"font_size", Value(12)}})), a);
    // Another order, another number or another type each make a new format.
    EXPECT_NE(w.add_format(record({{"font_size", Value(12)}, {"bold", Value(true)}})), a) << "another order";
    EXPECT_NE(w.add_format(record({{"bold", Value(true)}, {"font_size", Value(12.5)}})), a);
    EXPECT_NE(w.add_format(record({{"bold", Value(true)}, {"font_size", Value("12")}})), a) << "another type";
    // Neither an empty hash nor NIL gives a format, and neither is cached.
    EXPECT_EQ(w.add_format(Value::hash()), nullptr);
    EXPECT_EQ(w.add_format(Value()), nullptr);
    // Four formats: the first, the reordered one, 12.5 and "12".
    EXPECT_EQ(w.formatCount(), 4u);
    // The measuring font follows the bold key and the font size.
    EXPECT_EQ(a->fontstyle, "b");
    EXPECT_EQ(a->fontheight, 12);
    TXlsxSheet* s = w.add_sheet("Lap");
    s->write_value(1, 1, Value("x"), bold);
    s->write_value(2, 1, Value("y"), bold);
    // Writing with an equal description finds the cached format, so the count stays at 4.
    EXPECT_EQ(w.formatCount(), 4u);
    EXPECT_TRUE(w.close());
}

TEST_F(XlsxWriterTest, DatesAndColumnWidths) {
    TXlsxWriter w;
    ASSERT_TRUE(w.create(path));
    TXlsxSheet* s = w.add_sheet("Lap");
    s->write_value(1, 1, Value(fromYmd(2025, 12, 31)));
    // A default Date is empty and must come out as a blank cell.
    s->write_value(2, 1, Value(Date{}));
    // Milliseconds into the day: ((14 × 60 + 5) × 60 + 9) × 1000 + 500 = 50709500, which is
    // 14:05:09.500.
    s->write_value(1, 2, Value(Timestamp{fromYmd(2026, 3, 20), ((14 * 60 + 5) * 60 + 9) * 1000 + 500}));
    s->write_value(1, 3, Value(term::cp852("Rövid")));
    s->write_value(2, 3, Value(term::cp852("Egy sokkal hosszabb szöveg a harmadik oszlopban")));
    s->write_value(1, 4, Value(1234567.0));
    s->write_value(1, 5, Value(""));
    s->write_value(1, 6, Value(true));  // not a value a cell takes: nothing written
    // A shorter text of wider letters still widens its column.
    s->write_value(1, 7, Value("iiiiiiiiiiiiiiii"));
    s->write_value(2, 7, Value("WWWWWWWWWW"));
    // An exact match: the column takes the width of its widest text and nothing more.
    EXPECT_DOUBLE_EQ(s->colwidth(7), TXlsxFormat().textwidth("WWWWWWWWWW"));
    const double dateWidth = s->colwidth(1);
    // The date column is at least as wide as a ten-character date text.
    EXPECT_GE(dateWidth, TXlsxFormat().textwidth("9999-99-99"));
    ASSERT_TRUE(w.close());

    const std::vector<std::string> l = peer();
    EXPECT_EQ(cell(l, "A1"), "d 2025-12-31T00:00:00");
    EXPECT_EQ(styleOf(l, "A1"), "numfmt=yyyy/mm/dd");
    EXPECT_EQ(cell(l, "A2"), "n None") << "an empty date is a blank cell";
    EXPECT_EQ(cell(l, "B1"), "d 2026-03-20T14:05:09.500000");
    EXPECT_EQ(styleOf(l, "B1"), "numfmt=yyyy/mm/dd hh:mm:ss");
    EXPECT_EQ(cell(l, "D1"), "n 1234567");
    EXPECT_EQ(cell(l, "F1"), "(none)");
    // "1234567" measures 8.43 characters; a column gets the integer part of its widest text.
    EXPECT_THAT(l, Contains("width D 8"));
    EXPECT_THAT(l, Contains("width A 11"));
    EXPECT_THAT(l, Contains("width B 20"));
    EXPECT_THAT(l, Not(Contains(HasSubstr("width E"))));  // only empty texts: the default width
    double wide = 0;
    // Reads the number after "width C " from the reader's lines.
    for (const std::string& line : l)
        if (line.rfind("width C ", 0) == 0) wide = std::stod(line.substr(8));
    // Bounds rather than an exact value, since the long text's width depends on the font's letter
    // extents.
    EXPECT_GT(wide, 40);
    EXPECT_LT(wide, 60);
}

TEST_F(XlsxWriterTest, AWorkbookThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    TXlsxWriter w;
    ASSERT_TRUE(w.create(path));
    w.add_sheet("Lap", Value::array({Value::array({Value(1)})}));
    // Removing the directory before closing makes the temporary file impossible to create.
    fs::remove_all(dir);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.failure(), xlsx::Failure::TemporaryFile);
    // The message is converted back to UTF-8 and must start with the fixed text and the path.
    EXPECT_THAT(term::toUtf8(workbookFailureMessage(w, path)), StartsWith("Az Excel fájl nem készült el: " + path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(w.add_sheet("Megint"), nullptr) << "a closed workbook takes nothing";
}

// The writer leaves scope still open, so only its destructor writes the file.
TEST_F(XlsxWriterTest, AWriterDroppedOpenWritesItsFile) {
    {
        TXlsxWriter w;
        ASSERT_TRUE(w.create(path));
        w.add_sheet("Lap", Value::array({Value::array({Value(1)})}));
    }
    EXPECT_EQ(cell(peer(), "A1"), "n 1");
}

}  // namespace
}  // namespace vemo
