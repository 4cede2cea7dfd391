// The table catalogue and the index tags of every table. The tags are defined here and
// nowhere else, so every index file can be rebuilt from its table: INDEXLISTA says which
// tables live in which folder class, LEINDEXEL creates a table's tags, and INDEX_ELL builds
// them for a catalogue table that was opened without its index file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// Folder classes of the catalogue.
enum FolderClass : int {
    kPeriodFolder = 0,    // PATH0/P + period code
    kProgramFolder = 1,   // PATH0
    kStandardFolder = 2,  // PATH2
    kTemplateFolder = 3,  // PATH0/etalon
};

struct IndexListaSor {
    std::string table;  // lower case
    int folderClass;
};

// One index tag: created in list order, ascending, over all records.
struct IndexTag {
    const char* tables;   // the table, or the comma-separated tables sharing the tag
    const char* name;
    const char* key;
    const char* forCond;  // "" none
};

std::vector<IndexListaSor>& INDEXLISTA();
// Fills INDEXLISTA from the catalogue (emptying it first).
void ILISTA();
// The tables of one folder class in catalogue order.
std::vector<std::string> catalogueTables(int folderClass);
// The tags of a table (name compared in lower case), in creation order.
std::vector<const IndexTag*> tagsOf(std::string_view table);
std::span<const IndexTag> allTags();

// Creates every tag of the table in the selected work area; a table without tags gets none.
void LEINDEXEL(std::string_view table);
// After an open: when the area has no active order and the table is in the catalogue, its
// tags are built and the first becomes the active order.
void INDEX_ELL(const std::string& folder, const std::string& table, const std::string& alias, bool exclusive);

}  // namespace vemo
