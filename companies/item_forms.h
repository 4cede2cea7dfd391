// The entry forms of the company data items: for every item code its prompts, the members
// of the company object its fields edit (with pictures or code tables) and their entry and
// exit tests. CEGROGZ draws and reads an item's form in the value box under the item list;
// CEGNEZ draws the same layout read-only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "companies/company_view.h"

namespace vemo {

// What the tests of a form see.
struct FormContext {
    CompanyObject& ca;
    std::string targetYear;
    bool newCompany = false;
    int top = 0;   // the form's first row
    int left = 0;  // the form's column
    int boxTop = 0;  // the value box's inside: the form and its opened lists stay within
    int bottom = 0;
    int right = 0;
    std::vector<std::pair<std::string, Value>> start;  // the fields' values when the form opened

    Value atStart(std::string_view member) const {
        for (const auto& [name, value] : start)
            if (name == member) return value;
        return {};
    }
};

enum class FieldKind {
    Text,     // a text member with a picture
    Date,     // "YYYYMMDD" shown "@R 9999.99.99"
    Number,   // a numeric member with a picture
    Code,     // a list box over a code table, the code stored when the field is left
    Lookup,   // a code typed as text, checked against its code table (F3 lists it)
    View,     // shown only: a date, or with picture "reason" the name of the reason of report
};

struct FieldSpec {
    using Test = std::function<bool(FormContext&)>;
    FieldSpec(int row, int col, const char* member, FieldKind kind, const char* picture, Test valid = {},
              Test when = {})
        : row(row), col(col), member(member), kind(kind), picture(picture), valid(std::move(valid)),
          when(std::move(when)) {}

    int row = 0;  // below the form's first row
    int col = 0;  // right of the form's column
    const char* member = "";     // "_" first: a field of the form that is no member
    FieldKind kind = FieldKind::Text;
    const char* picture = "";    // Text, Number; the code table of Code and Lookup
    std::function<bool(FormContext&)> valid;  // exit test; none: always
    std::function<bool(FormContext&)> when;   // entry test; none: always
    std::function<std::string(FormContext&)> message;  // the field's message line (CP852)
    // An address kind ("bekuldo", ...): F3 on the field opens its list of earlier entries.
    std::string earlierEntries;
    // Where the cursor starts in the field (1-based buffer position, 0 the first editable).
    std::function<int(const CompanyObject&)> startAt;
    // When it holds the field does not apply: "---" stands in its place, in the form and in
    // the view.
    std::function<bool(const CompanyObject&, const std::string& targetYear)> none;
};

struct ItemForm {
    int code = 0;
    std::vector<std::pair<int, const char*>> prompts;  // {row, text (UTF-8)}
    std::vector<FieldSpec> fields;
    // Runs before the form: false when the item has no form in the company's case (the
    // values it sets stand).
    std::function<bool(FormContext&)> applies;
    // A form that belongs to a subsystem this build does not have.
    bool unavailable = false;
    // Runs after the form was read (not after Esc): further reads of the item.
    std::function<void(FormContext&, bool& changed)> after = {};
    // Draws what the item shows besides its fields (addresses, places of signing, the
    // signatories) from the form's first row and column, read-only.
    std::function<void(int top, int col)> view = {};
    // Its window is left with Esc only (the signatories' list): Esc there is no abandoning.
    bool leftWithEsc = false;
};

// The items whose forms are address records of the period: seat, places of signing,
// senders, auditors, bookkeepers and the signatories.
std::vector<ItemForm> addressItemForms();

// The text a field shows read-only: code values by name, dates as year.month.day, the rest
// through the field's picture.
std::string shownValue(const FieldSpec& field, const CompanyObject& ca);

// Reads fields in the value box below their prompts; true when a value changed. escaped
// tells whether the read ended with Esc. Used by CEGROGZ and by the items that read twice.
bool readFields(FormContext& ctx, const std::vector<std::pair<int, const char*>>& prompts,
                const std::vector<FieldSpec>& fields, bool messageLine, bool& escaped);

// Item 105: the prompt of the date of the switch to IFRS, on the row below the choice (UTF-8),
// and the columns of the prompt and of the date after it.
inline constexpr const char* kIfrsDatePrompt = "áttérés időpontja:";
inline constexpr int kIfrsPromptCol = 52, kIfrsDateCol = 71;

// The form of an item code; nullptr for a code without one.
const ItemForm* itemForm(int code);
// The prompt of the field that edits a member (UTF-8, without its closing colon); the member's
// name in upper case when no form edits it.
std::string memberPrompt(std::string_view member);

// The code table of a member's list box for the company (the single-entry variants).
std::string codeTableFor(const FieldSpec& field, const CompanyObject& ca);

}  // namespace vemo
