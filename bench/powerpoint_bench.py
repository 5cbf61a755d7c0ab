"""PowerPoint export ("Table and Chart") against pptxgenjs making the same
slides (titles and text boxes, a native table per table slide and a native
chart per chart slide) from a dump of our presentation; pptxgenjs's
presentation is dumped again and compared with ours."""
import os
import shutil

from bench_util import HERE, best_of, measure, report as make_report

# What pptxgenjs cannot make: 3-D pies (it draws them flat) and stacked
# lines (its lines are never grouped); an empty cell's font shows nothing.
PIE_KINDS = {"pie3D": "pie"}


def comparable(line):
    """A dump line with what pptxgenjs cannot make as ours left out."""
    fields = line.rstrip("\n").split("\t")
    if fields[0] == "G":
        fields[5] = PIE_KINDS.get(fields[5], fields[5])
        if fields[5] == "line":
            fields[7] = ""
    elif fields[0] == "C" and fields[8] == "":
        fields[5] = fields[6] = "0"
    return "\t".join(fields)


def read_dump(path):
    """(slides, charts, comparable lines) of a pptx_slide_dump file."""
    with open(path, encoding="utf-8") as dump:
        lines = [comparable(line) for line in dump]
    return sum(line == "L" for line in lines), sum(line.startswith("G") for line in lines), lines


def differences(ours, theirs):
    """How many lines differ, and the first of them."""
    if len(ours) != len(theirs):
        return abs(len(ours) - len(theirs)), f"{len(ours)} lines against {len(theirs)}"
    differing = [(a, b) for a, b in zip(ours, theirs) if a != b]
    return len(differing), (f"ours {differing[0][0]!r}, theirs {differing[0][1]!r}" if differing else "")


def bench_powerpoint(tool, build_dir, work, repeat, tables):
    dumper = os.path.join(build_dir, "bin", "pptx_slide_dump")
    report = make_report(work, tables)
    print(f"\nPowerPoint export (Table and Chart) against pptxgenjs making the same slides from a dump of ours"
          f"\n(whole processes, best of {repeat}; pptxgenjs's time includes reading the dump)."
          f"\nGoals, for the {tables}-table report: ours <= 0.3 x pptxgenjs's time, our peak memory <= pptxgenjs's.")
    ours = os.path.join(work, f"powerpoint_{tables}.pptx")
    cmd = [tool, "export", "--format", "pptx", "--quiet", "--overwrite", "--tables", report, "-o", ours,
           "--set", "DisplayOption=Table and Chart"]
    ours_s, ours_kb = best_of(cmd, repeat)
    dump = os.path.join(work, f"powerpoint_{tables}.txt")
    measure([dumper, ours, dump])
    slides, charts, our_lines = read_dump(dump)
    print(f"{'report':>14} {'writer':>10} | {'slides':>6} {'charts':>6} | {'s':>8} {'MB':>8} |"
          f" {'ours/peer s':>11} {'ours/peer MB':>12}")
    label = f"{tables} tables"
    print(f"{label:>14} {'ours':>10} | {slides:6d} {charts:6d} | {ours_s:8.3f} {ours_kb / 1024:8.1f} |")
    node = shutil.which("node")
    if not node or not os.path.isdir(os.path.join(HERE, "node_modules", "pptxgenjs")):
        print(f"{'':>14} {'pptxgenjs':>10} | not installed: run scripts/install-bench-deps.sh")
        return
    theirs = os.path.join(work, f"pptxgenjs_{tables}.pptx")
    peer_s, peer_kb = best_of([node, os.path.join(HERE, "pptxgenjs_peer.js"), dump, theirs], repeat)
    again = theirs + ".txt"
    measure([dumper, theirs, again])
    peer_slides, peer_charts, their_lines = read_dump(again)
    print(f"{'':>14} {'pptxgenjs':>10} | {peer_slides:6d} {peer_charts:6d} | {peer_s:8.3f} {peer_kb / 1024:8.1f} |"
          f" {ours_s / peer_s:11.2f} {ours_kb / peer_kb:12.2f}")
    differing, first = differences(our_lines, their_lines)
    if differing:
        print(f"pptxgenjs's slides differ from ours in {differing} lines of the dump (first: {first})")
    else:
        print("pptxgenjs's slides read back as ours (3-D pies drawn flat and stacked lines unstacked,"
              " which pptxgenjs cannot make)")
    for what, ratio, limit in (("time", ours_s / peer_s, 0.3), ("memory", ours_kb / peer_kb, 1.0)):
        print(f"{tables} tables, {what} vs pptxgenjs: {ratio:.2f} (goal <= {limit}): "
              f"{'met' if ratio <= limit else 'missed'}")
