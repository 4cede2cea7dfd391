#!/usr/bin/env python3
"""Writes the design table XTERV of the template (header, header texts, rows and the labels of
column A) and the checks the designer runs on it (standard: ellenorz). The table designer fills
it from the designed table's header and writes it back: columns B to J describe the designed
table's columns A to I, one row per property; a design is applied only when its checks pass.

usage: scripts/table_design.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os

from table_records import data_folder, record, rewrite

CODE = "XTERV"
COLUMNS = 9  # the designed table's columns A..I in the design table's B..J
LABEL, CELL, TITLE = 24, 8, 100

# (row id, label, type of the design cells, data width of the design cells)
ROWS = [
    ("10", "Oszlopfejléc", "C", 40),
    ("20", "Megjelenített szélesség", "N", 3),
    ("30", "Típus (N, C, D, M, ...)", "C", 1),
    ("40", "Adathossz", "N", 3),
    ("50", "Tizedesjegyek", "N", 1),
    ("70", "Összesen (I)", "C", 1),
    ("100", "Tábla címe", "C", TITLE),
]


# The cell types a report table knows; amounts are the ones that can be summed.
TYPES = "NUMFSCEGRABKD"
AMOUNTS = "NUMF"


def three(numbers):
    return "".join(f"{n:03d}" for n in numbers)


def records():
    letters = "".join(chr(ord("B") + i) for i in range(COLUMNS))
    out = {"tablafej": [record([
        ("TABLA", CODE), ("TABLANEV", "Táblaterv"), ("TIPUS", "C" * (COLUMNS + 1)),
        ("HOSSZ", three([LABEL] + [40] * COLUMNS)), ("TIZEDES", "0" * (COLUMNS + 1)),
        ("MERET", three([LABEL] + [CELL] * COLUMNS)), ("ROGZIT", True), ("MEGYSEG", 0), ("DNEM", "HUF"),
        ("FIXAL", 1)])],
        "tabfej": [record([("TABLA", CODE), ("FEJCELLA", f), ("NEVM", t)])
                   for f, t in [("XX", "Táblaterv"), ("2A", "Jellemző")] +
                   [("2" + letters[i], "\"" + chr(ord("A") + i) + "\" oszlop") for i in range(COLUMNS)]],
        "tabla": [], "cellak": []}
    for order, (rid, label, kind, width) in enumerate(ROWS, 1):
        data = "B" if rid == "100" else letters
        out["tabla"].append(record([
            ("TABLA", CODE), ("SORAZ", rid), ("SORREND", order * 10), ("TIPUS", "C" + kind * COLUMNS),
            ("HOSSZ", three([LABEL] + [width] * COLUMNS)), ("TIZEDES", "0" * (COLUMNS + 1)), ("OSZLOP", data)]))
        out["cellak"].append(record([("TABLA", CODE), ("SORAZ", rid), ("CELLA", "A"), ("SZM", label)]))
    return out


def s(row, column):
    return f"S('','{row}','{column}')"


def check(row, condition, message, short):
    return record([("TABLA", CODE), ("SORAZ", row), ("ELL", "B"), ("KIF", condition), ("SZOVEG", message),
                   ("HIBAJEL", short), ("FIGY", False), ("TABLA1", CODE), ("SORAZ1", row)])


def checks():
    """Per designed column: a known type; a typed column with a display and a data width;
    decimals only on an amount and narrower than its data; "I" as the only sum mark, and only on
    an amount."""
    out = []
    for i in range(COLUMNS):
        cell, name = chr(ord("B") + i), chr(ord("A") + i)
        kind = f"UPPER(ALLTRIM({s('30', cell)}))"
        untyped = f"EMPTY({s('30', cell)})"
        out += [
            check("30", f"{untyped}.OR.{kind}$\"{TYPES}\"",
                  f"Az \"{name}\" oszlop típusa ismeretlen. Használható típusok: " + ", ".join(TYPES) + ".",
                  "Típus"),
            check("20", f"{untyped}.OR.{s('20', cell)}>0",
                  f"Az \"{name}\" oszlopnak van típusa, de nincs megjelenített szélessége.", "Szélesség"),
            check("40", f"{untyped}.OR.{s('40', cell)}>0",
                  f"Az \"{name}\" oszlopnak van típusa, de nincs adathossza.", "Adathossz"),
            check("50", f"{s('50', cell)}=0.OR.({kind}$\"{AMOUNTS}\".AND.{s('50', cell)}<{s('40', cell)}-1)",
                  f"Az \"{name}\" oszlop tizedesjegyei hibásak: tizedesjegy csak számoszlopnak lehet, és kevesebb, "
                  "mint az adathossz és a tizedesjel.", "Tizedesjegyek"),
            check("70", f"EMPTY({s('70', cell)}).OR.(UPPER(ALLTRIM({s('70', cell)}))=\"I\".AND.{kind}$\"{AMOUNTS}\")",
                  f"Az \"{name}\" oszlop összesen jelzése hibás: csak számoszlop összegezhető, jelzése \"I\".",
                  "Összesen"),
        ]
    return out


def main():
    data = data_folder()
    for table, recs in records().items():
        rewrite(os.path.join(data, "etalon", table + ".table"), lambda f: f.get("TABLA") == CODE, recs,
                "Table designer: written by scripts/table_design.py, edit it there.")
    rewrite(os.path.join(data, "standard", "ellenorz.table"), lambda f: f.get("TABLA") == CODE, checks(),
            "Table designer checks: written by scripts/table_design.py, edit them there.")


if __name__ == "__main__":
    main()
