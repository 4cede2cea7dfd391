#include "ui/keysearch.h"

#include "platform/table/table_test_support.h"
#include "platform/term/headless.h"
#include "platform/term/screen.h"
#include "ui/browse_state.h"

namespace vemo {
namespace {

using namespace term;

// A browse of the cities table in its name order on rows 5-9, the key column its first.
class Kulcskereses : public table::testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        term = &useHeadless();
        screen().setColor("W/N,N/W,N/N,N/N,N/W");
        create("varos", {{"NEV", 'C', 12}});
        table::WorkArea* a = use("varos", true);
        table::AreaExpr key;
        key.text = "upper(nev)";
        a->createOrder("nev", key, {}, false);
        for (const char* nev : {"SZEGED", "BUDAPEST", "DEBRECEN", "B\xB5" "CS", "PAKS", "DUNAVARSANY", "EGER", "GYOR"}) {
            a->append();
            a->putField(0, Value(nev));
        }
        a->commit();
        table::areas().closeAll();
        area = use("varos");
        area->goTop();
        browse = std::make_unique<Browse>(5, 10, 9, 21);
        browse->columns.push_back({"", [this] { return std::string(area->getField(0).asText()); }, 12});
        browse->cargo = newBrowseState(1, static_cast<int>(area->orderKeyCount()), Value(), false);
        setBrowseField(*browse, 5, Value(1));
        browse->skip = [this](int n) {
            int moved = 0;
            for (; moved < n; ++moved) {
                area->skip(1);
                if (area->eof()) {
                    area->skip(-1);
                    break;
                }
            }
            for (; moved > n; --moved) {
                area->skip(-1);
                if (area->bof()) break;
            }
            setBrowseField(*browse, 1, Value(browseField(*browse, 1).asInt() + moved));
            return moved;
        };
        browse->forceStable();
    }

    std::string nev() { return table::testing::trimmed(area->getField(0)); }

    Headless* term = nullptr;
    table::WorkArea* area = nullptr;
    std::unique_ptr<Browse> browse;
};

TEST_F(Kulcskereses, TypedLettersSeekAndBringTheRecordToTheTop) {
    std::string typed;
    EXPECT_TRUE(KULCSKERES(*browse, typed, 'd'));
    EXPECT_EQ(typed, "D");
    EXPECT_EQ(nev(), "DEBRECEN");
    EXPECT_EQ(term->text(5, 10, 8), "DEBRECEN");
    EXPECT_EQ(term->text(6, 10, 11), "DUNAVARSANY");
    EXPECT_DOUBLE_EQ(browseField(*browse, 1).num(), 3);  // after BÁCS and BUDAPEST
    EXPECT_DOUBLE_EQ(browseField(*browse, 2).num(), 8);
    EXPECT_EQ(term->text(10, 10, 13), "|D|══════════");

    EXPECT_TRUE(KULCSKERES(*browse, typed, 'u'));
    EXPECT_EQ(nev(), "DUNAVARSANY");
    EXPECT_EQ(term->text(10, 10, 13), "|DU|═════════");

    // A letter that makes the text match nothing changes nothing.
    EXPECT_FALSE(KULCSKERES(*browse, typed, 'x'));
    EXPECT_EQ(typed, "DU");
    EXPECT_EQ(nev(), "DUNAVARSANY");
}

// Near the list's end the found record stands as low as the records after it need: the rows
// stay filled, none of the records above it hidden over blank rows.
TEST_F(Kulcskereses, ARecordNearTheEndKeepsTheRowsFilled) {
    std::string typed;
    EXPECT_TRUE(KULCSKERES(*browse, typed, 'p'));
    EXPECT_EQ(nev(), "PAKS");
    EXPECT_EQ(browse->rowPos, 4);
    EXPECT_EQ(term->text(5, 10, 11), "DUNAVARSANY");
    EXPECT_EQ(term->text(8, 10, 4), "PAKS");
    EXPECT_EQ(term->text(9, 10, 6), "SZEGED");
    EXPECT_DOUBLE_EQ(browseField(*browse, 1).num(), 7);
}

TEST_F(Kulcskereses, TextStopsAtTheKeyColumnsWidth) {
    std::string typed = "DUNAVARSANY";
    EXPECT_TRUE(KULCSKERES(*browse, typed, ' '));
    EXPECT_EQ(typed, "DUNAVARSANY ");
    EXPECT_FALSE(KULCSKERES(*browse, typed, 'x'));
    EXPECT_EQ(typed, "DUNAVARSANY ");
}

TEST_F(Kulcskereses, StepsToAPositionRowByRow) {
    MAKESTABLE(*browse, area->recno(), 5, false);
    EXPECT_DOUBLE_EQ(browseField(*browse, 1).num(), 5);
    EXPECT_EQ(browse->rowPos, 5);
    MAKESTABLE(*browse, area->recno(), 2, false);
    EXPECT_DOUBLE_EQ(browseField(*browse, 1).num(), 2);
    EXPECT_EQ(browse->rowPos, 2);
}

}  // namespace
}  // namespace vemo
