#!/usr/bin/env python3
"""Writes the shipped corporate-tax forms of business year 2025 into the table texts under data/:
the corporate tax return "TZ" with its currency version "TZD" (pages, rows, texts, formulas,
checks, sign, precision and rounding rules, help), the compilation rules that fill it from the
statements (`valtas` kind "T"), its row switches (`billent`), the calculation sheet "KJ" with its
sub-tables, the sheets of the other returns that the program reads by row id (TG, TR of the
ending taxpayer's return, TK, TV of the small business tax) and their lines in the form list.
The records replace this script's section of each table text and leave every other record alone.

The return is written by us from the corporate tax act (1996. évi LXXXI. törvény, in force for
2025): the decreasing items of 7. § (1) and the increasing items of 8. § (1) by letter, the
income minimum of 6. § (5)-(7), the loss carry-forward of 17. § (five years, at most 50 % of the
tax base), the 9 % tax of 19. §, the allowances of 22.-22/E. §. The official form's sheets and
row numbers are not public here, so the layout is our own: pages of rows whose id is the page
number and the row number ("0106" is row 06 of page 01), the amounts of the main pages in
column E, the amounts of the allowance, advance and loss pages in columns C and D. Rows the
program reads by id keep the meaning it gives them (0101..0108 the tax base, 0645/0646 the
advance payer's marks, 0642/0647 the declared advance, 0648.. the months of the schedule, the
advance payment lines 02101x..02110x of page 02).

usage: scripts/tax_forms.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os

import statement_forms as sf
from table_records import data_folder, fields_of, record, rewrite
from tax_layout import Row, amount, formulas, s, sheet, total
from tax_other_sheets import calculation, calculation_sheet, ending_return, kiva_return

NOTE = "Tax forms: written by scripts/tax_forms.py, edit them there."

# --------------------------------------------------------------------------------------------
# The corporate tax return TZ (form 2529): its pages.

DECREASING = [  # 7. § (1), by letter
    ("a", "A korábbi adóévek elhatárolt veszteségéből az adóévben felhasznált összeg (17. §)"),
    ("b", "A várható kötelezettségekre, jövőbeni költségekre képzett céltartalék felhasználása miatt bevételként elszámolt összeg"),
    ("c", "Jogdíjra jogosító immateriális jószág értékesítésének nyereségéből lekötött tartalékba helyezett összeg"),
    ("cs", "A terven felüli értékcsökkenés adóévben visszaírt összege"),
    ("d", "Értékcsökkenési leírás a törvény 1. és 2. számú melléklete szerint, kivezetett eszköz számított nyilvántartási értéke"),
    ("dz", "Bejelentett részesedés értékesítésének árfolyamnyeresége, visszaírt értékvesztése"),
    ("dzs", "Befektetett pénzügyi eszköz, hosszú lejáratú kötelezettség devizás értékelésének különbözete (választás szerint)"),
    ("e", "Bejelentett immateriális jószág értékesítésének nyeresége"),
    ("f", "Fejlesztési tartalék: az adóévben lekötött tartalékba helyezett összeg"),
    ("g", "Kapott (járó) osztalék és részesedés"),
    ("gy", "Részesedés kivezetése (megszűnés, tőkekivonás, kedvezményezett átalakulás) miatt elszámolt bevétel"),
    ("h", "Kedvezményezett részesedéscsere árfolyamnyeresége"),
    ("i", "Szakképzéssel, korábban álláskereső foglalkoztatásával kapcsolatos kedvezmény"),
    ("j", "Részesedés kivezetésekor a korábban növelésként elszámolt értékvesztés"),
    ("k", "Munkásszállás, munkavállalói bérlakás bekerülési értéke és fenntartási költsége"),
    ("l", "Elektromos töltőállomás bekerülési értéke (választás szerint)"),
    ("ly", "Kisajátításkor kapott ellenérték könyv szerinti értéket meghaladó része"),
    ("m", "Korai fázisú vállalkozásban szerzett részesedés után érvényesíthető összeg"),
    ("n", "Követelésre visszaírt értékvesztés, behajthatatlanná vált rész (a nyilvántartott értékvesztésig)"),
    ("ny", "Korábban növelésként figyelembe vett nettó finanszírozási költség (a kamatlevonási kapacitásig)"),
    ("o", "Társasháztól, kezelt vagyonból, alapítványtól kapott, már leadózott jövedelem"),
    ("p", "Pénznemváltáskor az eredménytartalék csökkentéseként elszámolt átszámítási különbözet"),
    ("q", "Részesedésre visszaírt, korábban növelésként figyelembe vett értékvesztés"),
    ("r", "Elengedett, visszatérített bírság, adójogi jogkövetkezmény miatt bevételként elszámolt összeg"),
    ("s", "A jogdíjból származó nyereség 50 százaléka"),
    ("sz", "Műemlék ingatlan karbantartásának költsége (legfeljebb az adózás előtti nyereség 50 %-a)"),
    ("t", "Saját tevékenységi körben végzett kutatás-fejlesztés közvetlen költsége"),
    ("ty", "Műemlék ingatlant érintő beruházás, felújítás bekerülési értékének kétszerese"),
    ("u", "Ellenőrzésben, önellenőrzésben megállapított, az adóévben bevételként, költségcsökkenésként elszámolt összeg"),
    ("v", "Megváltozott munkaképességű munkavállaló bére (havonta legfeljebb a minimálbér)"),
    ("w", "Kapcsolt vállalkozás kutatás-fejlesztési költsége alapján átvett összeg"),
    ("x", "Kapcsolt vállalkozás műemléki beruházása, karbantartása alapján átvett összeg"),
    ("y", "Mikrovállalkozás létszámnövelési kedvezménye"),
    ("z", "Közhasznú szervezetnek, alapoknak, felsőoktatásnak adott támogatás után járó összeg"),
    ("zs", "Kis- és középvállalkozás beruházási kedvezménye"),
]

INCREASING = [  # 8. § (1), by letter
    ("a", "A várható kötelezettségekre, jövőbeni költségekre képzett céltartalék miatt elszámolt ráfordítás"),
    ("b", "A számviteli törvény szerint elszámolt értékcsökkenési leírás, kivezetett eszköz könyv szerinti értéke"),
    ("c", "Az előző adóévben a jogdíjon realizált veszteség 50 százaléka"),
    ("d", "A vállalkozási tevékenység érdekében fel nem merült költség, ráfordítás (3. számú melléklet)"),
    ("dzs", "Befektetett pénzügyi eszköz, hosszú lejáratú kötelezettség devizás értékelésének különbözete (választás szerint)"),
    ("e", "Bírság, adójogi jogkövetkezmény ráfordításként elszámolt összege"),
    ("f", "Ellenőrzött külföldi társaság nem valódi jogügyletéből származó jövedelem"),
    ("g", "Korai fázisú vállalkozásban szerzett részesedés idő előtti kivezetése miatti összeg"),
    ("gy", "Követelésre elszámolt értékvesztés"),
    ("h", "Elengedett követelés (nem behajthatatlan követelés)"),
    ("i", "Korai fázisú vállalkozásban szerzett részesedésre elszámolt értékvesztés"),
    ("j", "A nettó finanszírozási költség korlátot meghaladó része"),
    ("k", "Termőföldből átminősített ingatlant tartó társaságban lévő részesedés nyeresége"),
    ("l", "Termőföldből átminősített ingatlan értékesítésének nyeresége"),
    ("m", "Ellenőrzött külföldi társaságban, bejelentett részesedésben elszámolt veszteség"),
    ("n", "Bejelentett immateriális jószág kivezetésének vesztesége"),
    ("o", "Pénznemváltáskor a tőketartalék növeléseként elszámolt átszámítási különbözet"),
    ("p", "Ellenőrzésben, önellenőrzésben megállapított, az adóévben költségként, bevételcsökkenésként elszámolt összeg"),
    ("q", "Kisvállalati adóalanyiság idején tőkebevonás miatt alkalmazott csökkentés, tőkekivonáskor"),
    ("r", "Kedvezményezett átalakulással szerzett részesedésre korábban érvényesített csökkentés visszafordítása"),
    ("s", "Tartós adományozási szerződés nem teljesítése miatti többletkedvezmény"),
    ("t", "Kedvezményezett részesedéscserére korábban érvényesített csökkentés visszafordítása"),
    ("u", "A kis- és középvállalkozás beruházási kedvezménye, ha a feltételek nem teljesültek (kétszeres összeg)"),
    ("v", "Létszámcsökkenés miatti növelés a mikrovállalkozás létszámkedvezményéhez"),
    ("w", "Tulajdoni részesedésre elszámolt értékvesztés (választás szerint)"),
]


def item_id(page, n):
    return f"{page:02d}{n:02d}"


def letter_id(page, items, letter):
    return item_id(page, [l for l, _ in items].index(letter) + 1)


def decreasing(letter):
    return letter_id(3, DECREASING, letter)


def increasing(letter):
    return letter_id(4, INCREASING, letter)


LAST_DECREASING = item_id(3, len(DECREASING))
LAST_INCREASING = item_id(4, len(INCREASING))

# The advance payment lines of page 02: ten lines, each a date and five amounts.
PAYMENT_KINDS = [(1, "napja"), (2, "befizetett adóelőleg"), (3, "adóelőleg-kiegészítés (feltöltés)"),
                 (4, "átvezetés más adónemből"), (5, "visszatérített összeg"), (6, "késedelmi pótlék")]


def payment_id(line, kind):
    return f"02{100 + line}{kind}"


def payment_sum(kinds, sign=1):
    return [("+" if sign > 0 else "-") + s(payment_id(line, k), "D") for line in range(1, 11) for k in kinds]


def page_main():
    minimum_applies = f"MAX({s('0101')},{s('0106')})<{s('0111')}"
    paid, topped = payment_sum((2, 4)) + payment_sum((5,), -1), payment_sum((3,))
    return [
        Row("01A", "A)", "Az adóalap megállapítása"),
        amount("0101", "01.", "Adózás előtti eredmény"),
        amount("0102", "02.", "Az adózás előtti eredményt növelő tételek (04. lap)",
               formula=f"S('','0401','{LAST_INCREASING}','E')"),
        amount("0103", "03.", "Az adózás előtti eredményt csökkentő tételek (03. lap)",
               formula=f"S('','0301','{LAST_DECREASING}','E')"),
        amount("0104", "04.", "Az adóalapot növelő módosítás a szokásos piaci ár szerint (18. §)"),
        amount("0105", "05.", "Az adóalapot csökkentő módosítás a szokásos piaci ár szerint (18. §)"),
        amount("0106", "06.", "Adóalap (01+02-03+04-05)",
               formula=f"{s('0101')}+{s('0102')}-{s('0103')}+{s('0104')}-{s('0105')}"),
        amount("0107", "07.", "Jövedelem-(nyereség-)minimum mint adóalap, ha választja (6. § (5) b), 10-12. sor)",
               formula=f"IIF(ALLTRIM({s('0112', 'C')})=='I'.AND.{minimum_applies},{s('0111')},0)"),
        amount("0108", "08.", "Más jogszabály szerint megállapított adóalap"),
        amount("0109", "09.", "Az adó alapja (07., ennek hiányában 08., ennek hiányában 06.; negatív adóalap esetén 0)",
               formula=f"IIF({s('0107')}<>0,MAX({s('0107')},0),IIF({s('0108')}<>0,MAX({s('0108')},0),MAX({s('0106')},0)))"),
        amount("0110", "10.", "Összes bevétel (a jövedelem-(nyereség-)minimum alapja, 6. § (7))"),
        amount("0111", "11.", "Jövedelem-(nyereség-)minimum: az összes bevétel 2 %-a",
               formula=f"ROUND({s('0110')}*0.02,0)"),
        Row("0112", "12.", "Ha az eredmény és az adóalap is kisebb a minimumnál: a minimum az adóalap (I), "
                           "vagy nyilatkozatot tesz (N)", {"C": "K"}, code="IGENNEM"),
        Row("01B", "B)", "A társasági adó"),
        amount("0113", "13.", "Számított társasági adó: az adó alapjának 9 %-a (19. §)", formula=f"ROUND({s('0109')}*0.09,0)"),
        amount("0114", "14.", "Igénybe vett adókedvezmények (05. lap)", formula=s("0509", "D")),
        amount("0115", "15.", "Fizetendő társasági adó (13-14)", formula=f"MAX({s('0113')}-{s('0114')},0)"),
        amount("0116", "16.", "Az adóévre befizetett adóelőleg (02. lap)", formula="".join(paid).lstrip("+")),
        amount("0117", "17.", "Az adóévre befizetett adóelőleg-kiegészítés (02. lap)", formula="".join(topped).lstrip("+")),
        amount("0118", "18.", "Befizetendő adó (15-16-17, ha pozitív)", formula=f"MAX({s('0115')}-{s('0116')}-{s('0117')},0)"),
        amount("0120", "20.", "Visszaigényelhető adó (16+17-15, ha pozitív)", formula=f"MAX({s('0116')}+{s('0117')}-{s('0115')},0)"),
    ]


def page_payments():
    rows = [Row("02A", "", "Az adóévre befizetett adóelőlegek (befizetésenként egy-egy sorcsoport)")]
    for line in range(1, 11):
        for kind, text in PAYMENT_KINDS:
            label = f"{line}. befizetés {text}"
            rows.append(Row(payment_id(line, kind), f"{line}/{kind}", label, {"C": "D"} if kind == 1 else {"D": "N"}))
    return rows


def page_items(page, items, title):
    return [Row(f"{page:02d}A", "", title)] + [amount(item_id(page, n), f"{letter})", text)
                                               for n, (letter, text) in enumerate(items, start=1)]


ALLOWANCES = [
    ("0501", "Filmalkotás, előadó-művészeti szervezet támogatása után (22. §)"),
    ("0502", "Látvány-csapatsport támogatása után (22/C. §)"),
    ("0503", "Fejlesztési adókedvezmény (22/B. §)"),
    ("0504", "Kis- és középvállalkozás beruházási hitelének kamata után (22/A. §)"),
    ("0505", "Energiahatékonysági célú beruházás, felújítás után (22/E. §)"),
    ("0506", "Egyéb adókedvezmény"),
]


def page_allowances():
    rows = [Row("05A", "", "Adókedvezmények: C oszlop a jogosultság alapja (összege), D oszlop az adóévben igénybe vett kedvezmény")]
    rows += [Row(rid, rid[2:] + ".", text, {"C": "N", "D": "N"}) for rid, text in ALLOWANCES]
    rids = [r for r, _ in ALLOWANCES]
    rows.append(Row("0509", "09.", "Adókedvezmények összesen", {"C": "N", "D": "N"},
                    {"C": total(rids, "C"), "D": total(rids, "D")}))
    return rows


def months(first_id, count, prefix, text, code):
    """Rows of a schedule: consecutive row numbers from first_id, each a KEPLET month."""
    page, number = first_id[:2], int(first_id[2:])
    return [Row(f"{page}{number + n:02d}" if number + n < 100 else f"{page}{number + n}", f"{prefix}{n + 1}.",
                f"{text} {n + 1}. hónap", {"C": "N"}, {"C": f"KEPLET('{code}{n + 1}')"}) for n in range(count)]


def entered(first_id, count, text, unit="hónap"):
    page, number = first_id[:2], int(first_id[2:])
    return [Row(f"{page}{number + n:02d}", f"{n + 1}.", f"{text} {n + 1}. {unit}", {"C": "N"}) for n in range(count)]


def page_advances():
    rows = [Row("06A", "A)", "A bevallás benyújtásáig esedékes, korábban bevallott előlegrészletek")]
    rows += entered("0605", 4, "Negyedéves előlegrészlet,", "negyedév")
    rows += entered("0610", 12, "Havi előlegrészlet,")
    rows.append(Row("06B", "B)", "A változásbejelentéssel módosított, korábban bevallott előlegrészletek"))
    rows += entered("0623", 4, "Negyedéves előlegrészlet,", "negyedév")
    rows += entered("0628", 12, "Havi előlegrészlet,")
    rows += [
        Row("06C", "C)", "A következő időszakra bevallott társasági adóelőleg (az adóévet követő év július 1-jétől)"),
        Row("0601", "01.", "Az előleg alapja: az adóévi fizetendő társasági adó (01. lap 15. sor)", {"C": "N"},
            {"C": s("0115")}),
        Row("0642", "42.", "A bevallott éves adóelőleg (12 hónapos adóév esetén a fizetendő adó)", {"C": "N"},
            {"C": s("0601", "C")}),
        Row("0645", "45.", "Negyedévente fizető (X: az előző évi adó legfeljebb 5 millió forint)", {"C": "C"}),
        Row("0646", "46.", "Havonta fizető (X: az előző évi adó több 5 millió forintnál)", {"C": "C"}),
        Row("0647", "47.", "Az ütemezett adóelőleg összege", {"C": "N"}, {"C": s("0642", "C")}),
    ]
    rows += months("0648", 24, "", "Esedékes előlegrészlet,", "ADOE")
    rows += [Row("06D", "D)", "Innovációs járulék előlege"),
             Row("0676", "76.", "Az innovációs járulék bevallott éves előlege", {"C": "N"})]
    rows += months("0677", 24, "", "Esedékes járulékelőleg,", "INNOE")
    rows += [Row("06E", "E)", "Változásbejelentéssel módosított adóelőleg"),
             Row("06103", "103.", "A módosított éves adóelőleg", {"C": "N"}),
             Row("06105", "105.", "Negyedévente fizető (X)", {"C": "C"}),
             Row("06106", "106.", "Havonta fizető (X)", {"C": "C"}),
             Row("06107", "107.", "Az ütemezett módosított előleg összege", {"C": "N"}, {"C": s("06103", "C")})]
    rows += months("06108", 24, "", "Esedékes módosított előlegrészlet,", "JADOE")
    return rows


def page_losses():
    years = [("K6011", "2021. és korábbi adóévekben keletkezett, még fel nem használt veszteség"),
             ("0709", "2022. adóévben keletkezett, még fel nem használt veszteség"),
             ("0710", "2023. adóévben keletkezett, még fel nem használt veszteség"),
             ("0711", "2024. adóévben keletkezett, még fel nem használt veszteség")]
    before_loss = f"{s('0101')}+{s('0102')}-({s('0103')}-{s(decreasing('a'))})+{s('0104')}-{s('0105')}"
    rows = [Row("07A", "", "Az elhatárolt veszteség nyilvántartása (17. §): a veszteség a keletkezését követő öt adóévben, "
                           "adóévenként legfeljebb a veszteségfelhasználás előtti adóalap 50 %-áig használható fel")]
    rows += [Row(rid, "", text, {"C": "N"}) for rid, text in years]
    rows += [
        Row("0707", "07.", "Felhasználható elhatárolt veszteség összesen", {"C": "N"}, {"C": total([r for r, _ in years], "C")}),
        Row("0712", "12.", "A felhasználás korlátja: a veszteségfelhasználás előtti adóalap 50 %-a", {"C": "N"},
            {"C": f"ROUND(MAX({before_loss},0)*0.5,0)"}),
        Row("0713", "13.", "Az adóévben legfeljebb felhasználható veszteség", {"C": "N"},
            {"C": f"MIN({s('0707', 'C')},{s('0712', 'C')})"}),
        Row("0714", "14.", "Az adóévben keletkezett veszteség (negatív adóalap)", {"C": "N"},
            {"C": f"IIF({s('0106')}<0,-{s('0106')},0)"}),
        Row("0715", "15.", "Az öt adóévet meghaladóan fel nem használt, elévült veszteség", {"C": "N"}),
        Row("0716", "16.", "A következő adóévekre átvitt veszteség (07-03. lap a)-15+14)", {"C": "N"},
            {"C": f"{s('0707', 'C')}-{s(decreasing('a'))}-{s('0715', 'C')}+{s('0714', 'C')}"}),
    ]
    return rows


TZ_PAGES = [
    (1, "01. lap - Adóalap és adó", page_main),
    (2, "02. lap - Befizetett előlegek", page_payments),
    (3, "03. lap - Csökkentő tételek", lambda: page_items(3, DECREASING, "Az adózás előtti eredményt csökkentő tételek (7. § (1))")),
    (4, "04. lap - Növelő tételek", lambda: page_items(4, INCREASING, "Az adózás előtti eredményt növelő tételek (8. § (1))")),
    (5, "05. lap - Adókedvezmények", page_allowances),
    (6, "06. lap - Adóelőleg", page_advances),
    (7, "07. lap - Elhatárolt veszteség", page_losses),
]

def check(code, row, kif, message, short, value=None, warning=False, help_text=None, row2=None, kind="B"):
    return record([("TABLA", code), ("SORAZ", row), ("ELL", kind), ("KIF", kif), ("SZKIF", value), ("SZOVEG", message),
                   ("HIBAJEL", short), ("FIGY", warning), ("SEGIT", help_text), ("SORAZ1", row), ("SORAZ2", row2)])


def tz_checks():
    a, f, sz, z = decreasing("a"), decreasing("f"), decreasing("sz"), decreasing("z")
    out = [
        check("TZ", a, f"{s(a)}<={s('0713', 'C')}", "Az elhatárolt veszteségből felhasznált összeg (03. lap a) sor) több, mint "
              "a felhasználható összeg: a korábbi veszteségek egyenlege, legfeljebb a veszteségfelhasználás előtti adóalap "
              "50 %-a (07. lap 13. sor).", "Veszteség 50 %", f"{s(a)}-{s('0713', 'C')}",
              help_text="A 17. § szerint az elhatárolt veszteség adóévenként legfeljebb a veszteségfelhasználás előtti "
                        "adóalap 50 %-áig használható fel. A 07. lapon rögzítse a korábbi évek fel nem használt veszteségét.",
              row2="0713"),
        check("TZ", f, f"{s(f)}<=MAX({s('0101')},0)", "A fejlesztési tartalék (03. lap f) sor) legfeljebb az adózás előtti "
              "nyereség összege lehet.", "Fejlesztési tartalék", row2="0101"),
        check("TZ", sz, f"{s(sz)}<=ROUND(MAX({s('0101')},0)*0.5,0)", "A műemlék ingatlan karbantartása miatti csökkentés "
              "(03. lap sz) sor) legfeljebb az adózás előtti nyereség 50 %-a lehet.", "Műemlék karbantartás", row2="0101"),
        check("TZ", z, f"{s(z)}<=MAX({s('0101')},0)", "A támogatások miatti csökkentés (03. lap z) sor) együttesen "
              "legfeljebb az adózás előtti eredmény összege lehet.", "Támogatás kedvezménye", row2="0101"),
        check("TZ", "0509", f"{s('0509', 'D')}<={s('0113')}", "Az igénybe vett adókedvezmények összege több, mint a "
              "számított társasági adó.", "Adókedvezmény", f"{s('0509', 'D')}-{s('0113')}", row2="0113"),
        check("TZ", "0112", f"!({'MAX(' + s('0101') + ',' + s('0106') + ')<' + s('0111')}.AND.EMPTY({s('0112', 'C')}))",
              "Az adózás előtti eredmény és az adóalap is kisebb a jövedelem-(nyereség-)minimumnál: adja meg, hogy a "
              "minimumot választja-e adóalapnak (I), vagy a bevallást kiegészítő nyilatkozatot teszi (N).",
              "Jövedelem-minimum", warning=True,
              help_text="A 6. § (5) bekezdése szerint ilyenkor az adózó választ: a minimum lesz az adóalap, vagy "
                        "nyilatkozatot tesz és kitölti a bevallást kiegészítő nyomtatványt."),
        check("TZ", "0645", f"!(ALLTRIM({s('0645', 'C')})=='X'.AND.ALLTRIM({s('0646', 'C')})=='X')",
              "Az előleg negyedéves és havi fizetése egyszerre nem jelölhető.", "Előlegfizetés módja", row2="0646"),
    ]
    for rid, _ in ALLOWANCES:
        out.append(check("TZ", rid, f"{s(rid, 'D')}<={s(rid, 'C')}", "Az igénybe vett adókedvezmény (D) nem lehet több a "
                         "jogosultság összegénél (C).", "Adókedvezmény"))
    for test, text in (("t1", "A befizetések dátumai sorban, kihagyás nélkül, növekvő sorrendben kövessék egymást."),
                       ("t3", "Két befizetés napja nem lehet azonos."),
                       ("t4", "Dátum nélküli befizetési sorban nem lehet összeg."),
                       ("t5", "A megadott dátumú befizetési sorban összeget is meg kell adni.")):
        out.append(check("TZ", payment_id(1, 1), f"AKTAMLAP('{test}')", text, "Befizetett előleg"))
    for code, text in (("PRG0645", "A negyedéves előlegrészletek csak minden harmadik hónapban esedékesek."),
                       ("PRG0646", "A havi előlegrészletek legfeljebb tizenkét egymást követő hónapban esedékesek."),
                       ("PRG06451", "A negyedéves előlegrészletek az éves előleg negyedével egyezzenek."),
                       ("PRG06461", "A havi előlegrészletek az éves előleg tizenketted részével egyezzenek.")):
        out.append(check("TZ", "0648", code, text, "Adóelőleg ütemezése", warning=True))
    # Across the forms: the return starts from the profit and loss; its tax is part of the P&L's.
    out.append(check("TZ", "0101", f"{s('0101')}=S('E','K5045','TO')", "A bevallás adózás előtti eredménye nem egyezik az "
                     "eredménykimutatás adózás előtti eredményével.", "Adózás előtti eredmény",
                     f"{s('0101')}-S('E','K5045','TO')", kind="K"))
    out.append(check("TZ", "0115", f"{s('0115')}<=S('E','K5046','TO')", "A fizetendő társasági adó több, mint az "
                     "eredménykimutatás adófizetési kötelezettség sora.", "Fizetendő adó", f"{s('0115')}-S('E','K5046','TO')",
                     warning=True, kind="K"))
    return out


def transfer(source, row, column, kif, kiert=None, omit=None):
    return record([("AZON", "T"), ("ATADO_T", source), ("FOGAD_T", "Z"), ("FOGAD_S", row), ("FOGAD_O", column),
                   ("KIF", kif), ("KIERT", kiert), ("KIMARAD", omit)])


PROFIT_AND_LOSS = ["1", "3", "5", "7", "9", "0", "F", "I"]
BALANCE_SHEETS = ["A", "B", "C", "D", "M", "E", "L", "P"]
TOTAL_COST = ["1", "5", "9"]  # the profit-and-loss forms with the depreciation line
FULL_PL = ["1", "3"]          # the forms with the dividend line


def tz_transfers():
    """How the compilation fills TZ: values from the statements, marks over the pages."""
    out = []
    for letter in PROFIT_AND_LOSS:
        out.append(transfer(letter, "0101", "E", "TS('','K5045','TO')"))
        out.append(transfer(letter, "0110", "E", "TS('','K4','TO')+TS('','K18','TO')+TS('','K19','TO')"))
    for letter in TOTAL_COST:
        out.append(transfer(letter, increasing("b"), "E", "TS('','K2000','TO')"))
    for letter in FULL_PL:
        out.append(transfer(letter, decreasing("g"), "E", "TS('','K5023','TO')", ".T."))
    for letter in BALANCE_SHEETS:  # provisions made and used: the change of E. (needs last year's column)
        out.append(transfer(letter, increasing("a"), "E", "MAX(TS('','K41','TO')-TS('','K41','EO'),0)", ".T.", "EGYOSZLOPOS"))
        out.append(transfer(letter, decreasing("b"), "E", "MAX(TS('','K41','EO')-TS('','K41','TO'),0)", ".T.", "EGYOSZLOPOS"))
    # The advance payments of the calculation sheet, when the company keeps one.
    out.append(transfer("J", payment_id(1, 1), "C", "AKTAMLAP('valtas')"))
    # Rows that hold nothing for most companies need no entry; the ones every company must see,
    # to enter.
    marks = [("0104", "0105", "E", ".F."), ("0108", "", "E", ".F."), ("0301", LAST_DECREASING, "E", ".F."),
             ("0401", LAST_INCREASING, "E", ".F."), ("0501", "0506", "C", ".F."), ("0501", "0506", "D", ".F."),
             ("0605", "0639", "C", ".F."), ("0676", "", "C", ".F."), ("06103", "", "C", ".F."),
             ("K6011", "0711", "C", ".F."), ("0715", "", "C", ".F."), (payment_id(1, 1), payment_id(10, 6), "C", ".F."),
             (payment_id(1, 1), payment_id(10, 6), "D", ".F."), ("06105", "06106", "C", ".F."),
             (decreasing("d"), "", "E", ".T."), ("0645", "0646", "C", ".T."), (payment_id(1, 1), "", "C", ".T."),
             (payment_id(1, 2), "", "D", ".T.")]
    for first, last, column, flag in marks:
        range_ = f"'{first}','{last}'" if last else f"'{first}'"
        out.append(transfer("", "", "", "", f"T0({range_},'{column}',{flag})"))
    # Last year's losses to use, and the income minimum when the result is below it.
    out.append(transfer("", "", "", "", f"T0('{decreasing('a')}','E',{s('0707', 'C')}>0)"))
    minimum = "ROUND((TS('E','K4','TO')+TS('E','K18','TO')+TS('E','K19','TO'))*0.02,0)"
    out.append(transfer("", "", "", "", f"T0('0112','C',TS('E','K5045','TO')<{minimum})"))
    return out


def tz_switches():
    return [
        # Micro enterprises pay no innovation levy.
        record([("TABLA", "TZ"), ("MIT", "RK"), ("OSZLOP", "*"), ("KIF", "KAPCSOL('0676','06100',ALLTRIM(CA:MIKRO)=='I')")]),
        # One way of paying the advance: the other mark closes when one is entered.
        record([("TABLA", "TZ"), ("SORAZ", "0646"), ("MIT", "RK"), ("OSZLOP", "C"), ("KIF", "ALLTRIM(S('T','0645','C'))=='X'"),
                ("ROGZITES", True)]),
        record([("TABLA", "TZ"), ("SORAZ", "0645"), ("MIT", "RK"), ("OSZLOP", "C"), ("KIF", "ALLTRIM(S('T','0646','C'))=='X'"),
                ("ROGZITES", True)]),
    ]


def tz_after_entry():
    """After a payer's mark is entered the editor starts anew, so that the row switches follow."""
    return [record([("TABLA", "TZ"), ("SORAZ", rid), ("ELL", "P"), ("SZO", "C"), ("SZKIF", f"'{rid}'")]) for rid in ("0645", "0646")]


