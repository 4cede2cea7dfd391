// The previous-year link over a fixture pair of installations: this year's RVD25 and last
// year's RVD24 beside it, each made from the shipped tables, with company periods written into
// their registers.
#include "domain/elozo_kapcsolat.h"

#include "companies/company_fixture.h"
#include "domain/dokmod.h"
#include "platform/values/hash.h"
#include "shell/dbopen.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class ElozoKapcsolat : public CompanyFolderTest {
protected:
    void SetUp() override {
        CompanyFolderTest::SetUp();
        setPublic("_RVDELOZO", Value("RVD24"));
        setPublic("TAVBEV", Value::hash());
        lastYear = (root_ / "RVD24").string();
        fs::copy(builtOnce(), lastYear, fs::copy_options::recursive);
        // Last year's period 0100: a full balance sheet and P&L in EUR thousands, its balance
        // sheet saved.
        table::WorkArea& p = use(lastYear + "/partner", "LASTYEAR");
        p.append();
        for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
                 {"KOD", Value("0100")}, {"APA", Value("0100")}, {"NEV", Value("Teszt")}, {"KONYV", Value("2")},
                 {"BEVFORM", Value("1")}, {"BEVTIP", Value("A")}, {"EREDFORM", Value("1")}, {"GF", Value("113")},
                 {"BEVIDO1", Value("20240101")}, {"BEVIDO2", Value("20241231")}, {"EVA_T", Value("5")}})
            p.putField(p.fieldPos(field), value);
        table::areas().close(p.number());
        period = lastYear + "/P0100";
        fs::create_directories(period);
        // With its index files, as a period folder of an installation in use has them.
        for (const auto& e : fs::directory_iterator(lastYear + "/etalon")) fs::copy(e.path(), period / e.path().filename());
        table::WorkArea& tf = use(period + "/tablafej", "LASTHEAD");
        for (tf.goTop(); !tf.eof(); tf.skip(1))
            if (fieldText(tf, "TABLA") == "MA") {
                tf.lockRecord(tf.recno(), false);
                tf.putField(tf.fieldPos("DNEM"), Value("EUR"));
                tf.putField(tf.fieldPos("MEGYSEG"), Value(1));
                tf.unlockRecord(tf.recno());
            }
        table::areas().close(tf.number());
        MODKEZEL("MA", "MOD", "2025.01.31 10:00", period);
        table::WorkArea& c = use(period + "/cellak", "LASTCELLS");
        c.append();
        for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
                 {"TABLA", Value("E1")}, {"SORAZ", Value("K4")}, {"CELLA", Value("C")}, {"ERTEK", Value(1234)}})
            c.putField(c.fieldPos(field), value);
        table::areas().close(c.number());
        DBCLOSE();
    }
    // This year's company 0001 linked to a previous period, opened.
    void open(const std::string& previous, bool lastYearsInstallation) {
        setPublic("PATH1", Value(addPeriod("0001", "0001", "Teszt Kft.",
                                           {{"ELOZOKOD", Value(previous)}, {"ELOZOEV", Value(lastYearsInstallation)}})));
        PARTNER_FELTOLT("0001");
        setCaMember("dnem", Value("EUR"));
        setCaMember("megyseg", Value(1));
    }
    void relink(const std::string& previous, bool lastYearsInstallation) {
        table::WorkArea& p = use(path0 + "/partner", "RELINK");
        p.goTop();
        p.lockRecord(p.recno(), false);
        p.putField(p.fieldPos("ELOZOKOD"), Value(previous));
        p.putField(p.fieldPos("ELOZOEV"), Value(lastYearsInstallation));
        table::areas().close(p.number());
        PARTNER_FELTOLT("0001");
    }
    std::string registerLink() {
        table::WorkArea& p = use(path0 + "/partner", "CHECK");
        p.goTop();
        const std::string link = fieldText(p, "ELOZOKOD") + (p.getField(p.fieldPos("ELOZOEV")).asLogical(false) ? "/T" : "/F");
        table::areas().close(p.number());
        return link;
    }
    static std::string text(const Value& v) { return v.isText() ? std::string(v.text()) : std::string(); }
    std::string lastYear, period;
};

