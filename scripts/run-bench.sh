#!/usr/bin/env bash
# Builds a release and runs the benchmark suite (prints a table of ratios).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/install-bench-deps.sh"
cmake -S "$here" -B "$here/build-bench" -DCMAKE_BUILD_TYPE=Release -DTABULYX_TESTS=OFF >/dev/null
targets=(tabulyx-export ChartSpace dom_parse_baseline sax_parse_baseline xlsx_cell_dump docx_table_dump pptx_slide_dump)
pkg-config --exists xlsxwriter && targets+=(xlsxwriter_peer)
cmake --build "$here/build-bench" -j"$(nproc)" --target "${targets[@]}"
python3 "$here/bench/run_bench.py" "$here/build-bench" "$@"
