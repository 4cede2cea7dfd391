#!/usr/bin/env python3
"""Writes the templates of the read-only queries (the company's five-year series DA01, the
cross-company comparisons DC01-DC07 and the declared tax advances DC08) into the template
folder: each a header and its header texts. The program builds the result table (code + "C")
from them on every run; rows are never shipped.

usage: scripts/query_tables.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os

from table_records import data_folder, record, rewrite

NAME, PERIOD, ITEM = 40, 21, 28
ITEMS = ["Létszám", "Nettó árbevétel", "Adózott eredmény", "Jegyzett tőke", "Saját tőke", "Mérlegfőösszeg"]

# code: (screen title, printed title, [(caption, width)])
TEMPLATES = {
    "DA01": ("Öt év adatai", "Öt év adatai",
             [("Időszak", PERIOD)] + [(i, ITEM) for i in ITEMS]),
    "DC01": ("Összehasonlító adatok", "Összehasonlító adatok",
             [("Cégnév", NAME)] + [(i, ITEM) for i in ITEMS]),
    "DC02": ("Létszámok", "Létszámok", [("Cégnév", NAME), ("Időszak", PERIOD), ("Létszám", ITEM)]),
    "DC03": ("Árbevételek", "Nettó árbevételek", [("Cégnév", NAME), ("Időszak", PERIOD), ("Nettó árbevétel", ITEM)]),
    "DC04": ("Adózott eredmények", "Adózott eredmények",
             [("Cégnév", NAME), ("Időszak", PERIOD), ("Adózott eredmény", ITEM)]),
    "DC05": ("Jegyzett tőkék", "Jegyzett tőkék", [("Cégnév", NAME), ("Időszak", PERIOD), ("Jegyzett tőke", ITEM)]),
    "DC06": ("Saját tőkék", "Saját tőkék", [("Cégnév", NAME), ("Időszak", PERIOD), ("Saját tőke", ITEM)]),
    "DC07": ("Mérlegfőösszegek", "Mérlegfőösszegek", [("Cégnév", NAME), ("Időszak", PERIOD), ("Mérlegfőösszeg", ITEM)]),
    "DC08": ("Bevallott előlegek", "Bevallott előlegek",
             [("Cégnév", NAME), ("Bevallási időszak", PERIOD), ("Nyomtatvány", 11),
              ("Társasági adóelőleg", 20), ("Innovációs járulék", 20), ("Módosított előleg", 20)]),
}


def three(numbers):
    return "".join(f"{n:03d}" for n in numbers)


def records():
    out = {"tablafej": [], "tabfej": []}
    for code, (screen, printed, columns) in TEMPLATES.items():
        widths = [w for _, w in columns]
        out["tablafej"].append(record([
            ("TABLA", code), ("TABLANEV", screen), ("TIPUS", "C" * len(columns)), ("HOSSZ", three(widths)),
            ("TIZEDES", "0" * len(columns)), ("MERET", three(widths)), ("MEGYSEG", 0), ("DNEM", "HUF"),
            ("IGAZITAS", "L"), ("KERET", True), ("NEVNYOMT", True), ("FIXAL", 1)]))
        heads = [("XX", screen), ("NY", printed)] + [("2" + chr(ord("A") + i), c) for i, (c, _) in enumerate(columns)]
        out["tabfej"] += [record([("TABLA", code), ("FEJCELLA", f), ("NEVM", t)]) for f, t in heads]
    return out


def main():
    data = data_folder()
    for table, recs in records().items():
        rewrite(os.path.join(data, "etalon", table + ".table"), lambda f: f.get("TABLA") in TEMPLATES, recs,
                "Query templates: written by scripts/query_tables.py, edit them there.")


if __name__ == "__main__":
    main()
