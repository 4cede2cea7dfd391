// The value view of a company data item: its form's prompts and values drawn read-only,
// code values by their names. Reads the code tables of the standard folder.
#include <cstdlib>

#include "companies/cegrogz.h"

#include "companies/company_queries.h"
#include "companies/item_forms.h"
#include "companies/vallalkozo_tip.h"
#include "domain/beszokv.h"
#include "platform/term/color.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/transform.h"
#include "shell/codelookup.h"
#include "shell/publikus.h"
#include "ui/szinek.h"

namespace vemo {
namespace {

term::Attr attr(const std::string& list) {
    return term::parseColor(list.substr(0, list.find(','))).value_or(term::kDefaultAttr);
}

std::string codeText(const Value& v) {
    if (v.isLogical()) return v.logical() ? "I" : "N";
    if (v.isNumber()) return std::to_string(static_cast<int>(v.num()));
    return trimText(v.asText());
}

}  // namespace

std::string shownValue(const FieldSpec& f, const CompanyObject& ca) {
    const Value v = f.member[0] == '_' ? itemFormValues().fields[f.member] : ca.get(f.member);
    switch (f.kind) {
    case FieldKind::Code: {
        Array texts, pairs;
        LB_FELT(codeTableFor(f, ca), texts, pairs, v, 0, 0);
        for (const Value& p : pairs)
            if (trimText(p.arr()[0].asText()) == codeText(v)) return trimText(p.arr()[1].asText());
        return codeText(v);
    }
    case FieldKind::Lookup: {
        // The name stands beside the field, where the form shows it.
        const std::string code = codeText(v);
        const auto name = query::codeTableField(f.picture, code, "OB");
        std::string field = code;
        field.resize(std::max(code.size(), v.asText().size()), ' ');
        return name ? field + " " + *name : code;
    }
    case FieldKind::Date: return trimText(v.asText()).empty() ? std::string() : transform(v, "@R 9999.99.99");
    case FieldKind::View:
        if (std::string_view(f.picture) == "reason") return BESZOKNEV(trimText(v.asText()));
        // A registry number is shown through its picture only where the form of business keeps one.
        if (std::string_view(f.picture) == "registry")
            return query::characteristic(ca, "5") ? transform(v, "@R XX-XX-XXXXXX") : trimText(v.asText());
        if (std::string_view(f.picture).starts_with("@S"))  // the first characters of a long text
            return trimText(v.asText()).substr(0, static_cast<size_t>(std::atoi(f.picture + 2)));
        if (*f.picture) return transform(v, f.picture);
        return trimText(v.asText()).empty() ? std::string() : transform(v, "@R 9999.99.99");
    default: return transform(v, f.picture);
    }
}

namespace {

// Items whose value reads as one phrase in some cases: the report form and the P&L method of
// a micro-entity, of the scheme of other organisations and of single-entry books.
std::string summary(int code, const CompanyObject& ca) {
    const bool micro = ca.is("MIKRO", "I"), single = ca.is("KONYV", "1");
    const bool otherScheme = query::characteristic(ca, "4") && ca.is("BESZALAP", "2");
    if (code == 19) {
        if (micro) return term::cp852("Mikrogazdálkodói egyszerűsített");
        if (otherScheme) return term::cp852("Egyéb szervezet séma");
        if (single) return term::cp852("Egyszerűsített beszámoló  ");
    }
    if (code == 20) {
        if (micro) return term::cp852("Mikrogazdálkodói");
        if (otherScheme) return term::cp852("Egyéb szervezet séma");
        if (single) return term::cp852("Eredménylevezetés");
    }
    return {};
}

// Rows of a view left out: the micro-entity line of a full report, the auxiliary-table line
// of units, the rate line of HUF.
bool shownRow(int code, int row, const CompanyObject& ca) {
    if (code == 19 && row == 2) return !ca.is("BEVFORM", "1");
    if (code == 110 && (row == 1 || row == 2)) return ca.num("MEGYSEG") != 0;
    if (code == 110 && row == 3) return !ca.is("DNEM", "HUF");
    if (code == 105 && row == 6) return ca.is("IFRS", "I");
    return true;
}

}  // namespace

void CEGNEZ(const ItemRow& item, int row, int col, const std::string& mode, int height) {
    term::Screen& s = term::screen();
    const bool group = mode == "c";
    const term::Attr label = attr(group ? mszin(1) : "W/N*"), value = attr(group ? mszin(4) : "GR+/N*"),
                     heading = attr(group ? "W/N*" : "N+/W");
    if (item.code == 0) return;
    s.paint(row + 1, col, row + 1, col + 81, heading);
    s.dispOutAt(row + 1, col, "[" + item.name + ":]", heading);
    const ItemForm* form = itemForm(item.code);
    auto ca = CompanyObject::of();
    if (!ca) return;
    if (item.code == 1) s.dispOutAt(row + 3, col, BESZOKNEV(ca->trimmed("BESZOK")), value);
    if (item.code == 299) s.dispOutAt(row + 3, col, VALLALKOZO_TIP(), value);
    if (const std::string text = summary(item.code, *ca); !text.empty()) {
        s.dispOutAt(row + 3, col, text, value);
        return;
    }
    if (item.code == 559) {
        s.dispOutAt(row + 3, col, term::cp852("Könyvvizsgálatra kötelezett? Nem"), label);
        s.dispOutAt(row + 4, col,
                    term::cp852(ca->is("MIKRO", "I") ? "mikrogazdálkodó)" : "(könyvvizsgálat cégadat alapján)"), label);
        return;
    }
    if (!form || form->unavailable) return;
    const int top = row + 3, bottom = row + 3 + height;
    if (form->view) form->view(top, col);
    for (const auto& [r, prompt] : form->prompts)
        if (top + r < bottom && shownRow(item.code, r, *ca)) s.dispOutAt(top + r, col, term::cp852(prompt), label);
    if (item.code == 105 && shownRow(105, 6, *ca)) s.dispOutAt(top + 6, col + kIfrsPromptCol, term::cp852(kIfrsDatePrompt), label);
    for (const FieldSpec& f : form->fields) {
        if (top + f.row >= bottom || !shownRow(item.code, f.row, *ca)) continue;
        const bool none = f.none && f.none(*ca, targetYear());
        s.dispOutAt(top + f.row, col + f.col, none ? std::string("---") : shownValue(f, *ca), value);
    }
}

}  // namespace vemo
