// The placeholders of the demo company's answers read its statements.
#include <gtest/gtest.h>

#include "documents/demo_notes_fixture.h"
#include "domain/cella.h"
#include "domain/placeholders.h"
#include "domain/wording.h"

namespace vemo {
namespace {

TEST_F(DemoNotesTest, PlaceholdersReadTheFilledStatements) {
    const Helyettesitok list = CSERE_SZOVEG();
    auto value = [&](const char* tag) {
        for (const auto& [t, v] : list)
            if (t == tag) return term::toUtf8(v);
        return std::string("<none>");
    };
    const Value total = CELLA(Value("M"), Value("K7"), Value("TO"));
    const Value result = CELLA(Value("E"), Value("K15"), Value("TO"));
    ASSERT_TRUE(total.isNumber() && result.isNumber());
    EXPECT_EQ(value("<mf>"), term::toUtf8(ERT_STR(total)) + " EFt");
    EXPECT_EQ(value("<aue>"), term::toUtf8(ERT_STR(result)) + " EFt");
    EXPECT_EQ(value("<nyereseg>"), result.num() >= 0 ? "(nyereség)" : "(veszteség)");
}

}  // namespace
}  // namespace vemo
