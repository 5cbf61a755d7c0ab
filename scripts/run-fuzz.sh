#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer, LeakSanitizer) and fuzzes one target or all of them. Fails when
# any run finds a crash, leak, timeout, out-of-memory or sanitizer report;
# the input that caused it is kept in build-fuzz/findings/TARGET/.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/run-fuzz.sh [--no-install] [--no-build] [--build-dir DIR] [--parallel N] TARGET|all [SECONDS]

  TARGET       a fuzz target (properties_merge, document_load, text_render,
               html_render, reg_file, rgs_script, html_rich_text,
               chart_template, html_plain_text, locale_number, word_template),
               or all
  SECONDS      fuzzing time per target (default 60)
  --parallel N targets fuzzed at once (default: the number of cores)
  --no-install do not ask apt for missing packages
  --no-build   run the fuzzers as last built
  --build-dir DIR  the build tree (default build-fuzz; the test command
               uses build-asan, where the sanitized suite built them)

Each target's corpus grows in build-fuzz/corpus/TARGET, seeded from
fuzz/corpus/TARGET and the shared examples; its log is
build-fuzz/logs/TARGET.log (follow a run with tail -f). Reproduce a finding with
  build-fuzz/bin/TARGET_fuzzer build-fuzz/findings/TARGET/crash-...
EOF
}

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-fuzz"
examples="$here/../shared/examples"
install=1
build_first=1
parallel="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    --no-install) install=0; shift ;;
    --no-build) build_first=0; shift ;;
    --parallel) parallel="$2"; shift 2 ;;
    --build-dir) build="$(cd "$2" && pwd)"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) usage >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] && [ $# -le 2 ] || { usage >&2; exit 2; }
seconds="${2:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "SECONDS must be a whole number: $seconds" >&2; exit 2; }
[[ "$parallel" =~ ^[1-9][0-9]*$ ]] || { echo "--parallel needs a positive whole number: $parallel" >&2; exit 2; }

all_targets=(properties_merge document_load text_render html_render reg_file rgs_script html_rich_text
             chart_template html_plain_text locale_number word_template)
if [ "$1" = all ]; then
  targets=("${all_targets[@]}")
else
  target="${1%_fuzzer}"
  [ -f "$here/fuzz/${target}_fuzzer.cpp" ] || { echo "unknown fuzz target: $1" >&2; usage >&2; exit 2; }
  targets=("$target")
fi

[ "$install" = 1 ] && "$here/scripts/install-deps.sh"

if [ "$build_first" = 1 ]; then
  # -O1 keeps the sanitizers' reports readable and the runs fast enough. A
  # tree configured before keeps its settings.
  [ -f "$build/CMakeCache.txt" ] || CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DTABULYX_FUZZ=ON -DTABULYX_TESTS=OFF \
    -DTABULYX_WERROR=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]/%/_fuzzer}"
fi

# Dictionaries: mark-up tokens for the XML readers, each reader's own words.
dictionaries() {
  case "$1" in
    document_load|text_render|html_render) echo xml tables ;;
    properties_merge) echo xml properties ;;
    chart_template) echo xml chart ;;
    word_template) echo xml ;;
    html_rich_text|html_plain_text) echo html ;;
    reg_file) echo reg ;;
    rgs_script) echo rgs ;;
  esac
}

# Seeds taken at run time from the examples and the deliverables' own
# resources, so that the repository keeps only small hand-made seeds.
seed() {
  local target="$1" dir="$2"
  case "$target" in
    document_load|text_render|html_render)
      [ -d "$examples" ] && find "$examples" -name '*.xml' ! -name '*.properties.xml' -exec cp {} "$dir" \; ;;
    properties_merge)
      [ -d "$examples" ] && find "$examples" -name '*.properties.xml' -exec cp {} "$dir" \;
      for f in "$here"/deliverables/*/resources/properties.xml; do cp "$f" "$dir/$(basename "$(dirname "$(dirname "$f")")").xml"; done ;;
    word_template)
      cp "$here/deliverables/docwright/resources/word_template/word/document.xml" "$dir/builtin_template_document.xml" ;;
    rgs_script)
      for f in "$here"/deliverables/*/resources/*.rgs; do cp "$f" "$dir/$(basename "$(dirname "$(dirname "$f")")")_$(basename "$f")"; done ;;
  esac
  return 0
}

fuzz_one() {
  local target="$1"
  local corpus="$build/corpus/$target" seeds="$build/seeds/$target" findings="$build/findings/$target"
  local log="$build/logs/$target.log" dict="$build/dict/$target.dict"
  mkdir -p "$corpus" "$seeds" "$findings" "$build/logs" "$build/dict"
  seed "$target" "$seeds"
  : >"$dict"
  for d in $(dictionaries "$target"); do cat "$here/fuzz/dict/$d.dict" >>"$dict"; done
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$findings/")
  [ -s "$dict" ] && args+=(-dict="$dict")
  local committed=()
  [ -d "$here/fuzz/corpus/$target" ] && committed=("$here/fuzz/corpus/$target")
  local start=$SECONDS status=0
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/bin/${target}_fuzzer" "${args[@]}" "$corpus" "$seeds" "${committed[@]}" >"$log" 2>&1 || status=$?
  local runs coverage
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  if [ "$status" -ne 0 ]; then
    echo "FAIL $target after $((SECONDS - start)) s (exit $status): see $log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|ALARM|.*Test unit written)' "$log" | head -20 || true
    return 1
  fi
  echo "ok   $target: ${runs:-?} runs in $((SECONDS - start)) s, coverage ${coverage:-?}"
}

mkdir -p "$build/logs"
at_once=$(( parallel < ${#targets[@]} ? parallel : ${#targets[@]} ))
rounds=$(( (${#targets[@]} + at_once - 1) / at_once ))
echo "fuzzing ${#targets[@]} target(s) for $seconds s each, $at_once at a time: about $(( rounds * seconds / 60 + 1 )) min"
# Each run leaves its outcome in a file: jobs finished early are reaped by
# the throttle and have no status left to wait for.
for target in "${targets[@]}"; do
  rm -f "$build/logs/$target.status"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  (status=0; fuzz_one "$target" || status=$?; echo "$status" >"$build/logs/$target.status") &
done
wait
failed=()
for target in "${targets[@]}"; do
  [ "$(cat "$build/logs/$target.status" 2>/dev/null)" = 0 ] || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
