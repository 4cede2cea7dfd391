// For benchmarks of the report model: a program folder built from data/ with one period folder
// (a copy of the template tables without their indexes), the public folders pointing at them,
// a one-column HUF company object, and the table settings of a running program, in a folder of
// the run's own; records appended to a table; a balance sheet of numbered rows and the company
// object its checks read.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/object.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/run_settings.h"
#include "tools/program_folder.h"

namespace vemo {

// Appends a record with the given fields to the table at path (its own work area, closed again).
inline void appendRecord(const std::string& path, const std::vector<std::pair<const char*, Value>>& fields) {
    table::UseOptions o;
    o.file = path;
    o.newArea = true;
    table::areas().use(o);
    table::WorkArea& a = *table::areas().current();
    a.append();
    for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
    a.unlockRecord(0);
    table::areas().close(a.number());
}

inline void prepareBenchPeriod(const std::string& program, const std::string& period) {
    buildProgramFolder(VEMO_DATA_DIR, program);
    std::filesystem::create_directories(period);
    for (const auto& e : std::filesystem::directory_iterator(program + "/etalon"))
        if (e.path().extension() != ".cdx") std::filesystem::copy(e.path(), period + "/" + e.path().filename().string());
    memvars().declarePublic("PATH0") = Value(program);
    memvars().declarePublic("PATH1") = Value(period);
    memvars().declarePublic("PATH2") = Value(program + "/standard");
    memvars().declarePublic("NYELV") = Value("M");
    auto company = std::make_shared<DynamicObject>("CEG");
    company->addMember("OSZLOPSZAM", Value(1));
    company->addMember("DNEM", Value("HUF"));
    memvars().declarePublic("CA") = Value(ObjectRef(company));
    useRunningTableSettings();
    ILISTA();
}

// A program folder RVD25 with one period prepared as above, in a folder of the run's own under
// `under` (the temporary folder unless given), removed with every table closed at the end.
// Publics::Created first creates the public variables a running program has (before the
// folders are set, which that would blank).
struct BenchPeriod {
    enum class Publics { Kept, Created };
    std::string root, program, period;
    explicit BenchPeriod(const std::string& name, const std::string& periodFolder = "PBENCH", Publics publics = Publics::Kept,
                         const std::filesystem::path& under = std::filesystem::temp_directory_path())
        : root((under / ("vemo_" + name + "_" + std::to_string(::getpid()))).string()),
          program(root + "/RVD25"),
          period(program + "/" + periodFolder) {
        if (publics == Publics::Created) createPublicState();
        prepareBenchPeriod(program, period);
    }
    ~BenchPeriod() {
        DBCLOSE();
        table::areas().closeAll();
        std::filesystem::remove_all(root);
    }
    BenchPeriod(const BenchPeriod&) = delete;
    BenchPeriod& operator=(const BenchPeriod&) = delete;
};

// The balance sheet MA of the period: rows K1..Kn in that order, each with its amount i x 10 in
// column C.
inline void appendBalanceSheet(const std::string& period, int rows) {
    appendRecord(period + "/tablafej", {{"TABLA", Value("MA")}, {"TIPUS", Value("CCN")}, {"HOSSZ", Value("010060015")},
                                        {"MERET", Value("010060015")}, {"TIZEDES", Value("000")}, {"DNEM", Value("HUF")}});
    for (int i = 1; i <= rows; ++i) {
        const std::string id = "K" + std::to_string(i);
        appendRecord(period + "/tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value(id)}, {"SORREND", Value(i)}, {"OSZLOP", Value("ABC")}});
        appendRecord(period + "/cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value(id)}, {"CELLA", Value("C")}, {"ERTEK", Value(i * 10.0)}});
    }
}

// The company object (CA) of a one-column HUF company keeping double-entry books, with the
// members given added.
inline void declareBenchCompany(const std::vector<std::pair<const char*, Value>>& more = {}) {
    auto company = std::make_shared<DynamicObject>("CEG");
    for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
             {"DNEM", Value("HUF")}, {"MEGYSEG", Value(0)}, {"OSZLOPSZAM", Value(1)}, {"SOKOSZL", Value("N")}, {"KONYV", Value("2")}})
        company->addMember(name, value);
    for (const auto& [name, value] : more) company->addMember(name, value);
    memvars().declarePublic("CA") = Value(ObjectRef(company));
}

}  // namespace vemo
