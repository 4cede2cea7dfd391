// The public state: created at start-up, read through the memory variables.
#include "shell/publikus.h"

#include <initializer_list>
#include <string_view>

#include "platform/runtime/memvars.h"
#include "platform/term/utf8.h"
#include "platform/values/hash.h"

namespace vemo {
namespace {

std::string text(std::string_view name) {
    const Value* v = memvars().find(name);
    return v && v->isText() ? v->text() : std::string();
}

constexpr const char* kTargetYear = "2025";

// The report model. Rows, pages and headers keep the order they were added in; the rest are
// kept in key order. CELLAK grows to every cell of every loaded table (the partition hint
// of the original runtime is kept with it).
constexpr const char* kReportModel[] = {"TFEJ", "SOROK", "CELLAK", "LAPOK", "FEJLECEK", "SZAMOLASOK", "CELLAHELP", "POSTKIF"};

bool keepsOrder(std::string_view name) { return name == "SOROK" || name == "LAPOK" || name == "FEJLECEK"; }

Value newHash(bool keepOrder) {
    Value h = Value::hash();
    h.hashValue().setKeepOrder(keepOrder);
    return h;
}

void publicValue(const char* name, Value v) { memvars().declarePublic(name) = std::move(v); }

}  // namespace

std::string programFolder() { return text("PATH0"); }
std::string periodFolder() { return text("PATH1"); }
std::string standardFolder() { return text("PATH2"); }

std::string targetYear() {
    const std::string year = text("__TARGYEV");
    return year.empty() ? kTargetYear : year;
}

bool developerNotices() {
    const Value* testing = memvars().find("TESZTELES");
    const Value* key = memvars().find("SR");
    return testing && testing->asLogical() && (!key || key->empty());
}

void createPublicState() {
    for (const char* name : {"PATH0", "PATH1", "PATH2", "EPATH", "EPATH0", "SR", "HIBAKIEG"}) publicValue(name, Value(""));
    for (const char* name : {"MSZIN", "BESZOKV", "OBRVALL", "SZLAP", "LISTAKEP"}) publicValue(name, Value::array());
    for (const char* name : {"TAVBEV", "TAVADAT"}) publicValue(name, newHash(false));
    for (const char* name : {"XMLAZ", "XMLFILENEV", "PDF_MELL", "TESZTELES", "CA", "CAO"}) publicValue(name, Value(false));
    for (const char* name : kReportModel) publicValue(name, newHash(keepsOrder(name)));
    memvars().find("CELLAK")->hashValue().setPartition(30, 4);
    publicValue("NYELV", Value("M"));
    publicValue("__TARGYEV", Value(kTargetYear));
    publicValue("_RVDELOZO", Value("RVD24"));
}

void emptyReportModel() {
    for (const char* name : kReportModel)
        if (Value* v = memvars().find(name); v && v->isHash()) v->hashValue().clear();
}

bool reportModelEmpty() {
    const Value* v = memvars().find("TFEJ");
    return !v || !v->isHash() || v->hashValue().empty();
}

std::string programFolderName() { return "RVD" + targetYear().substr(2, 2); }

std::string programName() { return term::cp852("Vemo - Beszámoló ") + targetYear(); }

}  // namespace vemo
