// The analysis screen over the demo company's items: the bar passing over the group headings,
// an item excluded and computed again by its keys, and the print answers set on leaving.
#include <gtest/gtest.h>

#include "documents/elemzes_kep.h"
#include "documents/elemzes_szamit.h"
#include "documents/kieg.h"
#include "output/print_demo_fixture.h"

namespace vemo {
namespace {

class AnalysisScreen : public PrintDemoTest {
protected:
    // The state of the item of the code.
    int state(int kod) {
        model::OpenTables open("TEST_ELEMZES");
        table::WorkArea* a = open.open("elemzes", period, "T_ELEMZESKEP");
        for (a->goTop(); a && !a->eof(); a->skip(1))
            if (a->getField(a->fieldPos("KOD")).asInt() == kod) return a->getField(a->fieldPos("KIHAGY")).asInt();
        return -1;
    }
};

TEST_F(AnalysisScreen, F6ExcludesTheItemUnderTheBarAndF2ComputesItAgain) {
    demoNotes();
    AUTELEMZES();
    ASSERT_EQ(state(1), elemzes_allapot::kBenne);
    documentEditorRun() = {};
    // The bar starts on the first item, past the heading; F6 excludes it, Esc leaves.
    term->snapshotOnWait = true;
    term->keys({term::K_F6, term::K_ESC});
    ELEMZES();
    EXPECT_EQ(state(1), elemzes_allapot::kFelhasznaloKihagyta);
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots.front().find("Elemzések - "), std::string::npos) << term->snapshots.front();
    EXPECT_NE(term->snapshots.front().find("A mutató számítási módja"), std::string::npos);
    EXPECT_NE(term->snapshots.back().find("kihagy"), std::string::npos) << term->snapshots.back();
    EXPECT_EQ(documentEditorRun().changeLevel, 2);

    // Down to the structure of the assets, F6 twice (off, then back to "not computed"), F2 computes it.
    term->snapshots.clear();
    term->keys({term::K_DOWN, term::K_F6, term::K_F6, term::K_F2, term::K_ESC, term::K_ESC});  // the table shown, left
    ELEMZES();
    EXPECT_EQ(state(1), elemzes_allapot::kFelhasznaloKihagyta) << "the first item stays excluded";
    EXPECT_EQ(state(3), elemzes_allapot::kBenne);
}

}  // namespace
}  // namespace vemo
