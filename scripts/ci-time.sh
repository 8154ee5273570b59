#!/usr/bin/env bash
# Times the test command as a continuous-integration machine runs it: a clean
# clone of one commit in a temporary folder, its ./test.sh pinned to a few
# cores, an empty compiler cache. A benchmark, not a test (results go to
# bench/RESULTS.md, section "Test command").
#
#   scripts/ci-time.sh [--cores 0,1] [--commit REV] [--no-ccache] [--keep] [--work DIR]
#
#   --cores LIST   processors the run is pinned to (taskset -c; default 0,1).
#                  test.sh builds and tests with -j $(nproc), which follows them.
#   --commit REV   commit to clone (default HEAD of this checkout; changes not
#                  committed are not measured).
#   --no-ccache    compiler cache disabled (CCACHE_DISABLE=1) instead of a
#                  fresh empty cache folder.
#   --keep         keep the clone and its build folder (default: removed).
#   --work DIR     where the clone and the logs go (default: a new folder
#                  under ${TMPDIR:-/tmp}).
#
# Prints: wall and processor time (user+system, children included) of the
# configure step, the build and the tests; the count of build steps and the
# sum of their times; the ten slowest build steps; the link time of every test
# program; the test run's time per test program; the tests' verdict. The full
# output of test.sh stays in <work>/test.log, the build and test logs beside it.
set -euo pipefail

CORES=0,1
COMMIT=HEAD
NO_CCACHE=0
KEEP=0
WORK=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) CORES="$2"; shift 2 ;;
    --commit) COMMIT="$2"; shift 2 ;;
    --no-ccache) NO_CCACHE=1; shift ;;
    --keep) KEEP=1; shift ;;
    --work) WORK="$2"; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "ci-time: unknown option $1" >&2; exit 2 ;;
  esac
done

SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
SHA="$(git -C "$SOURCE" rev-parse --verify "$COMMIT^{commit}")"
if [ -z "$WORK" ]; then
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/morva-ci-time.XXXXXX")"
fi
mkdir -p "$WORK"
WORK="$(cd "$WORK" && pwd)"
CLONE="$WORK/morva"
rm -rf "$CLONE"
git clone -q --no-hardlinks --no-checkout "$SOURCE" "$CLONE"
git -C "$CLONE" checkout -q --detach "$SHA"

# An empty compiler cache of its own, so nothing built before is reused.
if [ "$NO_CCACHE" = 1 ]; then
  export CCACHE_DISABLE=1
  CACHE_NOTE="disabled"
else
  export CCACHE_DIR="$WORK/ccache"
  rm -rf "$CCACHE_DIR"
  mkdir -p "$CCACHE_DIR"
  unset CCACHE_DISABLE
  CACHE_NOTE="empty ($CCACHE_DIR)"
fi

# cmake and ctest run through shims that record each call's wall time and the
# processor time of everything it waited for (compilers, linkers, tests).
SHIMS="$WORK/shims"
TIMES="$WORK/times.tsv"
mkdir -p "$SHIMS"
: >"$TIMES"
for tool in cmake ctest; do
  real="$(command -v "$tool")"
  cat >"$SHIMS/$tool" <<EOF
#!/usr/bin/env bash
start=\$EPOCHREALTIME
rc=0
"$real" "\$@" || rc=\$?
end=\$EPOCHREALTIME
# times runs in this shell: a subshell would not see the children's time.
times >"\$0.\$\$.times"
read -r _ _ cu cs < <(tr '\n' ' ' <"\$0.\$\$.times")
rm -f "\$0.\$\$.times"
secs() { local v=\${1%s}; local m=\${v%%m*}; echo "\$m \${v#*m}" | awk '{ printf "%.2f", \$1 * 60 + \$2 }'; }
printf '%s\t%s\t%s\t%s\t%s\n' "$tool" "\$(awk -v a="\$start" -v b="\$end" 'BEGIN { printf "%.2f", b - a }')" \
  "\$(secs "\$cu")" "\$(secs "\$cs")" "\$*" >>"$TIMES"
