#!/usr/bin/env python3
"""Benchmarks of the exporters: whole-process time and peak memory on
generated reports, each side by side with its peer in the same run.

Sections: text and HTML exports against a libxml2 parse of the same report
(--sizes), HTML charts against matplotlib drawing the same charts
(--chart-tables), the Excel export against exceljs and libxlsxwriter
writing the same cells (--excel-sizes), the Word export against the docx
package and python-docx writing the same tables (--word-sizes), the
PowerPoint export against pptxgenjs making the same slides
(--powerpoint-tables).

Usage: run_bench.py BUILD_DIR [--sizes 20,200,2000] [--excel-sizes 20,200,500,2000]
                              [--word-sizes 200,500] [--chart-tables 200]
                              [--powerpoint-tables 200] [--repeat 3]
                              [--only SECTION]
"""
import argparse
import os
import subprocess
import tempfile

from bench_util import HERE, best_of, measure, report as make_report
from excel_bench import bench_excel
from powerpoint_bench import bench_powerpoint
from word_bench import bench_word

SECTIONS = ("text", "html", "charts", "excel", "word", "powerpoint")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build_dir")
    ap.add_argument("--sizes", default="20,200,2000")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--chart-tables", type=int, default=200, help="tables of the chart benchmark's report")
    ap.add_argument("--excel-sizes", default="20,200,500,2000",
                    help="reports of the Excel benchmark (its goals are judged on 500 tables)")
    ap.add_argument("--word-sizes", default="200,500",
                    help="reports of the Word benchmark (its goals are judged on 500 tables)")
    ap.add_argument("--powerpoint-tables", type=int, default=200, help="tables of the PowerPoint benchmark's report")
    ap.add_argument("--only", choices=SECTIONS, help="run that section alone")
    args = ap.parse_args()

    tool = os.path.join(args.build_dir, "bin", "tabulyx-export")
    baseline = os.path.join(args.build_dir, "bin", "dom_parse_baseline")
    sax_baseline = os.path.join(args.build_dir, "bin", "sax_parse_baseline")
    work = tempfile.mkdtemp(prefix="tabulyx-bench-")
    wanted = [args.only] if args.only else SECTIONS
    if "text" in wanted:
        bench_text(tool, baseline, work, args)
    if "html" in wanted:
        bench_html(tool, sax_baseline, work, args)
    if "charts" in wanted:
        bench_charts(tool, work, args)
    if "excel" in wanted:
        bench_excel(tool, args.build_dir, work, args.repeat, [int(n) for n in args.excel_sizes.split(",")], 500)
    if "word" in wanted:
        bench_word(tool, args.build_dir, work, args.repeat, [int(n) for n in args.word_sizes.split(",")], 500)
    if "powerpoint" in wanted:
        bench_powerpoint(tool, args.build_dir, work, args.repeat, args.powerpoint_tables)


def bench_text(tool, baseline, work, args):
    """Text export against a libxml2 DOM parse of the same report."""
    print("Text export against a libxml2 DOM parse of the same report (whole processes, best of"
          f" {args.repeat}).\nGoals, for the 2000-table report: time ratio <= 3, text peak memory <= 6 x input.")
    print(f"{'report':>14} {'input MB':>9} | {'text s':>8} {'DOM s':>8} {'ratio':>6} |"
          f" {'text MB':>8} {'DOM MB':>8} {'x input':>7}")
    for size in [int(s) for s in args.sizes.split(",")]:
        report = make_report(work, size)
        input_mb = os.path.getsize(report) / 1e6
        out = os.path.join(work, f"report_{size}.csv")
        text_s, text_kb = best_of([tool, "export", "--format", "csv", "--quiet", "--overwrite",
                                   "--tables", report, "-o", out], args.repeat)
        dom_s, dom_kb = best_of([baseline, report], args.repeat)
        ratio = text_s / dom_s if dom_s > 0 else float("inf")
        mem_ratio = text_kb / 1024 / (input_mb / 1.048576)
        print(f"{size:>8} tables {input_mb:9.2f} | {text_s:8.3f} {dom_s:8.3f} {ratio:6.2f} |"
              f" {text_kb / 1024:8.1f} {dom_kb / 1024:8.1f} {mem_ratio:7.2f}")
    print(f"largest report: time ratio {ratio:.2f}, memory {mem_ratio:.2f} x input")


