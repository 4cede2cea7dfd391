// The tables this process has in an editor, and dropping a table from the model so that it
// is read again as stored. A table stays in the model for the whole company-period once it
// is loaded; what another workstation stored meanwhile reaches this one when an editor or
// viewer opens the table.
#include <algorithm>
#include <vector>

#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szerkeszto.h"

namespace vemo::tablaszerk {
namespace {

std::vector<std::string>& edited() {
    static std::vector<std::string> keys;
    return keys;
}

}  // namespace

bool beingEdited(const std::string& keyIn) {
    const std::string key = tableKey(keyIn);
    for (const std::string& e : edited()) {
        const std::vector<std::string> group = tableGroup(e);
        if (e == key || std::find(group.begin(), group.end(), key) != group.end()) return true;
    }
    return false;
}

EditedHere::EditedHere(std::string key) : key_(tableKey(key)) { edited().push_back(key_); }

EditedHere::~EditedHere() {
    if (const auto at = std::find(edited().rbegin(), edited().rend(), key_); at != edited().rend())
        edited().erase(std::next(at).base());
}

void readAfresh(const std::string& keyIn) {
    const std::string key = tableKey(keyIn);
    if (model::isPrevYear(key) || beingEdited(key)) return;
    HASHTABLATOROL(key);
}

}  // namespace vemo::tablaszerk
