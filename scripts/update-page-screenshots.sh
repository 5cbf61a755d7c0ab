#!/usr/bin/env bash
# Draws every property page and dialog with the Qt front end (on the
# offscreen platform, no display needed) into docs/pages/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-tests}"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target qt_ui_tests
cd "$build"
TABULYX_SCREENSHOTS="$here/docs/pages" "$build/bin/qt_ui_tests"
