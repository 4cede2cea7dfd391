"""The field map of the e-report form (`obr`, standard folder) and the service-sheet lines of the
e-report package (`szlap` sheet "OBR").

The official field codes of the court's e-report form are not public: the codes below are our
own. A cell of a statement is the template code, the row id as field code, the column group and
the period (for example M_51_K1_3_2_0); the cover fields carry English names of the data they
hold. The package writer and the reader of packages use the same map, so a package we write
reads back into the same cells.

Run: python3 scripts/obr_map.py [data folder]
"""
import os

from statement_forms import FORMS, MICRO_COVER, form_rows
from table_records import data_folder, record, rewrite

# Program table code -> the templates its data go into (unsplit, split P&L, enterprise forms).
TEMPLATES = {
    "MA": ["M_51", "M_64"], "MB": ["M_32", "M_67"], "MC": ["M_28", "M_63"], "MD": ["M_31", "M_66"],
    "MM": ["M_57"],
    "E1": ["Ek_59", "Ek_62", "Ek_77"], "E3": ["Ek_61", "Ek_63", "Ek_80"], "E5": ["Ek_38", "Ek_76"],
    "E7": ["Ek_41", "Ek_79"], "E9": ["Ek_58"],
}

# The seat block's fields in the order of the company-data codes 6 to 15.
SEAT = [("Country", "ORSZAG", "Székhely ország"), ("ZipCode", "IRSZ", "Székhely irányítószám"),
        ("City", "VAROS", "Székhely település"), ("PlaceName", "UTCA", "Székhely közterület neve"),
        ("PlaceType", "KTJEL", "Székhely közterület jellege"), ("StreetNumber", "HSZ", "Székhely házszám"),
        ("Building", "EP", "Székhely épület"), ("Stairway", "LHAZ", "Székhely lépcsőház"),
        ("Floor", "EM", "Székhely emelet"), ("Door", "AJTO", "Székhely ajtó")]

PERSON = [("NameTitle", "ELOTAG"), ("LastName", "NEV1"), ("FirstName", "NEV2"), ("TaxIdentificationNumber", "AZON1"),
          ("AddressCountry", "ORSZAG"), ("AddressZipCode", "IRSZ"), ("AddressCity", "VAROS"),
          ("AddressPlaceName", "UTCA"), ("AddressPlaceType", "KTJEL"), ("AddressStreetNumber", "HSZ")]
FIRM = [("Name", "HNEV"), ("TaxNumber", "AZON1"), ("RegistrationNumber", "AZON2"), ("AddressCountry", "ORSZAG"),
        ("AddressZipCode", "IRSZ"), ("AddressCity", "VAROS"), ("AddressPlaceName", "UTCA"),
        ("AddressPlaceType", "KTJEL"), ("AddressStreetNumber", "HSZ")]

AUDITED_ONLY = "!KVIZSG"
TEST = ";TESZT;"


def cover(code, kif, test=False, leave_out="", kind="", field="", impkod=0, label=""):
    return record([("TABLA", "FEDLAP"), ("MEZOKOD", code), ("KIF", kif), ("KIMARAD", leave_out),
                   ("VEGREHAJT", TEST if test else ""), ("TIPUS", kind), ("RVD_NEV", field), ("IMPKOD", impkod),
                   ("IMPKIF", label)])


def party(prefix, kind, fields, leave_out="", role=""):
    """The fields of one address block; role: the text of its role field (kept on import),
    written only for a block that names someone."""
    rows = []
    if role:
        name = "hnev" if kind.endswith("_sz") else "nev1"
        rows.append(cover(prefix + "Type", f"IIF(EMPTY(CIMADAT('{kind}','{name}')),NIL,'{role}')", leave_out=leave_out,
                          kind=kind.upper()))
    for suffix, name in fields:
        rows.append(cover(prefix + suffix, f"CIMAD('{kind}','{name.lower()}')", leave_out=leave_out,
                          kind=kind.upper(), field=name))
    return rows