def tz_rounding():
    """Totals that must keep their converted value, with the entered lines that absorb a difference."""
    precise, rounding = [], []
    groups = [("0102", "E", [item_id(4, n) for n in range(1, len(INCREASING) + 1)], True),
              ("0103", "E", [item_id(3, n) for n in range(1, len(DECREASING) + 1)], True),
              ("0509", "D", [r for r, _ in ALLOWANCES], True)]
    for total_row, column, details, adds in groups:
        precise.append(record([("TABLA", "TZ"), ("SORAZ", total_row), ("OSZLOP", column)]))
        rounding += [record([("TABLA", "TZ"), ("SORAZ", total_row), ("SORAZ1", d), ("FELTETEL1", adds)]) for d in details]
    precise.append(record([("TABLA", "TZ"), ("SORAZ", "0106"), ("OSZLOP", "E")]))
    rounding += [record([("TABLA", "TZ"), ("SORAZ", "0106"), ("SORAZ1", d), ("FELTETEL1", sign)])
                 for d, sign in (("0101", True), ("0104", True), ("0105", False))]
    return precise, rounding


HELP = {
    "TZ": "A társasági adóbevallás a társasági adóról szóló törvény szerint. Az F3 (Adóbevallás összeállítása) a mérlegből "
          "és az eredménykimutatásból átveszi, amit lehet; a sárga háttérrel jelölt sorokat Önnek kell kitöltenie, a "
          "számolt sorokat a program számolja. A 01. lap az adóalapot és az adót, a 02. lap a befizetett előlegeket, a 03. "
          "és 04. lap a csökkentő és növelő tételeket, az 05. lap a kedvezményeket, a 06. lap a következő időszak előlegét, "
          "a 07. lap az elhatárolt veszteséget tartalmazza.",
    "KJ": "A társasági adó kalkulációs táblája: az adóév napjai, az adóévre teljesített előleg-befizetések részletezése, "
          "amelyeket az adóbevallás összeállítása a bevallás 02. lapjára átvesz.",
    "TG": "A megszűnő, átalakuló vagy a kisvállalati adóra áttérő adózó társasági adóbevallása.",
    "TR": "A megszűnő, átalakuló vagy a kisvállalati adóra áttérő adózó társasági adóbevallása (a tárgyévet követő évben "
          "záruló időszakra).",
    "TK": "A kisvállalati adó bevallása (az adóalanyiság a tárgyévben kezdődött).",
    "TV": "A kisvállalati adó bevallása.",
}
ROW_HELP = {
    "0101": "Az eredménykimutatás C. sora (adózás előtti eredmény); az összeállítás átveszi.",
    "0106": "Az adóalap; ha negatív, az adóévben keletkezett veszteség (07. lap 14. sor), amely a következő öt adóévben "
            "használható fel.",
    "0109": "Az adó alapja: ha a jövedelem-(nyereség-)minimum az adóalap, az, egyébként a 08. vagy a 06. sor; negatív adóalap után "
            "nincs adó.",
    "0113": "A társasági adó mértéke az adóalap 9 %-a (19. §).",
    "0645": "Az előleget negyedévente fizeti, akinek az előző adóévi fizetendő adója nem haladja meg az 5 millió forintot; "
            "egyébként havonta. Jelölje X-szel.",
    decreasing("a"): "A korábbi adóévek elhatárolt veszteségéből a felhasznált összeg: legfeljebb a veszteségfelhasználás előtti "
                     "adóalap 50 %-a (07. lap).",
    decreasing("d"): "A társasági adóról szóló törvény 1. és 2. számú melléklete szerint az adóévre megállapított értékcsökkenés.",
    increasing("b"): "Az eredménykimutatás VI. sora (értékcsökkenési leírás); az összeállítás átveszi.",
}

