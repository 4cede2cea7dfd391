// The register conversion over `partner`, `info` (row VERZ_FOGL) and the standard folder's
// empty register; the per-company pass over `partner`, each period's `verzmod` and its
// `foglalas` reservation "VERZ".
#include "companies/verziovaltas.h"

#include <algorithm>
#include <span>

#include "companies/period_folder.h"
#include "domain/foglalas.h"
#include "domain/keyed_rows.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/file.h"
#include "platform/sys/paths.h"
#include "platform/sys/whole_file.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/leallas.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "ui/dobozok.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kVerzOwner = "VERZIOVALTAS";

// A migration step of a version: its code, whether it adds a form (the query mode waits for
// those), and what it runs; the text it adds to the closing message of one company.
struct MigrationStep {
    const char* code;
    bool form;
    void (*run)(std::string& message);
};
// The steps of this version, in the order they run: none.
constexpr std::span<const MigrationStep> kMigrationSteps{};

void stopWith(const std::string& utf8) {
    W_UZENET(term::cp852(utf8));
    throw OrderlyStop(0);
}

// A whole copy under the name: written beside it and renamed, so a crash never leaves half.
bool copyWhole(const std::string& from, const std::string& to) {
    const std::string part = to + ".tmp";
    if (!sys::copyFile(from, part)) return false;
    if (sys::File f = sys::File::open(part, sys::Access::ReadWrite, sys::Create::No, nullptr); f.isOpen()) f.sync();
    return sys::renameFile(part, to);
}

void removeTableFiles(const std::string& dbf) {
    for (const char* extension : {".dbf", ".fpt", ".cdx"}) sys::removeFile(sys::sameStem(dbf, extension));
}

bool registerHasMeghat(const std::string& file) {
    table::AreaSelection keep(table::areas().selected());
    table::UseOptions o;
    o.file = file;
    o.alias = "PARTNERSZERK";
    o.newArea = true;
    o.readOnly = true;
    if (!table::areas().use(o)) return true;  // held exclusively: a converter is at work
    table::WorkArea& a = *table::areas().current();
    const bool has = a.fieldPos("MEGHAT") >= 0;
    table::areas().close(a.number());
    return has;
}

// The new register beside the old one, filled with the old one's rows, then renamed over it.
void convert(const std::string& program, const std::string& registerFile) {
    table::AreaSelection keep(table::areas().selected());
    table::UseOptions o;
    o.file = registerFile;
    o.alias = "PARTNERREGI";
    o.newArea = true;
    o.exclusive = true;
    // No other workstation may write a row the copy would miss.
    if (!table::areas().use(o))
        stopWith("A cégnyilvántartás átalakításához minden munkaállomáson ki kell lépni a programból,;"
                 "kicsit később indítsa újra a programot.");
    const int old = table::areas().selected();
    const std::string orig = sys::joinPath(program, "partorig.dbf");
    if (!sys::fileExists(orig) && !copyWhole(registerFile, orig)) stopWith("A cégnyilvántartás másolata nem készíthető el.");
    if (!copyWhole(registerFile, sys::joinPath(program, "partold.dbf"))) stopWith("A cégnyilvántartás másolata nem készíthető el.");

    // Never a leftover of an earlier run: the new register starts empty every time.
    const std::string fresh = sys::joinPath(program, "partuj.dbf");
    removeTableFiles(fresh);
    if (!sys::copyFile(sys::joinPath(standardFolder(), "partner.dbf"), fresh))
        stopWith("A cégnyilvántartás új szerkezete nem olvasható (standard mappa).");
    o.file = fresh;
    o.alias = "PARTNERUJ";
    table::areas().use(o);
    const int made = table::areas().selected();
    table::WorkArea& from = *table::areas().area(old);
    table::WorkArea& to = *table::areas().area(made);
    for (from.goTop(); !from.eof(); from.skip(1)) {
        to.append();
        REKORDMASOL("PARTNERREGI", "PARTNERUJ");
    }
    to.commit();
    table::areas().close(made);
    table::areas().close(old);
    if (sys::File f = sys::File::open(fresh, sys::Access::ReadWrite, sys::Create::No, nullptr); f.isOpen()) f.sync();
    sys::removeFile(sys::sameStem(registerFile, ".cdx"));
    if (!sys::renameFile(fresh, registerFile)) stopWith("A cégnyilvántartás nem cserélhető le.");
    DBOPEN(kVerzOwner, "partner", program);  // its tags are built
    DBCLOSE(kVerzOwner);
}

void setPath1(const std::string& folder) {
    if (Value* p = memvars().find("PATH1")) *p = Value(folder);
}

// The steps of the lists not recorded in the folder's `verzmod`; a version without steps has
// nothing to look up there.
std::vector<const MigrationStep*> pendingSteps(const std::string& folder) {
    std::vector<const MigrationStep*> pending;
    for (const MigrationStep& s : kMigrationSteps)
        if (!VERZMOD_CEG(s.code, folder)) pending.push_back(&s);
    return pending;
}

bool noFormStepPending(const std::vector<const MigrationStep*>& pending) {
    return std::none_of(pending.begin(), pending.end(), [](const MigrationStep* s) { return s->form; });
}