def cover_rows():
    rows = [
        cover("BalanceAttachmentName", "TIPUSKERES('M',.T.)", test=True),
        cover("IncomeStatementAttachmentName", "TIPUSKERES('E',.T.)", test=True),
        cover("TaxNumber", "ALLTRIM(CA:ADOIG)", test=True, impkod=1, label="Adóigazgatási szám"),
        cover("FirmName", "ALLTRIM(CA:CEGNEV)", test=True, impkod=2, label="Cégnév"),
        cover("RegistrationNumber", "ALLTRIM(CA:CEGJEGYZEK)", impkod=3, label="Cégjegyzékszám"),
        cover("StatisticalNumber", "ALLTRIM(CA:KSH)", impkod=4, label="KSH statisztikai számjel"),
        cover("DeedNumber", "ALLTRIM(CA:OKIRAT)", impkod=5, label="Okirat szám"),
    ]
    for n, (suffix, field, label) in enumerate(SEAT):
        rows.append(cover("Seat" + suffix, f"CIMAD('szekhely','{field.lower()}')", impkod=6 + n, label=label))
    rows += [
        cover("Currency", "ALLTRIM(CA:DNEM)", test=True),
        cover("CurrencyUnit", "LOWER(ALLTRIM(KODNEV('EMEGYSEG',CA:MEGYSEG)))", test=True),
        cover("PeriodStart", "STOD(BEVKEZDET())"),
        cover("PeriodEnd", "STOD(BEVVEGE())"),
        cover("LastYearData", "IIF(CA:OSZLOPSZAM==1,'Nem','Igen')"),
        cover("ChangeClosedYearData", "IIF(CA:OSZLOPSZAM==3,'Igen','Nem')"),
        cover("PublishedReport", "IIF(ALLTRIM(CA:KOZZETETT)=='I','Igen','Nem')"),
        cover("ProfitUseResolution", "ALLTRIM(CA:ADE_HAT)"),
        cover("AcceptanceDate", "STOD(CIMADAT('kelt_obr1','datum'))"),
        cover("DatingDate", "STOD(CIMADAT('kelt_obr2','datum'))"),
        cover("DatingCity", "CIMAD('kelt_obr2','varos')"),
        cover("MicroPreparationDate", "IIF(ALLTRIM(CA:MIKRO)=='I',CA:MIKROKELT,NIL)"),
        cover("PublicBenefitRepresentative", "IIF(ALLTRIM(CA:KOZH)=='I',D602_KEPVISELO(),NIL)"),
        cover("", "OBR_ALAIROK()"),
    ]
    rows += party("SenderPerson", "bekuldo", PERSON, role="Beszámoló aláírására jogosult")
    rows += party("SenderFirm", "bekuldo_sz", FIRM, role="Beszámolást teljesítő")
    rows += party("AccountantPerson", "konyvelo", PERSON, role="Beszámoló aláírására jogosult")
    rows += party("AccountantFirm", "konyvelo_sz", FIRM, role="Beszámolást teljesítő")
    rows += party("AuditorPerson", "kvizsgalo", PERSON + [("Opinion", "MINOSEG")], leave_out=AUDITED_ONLY,
                  role="Beadványt megküldő")
    rows += party("AuditorFirm", "kvizsgalo_sz", FIRM, leave_out=AUDITED_ONLY, role="Beadványt megküldő")
    return rows


def cell_rows():
    rows = []
    forms = {f[0]: f[3] for f in FORMS}
    for code, templates in TEMPLATES.items():
        lines = form_rows(code, forms[code])
        for template in templates:
            for rid, _mark, _text, rule in lines:
                if rule == "H" or rid.startswith("8000"):
                    continue
                rows.append(record([("TABLA", code), ("OBR_TABLA", template), ("MEZOKOD", rid), ("SORAZ", rid)]))
    return rows


# Service sheet "OBR": the package, its attachments and why it was refused or built with notes.
SHEET = [
    (10, 0, "Elektronikus beszámoló (OBR) összeállítás", "", "NB", True),
    (20, 5, "Program:", "", "N", True),
    (30, 6, "Összeállítás időpontja:", "", "N", True),
    (40, 22, "", "", "N", False),
    (50, 14, "Csatolt állományok:", "", "NB", False),
    (60, 10, "", "", "N", False),
    (70, 12, "Hiányzó kötelező csatolmány: a feltöltés előtt csatolja!", "(!)", "NB", False),
    (80, 11, "", "(!)", "NB", False),
    (90, 20, "Az OBR fedőlap keltezése későbbi a mai napnál:", "(?)", "N", False),
]


def sheet_rows():
    out = []
    for order, item, text, mark, style, fixed in SHEET:
        out.append(record([("AZONOSITO", "OBR"), ("SORREND", order), ("FELTETEL", item), ("SZOVEG", text),
                           ("HIBAJEL", mark), ("STILUS", style), ("FIXSOR", fixed)]))
    return out


def main():
    folder = os.path.join(data_folder(), "standard")
    note = "Field codes of our own, written by scripts/obr_map.py (the official ones are not public)."
    rewrite(os.path.join(folder, "obr.table"), lambda f: True, cover_rows() + cell_rows(), note)
    rewrite(os.path.join(folder, "szlap.table"), lambda f: f.get("AZONOSITO") == "OBR", sheet_rows(),
            "E-report package sheet: written by scripts/obr_map.py, edit it there.")


if __name__ == "__main__":
    main()
