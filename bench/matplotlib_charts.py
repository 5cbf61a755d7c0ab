#!/usr/bin/env python3
"""Draws the charts of a chart journal (TABULYX_CHART_JOURNAL) with
matplotlib, one PNG per chart at the same size, in one process, and prints
the seconds per chart: the way a user would script the same pictures.

Usage: matplotlib_charts.py JOURNAL OUTPUT_FOLDER
"""
import json
import os
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after choosing the back end)

BARS = {3, 4, 51, 52}             # horizontal bars
STACKED = {1, 4, 8, 11, 48, 52}
LINES = {6, 7, 8, 11}
MARKERS = {7, 11}
PIES = {18, 19, 58, 59}
EXPLODED = {19, 59}


def values(series):
    return [v if v is not None else 0.0 for v in series["values"]]


def draw(chart, path):
    dpi = 100
    fig, ax = plt.subplots(figsize=(chart["width"] / dpi, chart["height"] / dpi), dpi=dpi)
    kind = chart["type"]
    series = chart["series"]
    categories = series[0]["categories"] if series else []
    if kind in PIES and series:
        data = [max(v, 0.0) for v in values(series[0])]
        explode = [0.1] * len(data) if kind in EXPLODED else None
        if sum(data) > 0:
            ax.pie(data, explode=explode, autopct="%1.0f%%")
        ax.set_aspect("equal")
        labels = categories
    else:
        positions = range(len(categories))
        width = 0.8 / max(len(series), 1)
        bottom = [0.0] * len(categories)
        for i, s in enumerate(series):
            v = values(s)[: len(categories)] + [0.0] * max(0, len(categories) - len(s["values"]))
            if kind in LINES:
                if kind in STACKED:
                    v = [a + b for a, b in zip(v, bottom)]
                    bottom = v
                ax.plot(list(positions), v, marker="o" if kind in MARKERS else None, label=s["name"])
            elif kind in STACKED and kind in BARS:
                ax.barh(list(positions), v, 0.8, left=bottom, label=s["name"])
                bottom = [a + b for a, b in zip(v, bottom)]
            elif kind in STACKED:
                ax.bar(list(positions), v, 0.8, bottom=bottom, label=s["name"])
                bottom = [a + b for a, b in zip(v, bottom)]
            else:
                offsets = [p - 0.4 + width * (i + 0.5) for p in positions]
                (ax.barh if kind in BARS else ax.bar)(offsets, v, width, label=s["name"])
        if kind in BARS:
            ax.set_yticks(list(positions), categories)
        else:
            ax.set_xticks(list(positions), categories)
        ax.set_xlabel(chart["category_axis_title"])
        ax.set_ylabel(chart["value_axis_title"])
        if chart["minimum"] is not None and chart["maximum"] is not None:
            (ax.set_xlim if kind in BARS else ax.set_ylim)(chart["minimum"], chart["maximum"])
        ax.grid(axis="x" if kind in BARS else "y", color="#dddddd")
        labels = [s["name"] for s in series]
    ax.set_title(chart["title"])
    if chart["legend"]["shown"] and labels:
        ax.legend(labels, loc="center left" if chart["legend"]["position"] != 2 else "upper center",
                  bbox_to_anchor=(1.0, 0.5) if chart["legend"]["position"] != 2 else (0.5, -0.15), fontsize=8)
    fig.savefig(path, dpi=dpi)
    plt.close(fig)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        charts = [json.loads(line) for line in f if line.strip()]
    os.makedirs(sys.argv[2], exist_ok=True)
    start = time.perf_counter()
    for i, chart in enumerate(charts):
        draw(chart, os.path.join(sys.argv[2], f"chart_{i}.png"))
    elapsed = time.perf_counter() - start
    print(f"{len(charts)} {elapsed:.6f}")


if __name__ == "__main__":
    main()
