#!/usr/bin/env python3
"""What a spreadsheet reader makes of a workbook: openpyxl's view, one line per fact.

    xlsx_peer.py FILE.xlsx

For every sheet a line "sheet NAME freeze=CELL", a line "width COLUMN WIDTH" per column with
a width of its own (in whole characters: the writer's padding of 5 pixels left out), and per
non-empty or styled cell a line "cell COORD TYPE VALUE | STYLE" (TYPE n for a number, s for a
text, d for a date-time; VALUE as Python writes it; STYLE the attributes that differ from a
plain cell's, as name=value).
"""
import sys

import openpyxl


def style(c):
    f, a, p = c.font, c.alignment, c.protection
    color = f.color.rgb if f.color is not None and f.color.type == "rgb" else None
    fill = c.fill.fgColor.rgb if c.fill.fgColor is not None and c.fill.fgColor.type == "rgb" else None
    found = [("bold", bool(f.b), False), ("italic", bool(f.i), False), ("size", f.sz, 11.0),
             ("name", f.name, "Calibri"), ("color", color, None), ("fill", fill, "00000000"),
             ("pattern", c.fill.patternType, None), ("numfmt", c.number_format, "General"),
             ("halign", a.horizontal, None), ("rotation", a.textRotation, 0),
             ("wrap", bool(a.wrap_text), False), ("indent", a.indent, 0),
             ("shrink", bool(a.shrink_to_fit), False), ("border", c.border.left.style, None),
             ("underline", f.u, None), ("strike", bool(f.strike), False),
             ("hidden", bool(p.hidden), False), ("locked", p.locked, True)]
    return " ".join(f"{name}={value}" for name, value, plain in found if value != plain)


def main(path):
    book = openpyxl.load_workbook(path)
    for ws in book.worksheets:
        print(f"sheet {ws.title} freeze={ws.freeze_panes}")
        for letter, dim in sorted(ws.column_dimensions.items()):
            if dim.width is not None and dim.customWidth:
                print(f"width {letter} {int(dim.width)}")
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                kind = {"n": "n", "s": "s", "d": "d"}.get(c.data_type, c.data_type)
                value = c.value.isoformat() if kind == "d" and c.value is not None else repr(c.value)
                print(f"cell {c.coordinate} {kind} {value} | {style(c)}")


if __name__ == "__main__":
    main(sys.argv[1])
