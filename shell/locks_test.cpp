#include "shell/locks.h"

#include "shell/program_folder_fixture.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

using table::areas;
using table::WorkArea;

// Another workstation holds something; the wait shows its notice, and once the holder lets
// go (from inside the pause between two tries) the wait ends and the screen is as it was.
class Locks : public ProgramFolderTest {
protected:
    WorkArea& usePartner(const std::string& alias, bool exclusive) { return use(path0 + "/partner", alias, exclusive); }

    // Runs the wait; the first pause records the screen and runs release.
    std::string noticeDuring(const std::function<void()>& wait, const std::function<void()>& release) {
        std::string seen;
        int pauses = 0;
        setWaitPause([&] {
            if (pauses++ == 0) {
                seen = term->dump();
                release();
            }
        });
        wait();
        setWaitPause({});
        EXPECT_EQ(pauses, 1);
        return seen;
    }
};

TEST_F(Locks, WaitsShowTheirNoticeUntilTheOtherWorkstationLetsGo) {
    term::screen().dispOutAt(20, 10, "a screen the notice covers for a while");
    const std::string before = term->dump();

    WorkArea* holder = &usePartner("HOLDER", true);
    std::string seen = noticeDuring([] { NET_USE(programFolder() + "/partner", false, "VARO"); },
                                    [&] { areas().close(holder->number()); });
    // The long path of the test folder goes on a line of its own, its end kept.
    EXPECT_NE(seen.find("A program file nyitásra várakozik."), std::string::npos) << seen;
    EXPECT_NE(seen.find("/RVD25/partner "), std::string::npos) << seen;
    WorkArea& waiter = *areas().area(areas().aliasArea("VARO"));
    EXPECT_EQ(term->dump(), before);

    holder = &usePartner("HOLDER", false);
    addRow("HOLDER", {{"KOD", Value("0001")}});
    ASSERT_TRUE(holder->lockRecord(1, false));
    waiter.goTo(1);
    areas().select(waiter.number());
    seen = noticeDuring([] { REC_LOCK(); }, [&] { holder->unlockRecord(1); });
    EXPECT_NE(seen.find("A program rekord foglalásra várakozik."), std::string::npos);
    EXPECT_TRUE(waiter.isLocked(1));
    EXPECT_EQ(term->dump(), before);

    waiter.unlockRecord(0);
    ASSERT_TRUE(holder->lockRecord(1, false));
    areas().select(waiter.number());
    seen = noticeDuring([] { FIL_LOCK(); }, [&] { holder->unlockRecord(1); });
    EXPECT_NE(seen.find("A program file foglalásra várakozik."), std::string::npos);
    EXPECT_TRUE(waiter.fileLocked());
    EXPECT_EQ(term->dump(), before);
}

TEST_F(Locks, AShortFileNameFollowsTheNoticeAndAnAliasEqualToItNamesTheAreaAfterTheFile) {
    table::WorkArea& holder = usePartner("HOLDER", true);
    const std::string seen =
        noticeDuring([] { NET_USE("Partner", false, "Partner"); }, [&] { areas().close(holder.number()); });
    EXPECT_NE(seen.find("A program file nyitásra várakozik. Partner"), std::string::npos) << seen;
    EXPECT_EQ(areas().current()->alias(), "PARTNER");
}

}  // namespace
}  // namespace vemo
