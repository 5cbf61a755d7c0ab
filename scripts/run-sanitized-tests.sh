#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer (in build-asan, with clang) and runs it. Any
# sanitizer report fails the test that caused it. The fuzz targets are built
# in the same tree, so that the test command's short fuzzing run needs no
# build of its own. Optimised at -O1: the instrumented suite at -O0 would
# take twice as long on the 2-core CI machine.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/run-sanitized-tests.sh [--no-install] [CTEST-ARGS...]

  --no-install  do not ask apt for missing packages
  CTEST-ARGS    passed to ctest, e.g. -R html_tests to run one program
EOF
}

here="$(cd "$(dirname "$0")/.." && pwd)"
install=1
case "${1:-}" in
  --no-install) install=0; shift ;;
  -h|--help) usage; exit 0 ;;
esac
[ "$install" = 1 ] && "$here/scripts/install-deps.sh"

build="$here/build-asan"
# Warnings are the GCC build's business: clang's own would stop this stage
# for what is no fault.
# (A tree configured with another compiler is configured afresh.)
cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DTABULYX_FUZZ=ON -DTABULYX_TESTS=ON \
  -DTABULYX_WERROR=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

# Reports go to the test's output; the first one ends the program with a
# failure. Programs the tests start (the tool, LibreOffice, the browser)
# inherit these settings; only our own are instrumented.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=1"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
# The files are the bytes the plain build writes, and the test command's
# plain run has the schema validator, LibreOffice and the browser check
# them; here they would only take time.
export TABULYX_TESTS_WITHOUT_READERS="${TABULYX_TESTS_WITHOUT_READERS:-1}"  # 0 runs them too
cd "$build"
if ctest --output-on-failure -j"$(nproc)" "$@"; then exit 0; fi
# LeakSanitizer's stop-the-world tracer now and then dies of its own
# ("Tracer caught signal 11") on a busy machine, after the test has passed.
# Only when that is the failure are the failed tests run once more.
log="$build/Testing/Temporary/LastTest.log"
if grep -q "LeakSanitizer has encountered a fatal error" "$log" && ! grep -q "ERROR: \(Address\|Leak\)Sanitizer: [a-z]\|runtime error:" "$log"; then
  echo "LeakSanitizer's tracer failed (not a report); running the failed tests again" >&2
  ctest --output-on-failure --rerun-failed "$@"
else
  exit 1
fi
