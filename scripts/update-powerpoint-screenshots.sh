#!/usr/bin/env bash
# Exports a realistic report (nested headings, nets, column proportions,
# annotations) to PowerPoint, with the built-in design and with one of
# LibreOffice's own templates saved as a design template, and puts chosen
# slides as LibreOffice shows them into docs/powerpoint/.
#   usage: update-powerpoint-screenshots.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
out="$here/docs/powerpoint"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build "$build" -j"$(nproc)" --target tabulyx-export Slidewright >/dev/null
tool="$build/bin/tabulyx-export"
render="$here/../shared/ooxml/office_render.sh"

python3 "$here/../shared/tools/gen_tables.py" --tables 3 --seed deck --nets --side-depth 1 --top-depth 2 \
  --side-vars 1 --top-vars 2 --heading-ids --markup --cell-items Count,ColPercent,ColPropResults -o "$work/deck.xml"
common=(--set "DisplayOption=Table and Chart" --set AutoFitColumnWidths=-1 --overwrite -q)
"$tool" export --format pptx --tables "$work/deck.xml" -o "$work/plain.pptx" "${common[@]}" --set DisplayHeaders=-1 \
  >/dev/null

# A design template: LibreOffice's "Blue Curve" saved as .potx.
cp /usr/lib/libreoffice/share/template/common/presnt/Blue_Curve.otp "$work/"
(cd "$work" && soffice --headless --norestore -env:UserInstallation="file://$work/profile" \
  --convert-to potx:"Impress Office Open XML Template" Blue_Curve.otp >/dev/null 2>&1)
"$tool" export --format pptx --tables "$work/deck.xml" -o "$work/designed.pptx" "${common[@]}" \
  --set "TemplateFileName=$work/Blue_Curve.potx" >/dev/null

MAX_PAGES=8 "$render" "$work/plain.pptx" "$work/plain" 110 >/dev/null
MAX_PAGES=8 "$render" "$work/designed.pptx" "$work/designed" 110 >/dev/null
mkdir -p "$out"
# Page N of a rendering (pdftoppm pads the number to the page count's width).
page() { find "$work/$1" -regex ".*/$1-0*$2\.png" | head -1; }
cp "$(page plain 1)" "$out/title-slide.png"
cp "$(page plain 2)" "$out/table-slide.png"
cp "$(page plain 4)" "$out/wide-table-slide.png"
cp "$(page plain 5)" "$out/chart-slide.png"
cp "$(page designed 2)" "$out/template-table-slide.png"
cp "$(page designed 6)" "$out/template-chart-slide.png"
echo "docs/powerpoint/ updated"
