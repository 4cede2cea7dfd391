// The company data group screens: CEGADATOK for one group letter (O B K U H V R F E P I),
// CEGALAP for the common data from the company menu, and the leaving procedure with the
// coded checks, the findings window and the write-back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "companies/kezdoertekek.h"

namespace vemo {

// The group screen; true when left normally, false when the new company was abandoned (and
// deleted) or the common data were not recorded yet.
bool CEGADATOK(char group, bool newCompany);
// The common data ("O") of the open company from the company menu.
void CEGALAP();

// The read-only pop-up of the company data a document kind uses ("X" + kind's item list).
void CEGLEKERD(const std::string& kind);

// The item list of a group or query list from the shipped item table (CEGADATNYIT); the
// group's item codes are kept for the checks.
std::vector<ItemRow> groupItems(const std::string& list);

namespace term {
class Browse;
}
// The browse over an item list, its marker and name columns in the group screen's colours;
// position (1-based) follows the bar. The items and position must outlive the browse.
std::unique_ptr<term::Browse> itemListBrowse(std::vector<ItemRow>& items, int& position, int top, int left,
                                             int bottom, int right);

// The title of a group ("Közös adatok az időszakhoz", UTF-8) and the height of its value box.
struct GroupInfo {
    char letter;
    const char* title;
    int height;
};
const GroupInfo* groupInfo(char letter);

}  // namespace vemo
