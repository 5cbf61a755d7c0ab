#!/usr/bin/env python3
"""Checks HTML exports the way readers meet them: every page of every layout
and style sheet parses with an HTML5 parser without errors that change the
tree, and a browser (headless Chromium) shows every grid of the report.

Usage: check_pages.py --bin BUILD/bin --examples ../shared/examples [--screenshot FILE]
"""
import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse

import html5lib

# A page without a document type declaration is read in quirks mode; the
# parser says so, but the tree is the same.
HARMLESS = {"expected-doctype-but-got-start-tag"}
# The HTML parsing rules acknowledge the self-closing flag of a frame (it is
# popped at once); this parser still mentions it.
HARMLESS_FOR = {("non-void-element-with-trailing-solidus", "frame")}

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"]


def export(tool, report, destination, settings, env):
    cmd = [tool, "export", "--format", "html", "--quiet", "--overwrite", "--tables", report, "-o", destination]
    for name, value in settings:
        cmd += ["--set", f"{name}={value}"]
    result = subprocess.run(cmd, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit(f"export failed: {' '.join(cmd)}\n{result.stderr}")


def parse_errors(path):
    with open(path, "rb") as f:
        parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"))
        parser.parse(f)
    return [e for e in parser.errors
            if e[1] not in HARMLESS and (e[1], (e[2] or {}).get("name")) not in HARMLESS_FOR]


def chart_links(page):
    with open(page, encoding="utf-8") as f:
        return re.findall(r'<img class="TableImage" src="([^"]+)"', f.read())


def broken_pictures(page):
    """The chart links of a page that lead to no GIF picture of a chart's size."""
    broken = []
    for link in chart_links(page):
        path = os.path.join(os.path.dirname(page), urllib.parse.unquote(link))
        try:
            with open(path, "rb") as f:
                head = f.read(10)
        except OSError:
            broken.append(f"missing picture {link}")
            continue
        width, height = struct.unpack("<HH", head[6:10])
        if not head.startswith(b"GIF8") or width < 600 or height < 300:
            broken.append(f"not a chart picture {link}: {head[:6]!r} {width}x{height}")
    return broken


def chromium():
    for name in ("chromium", "chromium-browser"):
        if shutil.which(name):
            return shutil.which(name)
    return None


# The test's result when it does not run (the test's SKIP_RETURN_CODE).
SKIPPED = 77


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", required=True)
    ap.add_argument("--examples", required=True)
    ap.add_argument("--screenshot")
    args = ap.parse_args()
    if os.environ.get("TABULYX_TESTS_WITHOUT_READERS", "0") not in ("", "0"):
        print("skipped: outside readers left out")
        return SKIPPED

    tool = os.path.join(args.bin, "tabulyx-export")
    report = os.path.join(args.examples, "report_en_1033.xml")
    with open(report, encoding="utf-8") as f:
        table_names = re.findall(r'<Table Name="([^"]+)"', f.read())
    work = tempfile.mkdtemp(prefix="tabulyx-pages-")
    env = dict(os.environ, TABULYX_REGISTRY=os.path.join(work, "registry.reg"))
    custom = os.path.join(work, "custom.css")
    with open(custom, "w", encoding="utf-8") as f:
        f.write("TD.Cell { background-color: #eef; }\n")

    failures = 0
    checked = 0
    sheets = [("Default", []), ("Black and White", [("PresentationStyle", "Black and White")]),
              ("custom", [("CssLocation", custom)])]
    for layout in ("Single Document", "Table of Contents", "Frame Table of Contents"):
        for sheet, sheet_settings in sheets:
            folder = os.path.join(work, f"{layout}-{sheet}".replace(" ", "_"))
            os.makedirs(folder)
            export(tool, report, os.path.join(folder, "report.htm"),
                   [("LayoutStyle", layout), ("DisplayOption", "Table Only"), ("EmbedCss", "0")] + sheet_settings, env)
            for page in glob.glob(os.path.join(folder, "**", "*.htm"), recursive=True):
                checked += 1
                errors = parse_errors(page)
                if errors:
                    failures += 1
                    print(f"FAIL {page}: {errors[:5]}")

    # With charts, in every layout: the pages still parse and every picture
    # they show is there, a GIF of the size a chart has.
    for layout in ("Single Document", "Table of Contents", "Frame Table of Contents"):
        folder = os.path.join(work, f"{layout}-charts".replace(" ", "_"))
        os.makedirs(folder)
        export(tool, report, os.path.join(folder, "report.htm"), [("LayoutStyle", layout)], env)
        pictures = 0
        for page in glob.glob(os.path.join(folder, "**", "*.htm"), recursive=True):
            checked += 1
            errors = parse_errors(page) + broken_pictures(page)
            pictures += len(chart_links(page))
            if errors:
                failures += 1
                print(f"FAIL {page}: {errors[:5]}")
        if pictures == 0:
            failures += 1
            print(f"FAIL {layout}: no chart pictures in the pages")

    # The browser's view of the single page: every table's grid is there.
    single = os.path.join(work, "Single_Document-Default", "report.htm")
    browser = chromium()
    if browser is None:
        print("FAIL chromium is not installed")
        failures += 1
    else:
        profile = os.path.join(work, "profile")
        dom = subprocess.run([browser] + CHROMIUM_FLAGS + [f"--user-data-dir={profile}", "--dump-dom",
                                                          "file://" + single],
                             capture_output=True, text=True, timeout=120).stdout
        grids = len(re.findall(r'<table cellpadding="0" cellspacing="0">', dom))
        anchors = [name for name in table_names if f'<a name="{name}">' not in dom.lower().replace("'", '"')
                   and f'name="{name}"' not in dom]
        if grids < len(table_names) or anchors:
            failures += 1
            print(f"FAIL the browser shows {grids} grids for {len(table_names)} tables; missing anchors {anchors}")
        if args.screenshot:
            subprocess.run([browser] + CHROMIUM_FLAGS + [f"--user-data-dir={profile}", "--window-size=1400,1800",
                                                        f"--screenshot={args.screenshot}", "file://" + single],
                           capture_output=True, timeout=120)

    print(f"{checked - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
