#!/usr/bin/env bash
# Runs the fuzz targets of the file readers (tests/fuzz/) with libFuzzer for
# longer than the test run does. Builds them with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, every library instrumented for
# coverage (MORVA_FUZZ), then runs each target for the given seconds on a
# working corpus (build/fuzz/corpus/<target>, seeded from tests/fuzz/corpus
# and tests/fuzz/reproducers). A crash leaves its input in
# build/fuzz/findings/<target>/; copy it to tests/fuzz/reproducers/<target>/
# once the fault is mended, so the test run replays it from then on. Exits 0
# when no target found a fault, 1 otherwise.
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: packet_xml packet_binary ini workbook layout numbers (default all).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${1:-60}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(packet_xml packet_binary ini workbook layout numbers)

command -v clang++ >/dev/null || ./scripts/install-deps.sh --fuzz

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
BUILD=build/fuzz
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" $GEN -DCMAKE_BUILD_TYPE=Debug -DMORVA_SANITIZE=ON -DMORVA_FUZZ=ON \
  -DMORVA_BUILD_TESTS=ON
cmake --build "$BUILD" -j "${JOBS:-4}" --target "${TARGETS[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
failed=()
for t in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$t"
  findings="$BUILD/findings/$t"
  mkdir -p "$corpus" "$findings"
  cp -n tests/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  [ -d tests/fuzz/reproducers/"$t" ] && cp -n tests/fuzz/reproducers/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$t for ${SECONDS_PER_TARGET} s"
  if ! "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=4096 \
        -max_len=65536 -timeout=30 -artifact_prefix="$findings/" "$corpus"; then
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Faults found by: ${failed[*]} (inputs in $BUILD/findings/)" >&2
  exit 1
fi
echo "No fault found."
