// The data items kept in the period's address records: the seat, the places and dates of
// signing (some with the "signature on every page" answer below them), the senders, auditors
// and bookkeepers with their firms, the signatories, and the statistical-number item that
// shows the seat around its field (and that number alone). The records are edited by
// NEVEK_CIMEK and written at once; the answers below a place are members of the company
// object like any other field.
#include <tuple>
#include <utility>

#include "companies/item_forms.h"
#include "companies/kezdoertekek.h"
#include "companies/nevek_cimek.h"
#include "platform/term/screen.h"

namespace vemo {
namespace {

using F = FieldKind;

// A record kind drawn or edited from a row of the item's form ("one row higher" is -1).
struct Place {
    const char* kind;
    int row;
};

// Colours of the value box: labels and values as the other item forms draw them.
constexpr int kLabelColour = 1;
constexpr int kValueColour = 4;

void drawPlaces(const std::vector<Place>& places, int top, int col) {
    for (const Place& p : places) NEVEK_CIMEK(p.kind, false, top + p.row, col, kLabelColour, kValueColour);
}

// An item whose records are edited first, then its own fields (none: the item ends there).
ItemForm placeItem(int code, std::vector<Place> places, std::vector<std::pair<int, const char*>> prompts = {},
                   std::vector<FieldSpec> fields = {}) {
    const bool ownFields = !fields.empty();
    ItemForm form{code, std::move(prompts), std::move(fields), {}, false};
    form.applies = [places, ownFields](FormContext& f) {
        // The records' forms and their lists stay in the item's value box.
        for (const Place& p : places)
            NEVEK_CIMEK(p.kind, true, f.top + p.row, f.left, kLabelColour, kValueColour, {f.boxTop, f.bottom, f.right});
        return ownFields;
    };
    form.view = [places](int top, int col) { drawPlaces(places, top, col); };
    return form;
}

// The statistical number: an empty one is built from the company's data as the defaults
// build it (the tax number entered since is in it then); its first eight digits are the tax
// number's, so with them in place the cursor starts on the main activity (TEÁOR), the part
// the user types.
FieldSpec kshField(int row) {
    FieldSpec ksh(row, 17, "KSH", F::Text, "@R XXXXXXXX-XXXX-XXX-XX");
    ksh.when = [](FormContext& f) {
        if (f.ca.empty("KSH")) f.ca.set("KSH", Value(statisticalNumber(f.ca)));
        return true;
    };
    ksh.startAt = [](const CompanyObject& ca) {
        const std::string tax = ca.text("KSH").substr(0, 8);
        return tax.size() == 8 && tax.find(' ') == std::string::npos ? 10 : 0;
    };
    return ksh;
}

}  // namespace

std::vector<ItemForm> addressItemForms() {
    std::vector<ItemForm> list = {
        placeItem(10, {{"szekhely", -1}}),
        placeItem(12, {{"kelt_tao", 0}}),
        placeItem(56, {{"kelt_h", 0}}),
        placeItem(530, {{"bekuldo", 0}}),
        placeItem(531, {{"bekuldo_sz", 0}}),
        placeItem(560, {{"kvizsgalo", 0}}),
        placeItem(561, {{"kvizsgalo_sz", 0}}),
        placeItem(565, {{"konyvelo", 0}}),
        placeItem(566, {{"konyvelo_sz", 0}}),
        placeItem(590, {{"bekuldo_pk", 0}}),
        placeItem(600, {{"kelt_pk", 0}}),
        placeItem(580, {{"kelt_obr1", 1}, {"kelt_obr2", 7}}, {{0, "Beszámoló elfogadása:"}, {6, "OBR fedőlap keltezése:"}}),
    };
    // The answer stands right of its prompt.
    for (const auto& [code, kind, member] : {std::tuple{27, "kelt_besz", "ALAIRM"}, {28, "kelt_k", "ALAIRK"},
                                             {55, "kelt_u", "ALAIRU"}, {400, "kelt_r", "ALAIRR"}})
        list.push_back(placeItem(code, {{kind, 0}}, {{3, "Aláírás minden oldalra:"}}, {{3, 24, member, F::Code, "inin"}}));
    list.push_back(placeItem(203, {{"kelt_v", 0}}, {{3, "Keltezés és aláírás minden oldalra:"}},
                             {{3, 36, "ALAIRV", F::Code, "inin"}}));

    // The statistical number, between the seat and the company's identifiers (shown only).
    ItemForm statistics{500,
                        {{0, "Név            :"},
                         {8, "Cégjegyzékszám :"},
                         {9, "Adószám        :"},
                         {10, "KSH jelzőszám  :"},
                         {11, "Első létesítő okirat kelte:"}},
                        {{0, 17, "CEGNEV", F::View, "@S60"},
                         {8, 17, "CEGJEGYZEK", F::View, "registry"},
                         {9, 17, "ADOIG", F::View, "@R 99999999-9-99"},
                         kshField(10),
                         {11, 28, "OKIRAT", F::View, ""}},
                        {},
                        false};
    statistics.view = [](int top, int col) { drawPlaces({{"szekhely", 0}}, top, col); };
    statistics.applies = [view = statistics.view](FormContext& f) {
        view(f.top, f.left);
        return true;
    };
    list.push_back(std::move(statistics));

    // The statistical number alone, for the common data of the period (the value box of its
    // group has no room for the seat and identifiers around it): the main activity is typed in it.
    list.push_back({501, {{0, "KSH jelzőszám  :"}, {1, "(adószám - TEÁOR főtevékenység - gazdálkodási forma - megye)"}},
                    {kshField(0)}, {}, false});

    // The signatories: their list, kept in a window of its own.
    ItemForm signatories{520, {}, {}, {}, false};
    signatories.applies = [](FormContext&) {
        editSignatories("C");
        return false;
    };
    signatories.view = [](int top, int col) { listSignatories(top, col, kValueColour); };
    signatories.leftWithEsc = true;
    list.push_back(std::move(signatories));
    return list;
}

}  // namespace vemo
