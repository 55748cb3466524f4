#!/usr/bin/env bash
# Runs every fuzz target of a built fuzz preset for the given number of
# seconds, several at once, and fails when any of them finds a crash (or
# cannot run). Each target starts from its seed corpus in fuzz/corpus/<name>
# and keeps what it finds in <build>/fuzz-corpus/<name>.
#
#   scripts/run-fuzzers.sh [SECONDS] [BUILD_DIR]   (default: 60, build/fuzz)
#
# FUZZ_JOBS sets how many targets run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build/fuzz}"
jobs="${FUZZ_JOBS:-$(nproc)}"

mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets under $build/fuzz (build the fuzz preset first)" >&2
  exit 1
fi
rm -rf "$build/fuzz-logs"
mkdir -p "$build/fuzz-logs" "$build/fuzz-artifacts"

run_one() {
  local target="$1" seconds="$2" build="$3"
  local name
  name="$(basename "$target")"
  name="${name#fuzz_}"
  mkdir -p "$build/fuzz-corpus/$name"
  local log="$build/fuzz-logs/$name.log"
  # -rss_limit_mb keeps several targets at once within the machine's memory.
  if "$target" -max_total_time="$seconds" -rss_limit_mb=1024 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz-artifacts/$name-" \
       "$build/fuzz-corpus/$name" "fuzz/corpus/$name" > "$log" 2>&1; then
    echo "fuzz $name: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?') runs)"
    touch "$build/fuzz-logs/$name.passed"
  else
    echo "fuzz $name: FAILED (log: $log)"
    tail -n 40 "$log"
    return 1
  fi
}
export -f run_one

echo "run-fuzzers: ${#targets[@]} targets, ${seconds} s each, $jobs at a time"
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" || status=$?
passed=$(find "$build/fuzz-logs" -name '*.passed' | wc -l)
failed=$(( ${#targets[@]} - passed ))
echo "fuzz: $passed passed, $failed failed"
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
  echo "run-fuzzers: the inputs that failed are under $build/fuzz-artifacts" >&2
  exit 1
fi
