"""PowerPoint export ("Table and Chart") against pptxgenjs making the same
slides (titles and text boxes, a native table per table slide and a native
chart per chart slide) from a dump of our presentation."""
import os
import shutil

from bench_util import HERE, best_of, measure, report as make_report


def slide_counts(dump):
    """(slides, charts) of a pptx_slide_dump file."""
    slides = charts = 0
    with open(dump, encoding="utf-8") as lines:
        for line in lines:
            slides += line.startswith("L")
            charts += line.startswith("G")
    return slides, charts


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
    slides, charts = slide_counts(dump)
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
    peer_slides, peer_charts = slide_counts(again)
    note = "" if (peer_slides, peer_charts) == (slides, charts) else "  (its slides differ from ours)"
    print(f"{'':>14} {'pptxgenjs':>10} | {peer_slides:6d} {peer_charts:6d} | {peer_s:8.3f} {peer_kb / 1024:8.1f} |"
          f" {ours_s / peer_s:11.2f} {ours_kb / peer_kb:12.2f}{note}")
    for what, ratio, limit in (("time", ours_s / peer_s, 0.3), ("memory", ours_kb / peer_kb, 1.0)):
        print(f"{tables} tables, {what} vs pptxgenjs: {ratio:.2f} (goal <= {limit}): "
              f"{'met' if ratio <= limit else 'missed'}")
