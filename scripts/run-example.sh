#!/usr/bin/env bash
# Installs what is needed, builds tabulyx-export and exports the example
# report to text in the current folder (report_en_1033.csv).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DTABULYX_TESTS=OFF >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target tabulyx-export
examples="$here/../shared/examples"
"$here/build/bin/tabulyx-export" export --format csv --overwrite \
  --tables "$examples/report_en_1033.xml" -o "$PWD/report_en_1033.csv"
