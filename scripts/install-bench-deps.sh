#!/usr/bin/env bash
# Installs the peers the benchmarks compare against (not needed to build or
# test): matplotlib, the charting tool users would otherwise script.
set -euo pipefail

packages=(
  python3-matplotlib   # chart pictures drawn the way a user would script them
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
