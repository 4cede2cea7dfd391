#!/usr/bin/env python3
"""Writes the templates of the printed electronic forms into the table texts under data/: the
OBR cover sheet (DEURLAP) and the cover of the civil organisations' PK / iFORM form (DPKURLAP),
each a two-column table (caption, datum) whose formulas fill it from the company data and the
address blocks (etalon: tablafej, tabfej, tabla, cellak; standard: ellenorz).

The program copies a template into the company's tables before each print, recalculates it and,
for the OBR cover, drops the blocks that do not apply: rows 101-105 (sender organisation),
221-225 (accountant organisation), 285, 290, 300, 310 (auditor person) and 321-325 (auditor
organisation). Row 340 takes the signatories, one row each (340, 34001, 34002, ...), written by
the program rather than a formula. The layout is ours: the court's own form is filled in its
system, this print is the company's record of what was sent.

usage: scripts/eform_templates.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os

from table_records import data_folder, record, rewrite

NOTE = "E-form print templates: written by scripts/eform_templates.py, edit them there."


def day(text):
    """An eight-digit date text as "2026.04.30.", whatever the date setting; empty stays empty."""
    return f"IIF(EMPTY({text}),'',TRANSFORM({text},'@R 9999.99.99.'))"


def date(kind):
    return day(f"CIMADAT('{kind}','datum')")


PERIOD = day("BEVKEZDET()") + "+' - '+" + day("BEVVEGE()")


def person(kind):
    return f"CIMEK_NEV('{kind}')"


# (row id, caption, formula of column B; None: a heading row of caption only)
OBR_ROWS = [
    ("10", "A beszámolót készítő gazdálkodó", None),
    ("20", "Cégnév", "ALLTRIM(CA:CEGNEV)"),
    ("30", "Adószám", "TRANSFORM(ALLTRIM(CA:ADOIG),'@R 99999999-9-99')"),
    ("40", "Cégjegyzékszám", "TRANSFORM(ALLTRIM(CA:CEGJEGYZEK),'@R 99-99-999999')"),
    ("50", "Statisztikai számjel", "ALLTRIM(CA:KSH)"),
    ("60", "Székhely", "CIMEK_CIM('szekhely')"),
    ("70", "Beszámolási időszak", PERIOD),
    ("80", "Pénznem, egység", "ALLTRIM(CA:DNEM)+', '+LOWER(ALLTRIM(KODNEV('EMEGYSEG',CA:MEGYSEG)))"),
    ("90", "Közzétett beszámoló", "IIF(ALLTRIM(CA:KOZZETETT)=='I','Igen','Nem')"),
    ("101", "Beküldő szervezet", None),
    ("102", "Neve", "CIMEK_NEV('bekuldo_sz',0)"),
    ("103", "Adószáma", "CIMADAT('bekuldo_sz','azon1')"),
    ("104", "Cégjegyzékszáma", "CIMADAT('bekuldo_sz','azon2')"),
    ("105", "Címe", "CIMEK_CIM('bekuldo_sz')"),
    ("200", "Beküldő személy", None),
    ("201", "Neve", person("bekuldo")),
    ("202", "Adóazonosító jele", "CIMADAT('bekuldo','azon1')"),
    ("203", "Címe", "CIMEK_CIM('bekuldo')"),
    ("221", "Könyvviteli szolgáltatást végző szervezet", None),
    ("222", "Neve", "CIMEK_NEV('konyvelo_sz',0)"),
    ("223", "Adószáma", "CIMADAT('konyvelo_sz','azon1')"),
    ("224", "Cégjegyzékszáma", "CIMADAT('konyvelo_sz','azon2')"),
    ("225", "Címe", "CIMEK_CIM('konyvelo_sz')"),
    ("230", "A beszámoló összeállításáért felelős könyvelő", None),
    ("231", "Neve", person("konyvelo")),
    ("232", "Regisztrációs száma", "CIMADAT('konyvelo','azon1')"),
    ("285", "Könyvvizsgáló", None),
    ("290", "Neve", person("kvizsgalo")),
    ("300", "Kamarai nyilvántartási száma", "CIMADAT('kvizsgalo','azon1')"),
    ("310", "A könyvvizsgálói jelentés minősítése", "KODNEV('zar_obr',CIMADAT('kvizsgalo','minoseg'))"),
    ("321", "Könyvvizsgáló cég", None),
    ("322", "Neve", "CIMEK_NEV('kvizsgalo_sz',0)"),
    ("323", "Adószáma", "CIMADAT('kvizsgalo_sz','azon1')"),
    ("324", "Cégjegyzékszáma", "CIMADAT('kvizsgalo_sz','azon2')"),
    ("325", "Címe", "CIMEK_CIM('kvizsgalo_sz')"),
    ("330", "A beszámoló aláírására jogosultak", None),
    ("340", "Aláíró", ""),
    ("350", "A beszámoló elfogadásának napja", date("kelt_obr1")),
    ("360", "Adózott eredmény felhasználásáról szóló határozat", "ALLTRIM(CA:ADE_HAT)"),
    ("370", "Keltezés", "CIMEK_CIM('kelt_obr2')+', '+" + date("kelt_obr2")),
]

PK_ROWS = [
    ("10", "A beszámolót készítő szervezet", None),
    ("20", "Neve", "ALLTRIM(CA:CEGNEV)"),
    ("30", "Adószáma", "TRANSFORM(ALLTRIM(CA:ADOIG),'@R 99999999-9-99')"),
    ("40", "Nyilvántartási száma", "ALLTRIM(CA:TRV_NYILV)"),
    ("50", "Bejegyző törvényszék", "ALLTRIM(KODNEV('trvszek',CA:TRV_KOD))"),
    ("60", "Ügyszám", "ALLTRIM(CA:UGYSZAM)"),
    ("70", "Székhelye", "CIMEK_CIM('szekhely')"),
    ("80", "Beszámolási időszak", PERIOD),
    ("90", "Nyomtatvány", "ALLTRIM(MILYENURLAP())"),
    ("100", "Beküldő", None),
    ("110", "Neve", "CIMEK_NEV('bekuldo_pk',0)"),
    ("120", "Címe", "CIMEK_CIM('bekuldo_pk')"),
    ("200", "Keltezés", "CIMEK_CIM('kelt_pk')+', '+" + date("kelt_pk")),
]

TEMPLATES = {
    "DEURLAP": ("OBR fedőlap", "Elektronikus beszámoló fedőlapja", OBR_ROWS),
    "DPKURLAP": ("Elektronikus űrlap", "Elektronikus űrlap fedőlapja", PK_ROWS),
}


def records():
    out = {"tablafej": [], "tabfej": [], "tabla": [], "cellak": [], "ellenorz": []}
    for code, (screen, printed, rows) in TEMPLATES.items():
        out["tablafej"].append(record([
            ("TABLA", code), ("TABLANEV", screen), ("TIPUS", "CC"), ("HOSSZ", "100100"), ("TIZEDES", "00"),
            ("MERET", "050045"), ("MEGYSEG", 0), ("DNEM", "HUF"), ("IGAZITAS", "L"), ("KERET", True),
            ("NEVNYOMT", True)]))
        heads = [("XX", screen), ("NY", printed), ("2A", "Megnevezés"), ("2B", "Adat")]
        out["tabfej"] += [record([("TABLA", code), ("FEJCELLA", f), ("NEVM", t)]) for f, t in heads]
        for order, (rid, caption, formula) in enumerate(rows, start=1):
            heading = formula is None
            out["tabla"].append(record([
                ("TABLA", code), ("SORAZ", rid), ("SORREND", order * 10), ("OSZLOP", "A" if heading else "AB"),
                ("SZAMOLT", "B" if formula else ""), ("SORTORES", True)]))
            out["cellak"].append(record([("TABLA", code), ("SORAZ", rid), ("CELLA", "A"), ("SZM", caption)]))
            if formula:
                out["ellenorz"].append(record([("TABLA", code), ("SORAZ", rid), ("ELL", "B"), ("SZO", "B"),
                                               ("SZKIF", formula), ("CIKLUS", 2)]))
    return out


FILES = {"tablafej": "etalon", "tabfej": "etalon", "tabla": "etalon", "cellak": "etalon", "ellenorz": "standard"}


def main():
    data = data_folder()
    for name, recs in records().items():
        rewrite(os.path.join(data, FILES[name], name + ".table"), lambda f: f.get("TABLA") in TEMPLATES, recs, NOTE)


if __name__ == "__main__":
    main()