CAPTIONS_TZ = [("A", "Sor"), ("B", "Megnevezés"), ("C", "Adat (C)"), ("D", "Adat (D)"), ("E", "Összeg")]


def tz_pages():
    return [(n, name, build()) for n, name, build in TZ_PAGES]


OTHER_RETURNS = [
    ("TG", "Társasági adóbevallás (megszűnés, átalakulás)", "2571", ending_return),
    ("TR", "Társasági adóbevallás (megszűnés, átalakulás, következő évi zárás)", "2671", ending_return),
    ("TK", "Kisvállalati adó bevallás", "25KIVA", kiva_return),
    ("TV", "Kisvállalati adó bevallás", "26KIVA", kiva_return),
]
TZ_TITLE = "Társasági adóbevallás"
TZ_FORM = "2529"


def returns():
    """Every tax sheet with its currency version (code + "D", the same rows in the report's
    currency and unit)."""
    out = {}

    def add(part):
        for table, recs in part.items():
            out.setdefault(table, []).extend(recs)

    pages = tz_pages()
    for code in ("TZ", "TZD"):
        suffix = " (a beszámoló devizanemében)" if code.endswith("D") else ""
        add(sheet(code, TZ_TITLE + suffix, f"TÁRSASÁGI ADÓBEVALLÁS;{TZ_FORM};<TARGYEV>. adóév;Adatok: <MEGYSEG> <DNEM>",
                  pages, "CDE", CAPTIONS_TZ))
    for code, title, form, build in OTHER_RETURNS:
        rows = build()
        for version in (code, code + "D"):
            suffix = " (a beszámoló devizanemében)" if version.endswith("D") else ""
            add(sheet(version, title + suffix, f"{title.upper()};{form};<TARGYEV>. adóév;Adatok: <MEGYSEG> <DNEM>",
                      [(1, "", rows)], "CDE", CAPTIONS_TZ))
        add({"ellenorz": formulas(code, [(1, "", rows)])})
    add({"ellenorz": formulas("TZ", pages) + tz_checks() + tz_after_entry()})
    add(calculation_sheet())
    add({"ellenorz": formulas("KJ", [(1, "", calculation())])})
    add({"valtas": tz_transfers(), "billent": tz_switches()})
    precise, rounding = tz_rounding()
    add({"pontos": precise, "kerekit": rounding})
    add({"elojel": [record([("TABLA", "TZ"), ("SORAZ", rid), ("FELTETEL", "LEHET-")]) for rid in ("0101", "0106")]})
    helps = [record([("TABLA", code), ("NEV", name), ("SZOVEG", HELP[code])])
             for code, name in [("TZ", TZ_TITLE), ("KJ", "Társasági adó kalkuláció")] + [(c, t) for c, t, _, _ in OTHER_RETURNS]]
    texts = {r.id: r.text for _, _, page in pages for r in page}
    helps += [record([("TABLA", "TZ"), ("SORAZ", rid), ("NEV", texts[rid][:100]), ("SZOVEG", text)]) for rid, text in ROW_HELP.items()]
    add({"tblhelp": helps})
    add({"bevallas": form_list()})
    return out


