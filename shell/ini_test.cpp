#include "shell/ini.h"

#include "platform/sys/file.h"
#include "platform/sys/test_support.h"
#include "platform/term/keys.h"
#include "shell/leallas.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

TEST(IniTextEdits, SectionsFlatKeysAndKeptLines) {
    IniText t("; beállítások\r\ntop=1\r\n\r\n[global]\r\nverzio = 1.0\r\n\r\n[Masik]\r\nverzio=2\r\n");
    EXPECT_EQ(t.get("global", "VERZIO"), "1.0");
    EXPECT_EQ(t.get("MASIK", "verzio"), "2");
    EXPECT_EQ(t.get("", "top"), "1");
    EXPECT_EQ(t.get("", "verzio"), std::nullopt);  // flat keys end at the first section
    EXPECT_EQ(t.get("nincs", "verzio"), std::nullopt);

    EXPECT_FALSE(t.set("global", "verzio", "1.0"));
    EXPECT_TRUE(t.set("global", "verzio", "1.1"));
    EXPECT_TRUE(t.set("global", "telepites", "I"));  // after the section's last key
    EXPECT_TRUE(t.set("uj", "kulcs", "x"));
    EXPECT_TRUE(t.remove("masik", "VERZIO"));
    EXPECT_FALSE(t.remove("masik", "verzio"));
    EXPECT_EQ(t.text(),
              "; beállítások\r\ntop=1\r\n\r\n[global]\r\nverzio=1.1\r\ntelepites=I\r\n\r\n[Masik]\r\n[uj]\r\nkulcs=x\r\n");
}

// A file whose last line has no end keeps that line's bytes: its text reads back the same.
TEST(IniTextEdits, AStrayCarriageReturnOnTheLastLineIsKept) {
    for (const char* text : {"[global]\r\nverzio=2\r\r", "a=1\r", "a=1\r\nb=2\r"}) {
        const std::string once = IniText(text).text();
        EXPECT_EQ(once, text);
        EXPECT_EQ(IniText(once).text(), once);
    }
}

class Ini : public ProgramFolderTest {
protected:
    static sys::FileIdentity identity(const std::string& path) {
        sys::FileIdentity id;
        EXPECT_TRUE(sys::identityOf(path, &id)) << path;
        return id;
    }
};

TEST_F(Ini, AFileIsRewrittenOnlyWhenAValueChangesAndThenWhole) {
    const std::string param = path0 + "/param.ini";
    EXPECT_EQ(INIBOLKIVESZ("verzio"), "1.0");
    // The other settings of the shipped file stay as they are through every change.
    const std::string shipped = testutil::readFile(param);
    ASSERT_NE(shipped.find("[global]\nverzio=1.0\n"), std::string::npos);
    std::string changed = shipped, removed = shipped;
    changed.replace(changed.find("verzio=1.0"), 10, "verzio=1.1");
    removed.erase(removed.find("verzio=1.0\n"), 11);
    const sys::FileIdentity before = identity(param);
    INIMOD("verzio", "1.0");
    INIBOLTOROL("nincs");
    EXPECT_EQ(identity(param), before);  // the same file, untouched

    INIMOD("verzio", "1.1");
    EXPECT_NE(identity(param), before);  // a new file renamed over the old one
    EXPECT_EQ(testutil::readFile(param), changed);
    INIBOLTOROL("verzio");
    EXPECT_EQ(testutil::readFile(param), removed);
    for (const auto& e : std::filesystem::directory_iterator(path0))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A file read once is kept; what another workstation writes into it afterwards (in place, the
// same size) is what the next read gives.
TEST_F(Ini, AnotherWorkstationsEditIsSeenByTheNextRead) {
    const std::string param = path0 + "/param.ini";
    testutil::dateFilesBack(path0, std::chrono::minutes(1));
    EXPECT_EQ(INIBOLKIVESZ("verzio"), "1.0");
    EXPECT_EQ(INIBOLKIVESZ("verzio"), "1.0");
    std::string edited = testutil::readFile(param);
    edited.replace(edited.find("verzio=1.0"), 10, "verzio=2.5");
    testutil::writeFile(param, edited);
    EXPECT_EQ(INIBOLKIVESZ("verzio"), "2.5");
}

TEST_F(Ini, OtherFilesAreReadFlat) {
    testutil::writeFile(path0 + "/TESZT.INI", "stat_tomeges=I\n[global]\nstat_tomeges=N\n");
    EXPECT_EQ(INIBOLKIVESZ("stat_tomeges", "teszt.ini"), "I");
    EXPECT_EQ(INIBOLKIVESZ("executable", "RVDRUN.INI"), "vemo");
    INIMOD("uj", "1", "sajat.ini");  // writing creates the file
    EXPECT_EQ(testutil::readFile(path0 + "/sajat.ini"), "uj=1\n");
}

TEST_F(Ini, AMissingFileStopsTheProgramWithItsPath) {
    std::filesystem::remove(path0 + "/rvdrun.ini");
    term->snapshotOnWait = true;
    term->key(term::K_ENTER);
    EXPECT_THROW(INIBOLKIVESZ("executable", "RVDRUN.INI"), OrderlyStop);
    ASSERT_EQ(term->snapshots.size(), 1u);
    EXPECT_NE(term->snapshots[0].find("Hiányzó file a rendszerben, kérem telepítse újra a rendszert."), std::string::npos);
    EXPECT_NE(term->snapshots[0].find("RVD25/RVDRUN.INI"), std::string::npos) << term->snapshots[0];
}

}  // namespace
}  // namespace vemo
