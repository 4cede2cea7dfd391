// INDEXEK and MUNKAFILETOROL. Reads partner (the company folders) and rewrites the index
// files of the catalogue's tables; shows its progress in a small window.
#include "shell/reindex.h"

#include <algorithm>
#include <vector>

#include "platform/sys/dirs.h"
#include "platform/sys/folders.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "ui/ablak.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kOwner = "INDEXEK";

// SET DEFAULT, SET PATH, SET AUTOPEN and the selected area, given back at the end.
class KeepSettings {
public:
    KeepSettings()
        : folder_(settings().defaultFolder), path_(settings().path), autopen_(settings().autopen),
          selected_(table::areas().selected()) {}
    ~KeepSettings() {
        settings().defaultFolder = folder_;
        settings().path = path_;
        settings().autopen = autopen_;
        table::areas().select(selected_);
    }
    KeepSettings(const KeepSettings&) = delete;
    KeepSettings& operator=(const KeepSettings&) = delete;

private:
    std::string folder_, path_;
    bool autopen_;
    int selected_;
};

bool tableExists(const std::string& folder, const std::string& table) {
    return table::findTableFile(sys::joinPath(folder, table), ".dbf").has_value();
}

// Opens the table exclusively without its old index, deletes the index file and creates
// every tag anew.
void rebuild(const std::string& folder, const std::string& table) {
    settings().autopen = false;
    DBOPEN(kOwner, table, folder, {}, true, false);
    sys::removeFile(sys::joinPath(folder, table + ".cdx"));
    LEINDEXEL(table);
    settings().autopen = true;
    DBCLOSE(kOwner, table);
}

std::string counter(int done, int total) { return std::to_string(done) + "/" + std::to_string(total); }

// The company folders of partner's records from the current one on: each gets its class-0
// tables rebuilt; a missing folder is reported and skipped, and so is a missing table.
void rebuildCompanies(table::WorkArea& partner, bool allCompanies) {
    const std::vector<std::string> tables = catalogueTables(kPeriodFolder);
    const int total = static_cast<int>(tables.size());
    term::Screen& s = term::screen();
    for (; !partner.eof(); partner.skip(1)) {
        const std::string name = fieldText(partner, "NEV");
        const std::string folder = sys::joinPath(programFolder(), "P" + fieldText(partner, "KOD"));
        if (!sys::folderExists(folder)) {
            W_UZENET(name.substr(0, 60) + term::cp852(";hiányzó adatbázis, nem lehet indexelni."));
        } else {
            workIn(folder);
            s.dispOutAt(2, 3, std::string(name.substr(0, 64)) + std::string(64 - std::min<size_t>(name.size(), 64), ' '));
            std::string missing;
            int done = 0;
            for (const std::string& table : tables) {
                if (tableExists(folder, table))
                    rebuild(folder, table);
                else
                    missing += (missing.empty() ? "" : ", ") + table;
                s.dispOutAt(3, 3, counter(++done, total));
            }
            if (!missing.empty())
                W_UZENET(name.substr(0, 60) + term::cp852(";hiányzó tábla, nem lehet indexelni: ") + missing);
        }
        if (!allCompanies) break;
    }
}

void rebuildAllSelected(int what) {
    DBOPEN(kOwner, "partner", programFolder(), {}, false, false, true);
    table::WorkArea& partner = *table::areas().current();
    if (what > 0) {
        partner.goTo(static_cast<uint32_t>(what));
    } else {
        partner.goTop();
        if (what == 0 && W_KERDES(22, term::cp852("A program az összes cég adatait lerendezi;Indítja a rendezést?")).asText() != "I") {
            DBCLOSE(kOwner, "partner");
            return;
        }
    }
    rebuildCompanies(partner, what <= 0);
    DBCLOSE(kOwner, "partner");
}

bool isWorkFile(const std::string& name) {
    const std::string upper = cp::upper(name);
    return upper.starts_with("MN0") && (upper.ends_with(".DBF") || upper.ends_with(".CDX") || upper.ends_with(".FPT"));
}

void deleteWorkFiles(const std::string& folder) {
    const std::string onDisk = sys::findPath(folder).value_or(folder);
    for (const sys::FolderEntry& e : sys::listFolder(onDisk))
        if (!e.folder && isWorkFile(e.name)) sys::removeFile(sys::joinPath(onDisk, e.name));
}

}  // namespace

void reindexSharedTables(const std::string& programFolder, const std::string& standardFolder,
                         const std::function<void(int, int)>& progress) {
    KeepSettings keep;
    std::vector<std::pair<std::string, std::string>> work;  // folder, table
    for (const IndexListaSor& row : INDEXLISTA()) {
        if (row.folderClass == kProgramFolder) work.emplace_back(programFolder, row.table);
        if (row.folderClass == kStandardFolder) work.emplace_back(standardFolder, row.table);
        if (row.folderClass == kTemplateFolder) work.emplace_back(sys::joinPath(programFolder, "etalon"), row.table);
    }
    int done = 0;
    for (const auto& [folder, table] : work) {
        workIn(folder);
        rebuild(folder, table);
        if (progress) progress(++done, static_cast<int>(work.size()));
    }
}

void INDEXEK(int what) {
    KeepSettings keep;
    AblakParam p;
    p.top = 38;
    p.left = 2;
    p.height = 4;
    p.width = 70;
    p.title = term::cp852("Adatbázis újraindexelés");
    const WINDOWSTATE window = WINDOWOPEN(p);
    if (what == -1)
        reindexSharedTables(programFolder(), standardFolder(),
                            [](int done, int total) { term::screen().dispOutAt(3, 3, counter(done, total)); });
    else
        rebuildAllSelected(what);
    WINDOWCLOSE(window);
}

bool registerFreeForUs() {
    table::Areas& areas = table::areas();
    const int selected = areas.selected();
    table::UseOptions o;
    o.file = sys::joinPath(programFolder(), "partner");
    o.alias = "PARTNERKIZAR";
    o.newArea = true;
    o.exclusive = true;
    const bool alone = areas.use(o);
    if (alone) areas.close(areas.current()->number());
    areas.select(selected);
    return alone;
}

void MUNKAFILETOROL() {
    KeepSettings keep;
    DBOPEN("MUNKAFILETOROL", "partner", programFolder(), {}, true, false);
    table::WorkArea& partner = *table::areas().current();
    workIn(programFolder());
    deleteWorkFiles(programFolder());
    for (partner.goTop(); !partner.eof(); partner.skip(1)) {
        const std::string folder = sys::joinPath(programFolder(), "P" + fieldText(partner, "KOD"));
        workIn(folder);
        deleteWorkFiles(folder);
    }
    DBCLOSE("MUNKAFILETOROL", "partner");
}

}  // namespace vemo