def form_list():
    """The lines of the tax sheets, after the statements of the form list (statement_forms.py
    numbers its lines; ours take numbers between its last form and the heading after it). The
    sheets a company may use share one number each: a company uses one of them."""
    lines = [fields_of(r) for r in sf.generated()["bevallas"]]
    order = [(int(f["SORREND"]), f["TABLA"]) for f in lines]
    last_form = max(n for n, code in order if not code.startswith("X"))
    next_heading = min(n for n, code in order if n > last_form)
    step = (next_heading - last_form) // 5
    if step < 1:
        raise SystemExit("tax_forms: the form list leaves no room after the statements")
    sheets = ["TZ"] + [code for code, _, _, _ in OTHER_RETURNS]
    forms = {"TZ": TZ_FORM, **{code: form for code, _, form, _ in OTHER_RETURNS}}
    out = [record([("SORREND", last_form + step), ("TABLA", "XTAO"), ("FILTER", True)])]
    for code in sheets:
        out.append(record([("SORREND", last_form + 2 * step), ("TABLA", code), ("KOD", forms[code]), ("FILTER", True)]))
        out.append(record([("SORREND", last_form + 3 * step), ("TABLA", code + "D"), ("KOD", forms[code]), ("FILTER", True)]))
    out.append(record([("SORREND", last_form + 4 * step), ("TABLA", "KJ"), ("FILTER", True)]))
    return out


