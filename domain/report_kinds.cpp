// Report-kind rules over the company object (this year) and the hash TAVADAT (last year);
// the enterprise type of the OBR identifiers comes from VALLALKOZO_TIP.
#include "domain/report_kinds.h"

#include <functional>

#include "shell/publikus.h"
#include "companies/company_object.h"
#include "domain/classification.h"
#include "domain/periods.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/hash.h"
#include "shell/module_calls.h"

namespace vemo {
namespace {

// What the rules read of a company-period, from either year.
struct Shape {
    std::string konyv, beszalap, bevform, bevtip, mikro, eredform, gf, kozh, beszok, e, t, k, valltev, csopta;
    std::string start, end;  // the return period: BEVKEZDET and BEVVEGE
    std::string bevido1;
    bool char4 = false;
};

Shape current() {
    Shape s;
    const auto m = [](const char* name) { return trimmedText(caText(name)); };
    s.konyv = m("konyv"), s.beszalap = m("beszalap"), s.bevform = m("bevform"), s.bevtip = m("bevtip");
    s.mikro = m("mikro"), s.eredform = m("eredform"), s.gf = m("gf"), s.kozh = m("kozh"), s.beszok = m("beszok");
    s.e = m("eva_e"), s.t = m("eva_t"), s.k = m("eva_k"), s.valltev = m("valltev"), s.csopta = m("csopta");
    s.start = BEVKEZDET(), s.end = BEVVEGE(), s.bevido1 = m("bevido1");
    s.char4 = hasCharacteristic("4");
    return s;
}

Shape previous() {
    Shape s;
    const Value* tav = memvars().find("TAVADAT");
    const auto m = [tav](const char* name) {
        if (!tav || !tav->isHash()) return std::string();
        const Value& v = tav->hashValue().get(name);
        return v.isText() ? trimmedText(v.text()) : std::string();
    };
    s.konyv = m("KONYV"), s.beszalap = m("BESZALAP"), s.bevform = m("BEVFORM"), s.bevtip = m("BEVTIP");
    s.mikro = m("MIKRO"), s.eredform = m("EREDFORM"), s.gf = m("GF"), s.kozh = m("KOZH"), s.beszok = m("BESZOK");
    s.e = m("REE"), s.t = m("RET"), s.k = m("REK"), s.valltev = m("VALLTEV"), s.csopta = m("CSOPTA");
    s.start = BEVKEZDET(Value(m("BEVIDO1")), Value(m("BEVIDO3")));
    s.end = BEVVEGE(Value(m("BEVIDO2")), Value(m("BEVIDO4")));
    s.bevido1 = m("BEVIDO1");
    s.char4 = m("GF_JELLEMZO").find('4') != std::string::npos;
    return s;
}

int yearOf(const std::string& ymd) { return ymd.size() >= 4 ? std::atoi(ymd.substr(0, 4).c_str()) : 0; }

struct Code {
    std::string code, form;
};

std::string erekeres(const std::string& bevform, const std::string& eredform, const std::string& mikro) {
    if (bevform == "1" || bevform == "3") return eredform == "1" ? "E1" : eredform == "2" ? "E3" : "";
    if (bevform == "2") return mikro == "I" ? "E9" : eredform == "1" ? "E5" : eredform == "2" ? "E7" : "";
    return {};
}

using Enterprise = std::function<bool()>;  // the enterprise type is "Vállalkozás"

Code fullOrSimplified(const Shape& s, const Enterprise& enterprise, bool micro) {
    const bool a = s.bevtip == "A";
    if (s.bevform == "1" || s.bevform == "3") return {a ? "MA" : "MB", enterprise() ? (a ? "M_64" : "M_67") : (a ? "M_51" : "M_32")};
    if (s.bevform == "2") {
        if (micro && s.mikro == "I") return {"MM", "M_57"};
        return {a ? "MC" : "MD", enterprise() ? (a ? "M_63" : "M_66") : (a ? "M_28" : "M_31")};
    }
    return {};
}

Code balanceSheet(const Shape& s, const Enterprise& enterprise) {
    const bool exception = KIVETELGF(Value(s.gf), Value(s.kozh));
    if (s.konyv == "1") return exception || s.beszalap == "1" ? Code{"ML", ""} : Code{"ME", "M_56"};
    if (!exception && s.char4) {
        if (s.beszalap == "2") return {"MP", "M_10"};
        if (s.beszalap == "1") return fullOrSimplified(s, enterprise, false);
        return {};
    }
    return fullOrSimplified(s, enterprise, true);
}

Code profitAndLoss(const Shape& s, const Enterprise& enterprise) {
    const bool exception = KIVETELGF(Value(s.gf), Value(s.kozh));
    if (s.konyv == "1") return !exception && s.char4 ? Code{"EI", "El_03"} : Code{"E0", ""};
    const std::string code = erekeres(s.bevform, s.eredform, s.mikro);
    const auto form = [&](bool otherScheme) -> std::string {
        if (code == "E9") return "Ek_58";
        if (otherScheme) {
            const bool c593 = GFERT("593", Value(s.gf));
            if (code == "E1") return c593 ? "Ek_62" : enterprise() ? "Ek_77" : "Ek_59";
            if (code == "E3") return c593 ? "Ek_63" : enterprise() ? "Ek_80" : "Ek_61";
            if (code == "E5") return "Ek_76";
            if (code == "E7") return "Ek_79";
            return {};
        }
        const bool ent = enterprise();
        if (code == "E1") return ent ? "Ek_77" : "Ek_59";
        if (code == "E3") return ent ? "Ek_80" : "Ek_61";
        if (code == "E5") return ent ? "Ek_76" : "Ek_38";
        if (code == "E7") return ent ? "Ek_79" : "Ek_41";
        return {};
    };
    if (exception || !s.char4) return {code, code.empty() ? "" : form(false)};
    if (s.beszalap == "2") return {"EF", "Ek_69"};
    if (s.beszalap == "1") return {code, code.empty() ? "" : form(true)};
    return {};
}

constexpr const char* kClosing = "KABE,A,V1,V3,V4,V3F,D1,F1,B,Z,M";
constexpr const char* kNoReturn = "NYM,ETBN,ETMF,ETTE,DEV,ELTA,D3F,D3M,D3E,F3,F4";

struct TaxCodes {
    std::string t, k;
};

// This year's rules, or last year's (lastYear): no upper bound on the period's end under
// regime T3, the closing return "TR" only for an end in the year after, the reason N blanking
// the calculation too, and group taxation blanking the return alone.
TaxCodes taxCodes(const Shape& s, int target, bool lastYear) {
    const Value e(s.e), t(s.t), k(s.k), reason(s.beszok);
    const int endYear = yearOf(s.end);
    TaxCodes c;
    if (KK_KODKIERT("T3", e, t, k)) {
        c = {yearOf(s.bevido1) == target ? "TK" : "TV", ""};
        if (!lastYear && endYear > target + 1) c = {};
    } else if (BESZOKTART(kClosing, reason) || ATTERO(e, t, k)) {
        const bool closing = lastYear ? endYear == target + 1 : endYear <= target + 1;
        c = {endYear == target ? "TG" : closing ? "TR" : "", "KJ"};
    } else if (BESZOKTART(kNoReturn, reason) || KK_KODKIERT("E*T3K5", e, t, k)) {
        c = {};
    } else if (BESZOKTART("ASZ,KM", reason)) {
        c = {"", "KJ"};
    } else {
        const bool outside = yearOf(s.start) != target && s.beszok == "N";
        c = {outside ? "" : "TZ", outside && lastYear ? "" : "KJ"};
    }
    if (s.char4 && s.valltev != "I") c = {};
    if (s.csopta == "I") {
        c.t.clear();
        if (!lastYear) c.k.clear();
    }
    return c;
}

char kindLetter(const std::string& kind) { return kind.empty() ? ' ' : cp::upper(kind.substr(0, 1))[0]; }

bool enterpriseType() {
    static const std::string enterprise = term::cp852("Vállalkozás");
    return trimmedText(callRegistered("VALLALKOZO_TIP").asText()) == enterprise;
}

Value fnTipuskeres(Args& a) { return Value(TIPUSKERES(std::string(a[0].asText()), a[1].asLogical())); }
Value fnTtipuskeres(Args& a) { return Value(TTIPUSKERES(std::string(a[0].asText()))); }
Value fnErekeres(Args& a) { return Value(EREKERES(a[0], a[1], a[2])); }
Value fnSzukit(Args&) {
    SZUKIT();
    return {};
}
Value fnTaBev(Args&) { return Value(TA_BEV()); }
Value fnTaKalk(Args&) { return Value(TA_KALK()); }

VEMO_FUNCTIONS({
    {"TIPUSKERES", fnTipuskeres, 1, 2, "kind, formCode"},
    {"TTIPUSKERES", fnTtipuskeres, 1, 1, "kind"},
    {"EREKERES", fnErekeres, 0, 3, "bevform, eredform, mikro"},
    {"SZUKIT", fnSzukit, 0, 0},
    {"TA_BEV", fnTaBev, 0, 0},
    {"TA_KALK", fnTaKalk, 0, 0},
});

}  // namespace

std::string TIPUSKERES(const std::string& kind, bool formCode) {
    const Shape s = current();
    const Enterprise enterprise = enterpriseType;
    switch (kindLetter(kind)) {
        case 'M': {
            const Code c = balanceSheet(s, enterprise);
            return formCode ? c.form : c.code;
        }
        case 'E': {
            const Code c = profitAndLoss(s, enterprise);
            return formCode ? c.form : c.code;
        }
        case 'T': return formCode ? std::string() : taxCodes(s, std::stoi(targetYear()), false).t;
        case 'K': return formCode ? std::string() : taxCodes(s, std::stoi(targetYear()), false).k;
        default: return {};
    }
}

bool isSmallBusinessTaxReturn(const std::string& t) {
    return t.starts_with("TK") || t.starts_with("TV") || t.starts_with("YTK") || t.starts_with("YTV");
}

std::string TTIPUSKERES(const std::string& kind) {
    const Shape s = previous();
    const Enterprise none = [] { return false; };
    const Value* tav = memvars().find("TAVADAT");
    const bool lastInstallation = tav && tav->isHash() && tav->hashValue().get("ELOZOEV").asLogical();
    const int target = std::stoi(targetYear()) - (lastInstallation ? 1 : 0);
    switch (kindLetter(kind)) {
        case 'M': return balanceSheet(s, none).code;
        case 'E': return profitAndLoss(s, none).code;
        case 'T': return taxCodes(s, target, true).t;
        case 'K': return taxCodes(s, target, true).k;
        default: return {};
    }
}

std::string EREKERES(const Value& bevform, const Value& eredform, const Value& mikro) {
    return erekeres(textOr(bevform, "bevform"), textOr(eredform, "eredform"), textOr(mikro, "mikro"));
}

void SZUKIT() {
    std::string list = TIPUSKERES("M");
    if (trimmedText(caText("beszok")) != "NYM") list += ";" + TIPUSKERES("E");
    if (trimmedText(caText("tamodul")) == "I") {
        list += ";" + TIPUSKERES("T");
        if (caMember("taokalk").asLogical()) list += ";" + TIPUSKERES("K");
    }
    memvars().declarePublic("TABLASOR") = Value(list);
}

std::string TA_BEV() {
    return !TIPUSKERES("T").empty() && trimmedText(caText("tamodul")) == "I" ? "I" : "N";
}

std::string TA_KALK() {
    return !TIPUSKERES("K").empty() && trimmedText(caText("tamodul")) == "I" && caMember("taokalk").asLogical() ? "I" : "N";
}

}  // namespace vemo