def bench_html(tool, sax_baseline, work, args):
    """HTML export (Table Only) against a libxml2 SAX parse of the same report."""
    print("\nHTML export (Table Only) against a libxml2 SAX parse of the same report."
          "\nGoals, for the 2000-table report: time ratio <= 3, peak memory <= 5 x input.")
    print(f"{'report':>14} {'layout':>18} | {'html s':>8} {'SAX s':>8} {'ratio':>6} | {'html MB':>8} {'x input':>7}")
    for size in [int(s) for s in args.sizes.split(",")]:
        report = make_report(work, size)
        input_mb = os.path.getsize(report) / 1e6
        sax_s, _ = best_of([sax_baseline, report], args.repeat)
        for layout in ("Single Document", "Table of Contents"):
            out_dir = os.path.join(work, f"html_{size}_{layout.replace(' ', '_')}")
            os.makedirs(out_dir, exist_ok=True)
            html_s, html_kb = best_of([tool, "export", "--format", "html", "--quiet", "--overwrite",
                                       "--set", "DisplayOption=Table Only", "--set", f"LayoutStyle={layout}",
                                       "--tables", report, "-o", os.path.join(out_dir, "report.htm")], args.repeat)
            h_ratio = html_s / sax_s if sax_s > 0 else float("inf")
            h_mem = html_kb / 1024 / (input_mb / 1.048576)
            print(f"{size:>8} tables {layout:>18} | {html_s:8.3f} {sax_s:8.3f} {h_ratio:6.2f} |"
                  f" {html_kb / 1024:8.1f} {h_mem:7.2f}")


def bench_charts(tool, work, args):
    """HTML export with charts against the same export without, per chart,
    side by side with matplotlib drawing the same charts."""
    size = args.chart_tables
    report = make_report(work, size)
    print(f"\nHTML charts ({size} tables, Table and Chart, per variable) against matplotlib drawing the same"
          " charts in one process.\nGoal: our cost per chart <= 1/5 of matplotlib's.")

    def export(name, settings, env=None):
        out_dir = os.path.join(work, f"charts_{name}")
        os.makedirs(out_dir, exist_ok=True)
        cmd = [tool, "export", "--format", "html", "--quiet", "--overwrite", "--tables", report,
               "-o", os.path.join(out_dir, "report.htm")]
        for setting in settings:
            cmd += ["--set", setting]
        return cmd, os.path.join(out_dir, "report_files")

    plain_cmd, _ = export("none", ["DisplayOption=Table Only"])
    chart_settings = ["DisplayOption=Table and Chart", "ChartCategoryElements=Per variable"]
    chart_cmd, files = export("drawn", chart_settings)
    plain_s, _ = best_of(plain_cmd, args.repeat)
    chart_s, chart_kb = best_of(chart_cmd, args.repeat)
    charts = len([f for f in os.listdir(files) if f.endswith(".gif")])
    if charts == 0:
        print("no charts were drawn: is ChartSpace.so built beside the tool?")
        return
    ours = (chart_s - plain_s) / charts

    journal = os.path.join(work, "charts.jsonl")
    if os.path.exists(journal):
        os.remove(journal)
    journal_cmd, _ = export("journal", chart_settings)
    measure(journal_cmd, dict(os.environ, TABULYX_CHART_JOURNAL=journal))
    python = "/usr/bin/python3"
    probe = subprocess.run([python, "-c", "import matplotlib"], capture_output=True)
    print(f"{'charts':>7} | {'without s':>9} {'with s':>8} {'ms/chart':>9} | {'matplotlib ms/chart':>19} {'ratio':>6}")
    if probe.returncode != 0:
        print(f"{charts:>7} | {plain_s:9.3f} {chart_s:8.3f} {ours * 1000:9.2f} |"
              " matplotlib missing: run scripts/install-bench-deps.sh")
        return
    result = subprocess.run([python, os.path.join(HERE, "matplotlib_charts.py"), journal,
                             os.path.join(work, "matplotlib")], capture_output=True, text=True, check=True)
    drawn, seconds = result.stdout.split()
    theirs = float(seconds) / int(drawn)
    print(f"{charts:>7} | {plain_s:9.3f} {chart_s:8.3f} {ours * 1000:9.2f} | {theirs * 1000:19.2f}"
          f" {ours / theirs:6.3f}")


if __name__ == "__main__":
    main()
