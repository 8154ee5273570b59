#!/usr/bin/env bash
# The demo builder (morva-demo) at several scales: each scale built RUNS
# times from scratch, whole-process wall, user and system seconds and peak
# memory per run (GNU time), then the median wall time and the wall time per
# unit of scale, which stays flat while the builder grows linearly. With a
# second builder (BEFORE) both are built in turn, A B A B ..., and the ratio
# is taken pair by pair so that a drift of the machine's speed moves both.
# Not a test: run it by hand.
#
#   bench/demo-bench.sh BUILD_DIR [SCALES] [RUNS] [BEFORE_BUILD_DIR]
#
# BUILD_DIR holds tools/morva-demo (a Release build); SCALES a comma list
# (default 10,100,1000); RUNS per scale (default 1); BEFORE_BUILD_DIR another
# build whose tools/morva-demo is timed beside it. The installations are
# built in a temporary folder and removed.
set -euo pipefail

build="${1:?build folder}"
scales="${2:-10,100,1000}"
runs="${3:-1}"
before="${4:-}"
demo="$build/tools/morva-demo"
[ -x "$demo" ] || { echo "no $demo" >&2; exit 2; }
[ -z "$before" ] || [ -x "$before/tools/morva-demo" ] || { echo "no $before/tools/morva-demo" >&2; exit 2; }
command -v /usr/bin/time > /dev/null || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

work="$(mktemp -d /tmp/demo-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# One build of builder $1 at scale $2: prints "wall user sys peak_MiB".
one() {
  rm -rf "$work/demo"
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$1" --out "$work/demo" --scale "$2" > "$work/log" 2>&1 \
    || { cat "$work/log" >&2; exit 1; }
  awk '{ printf "%s %s %s %.0f\n", $1, $2, $3, $4 / 1024 }' "$work/time"
}
median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '| scale | run | wall s | user s | sys s | peak MiB |%s\n' "${before:+ before wall s | after / before |}"
printf '|---|---|---|---|---|---|%s\n' "${before:+---|---|}"
IFS=',' read -r -a list <<< "$scales"
for scale in "${list[@]}"; do
  : > "$work/walls"
  for run in $(seq "$runs"); do
    read -r wall user sys peak <<< "$(one "$demo" "$scale")"
    echo "$wall" >> "$work/walls"
    extra=""
    if [ -n "$before" ]; then
      read -r bwall _ _ _ <<< "$(one "$before/tools/morva-demo" "$scale")"
      extra=" $bwall | $(echo "scale=2; $wall / $bwall" | bc) |"
    fi
    printf '| %s | %s | %s | %s | %s | %s |%s\n' "$scale" "$run" "$wall" "$user" "$sys" "$peak" "$extra"
  done
  m=$(median < "$work/walls")
  printf '| %s | median | %s | | | | per unit of scale: %s s\n' "$scale" "$m" "$(echo "scale=3; $m / $scale" | bc)"
done
