#!/usr/bin/env python3
"""Writes the field map of the tax XML (`apeh`, groups "TZ", "TG", "TR", "TK", "TV") into
data/standard/apeh.table: one map row per cell of each tax return (and so of its currency version
"TZD", "TGD"..., which has the same rows), and the expression rows of the taxpayer's general data;
and the lines of the service sheet an export of the tax XML shows ("ANYK*" in
data/standard/szlap.table).

The official field ids of form 2529 are not public here, so the ids are our own, of the shape the
form-filling program uses: two characters of sheet, four digits of page, a block letter, three
digits of row and the column letter ("010001A006E" is row 0106, column E of page 01 in block A).
Cell rows: the sheet is the return's page number, the page "0001", the block the letter of the
heading row above the row ("01B" opens block B of page 01), the row the last three digits of the
row id (a row id without a number gets the first number its page leaves free) and the column the
cell's column. The other returns (TG, TR of the ending taxpayer, TK, TV of the small business
tax) have one page of rows whose ids carry their own sheet ("0201" is row 01 of sheet 02); a row
id without a sheet number ("K2525") stays on the sheet of the row above it. The general data are
sheet "0A": A the taxpayer, B the period, C the dating, D the marks of the company. Such a file
imports only into a form template of the same ids.

usage: scripts/tax_xml_map.py [DATA_DIR]   (default: the data/ folder of this checkout)
"""
import os
import re

from table_records import data_folder, record, rewrite
from tax_forms import OTHER_RETURNS, tz_pages

NOTE = "Tax XML field map: written by scripts/tax_xml_map.py, edit it there."
GROUPS = ["TZ"] + [code for code, _, _, _ in OTHER_RETURNS]

# The general data of sheet "0A": (block, row, expression, include tokens). Empty values are not
# filled in by the form-filling program; the marks are written only when they hold.
GENERAL = [
    ("A", 1, "ALLTRIM(CA:ADOIG)", ""),
    ("A", 2, "ALLTRIM(CA:NEV)", ""),
    ("A", 3, "CIMAD('szekhely','irsz')", ""),
    ("A", 4, "CIMAD('szekhely','varos')", ""),
    ("A", 5, "CIMAD('szekhely','utca')", ""),
    ("A", 6, "CIMAD('szekhely','ktjel')", ""),
    ("A", 7, "CIMAD('szekhely','hsz')", ""),
    ("B", 1, "BEVKEZDET()", ""),
    ("B", 2, "BEVVEGE()", ""),
    ("C", 1, "CIMAD('kelt_tao','datum')", ""),
    ("C", 2, "CIMAD('kelt_tao','varos')", ""),
    ("D", 1, "'X'", "MIKRO"),   # micro entity
    ("D", 2, "'X'", "KOZH"),    # public-benefit organisation
    ("D", 3, "'X'", "!KVIZSG"), # not audited
]

# Rows of the innovation levy: a micro entity pays none, its rows stay out of the file.
INNOVATION = re.compile(r"^06(7[6-9]|[89]\d|100)$")


def numbered(sheets):
    """(field id, column, row id) of every cell of the sheets, given as (sheet number, rows), in
    layout order."""
    out = []
    for number, rows in sheets:
        block, taken, pending = "A", set(), []
        for row in rows:
            if not row.cells:
                block = row.id[-1]
                continue
            tail = row.id[2:] if row.id.startswith(f"{number:02d}") else ""
            if tail.isdigit():
                n = int(tail[-3:])
                if n in taken:
                    raise SystemExit(f"tax_xml_map: row {row.id} meets another row's number on sheet {number}")
                taken.add(n)
                pending.append((block, n, row))
            else:
                pending.append((block, None, row))
        free = (n for n in range(1, 1000) if n not in taken)
        for block, n, row in pending:
            n = n if n is not None else next(free)
            for column in sorted(row.cells):
                out.append((f"{number:02d}0001{block}{n:03d}{column}", column, row.id))
    return out


def own_sheets(rows):
    """The rows of a one-page return parted by the sheet their ids carry, in order of first
    appearance; a row id that carries none stays with the row above it."""
    sheets, current = {}, 1
    for row in rows:
        if row.id[:2].isdigit():
            current = int(row.id[:2])
        sheets.setdefault(current, []).append(row)
    return list(sheets.items())


def cell_ids(code):
    """(field id, column, row id) of every cell of the return."""
    if code == "TZ":
        return numbered((number, rows) for number, _, rows in tz_pages())
    build = next(b for c, _, _, b in OTHER_RETURNS if c == code)
    return numbered(own_sheets(build()))


def records():
    out = []
    for group in GROUPS:
        for block, n, expression, include in GENERAL:
            out.append(record([("TABLA", group), ("EAZON", f"0A0001{block}{n:03d}A"), ("KIF", expression),
                               ("VEGREHAJT", include)]))
        seen = set()
        for eazon, column, rid in cell_ids(group):
            if eazon in seen:
                raise SystemExit(f"tax_xml_map: field id {eazon} twice in {group}")
            seen.add(eazon)
            levy = group == "TZ" and INNOVATION.match(rid)
            out.append(record([("TABLA", group), ("EAZON", eazon), ("OSZLOP", column), ("KIF", rid),
                               ("KIMARAD", "MIKRO" if levy else "")]))
    return out


# The service sheet of every tax XML export ("ANYK*", read before the lines of the return's own
# sheet "ANYK" + kind): (built-in item, label, style, frame line). The items are the program's:
# the form id, the form's title, its modification stamp, its check lines, the version, the date
# and time, and the file written with its folder. A sheet of frame lines alone is not shown.
SERVICE_SHEET = [
    (8, "Nyomtatvány azonosító:", "NB", True), (4, "Nyomtatvány:", "N", True),
    (1, "Utolsó módosítás:", "N", False), (2, "", "N", False), (7, "", "N", False),
    (5, "Program:", "N", True), (6, "Készült:", "N", True),
]


def service_sheet():
    return [record([("AZONOSITO", "ANYK*"), ("SORREND", n * 10), ("FELTETEL", item), ("SZOVEG", label),
                    ("STILUS", style), ("FIXSOR", fixed)])
            for n, (item, label, style, fixed) in enumerate(SERVICE_SHEET, start=1)]


def main():
    data = data_folder()
    rewrite(os.path.join(data, "standard", "apeh.table"), lambda fields: fields.get("TABLA", "") in GROUPS, records(), NOTE)
    rewrite(os.path.join(data, "standard", "szlap.table"), lambda fields: fields.get("AZONOSITO", "").startswith("ANYK"),
            service_sheet(), "Tax XML service sheet: written by scripts/tax_xml_map.py, edit it there.")


if __name__ == "__main__":
    main()
