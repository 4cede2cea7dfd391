#include "domain/beszokv.h"

#include <gtest/gtest.h>

#include "platform/runtime/memvars.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

TEST(Beszamolasiokok, NamesByWholeCodeAndTheListsOfStartUp) {
    EXPECT_EQ(BESZOKNEV(" V3F "), term::cp852("Végelszámolás lezárása - felszámolásba fordulás"));
    EXPECT_EQ(BESZOKNEV("V3"), term::cp852("Végelszámolás lezárása - törléssel"));
    EXPECT_EQ(BESZOKNEV("V"), "");
    EXPECT_EQ(BESZOKNEV(""), "");  // not the first group heading
    BESZOKV_OBRVALL();
    const Array& reasons = memvars().find("BESZOKV")->arr();
    ASSERT_EQ(reasons.size(), 33u);
    EXPECT_EQ(reasons[9].arr()[0].text(), term::cp852("Előtársaság"));  // a heading: group, no code
    EXPECT_EQ(reasons[9].arr()[1].asInt(), 1);
    EXPECT_EQ(reasons[9].arr()[2].text(), "");
    EXPECT_EQ(reasons[10].arr()[0].text().substr(0, 4), "   E");
    const Array& kinds = memvars().find("OBRVALL")->arr();
    ASSERT_EQ(kinds.size(), 15u);
    EXPECT_EQ(kinds.back().arr()[2].text(), "N0");
}

}  // namespace
}  // namespace vemo
