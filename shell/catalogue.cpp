// The catalogue of indexed tables and their tags: one declarative list each, read by the
// start-up (ILISTA), by every open (INDEX_ELL) and by the index rebuild (INDEXEK).
#include "shell/catalogue.h"

#include <algorithm>

#include "platform/table/areas.h"
#include "platform/table/table_error.h"
#include "platform/values/codepage.h"

namespace vemo {
namespace {

struct CatalogueRow {
    const char* table;
    int folderClass;
};

// The catalogue, in the order the index rebuild walks it.
constexpr CatalogueRow kCatalogue[] = {
#define PERIOD(t) {t, kPeriodFolder}
    PERIOD("dokk"), PERIOD("valasz"), PERIOD("elemzes"), PERIOD("tabfej"), PERIOD("kodtab"), PERIOD("tablafej"),
    PERIOD("bevallas"), PERIOD("doku"), PERIOD("dokh"), PERIOD("tablak"), PERIOD("dokv"), PERIOD("tabla"),
    PERIOD("cellak"), PERIOD("mutertek"), PERIOD("dokr"), PERIOD("dokf"), PERIOD("forditas"), PERIOD("dokmod"),
    PERIOD("cimek"), PERIOD("cegpar"), PERIOD("ceg_info"), PERIOD("lapok"),
#undef PERIOD
    {"partner", kProgramFolder}, {"stat", kProgramFolder}, {"info", kProgramFolder}, {"console", kProgramFolder},
    {"valasz", kTemplateFolder}, {"cellak", kTemplateFolder}, {"tabla", kTemplateFolder},
    {"tabfej", kTemplateFolder}, {"kodtab", kTemplateFolder}, {"tablafej", kTemplateFolder},
#define STANDARD(t) {t, kStandardFolder}
    STANDARD("demo"), STANDARD("val_ell"), STANDARD("tblhelp"), STANDARD("rtf_form"), STANDARD("ellenorz"),
    STANDARD("apeh"), STANDARD("cegadat"), STANDARD("kodtabla"), STANDARD("elemznev"), STANDARD("kodtfej"),
    STANDARD("gyors"), STANDARD("ellval"), STANDARD("kerekit"), STANDARD("dokhelp"), STANDARD("atadas"),
    STANDARD("ertekel"), STANDARD("mutato"), STANDARD("graf"), STANDARD("grafsorok"), STANDARD("graf_ert"),
    STANDARD("szlap"), STANDARD("dok_info"), STANDARD("kistabla"), STANDARD("elojel"), STANDARD("pontos"),
    STANDARD("prgn"), STANDARD("billent"), STANDARD("iform"),
#undef STANDARD
};

// The six question files share one layout and one set of tags.
#define QUESTION_FILES "dokk,doku,dokh,dokf,dokv,dokr"

// Every tag of every table, in creation order per table. The second "mutato" of mutertek
// replaces the first, as it always has.
constexpr IndexTag kTags[] = {
    {"bevallas", "sorrend", "sorrend", ""},
    {"bevallas", "tabla", "upper(tabla)", ""},
    {QUESTION_FILES, "dokfi",
     "alltrim(str(fejezet,2)) + iif(tema= 0, space(2) , strzero(tema,2)) + iif(kerdes= 0 , space(2) , strzero(kerdes,2))",
     ""},
    {QUESTION_FILES, "dokf", "strzero(fejezet,2)+strzero(tema,2) + strzero(kerdes,2)", ""},
    {QUESTION_FILES, "dokk", "kazon", ""},
    {QUESTION_FILES, "dokv", "vazon", ""},
    {"valasz", "vsz", "str(kazon,4) + str(vazon,4)", ""},
    {"valasz", "vszs", "str(kazon,4) + str(sorrend,2)", ""},
    {"valasz", "vazon", "vazon", ""},
    {"elemzes", "elemz", "str(kazon,4)+str(sorrend,2)", ""},
    {"tablafej", "tablafej", "tabla", ""},
    {"tabfej", "tabfej", "tabla + fejcella", ""},
    {"tablak", "tabla_v", "str(vazon,4)+str(nyomtsor,2)", ""},
    {"tablak", "tabla_t", "tabla", ""},
    {"tabla", "egyediaz", "tabla + soraz", ""},
    {"tabla", "sorrend", "tabla + strzero(sorrend,6)", ""},
    {"tabla", "soraz", "soraz", ""},
    {"tabla", "jelzo", "tabla + upper(jelzo)", ""},
    {"cellak", "cella", "tabla + soraz + cella", ""},
    {"cellak", "tabla", "tabla", ""},
    {"kodtab", "kodtab", "tabla + soraz + cella", ""},
    {"mutertek", "mutato", "upper(kod)", ""},
    {"mutertek", "mutato", "upper(kod)", ""},
    {"forditas", "forditas", "upper(kod)", ""},
    {"dokmod", "dokmod", "kod + tipus", ""},
    {"pontos", "pontos", "tabla + soraz", ""},
    {"billent", "billent_rogz", "tabla", ""},
    {"cimek", "cimek", "tipus", ""},
    {"cegpar", "cegpar", "upper(tipus)+upper(nev)", ""},
    {"stat", "stat", "kod + upper(adat)", ""},
    {"ertekel", "ertekel", "str(kazon,4)+str(sorrend,3)", ""},
    {"mutato", "mutato", "upper(kod)", ""},
    {"atadas", "tavalyi", "fogadt", "tipus = \"E\""},
    {"atadas", "idei", "fogadt", "tipus = \"T\""},
    {"demo", "demkod", "vazon", ""},
    {"val_ell", "valellk", "vazon", "miez = \"K\""},
    {"val_ell", "valellu", "vazon", "miez = \"U\""},
    {"val_ell", "valellh", "vazon", "miez = \"H\""},
    {"val_ell", "valellv", "vazon", "miez = \"V\""},
    {"val_ell", "valellr", "vazon", "miez = \"R\""},
    {"val_ell", "valellf", "vazon", "miez = \"F\""},
    {"partner", "pnev", "upper(nev)", ""},
    {"partner", "sorrend", "apa + bevido1", ""},
    {"partner", "pkod", "kod", ""},
    {"console", "console", "machine", ""},
    {"info", "info", "upper(nev)", ""},
    {"ceg_info", "ceginfo", "upper(nev)", ""},
    {"rtf_form", "rtf_form", "str(kod,5)+str(sorrend,5)", ""},
    {"apeh", "eazon", "eazon", ""},
    {"apeh", "tabla", "tabla+eazon", ""},
    {"apeh", "egyeb", "tabla+egyeb", ""},
    {"cegadat", "cegadat", "sorrend", ""},
    {"cegadat", "sorrendl", "sorrendl", ""},
    {"elemznev", "elemznev", "kod", ""},
    {"gyors", "gyorsT", "str(kazon,4)", "tipus = \"T\""},
    {"gyors", "gyorsK", "str(kazon,4)", "tipus = \"K\""},
    {"gyors", "gyorsE", "str(kazon,4)", "tipus = \"E\""},
    {"gyors", "gyorsF", "str(kazon,4)", "tipus = \"F\""},
    {"gyors", "gyorsU", "str(kazon,4)", "tipus = \"U\""},
    {"gyors", "gyorsH", "str(kazon,4)", "tipus = \"H\""},
    {"gyors", "gyorsV", "str(kazon,4)", "tipus = \"V\""},
    {"ellval", "ellval", "str(kazon,4)+str(vazon,4)", ""},
    {"kerekit", "kerekit", "upper(tabla)+soraz+soraz1", ""},
    {"tblhelp", "tblhelp", "upper(tabla) + upper(soraz)", ""},
    {"dokhelp", "dokhelp", "strzero(dokhelp,6)+tipus+strzero(azon,5)", ""},
    {"ellenorz", "ellK", "upper(tabla)+upper(soraz)", "ell = \"K\""},
    {"ellenorz", "ellB", "upper(tabla)+upper(soraz)", "ell = \"B\""},
    {"ellenorz", "ellH", "upper(tabla)+upper(soraz)", "ell = \"H\""},
    {"ellenorz", "ellN", "upper(tabla)+upper(soraz)", "ell = \"N\""},
    {"ellenorz", "ellS", "upper(tabla)+upper(soraz)", "ell = \"B\" .AND. !empty(szo)"},
    {"ellenorz", "ellP", "upper(tabla)+upper(soraz)", "ell = \"P\""},
    {"kodtfej", "tabla", "tabla", ""},
    {"kodtabla", "kod", "upper(tabla) + upper(oa)", ""},
    {"kodtabla", "nev", "upper(tabla) + upper(ob)", ""},
    {"kodtabla", "kod_k", "upper(tabla) + oa", ""},
    {"kodtabla", "sorrend", "upper(tabla) + strzero(sorrend,3)", ""},
    {"lapok", "lapok", "upper(tabla) + strzero(sorrend,3)", ""},
    {"graf", "tabla", "tabla + str(sorrend)", ""},
    {"grafsorok", "grafsorok", "tabla + soraz", ""},
    {"graf_ert", "graf_ert", "str(grafkod,3) + str(sorrend,3)", ""},
    {"szlap", "szlap", "azonosito + str(sorrend)", ""},
    {"dok_info", "dok_info", "str(kazon,4) + str(sorrend)", ""},
    {"kistabla", "fotabla", "fotabla+soraz", ""},
    {"kistabla", "kistabla", "kistabla", ""},
    {"kistabla", "sorrend", "fotabla+str(sorrend)", ""},
    {"elojel", "elojel", "tabla + soraz", ""},
    {"prgn", "prgn", "tabla + soraz + cella", ""},
    {"iform", "iform", "nyomt+str(sorrend)", ""},
};

#undef QUESTION_FILES

bool listed(std::string_view list, std::string_view table) {
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        if (list.substr(start, comma - start) == table) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

}  // namespace

std::vector<IndexListaSor>& INDEXLISTA() {
    static std::vector<IndexListaSor> rows;
    return rows;
}

void ILISTA() {
    INDEXLISTA().clear();
    for (const CatalogueRow& row : kCatalogue) INDEXLISTA().push_back({row.table, row.folderClass});
}

std::vector<std::string> catalogueTables(int folderClass) {
    std::vector<std::string> tables;
    for (const IndexListaSor& row : INDEXLISTA())
        if (row.folderClass == folderClass) tables.push_back(row.table);
    return tables;
}

std::vector<const IndexTag*> tagsOf(std::string_view table) {
    const std::string name = cp::lower(table);
    std::vector<const IndexTag*> tags;
    for (const IndexTag& t : kTags)
        if (listed(t.tables, name)) tags.push_back(&t);
    return tags;
}

std::span<const IndexTag> allTags() { return kTags; }

void LEINDEXEL(std::string_view table) {
    table::WorkArea* area = table::areas().current();
    if (!area) table::raiseFatal(EG_NOTABLE, 2001, std::string(table), "LEINDEXEL", "Work area not in use");
    for (const IndexTag* t : tagsOf(table)) area->createOrder(t->name, {t->key, {}, {}}, {t->forCond, {}, {}}, false);
}

void INDEX_ELL(const std::string&, const std::string& table, const std::string& alias, bool) {
    const int n = table::areas().aliasArea(alias.empty() ? table : alias);
    table::WorkArea* area = table::areas().area(n);
    if (!area || area->orderCount() != 0) return;  // its index file opened: nothing to heal
    const std::string name = cp::lower(table);
    const std::vector<IndexListaSor>& list = INDEXLISTA();
    if (std::none_of(list.begin(), list.end(), [&](const IndexListaSor& r) { return r.table == name; })) return;
    table::AreaSelection here(n);
    LEINDEXEL(name);
    area->setOrder(1);
    area->goTop();
}

}  // namespace vemo