// Runs the pending steps of one company-period under its reservation.
void migrate(const std::string& name, const std::vector<const MigrationStep*>& pending, bool oneCompany) {
    bool held = false;
    FOGLALAS("VERZ", "", true, "foglal", held);
    if (!held) return;  // tried again at the next pass
    term::Screen& s = term::screen();
    const std::string under = s.save(0, 0, s.maxRow(), s.maxCol());
    if (oneCompany)
        SZOVEGABLAK(term::cp852("Verzióváltás, adatbázis ellenőrzés.;NE zárja be az ablakot/programot, kis türelmet!"), 10, "W/G");
    else
        SZOVEGABLAK(term::cp852("Verzióváltás, adatbázis ellenőrzés.;NE zárja be az ablakot/programot!;Cégszámtól függ a futási idő.") +
                        name,
                    20);
    std::string message;
    for (const MigrationStep* step : pending) step->run(message);
    s.restore(0, 0, s.maxRow(), s.maxCol(), under);
    if (oneCompany && !message.empty()) {
        UzenetParam p;
        p.scheme = "zold";
        W_UZENET(message + term::cp852("Szükség szerint frissítse az adóbevalláshoz szükséges adatokat (Paraméterek)."), p);
    }
    FOGLALAS("VERZ", "", true, "felszabadit", held);
}

Value fnVerzmodCeg(Args& a) {
    return Value(VERZMOD_CEG(std::string(a[0].asText()), std::string(a[1].asText()), a[2].asLogical()));
}
Value fnVerziovaltPartner(Args&) {
    VERZIOVALT_PARTNER();
    return {};
}
Value fnVerziovaltas(Args& a) {
    const std::optional<uint32_t> record =
        a[0].isNumber() && a[0].asInt() > 0 ? std::optional<uint32_t>(static_cast<uint32_t>(a[0].asInt())) : std::nullopt;
    return Value(VERZIOVALTAS(record, !a[1].isNil()));
}

VEMO_FUNCTIONS({
    {"VERZMOD_CEG", fnVerzmodCeg, 1, 3, "step, folder, record"},
    {"VERZIOVALT_PARTNER", fnVerziovaltPartner, 0, 0},
    {"VERZIOVALTAS", fnVerziovaltas, 0, 2, "record, query"},
});

}  // namespace

bool VERZMOD_CEG(const std::string& step, const std::string& folder, bool record) {
    const std::string where = folder.empty() ? periodFolder() : folder;
    if (!sys::fileExists(sys::joinPath(where, "verzmod.dbf"))) return false;
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(kVerzOwner, "verzmod", where, "VERZMOD", false, false);
    table::WorkArea& v = *table::areas().current();
    const std::string code = cp::upper(step);
    bool found = false;
    for (v.goTop(); !v.eof() && !found; v.skip(1)) found = fieldText(v, "KOD") == code;
    if (!found && record) {
        ADD_REC();
        REC_LOCK();
        v.putField(v.fieldPos("KOD"), Value(code));
        v.unlockRecord(v.recno());
        found = true;
    }
    DBCLOSE(kVerzOwner, "VERZMOD");
    return found;
}

void VERZIOVALT_PARTNER() {
    const std::string program = programFolder();
    const std::optional<std::string> registerFile = sys::findPath(sys::joinPath(program, "partner.dbf"));
    if (!registerFile || registerHasMeghat(*registerFile)) return;
    KeyedRows info("VERZIOVALT_PARTNER", "info", program, "info");
    const KeyParts row{{"NEV", "VERZ_FOGL"}};
    if (!info.find(row)) info.write(row, {});
    if (!info.find(row) || !info.area().lockRecord(0, false))
        stopWith("Egy másik munkaállomásról verzióváltás történik, a program kilép, kicsit később indítsa újra a programot.");
    // The holder before us may have converted it meanwhile.
    if (!registerHasMeghat(*registerFile)) convert(program, *registerFile);
    info.area().unlockRecord(0);
}

bool VERZIOVALTAS(std::optional<uint32_t> record, bool query) {
    table::AreaSelection keep(table::areas().selected());
    const std::string path1 = periodFolder();
    DBOPEN(kVerzOwner, "partner", programFolder(), "PARTNERVERZ");
    table::WorkArea& partner = *table::areas().current();
    partner.setFilter({});
    if (record)
        partner.goTo(*record);
    else
        partner.goTop();
    bool answer = false;
    while (!partner.eof()) {
        const std::string code = fieldText(partner, "KOD"), head = fieldText(partner, "APA");
        if (code.empty() && head.empty()) {
            RECTORL("PARTNERVERZ");
        } else if (isPeriodCode(code) && sys::fileExists(sys::joinPath(periodFolderOf(code), "adat.dbf"))) {
            const std::string folder = periodFolderOf(code);
            setPath1(folder);
            const std::vector<const MigrationStep*> pending = pendingSteps(folder);
            if (query) {
                answer = noFormStepPending(pending);
                break;
            }
            if (!pending.empty()) migrate(fieldText(partner, "NEV"), pending, record.has_value());
            if (record) break;
        }
        if (query || record) break;
        partner.skip(1);
    }
    DBCLOSE(kVerzOwner);
    // The steps work in their period's folder; the caller keeps its own.
    setPath1(path1);
    return answer;
}

bool noFormStepPendingIn(const std::string& folder) { return noFormStepPending(pendingSteps(folder)); }

}  // namespace vemo
