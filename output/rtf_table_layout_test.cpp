// The geometry of RTF tables: column widths by the digit table, proportional, natural and
// measured text widths, the alignment letter, the header cells, and the border matrix of
// statement and document tables.
#include <gtest/gtest.h>

#include "output/rtf_cell.h"
#include "output/rtf_table_layout.h"

namespace vemo::rtf {
namespace {

const SizeWords kSmall{"\\fs18", "\\fs20", "\\fs18"}, kWide{"\\fs20", "\\fs22", "\\fs20"}, kSmallest{"\\fs18", "\\fs18", "\\fs18"};

std::vector<int> none() { return {}; }

TEST(RtfTableLayout, DigitTable) {
    const struct {
        const SizeWords& sizes;
        int length, decimals, width;
    } cases[] = {
        {kSmallest, 3, 0, 800},  {kSmallest, 6, 0, 800},  {kSmallest, 7, 0, 900},   {kSmallest, 9, 0, 1050},
        {kSmallest, 12, 0, 1400}, {kSmall, 5, 0, 900},    {kSmall, 8, 0, 1100},     {kSmall, 10, 0, 1350},
        {kWide, 1, 0, 900},      {kWide, 6, 0, 1000},     {kWide, 11, 0, 1500},     {kWide, 13, 0, 1700},
        // Decimals count with their mark: 10 digits and 2 decimals count 13; 14 digits count 13.
        {kSmallest, 10, 2, 1500}, {kSmall, 10, 2, 1600},  {kWide, 10, 2, 1700},     {kWide, 14, 0, 1700},
        {kSmall, 5, 1, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes.numbers + " " + std::to_string(c.length) + "." + std::to_string(c.decimals));
        // A numeric column beside a text column that takes the rest of the line.
        const ColumnLayout l = layColumns({{'C', 10}, {'N', 11, c.length, c.decimals}}, c.sizes, kPortraitLine, ' ', none);
        EXPECT_EQ(l.rightEdges, (std::vector<int>{kPortraitLine - c.width, kPortraitLine}));
    }
}

TEST(RtfTableLayout, TextColumnsShareTheRestOfTheLine) {
    // Text and two numbers of 11 digits, no alignment: 1500 each, the text the rest.
    ColumnLayout l = layColumns({{'C', 40}, {'N', 13, 11, 0}, {'N', 13, 11, 0}}, kWide, kPortraitLine, ' ', none);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{6200, 7700, 9200}));
    EXPECT_EQ(l.alignment, 'c');
    // Two text columns in proportion to their display widths; dates by the numeric size.
    l = layColumns({{'S', 10}, {'D', 10}, {'E', 30}, {'R', 7}}, kSmall, kLandscapeLine, 'J', none);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{3050, 4250, 13400, 14600}));
    l = layColumns({{'K', 10}, {'D', 10}}, kSmallest, kPortraitLine, ' ', none);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{8200, 9200}));
    // Numbers alone leave the rest of the line empty.
    l = layColumns({{'N', 9, 9, 0}, {'M', 9, 9, 0}}, kWide, kPortraitLine, ' ', none);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{1350, 2700}));
}

TEST(RtfTableLayout, AnAlignedTableIsAsWideAsItsTexts) {
    int measuredAsked = 0;
    const auto measured = [&] {
        ++measuredAsked;
        return std::vector<int>{30, 0};
    };
    // Natural widths fit: display width x 120 twips in the larger text size, aligned right.
    ColumnLayout l = layColumns({{'C', 40}, {'N', 13, 11, 0}}, kWide, kPortraitLine, 'R', measured);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{4800, 6300}));
    EXPECT_EQ(l.alignment, 'r');
    EXPECT_EQ(measuredAsked, 0);
    // 100 twips a character in the smaller size; "l" for "L".
    l = layColumns({{'C', 40}}, kSmall, kPortraitLine, 'l', measured);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{4000}));
    EXPECT_EQ(l.alignment, 'l');
    // Too wide by the display width: the longest texts decide.
    l = layColumns({{'C', 80}, {'N', 13, 11, 0}}, kWide, kPortraitLine, 'L', measured);
    EXPECT_EQ(l.rightEdges, (std::vector<int>{3600, 5100}));
    EXPECT_EQ(l.alignment, 'l');
    EXPECT_EQ(measuredAsked, 1);
    // Too wide even measured: the line shared as without alignment, centred.
    l = layColumns({{'C', 80}, {'N', 13, 11, 0}}, kWide, kPortraitLine, 'C', [] { return std::vector<int>{90, 0}; });
    EXPECT_EQ(l.rightEdges, (std::vector<int>{7700, 9200}));
    EXPECT_EQ(l.alignment, 'c');
}

TEST(RtfTableLayout, NumbersOverfillingTheLineStillGiveRisingEdges) {
    std::vector<ColumnSpec> columns{{'C', 20}};
    for (int i = 0; i < 8; ++i) columns.push_back({'N', 15, 13, 2});
    const ColumnLayout l = layColumns(columns, kWide, kPortraitLine, ' ', none);
    ASSERT_EQ(l.rightEdges.size(), 9u);
    EXPECT_EQ(l.rightEdges[0], 300);
    for (size_t i = 1; i < l.rightEdges.size(); ++i) EXPECT_EQ(l.rightEdges[i] - l.rightEdges[i - 1], 1700);
}