TEST_F(ElozoKapcsolat, LinkToLastYearsInstallationLoadsItsDataAndStatements) {
    open("0100", true);
    KAPCSOLAT_OK(true);
    EXPECT_EQ(text(*memvars().find("EPATH0")), lastYear);
    EXPECT_EQ(text(*memvars().find("EPATH")), period);
    EXPECT_TRUE(ELOZOADAT().asLogical());
    EXPECT_EQ(text(ELOZOADAT("bevido1")), "20240101");
    EXPECT_EQ(text(ELOZOADAT("C1")), "20241231");
    EXPECT_EQ(text(ELOZOADAT("DNEM")), "EUR");
    EXPECT_EQ(text(ELOZOADAT("GF_JELLEMZO")), "58K");
    EXPECT_TRUE(ELOZOADAT("ELOZOEV").asLogical());

    const Hash& bev = memvars().find("TAVBEV")->hashValue();
    EXPECT_EQ(text(bev.get("M").arr()[0]), "MA      ");
    EXPECT_TRUE(bev.get("M").arr()[3].asLogical());
    EXPECT_EQ(text(bev.get("E").arr()[0]), "E1      ");
    EXPECT_FALSE(bev.get("E").arr()[3].asLogical());
    EXPECT_EQ(text(bev.get("TH").arr()[1]), "HUF");
    EXPECT_EQ(text(bev.get("TD").arr()[0]).substr(0, 3), text(bev.get("TH").arr()[0]).substr(0, 2) + "D");
    EXPECT_EQ(text(bev.get("TD").arr()[1]), "EUR");
    EXPECT_TRUE(TAVKITOLT("MA"));
    EXPECT_FALSE(TAVKITOLT("E1"));  // not saved last year
    setCaMember("dnem", Value("HUF"));
    EXPECT_FALSE(TAVKITOLT("MA"));  // kept in another currency

    // A cell of last year's profit and loss, whatever this year's code.
    std::vector<Value> args{Value("E5"), Value("K4"), Value("c")};
    EXPECT_EQ(callFunction("TAVADAT", args).asNumber(), 1234);
    args[1] = Value("K5");
    EXPECT_EQ(callFunction("TAVADAT", args).asNumber(), 0);
}

TEST_F(ElozoKapcsolat, MissingLastYearFilesKeepTheLinkInTheRegister) {
    open("0100", true);
    fs::remove(period + "/forditas.fpt");
    term->snapshotOnWait = true;
    term->key(term::K_ESC);
    KAPCSOLAT_OK(true);
    EXPECT_FALSE(ELOZOADAT().asLogical());
    EXPECT_TRUE(ELOZOADAT("DNEM").isNil());
    EXPECT_TRUE(shown("A cég összekapcsolt az előző évi adatokkal"));
    EXPECT_EQ(registerLink(), "0100/T");
    EXPECT_EQ(memvars().find("TAVBEV")->hashValue().get("M").arr()[0].asText(), "");

    // Told once in a run; the files back, the link works again.
    term->snapshots.clear();
    KAPCSOLAT_OK(true);
    EXPECT_TRUE(term->snapshots.empty());
    fs::copy(period + "/forditas.dbf", period + "/forditas.fpt");  // any file will do for the check
    fs::remove_all(lastYear + "/partner.dbf");
    KAPCSOLAT_OK(true);
    EXPECT_EQ(registerLink(), "0100/T");  // last year's register unreachable: still linked
    EXPECT_FALSE(ELOZOADAT().asLogical());
}

TEST_F(ElozoKapcsolat, LinkToAPeriodThatIsGoneIsDropped) {
    open("0999", false);  // this installation has no period 0999: dropped silently
    term->snapshotOnWait = true;
    KAPCSOLAT_OK(true);
    EXPECT_TRUE(term->snapshots.empty());
    EXPECT_EQ(registerLink(), "/F");
    EXPECT_FALSE(ELOZOADAT().asLogical());

    relink("0999", true);  // ... nor has last year's: dropped with a message
    term->key(term::K_ESC);
    KAPCSOLAT_OK(true);
    EXPECT_TRUE(shown("A cég összekapcsolt a tavalyi verzióval, de"));
    EXPECT_EQ(registerLink(), "/F");
}

// Last year's period folder as a copy without its index files (a backup restored, a
// folder copied by hand): its tables are only read, their orders kept privately.
TEST_F(ElozoKapcsolat, LastYearsFolderWithoutIndexFilesIsReadWithoutWritingIt) {
    for (const auto& e : fs::directory_iterator(period))
        if (e.path().extension() == ".cdx") fs::remove(e.path());
    fs::remove(lastYear + "/partner.cdx");
    open("0100", true);
    KAPCSOLAT_OK(true);
    EXPECT_TRUE(ELOZOADAT().asLogical());
    EXPECT_EQ(text(ELOZOADAT("bevido1")), "20240101");
    EXPECT_EQ(text(ELOZOADAT("DNEM")), "EUR");
    DBCLOSE();
    for (const auto& e : fs::directory_iterator(period)) EXPECT_NE(e.path().extension(), ".cdx") << e.path().string();
    EXPECT_FALSE(fs::exists(lastYear + "/partner.cdx"));
}

TEST_F(ElozoKapcsolat, FileCheckAsksForTheMemoOnlyWhenToldTo) {
    EXPECT_TRUE(LETEZO_FILE(path2, "DEMO", true));
    EXPECT_TRUE(LETEZO_FILE(path2, "kodtabla", false));
    EXPECT_FALSE(LETEZO_FILE(path2, "kodtabla", true));
    EXPECT_FALSE(LETEZO_FILE(path2, "nincs", false));
}

}  // namespace
}  // namespace vemo
