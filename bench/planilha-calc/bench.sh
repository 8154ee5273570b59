#!/usr/bin/env bash
# The yearly commitments sheet of a demo installation without a window
# (morva-planilhas), timed against LibreOffice's own smallest job: soffice
# --headless --convert-to xls of a two-line CSV, with a profile that exists
# already. Both run in turn, A B A B ..., after one warm-up run each (which
# also makes both profiles), and the ratio is taken pair by pair so that a
# drift of the machine's speed moves both. Not a test: run it by hand.
#
#   bench/planilha-calc/bench.sh BUILD_DIR DEMO_DIR [RUNS] [CPUS]
#
# BUILD_DIR holds cli/morva-planilhas (a Release build); DEMO_DIR a demo
# installation (tools/morva-demo); RUNS pairs (default 7); CPUS the processors
# to pin both commands to (default 0,1; "" for none). Prints each pair and the
# medians; whole-process wall time, start-up and end included.
set -euo pipefail

build="${1:?build folder}"
demo="${2:?demo folder}"
runs="${3:-7}"
cpus="${4-0,1}"
planilhas="$build/cli/morva-planilhas"
soffice="$(command -v soffice || echo /usr/lib/libreoffice/program/soffice)"
[ -x "$planilhas" ] || { echo "no $planilhas" >&2; exit 2; }

work="$(mktemp -d /tmp/planilha-calc-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
printf 'a;b\n1;2\n' > "$work/duas-linhas.csv"
profile="file://$work/perfil-soffice"

pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

yearly() {
  rm -f "$work/anual.xls"
  "${pin[@]}" "$planilhas" --program-dir "$demo" --sheet anual --from 01/01/2024 --to 31/12/2024 \
    --out "$work/anual.xls" > "$work/planilhas.log" 2>&1
}
convert() {
  rm -f "$work/duas-linhas.xls"
  "${pin[@]}" "$soffice" -env:UserInstallation="$profile" --headless --convert-to xls \
    --outdir "$work" "$work/duas-linhas.csv" > "$work/soffice.log" 2>&1
}
# Wall seconds of one call of the function named in $1.
seconds() {
  local start end
  start=$(date +%s%N)
  "$1"
  end=$(date +%s%N)
  echo "scale=3; ($end - $start) / 1000000000" | bc
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

yearly && convert   # warm-up: both profiles exist from here on
[ -s "$work/anual.xls" ] || { echo "morva-planilhas wrote nothing:" >&2; cat "$work/planilhas.log" >&2; exit 1; }
rows=$(grep -o 'registros: [0-9]*' "$work/planilhas.log" | cut -d' ' -f2)

echo "pair  yearly_s  convert_s  ratio"
: > "$work/a" ; : > "$work/b" ; : > "$work/r"
for i in $(seq 1 "$runs"); do
  a=$(seconds yearly)
  b=$(seconds convert)
  r=$(echo "scale=3; $a / $b" | bc)
  echo "$a" >> "$work/a"; echo "$b" >> "$work/b"; echo "$r" >> "$work/r"
  printf '%4d  %8s  %9s  %5s\n' "$i" "$a" "$b" "$r"
done
echo "rows of the yearly sheet: $rows"
echo "median yearly sheet: $(median < "$work/a") s; median conversion: $(median < "$work/b") s;" \
     "median ratio: $(median < "$work/r")"
