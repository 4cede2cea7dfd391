// A table's columns with some left out: the letter pairs and the per-column fields of a head.
#include "tools/column_shift.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace vemo::tools {
namespace {

TEST(ColumnShift, LeftOutColumnsCloseTheGap) {
    const std::optional<ColumnShift> s = ColumnShift::without(5, "BD");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->from(), "ACE");
    EXPECT_EQ(s->to(), "ABC");
    EXPECT_EQ(s->moved('E'), 'C');
    EXPECT_EQ(s->moved('B'), 0);
    EXPECT_EQ(s->letters("BCDE"), "BC");
    EXPECT_EQ(s->perColumn("CNNNN", 1), "CNN");
    EXPECT_EQ(s->perColumn("100015020025030", 3), "100020030");
    EXPECT_EQ(s->perColumn("4  5", 1), "4") << "a short field: missing columns stay blank, trailing blanks go";
    struct Refused {
        size_t count;
        const char* removed;
    };
    for (const Refused& r : std::vector<Refused>{{3, "D"}, {2, "AB"}, {3, "BB"}, {3, "b"}})
        EXPECT_FALSE(ColumnShift::without(r.count, r.removed)) << r.removed;
    EXPECT_FALSE(ColumnShift::between("AC", "A"));
    EXPECT_TRUE(ColumnShift::between("CA", "AB"));
}

}  // namespace
}  // namespace vemo::tools