exit \$rc
EOF
  chmod +x "$SHIMS/$tool"
done

echo "ci-time: commit $SHA, cores $CORES, compiler cache $CACHE_NOTE"
echo "ci-time: clone in $CLONE, log in $WORK/test.log"
rc=0
start=$EPOCHREALTIME
PATH="$SHIMS:$PATH" taskset -c "$CORES" "$CLONE/test.sh" >"$WORK/test.log" 2>&1 || rc=$?
end=$EPOCHREALTIME
BUILD="$CLONE/build/debug"
cp "$BUILD/.ninja_log" "$WORK/ninja_log" 2>/dev/null || true
cp "$BUILD/Testing/Temporary/LastTest.log" "$WORK/LastTest.log" 2>/dev/null || true

echo
echo "== Test command ($(taskset -c "$CORES" nproc) cores, exit status $rc)"
awk -F'\t' -v total="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" '
  function row(name, w, u, s) { printf "%-10s %8.1f s wall %9.1f s cpu (user %.1f + sys %.1f)\n", name, w, u + s, u, s }
  $1 == "cmake" && $5 ~ /(^| )-S / && !conf { conf = 1; row("configure", $2, $3, $4); next }
  $1 == "cmake" && $5 ~ /(^| )--build / && !bld { bld = 1; row("build", $2, $3, $4); next }
  $1 == "ctest" && $5 ~ /--test-dir/ && !tst { tst = 1; row("tests", $2, $3, $4); next }
  END { printf "%-10s %8.1f s wall\n", "whole", total }' "$TIMES"

if [ -f "$WORK/ninja_log" ]; then
  # One line per command (a command with several outputs is logged once per
  # output, with the same start, end and hash).
  awk -F'\t' 'NR > 1 && !seen[$1 FS $2 FS $5]++ { print ($2 - $1) / 1000 "\t" $4 }' "$WORK/ninja_log" \
    | sort -t$'\t' -k1,1gr >"$WORK/steps.tsv"
  echo
  awk -F'\t' '{ n++; s += $1 } END { printf "Build steps: %d, sum of step times %.0f s\n", n, s }' "$WORK/steps.tsv"
  echo
  echo "Ten slowest build steps (s):"
  head -10 "$WORK/steps.tsv" | awk -F'\t' '{ printf "  %7.1f  %s\n", $1, $2 }'
  echo
  echo "Test program links (s):"
  awk -F'\t' '$2 ~ /(^|\/)(test_|fuzz_replay_)[A-Za-z0-9_]+$/ { n = split($2, p, "/"); printf "  %7.1f  %s\n", $1, p[n]; s += $1 }
              END { printf "  %7.1f  (sum)\n", s }' "$WORK/steps.tsv"
fi

if [ -f "$WORK/LastTest.log" ]; then
  echo
  echo "Test time per program (sum of its tests' times, s):"
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3 }
    /^Command: / { cmd = $2; gsub(/"/, "", cmd); n = split(cmd, p, "/"); prog = p[n]; if (prog ~ /^(bash|sh)$/) prog = $3; gsub(/"/, "", prog); sub(/.*\//, "", prog); if (prog == "cmake") prog = name }
    /^Test time = / { t[prog] += $4; c[prog]++; if ($4 > m[prog]) m[prog] = $4 }
    END { for (k in t) printf "  %8.1f  %-28s %4d tests, longest %.1f\n", t[k], k, c[k], m[k] }' "$WORK/LastTest.log" \
    | sort -k1,1gr
fi

echo
grep -E "tests passed|Total Test time" "$WORK/test.log" || echo "(no test summary: see $WORK/test.log)"

if [ "$KEEP" = 0 ]; then
  rm -rf "$CLONE" "$WORK/ccache"
fi
exit $rc
