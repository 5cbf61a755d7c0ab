#!/usr/bin/python3
"""Writes the body a docx_table_dump describes with python-docx (Debian's
python3-docx): the paragraph styles by name, the paragraphs, page breaks and
tables with their merged cells, as a python-docx user would.

Usage: python_docx_peer.py DUMP OUT.docx
"""
import sys

from docx import Document
from docx.enum.style import WD_STYLE_TYPE


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def records(path):
    with open(path, encoding="utf-8") as dump:
        for line in dump:
            yield [unescape(f) for f in line.rstrip("\n").split("\t")]


def fill(paragraph, style, text, styles):
    if style:
        paragraph.style = styles[style]
    if text:
        paragraph.add_run(text)


def write_table(document, table, styles):
    columns, rows = table["columns"], table["rows"]
    word_table = document.add_table(rows=len(rows), cols=columns)
    # Each cell's grid place, and how far down a vertical merge reaches.
    places = []
    for r, row in enumerate(rows):
        column = 0
        for cell in row:
            places.append((r, column, cell))
            column += cell["span"]
    below = {(r, c): cell for r, c, cell in places}
    for r, c, cell in places:
        if cell["merge"] == "continue":
            continue
        last = r
        while cell["merge"] == "restart" and (last + 1, c) in below and below[(last + 1, c)]["merge"] == "continue":
            last += 1
        target = word_table.cell(r, c)
        if last > r or cell["span"] > 1:
            target = target.merge(word_table.cell(last, c + cell["span"] - 1))
        for i, (style, text) in enumerate(cell["paragraphs"]):
            paragraph = target.paragraphs[0] if i == 0 else target.add_paragraph()
            fill(paragraph, style, text, styles)


def main():
    dump, out = sys.argv[1], sys.argv[2]
    document = Document()
    styles = document.styles
    body = document.paragraphs[0]._p.getparent() if document.paragraphs else None
    table = None
    for record in records(dump):
        kind = record[0]
        if kind == "S":
            try:
                styles[record[1]]
            except KeyError:
                styles.add_style(record[1], WD_STYLE_TYPE.PARAGRAPH)
        elif kind == "P":
            fill(document.add_paragraph(), record[1], record[2], styles)
        elif kind == "B":
            document.add_page_break()
        elif kind == "T":
            table = {"columns": int(record[1]), "rows": []}
        elif kind == "R":
            table["rows"].append([])
        elif kind == "C":
            table["rows"][-1].append({"span": int(record[1]), "merge": record[2], "paragraphs": []})
        elif kind == "Q":
            table["rows"][-1][-1]["paragraphs"].append((record[1], record[2]))
        elif kind == "E":
            write_table(document, table, styles)
            table = None
    del body
    document.save(out)


if __name__ == "__main__":
    main()