TEST(RtfTableLayout, HeaderCells) {
    const std::vector<int> edges{1000, 5000, 6500, 8000, 9200};
    // No caption at all: no header rows.
    HeaderLayout h = layHeader(edges, {}, {"", "", ""}, {"A", "B"});
    EXPECT_TRUE(h.first.empty() && h.second.empty());
    // Column captions only: one row, a cell per column.
    h = layHeader(edges, {}, {"Jel", "Megnevezés", "", "Tárgyév"}, {});
    EXPECT_TRUE(h.first.empty());
    EXPECT_EQ(h.second, (std::vector<HeaderCell>{{1000, "Jel"}, {5000, "Megnevezés"}, {6500, ""}, {8000, "Tárgyév"}, {9200, ""}}));
    // Groups: A and B alone, C to D under one caption, E outside every group keeps a cell of
    // its own, so the first row spans the table.
    h = layHeader(edges, {"", "", "Összeg", "", ""}, {"Jel", "Név", "Előző", "Tárgy", "Megj."}, {"A", "B", "cd", "", ""});
    EXPECT_EQ(h.first, (std::vector<HeaderCell>{{1000, ""}, {5000, ""}, {8000, "Összeg"}, {9200, ""}}));
    EXPECT_EQ(h.second.size(), 5u);
    // A group on a later column only: the columns before it keep cells of their own.
    h = layHeader(edges, {"", "", "", "Időszak", ""}, {"a", "b", "c", "d", "e"}, {"", "", "", "DE", ""});
    EXPECT_EQ(h.first, (std::vector<HeaderCell>{{1000, ""}, {5000, ""}, {6500, ""}, {9200, "Időszak"}}));
}

TEST(RtfCell, BorderMatrix) {
    using B = Border;
    const Frame statement{true, true}, document{true, false}, open{false, true};
    const struct {
        const char* what;
        CellBorders got, expected;
    } cases[] = {
        // Header rows: group captions, then column captions with the rule under them.
        {"statement group caption, first", statement.firstHeader(0, 3), {B::Single, B::Single, B::None, B::Single}},
        {"statement group caption, last", statement.firstHeader(2, 3), {B::Single, B::Single, B::None, B::Single}},
        {"document group caption", document.firstHeader(1, 3), {B::None, B::Single, B::None, B::Single}},
        {"statement captions alone", statement.secondHeader(0, 3, false), {B::Single, B::Single, B::Double, B::Single}},
        {"statement captions under groups", statement.secondHeader(1, 3, true), {B::None, B::Single, B::Double, B::Single}},
        {"document captions, last", document.secondHeader(2, 3, false), {B::None, B::Single, B::Thick, B::None}},
        // Body: the first row's top carries the rule, the last row closes the frame.
        {"statement first row", statement.body(0, 3, true, false), {B::Double, B::Single, B::Single, B::Single}},
        {"statement middle row", statement.body(1, 3, false, false), {B::Single, B::Single, B::Single, B::Single}},
        {"statement last row", statement.body(2, 3, false, true), {B::Single, B::Single, B::Single, B::Single}},
        {"document first row", document.body(0, 3, true, false), {B::Thick, B::None, B::Dot, B::Single}},
        {"document middle row", document.body(1, 3, false, false), {B::Dot, B::Single, B::None, B::Single}},
        {"document last row", document.body(2, 3, false, true), {B::Dot, B::Single, B::None, B::None}},
        {"a single row is the last", document.body(0, 2, true, true), {B::Dot, B::None, B::None, B::Single}},
        // A single column is closed on both sides.
        {"statement single column", statement.body(0, 1, false, false), {B::Single, B::Single, B::Single, B::Single}},
        {"no frame", open.body(1, 3, true, false), {}},
        {"no frame, header", open.secondHeader(0, 3, false), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(RtfCell, DefinitionLines) {
    std::string out;
    appendCellDefinition(out, {7700, {Border::Double, Border::Single, Border::Dot, Border::Thick}, "\\clvertalb", true});
    EXPECT_EQ(out,
              "\\clvertalb\\clbrdrt\\brdrdb\\brdrw10\n\\clbrdrl\\brdrs\\brdrw10\n\\clbrdrb\\brdrdot\\brdrw10\n"
              "\\clbrdrr\\brdrs\\brdrw45\n\\clshdng1500\n\\cellx7700\n");
    out.clear();
    appendCellDefinition(out, {300, {}, {}, false});
    EXPECT_EQ(out, "\\clbrdrt\\brdrnone\n\\clbrdrl\\brdrnone\n\\clbrdrb\\brdrnone\n\\clbrdrr\\brdrnone\n\\cellx300\n");
}

}  // namespace
}  // namespace vemo::rtf
