"""Word export, tables only and with per-variable charts, against the docx
package (Node) and python-docx writing the same body (paragraphs, page
breaks, tables, merged cells, paragraph styles) from a dump of our
tables-only document; each peer's document is read back and compared with
the dump."""
import os
import shutil
import subprocess

from bench_util import HERE, measure, report as make_report

TABLES_ONLY = ["DisplayOption=Table Only"]
WITH_CHARTS = ["DisplayOption=Table and Chart", "ChartCategoryElements=Per variable"]
SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, which python3-docx installs into


def export_cmd(tool, report, out, settings):
    cmd = [tool, "export", "--format", "docx", "--quiet", "--overwrite", "--tables", report, "-o", out]
    for setting in settings:
        cmd += ["--set", setting]
    return cmd


def peers(dump, work):
    """(name, command or None, why missing) of each peer."""
    node = shutil.which("node")
    if node and os.path.isdir(os.path.join(HERE, "node_modules", "docx")):
        yield "docx (Node)", [node, os.path.join(HERE, "docx_peer.js"), dump, os.path.join(work, "docx.docx")], None
    else:
        yield "docx (Node)", None, "not installed: run scripts/install-bench-deps.sh"
    if os.path.exists(SYSTEM_PYTHON) and subprocess.run([SYSTEM_PYTHON, "-c", "import docx"],
                                                        capture_output=True).returncode == 0:
        yield "python-docx", [SYSTEM_PYTHON, os.path.join(HERE, "python_docx_peer.py"), dump,
                              os.path.join(work, "python-docx.docx")], None
    else:
        yield "python-docx", None, "not installed: run scripts/install-bench-deps.sh (python3-docx)"


def timed(cmd, repeat):
    """Best time and largest peak memory; a run over half a minute is not repeated."""
    runs = [measure(cmd)]
    while len(runs) < repeat and runs[0][0] < 30:
        runs.append(measure(cmd))
    return min(r[0] for r in runs), max(r[1] for r in runs)


def same_body(dumper, dump, document):
    again = document + ".txt"
    measure([dumper, document, again])
    with open(dump, "rb") as a, open(again, "rb") as b:
        return a.read() == b.read()


def bench_word(tool, build_dir, work, repeat, sizes, goal_tables):
    dumper = os.path.join(build_dir, "bin", "docx_table_dump")
    print(f"\nWord export against the docx package (Node) and python-docx writing the same paragraphs, tables,"
          f" merges and styles\n(whole processes, best of {repeat}, a run over 30 s once; the peers' times include"
          f" reading the dump of our tables-only document).\nGoals, for the {goal_tables}-table report: ours <= 0.2 x"
          " the faster peer's time, our peak memory <= the lower peer's.")
    print(f"{'report':>14} {'writer':>26} | {'s':>8} {'MB':>8} | {'ours/peer s':>11} {'ours/peer MB':>12}")
    results = {}
    ours = None
    for tables in sizes:
        report = make_report(work, tables)
        folder = os.path.join(work, f"word_{tables}")
        os.makedirs(folder, exist_ok=True)
        off = os.path.join(folder, "tables.docx")
        off_s, off_kb = timed(export_cmd(tool, report, off, TABLES_ONLY), repeat)
        on_s, on_kb = timed(export_cmd(tool, report, os.path.join(folder, "charts.docx"), WITH_CHARTS), repeat)
        dump = os.path.join(folder, "body.txt")
        measure([dumper, off, dump])
        label = f"{tables} tables"
        print(f"{label:>14} {'ours, tables only':>26} | {off_s:8.3f} {off_kb / 1024:8.1f} |")
        print(f"{'':>14} {'ours, per-variable charts':>26} | {on_s:8.3f} {on_kb / 1024:8.1f} |")
        for name, cmd, missing in peers(dump, folder):
            if cmd is None:
                print(f"{'':>14} {name:>26} | {missing}")
                continue
            peer_s, peer_kb = timed(cmd, repeat)
            note = "" if same_body(dumper, dump, cmd[-1]) else "  (its document differs from the dump)"
            print(f"{'':>14} {name:>26} | {peer_s:8.3f} {peer_kb / 1024:8.1f} | {off_s / peer_s:11.2f}"
                  f" {off_kb / peer_kb:12.2f}{note}")
            if tables == goal_tables:
                results[name] = (peer_s, peer_kb)
        if tables == goal_tables:
            ours = (off_s, off_kb)
    if len(results) == 2:
        fastest = min(s for s, _ in results.values())
        lowest = min(kb for _, kb in results.values())
        for what, ratio, limit in (("time vs the faster peer", ours[0] / fastest, 0.2),
                                   ("memory vs the lower peer", ours[1] / lowest, 1.0)):
            print(f"{goal_tables} tables, {what}: {ratio:.2f} (goal <= {limit}): {'met' if ratio <= limit else 'missed'}")