FILES = {"tablafej": "etalon", "tabfej": "etalon", "tabla": "etalon", "cellak": "etalon", "lapok": "etalon",
         "kodtab": "etalon", "bevallas": "etalon", "ellenorz": "standard", "elojel": "standard", "tblhelp": "standard",
         "pontos": "standard", "kerekit": "standard", "valtas": "standard", "billent": "standard", "kistabla": "standard"}


# --------------------------------------------------------------------------------------------
# The demo company's return: what its accountant types after the compilation (in thousand HUF):
# the depreciation by the tax act, the four quarterly advances paid in 2025 on last year's tax of
# 3 210, and the way it pays next year's advance.

DEMO_TYPED = [
    (decreasing("d"), "E", 6224),
    (payment_id(1, 1), "C", "2025.03.20"), (payment_id(1, 2), "D", 803),
    (payment_id(2, 1), "C", "2025.06.20"), (payment_id(2, 2), "D", 803),
    (payment_id(3, 1), "C", "2025.09.22"), (payment_id(3, 2), "D", 802),
    (payment_id(4, 1), "C", "2025.12.22"), (payment_id(4, 2), "D", 802),
    ("0645", "C", "X"),
]


def demo_records():
    out = []
    for rid, column, value in DEMO_TYPED:
        field = ("ERTEK", value) if isinstance(value, int) else ("SZM", value)
        out.append(record([("TABLA", "TZ"), ("SORAZ", rid), ("CELLA", column), field]))
    return out


def main():
    import sys
    if len(sys.argv) > 2 and sys.argv[1] == "--demo":
        with open(os.path.join(data_folder_of_script(), "etalon", "cellak.table"), encoding="utf-8") as f:
            head = f.read().partition("\nrecord")[0].split("\n# ")[0].rstrip("\n")
        with open(os.path.join(sys.argv[2], "return.table"), "w", encoding="utf-8") as f:
            f.write("\n\n".join([head] + demo_records()) + "\n")
        return
    data = data_folder()
    owned_tables = {"TZ", "TZD", "KJ"} | {c for c, _, _, _ in OTHER_RETURNS} | {c + "D" for c, _, _, _ in OTHER_RETURNS}
    for table, records in returns().items():
        def owns(fields, t=table):
            code = fields.get("TABLA", fields.get("FOTABLA", ""))
            return t != "bevallas" and (code[:2] in {c[:2] for c in owned_tables} or code.startswith("KJX"))
        rewrite(os.path.join(data, FILES[table], table + ".table"), owns, records, NOTE)


def data_folder_of_script():
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


if __name__ == "__main__":
    main()
