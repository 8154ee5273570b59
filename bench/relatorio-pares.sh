#!/bin/sh
# Two builds of the report benchmark measured scale by scale, in turn, on the
# same demo installations, so that the machine's load weighs on both alike;
# then the tables of each (WORK/antes.md, WORK/depois.md).
#
#   bench/relatorio-pares.sh BENCH_BEFORE BENCH_AFTER WORK SCALES [OPTION...]
#
# BENCH_BEFORE, BENCH_AFTER  morva-relatorio-bench of each build
# WORK    folder of the demo installations (WORK/scaleN, built when missing)
#         and of the measures (WORK/medidas-antes-scaleN.tsv, ...-depois-...)
# SCALES  e.g. 1,10,100 (1000 on demand: it takes GBs and tens of minutes)
# OPTION  passed to both (--passes N, --skip CODE, --report CODE, ...)
#
# Run under `taskset -c 2-7` on the shared machine.
set -eu
before=$1
after=$2
work=$3
scales=$4
shift 4

for scale in $(echo "$scales" | tr ',' ' '); do
    "$before" --work "$work" --scales "$scale" --tag antes "$@" > /dev/null
    "$after" --work "$work" --scales "$scale" --tag depois "$@" > /dev/null
done
"$before" --work "$work" --scales "$scales" --tag antes --tables-only --output "$work/antes.md" > /dev/null
"$after" --work "$work" --scales "$scales" --tag depois --tables-only --output "$work/depois.md" > /dev/null
echo "tables in $work/antes.md and $work/depois.md"
