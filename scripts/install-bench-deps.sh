#!/usr/bin/env bash
# Installs the peers the benchmarks compare against (not needed to build or
# test): matplotlib, the charting tool users would otherwise script.
set -euo pipefail

packages=(
  python3-matplotlib   # chart pictures drawn the way a user would script them
)

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
