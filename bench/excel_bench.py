"""Excel export, charts off and per-variable charts on, against exceljs and
libxlsxwriter writing the same cells, merges and fonts (read back from our
charts-off workbook into a dump both peers read)."""
import os
import shutil
import subprocess

from bench_util import HERE, best_of, measure, report as make_report

CHARTS_OFF = ["DisplayCharts=0"]
CHARTS_ON = ["DisplayCharts=-1", "ChartCategoryElements=Per variable"]


def export_cmd(tool, report, out, settings):
    cmd = [tool, "export", "--format", "xlsx", "--quiet", "--overwrite", "--tables", report, "-o", out]
    for setting in settings:
        cmd += ["--set", setting]
    return cmd


def peers(build_dir, dump, work):
    """(name, command or None, why missing) of each peer."""
    node = shutil.which("node")
    exceljs = os.path.join(HERE, "node_modules", "exceljs")
    if node and os.path.isdir(exceljs):
        yield "exceljs", [node, os.path.join(HERE, "exceljs_peer.js"), dump, os.path.join(work, "exceljs.xlsx")], None
    else:
        yield "exceljs", None, "not installed: run scripts/install-bench-deps.sh"
    lxw = os.path.join(build_dir, "bin", "xlsxwriter_peer")
    if os.path.exists(lxw):
        yield "libxlsxwriter", [lxw, dump, os.path.join(work, "libxlsxwriter.xlsx")], None
    else:
        yield "libxlsxwriter", None, "not built: install libxlsxwriter-dev (scripts/install-bench-deps.sh) and rebuild"


def same_cells(dumper, dump, workbook):
    """Whether the workbook holds what the dump says."""
    again = workbook + ".txt"
    measure([dumper, workbook, again])
    with open(dump, "rb") as a, open(again, "rb") as b:
        return a.read() == b.read()


def bench_excel(tool, build_dir, work, repeat, sizes, goal_tables):
    """Each report size: ours with charts off and on, the peers writing the
    cells of our charts-off workbook; ratios of ours (charts off) to each
    peer. The goals are judged on the `goal_tables` report."""
    dumper = os.path.join(build_dir, "bin", "xlsx_cell_dump")
    print(f"\nExcel export against exceljs (streaming writer) and libxlsxwriter writing the same cells, merges"
          f" and fonts\n(whole processes, best of {repeat}; the peers' times include reading the cell dump of our"
          f" charts-off workbook).\nGoals, for the {goal_tables}-table report: ours <= 0.3 x exceljs and"
          " <= 1.5 x libxlsxwriter time, our peak memory <= exceljs's.")
    print(f"{'report':>14} {'writer':>26} | {'s':>8} {'MB':>8} | {'ours/peer s':>11} {'ours/peer MB':>12}")
    goals = []
    for tables in sizes:
        report = make_report(work, tables)
        off = os.path.join(work, f"excel_off_{tables}.xlsx")
        off_s, off_kb = best_of(export_cmd(tool, report, off, CHARTS_OFF), repeat)
        on_s, on_kb = best_of(export_cmd(tool, report, os.path.join(work, f"excel_on_{tables}.xlsx"), CHARTS_ON),
                              repeat)
        dump = os.path.join(work, f"excel_cells_{tables}.txt")
        measure([dumper, off, dump])
        label = f"{tables} tables"
        print(f"{label:>14} {'ours, charts off':>26} | {off_s:8.3f} {off_kb / 1024:8.1f} |")
        print(f"{'':>14} {'ours, per-variable charts':>26} | {on_s:8.3f} {on_kb / 1024:8.1f} |")
        for name, cmd, missing in peers(build_dir, dump, os.path.join(work, f"peer_{tables}")):
            if cmd is None:
                print(f"{'':>14} {name:>26} | {missing}")
                continue
            os.makedirs(os.path.dirname(cmd[-1]), exist_ok=True)
            peer_s, peer_kb = best_of(cmd, repeat)
            note = "" if same_cells(dumper, dump, cmd[-1]) else "  (its workbook differs from the dump)"
            print(f"{'':>14} {name:>26} | {peer_s:8.3f} {peer_kb / 1024:8.1f} | {off_s / peer_s:11.2f}"
                  f" {off_kb / peer_kb:12.2f}{note}")
            if tables != goal_tables:
                continue
            if name == "exceljs":
                goals += [("time vs exceljs", off_s / peer_s, 0.3), ("memory vs exceljs", off_kb / peer_kb, 1.0)]
            else:
                goals.append(("time vs libxlsxwriter", off_s / peer_s, 1.5))
    for what, ratio, limit in goals:
        print(f"{goal_tables} tables, {what}: {ratio:.2f} (goal <= {limit}): {'met' if ratio <= limit else 'missed'}")
