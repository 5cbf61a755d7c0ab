#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors and runs
# the whole test suite; then the suite again with the sanitizers, and every
# fuzz target for a few seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build-tests"
# Line tables are all a failing test's backtrace needs; full debug info
# makes the objects three times larger and the build slower.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTABULYX_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
# The same suite under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, then a short run of every fuzz target, built with it.
"$here/scripts/run-sanitized-tests.sh" --no-install
"$here/scripts/run-fuzz.sh" --no-install --no-build --build-dir "$here/build-asan" all 12
