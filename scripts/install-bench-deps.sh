#!/usr/bin/env bash
# Installs the peers the benchmarks compare against (not needed to build or
# test): matplotlib, the charting tool users would otherwise script, the
# spreadsheet writers the Excel export is measured against, the Word
# document writers the Word export is measured against and pptxgenjs, the
# presentation writer the PowerPoint export is measured against.
set -euo pipefail

packages=(
  python3-matplotlib   # chart pictures drawn the way a user would script them
  python3-docx         # Word documents written from Python
)

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
# Workbooks written from C; the benchmark goes on without it.
"$(dirname "$0")/apt-install-missing.sh" libxlsxwriter-dev || echo "libxlsxwriter-dev could not be installed"

# Workbooks, Word documents and presentations written from Node, into
# bench/node_modules; the benchmark goes on without them when npm cannot
# reach its registry.
bench="$(cd "$(dirname "$0")/../bench" && pwd)"
for module in exceljs docx pptxgenjs; do
  if [ ! -d "$bench/node_modules/$module" ]; then
    if command -v npm >/dev/null; then
      npm install --prefix "$bench" --no-audit --no-fund --silent "$module" || echo "$module could not be installed"
    else
      echo "npm missing: $module not installed"
    fi
  fi
done
