#!/usr/bin/env python3
"""Checks the review workbook of the template tables against the template folder itself.

    template_workbook_peer.py TEMPLATE_FOLDER WORKBOOK.xlsx

The tables are read with dbfread and the workbook with openpyxl; what the workbook should
hold is worked out here from the tables alone: per document kind (in the order notes,
analysis, business report, profit use, auditor's report, public-benefit annex) every table
attached to an answer of a question, as a blank row, a heading row (question/answer ids,
code, title, column headings) and its rows (separator rows left out; numeric cells empty,
dates as dates, year-months as "yyyy.mm", other cells trimmed text). Prints "sheets NAME..."
and exits 0 when every sheet, header and cell agrees in value and type, else prints each
difference and exits 1.
"""
import datetime
import os
import sys

import dbfread
import openpyxl

KINDS = [("dokk", "Kieg"), ("dokr", "Elemzes"), ("doku", "Uzleti_jel"), ("dokf", "Adozott..."),
         ("dokv", "Kvizsg"), ("dokh", "Kozh")]
LETTERS = "ABCDEFGHIJKLMNO"
KEYS = ["KAZON/VAZON", "TABLAKOD", "TABLA_NEVE", "SORAZ"] + list(LETTERS)
NUMERIC = set("NUMF")


def table(folder, name):
    path = os.path.join(folder, name + ".dbf")
    return list(dbfread.DBF(path, encoding="cp852", char_decode_errors="strict")) if os.path.exists(path) else None


def text(v):
    return (v or "").strip()


def separator(row_id):
    try:
        n = int(row_id)
    except ValueError:
        return False
    return 800000 <= n <= 900000 or n == 999998


def expected_sheets(folder):
    headers = {text(r["TABLA"]): r for r in table(folder, "tablafej")}
    captions = {(text(r["TABLA"]), text(r["FEJCELLA"])): text(r["NEVM"]) for r in table(folder, "tabfej")}
    rows = sorted(table(folder, "tabla"), key=lambda r: (text(r["TABLA"]), r["SORREND"]))
    cells = {(text(r["TABLA"]), text(r["SORAZ"]), r["CELLA"]): r for r in table(folder, "cellak")}
    answers = sorted(table(folder, "valasz"), key=lambda r: (r["KAZON"], r["VAZON"]))
    attached = sorted(table(folder, "tablak"), key=lambda r: (r["VAZON"], r["NYOMTSOR"]))

    def headings(code):
        head = headers[code]
        first = [""] * len(LETTERS)
        for i, letter in enumerate(LETTERS):
            group = text(head.get("FEJSOR1" + letter))
            caption = captions.get((code, "1" + letter), "")
            if group and caption:
                for g in group:
                    if g in LETTERS:
                        first[LETTERS.index(g)] = caption
        second = [captions.get((code, "2" + l), "") for l in LETTERS]
        return [s if not f else f"({f}) {s}" for f, s in zip(first, second)]

    def cell(code, row_id, letter, kind):
        if kind in NUMERIC:
            return ""
        c = cells.get((code, row_id, letter))
        value = (c["SZM"] or "") if c else ""
        if kind == "D":
            value = value.strip()
            return datetime.datetime.strptime(value, "%Y.%m.%d") if value else ""
        if kind == "R":
            return f"{value[:4]}.{value[4:6]}" if value.strip() else ""
        return value.replace(bytes([141]).decode("cp852") + "\n", "").strip()

    sheets = []
    for dok_name, sheet in KINDS:
        questions = table(folder, dok_name)
        if questions is None:
            continue
        questions = sorted(questions, key=lambda r: (r["FEJEZET"], r["TEMA"], r["KERDES"]))
        records = []
        for q in questions:
            if not q["KAZON"]:
                continue
            for a in (a for a in answers if a["KAZON"] == q["KAZON"]):
                for t in (t for t in attached if t["VAZON"] == a["VAZON"]):
                    code = text(t["TABLA"])
                    if code not in headers:
                        continue
                    types = text(headers[code]["TIPUS"])
                    records.append(dict.fromkeys(KEYS, ""))
                    heading = {"KAZON/VAZON": f"{q['KAZON']}/{a['VAZON']}", "TABLAKOD": code,
                               "TABLA_NEVE": captions.get((code, "XX"), ""), "SORAZ": ""}
                    heading.update(zip(LETTERS[:len(types)], headings(code)))
                    records.append(heading)
                    for r in (r for r in rows if text(r["TABLA"]) == code):
                        row_id = text(r["SORAZ"])
                        if separator(row_id):
                            continue
                        own = text(r["TIPUS"]) or types
                        record = {"SORAZ": row_id}
                        for i, letter in enumerate(LETTERS[:len(types)]):
                            record[letter] = cell(code, row_id, letter, own[i] if i < len(own) else "C")
                        records.append(record)
        if records:
            sheets.append((sheet, records))
    return sheets


def main(folder, path):
    book = openpyxl.load_workbook(path)
    want = expected_sheets(folder)
    problems = []
    if book.sheetnames != [name for name, _ in want]:
        problems.append(f"sheets {book.sheetnames} != {[name for name, _ in want]}")
    for name, records in want:
        if name not in book.sheetnames:
            continue
        ws = book[name]
        if ws.freeze_panes != "A2":
            problems.append(f"{name}: header row not frozen ({ws.freeze_panes})")
        header = [c.value for c in ws[1]]
        if header != KEYS:
            problems.append(f"{name}: header {header}")
        if ws.max_row != len(records) + 1:
            problems.append(f"{name}: {ws.max_row - 1} rows, want {len(records)}")
        for i, record in enumerate(records, start=2):
            for j, key in enumerate(KEYS, start=1):
                want_value = record.get(key, "")
                c = ws.cell(row=i, column=j)
                got = c.value
                if want_value == "":
                    ok = got is None
                elif isinstance(want_value, datetime.datetime):
                    ok = c.is_date and got == want_value
                else:
                    ok = c.data_type == "s" and got == want_value
                if not ok:
                    problems.append(f"{name}!{c.coordinate} ({key}): {got!r} ({c.data_type}), want {want_value!r}")
    for p in problems[:40]:
        print(p)
    if problems:
        return 1
    print("sheets " + " ".join(name for name, _ in want))
    print("rows " + " ".join(str(len(records)) for _, records in want))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
