#!/bin/sh
# The printed text of every report, to compare two builds: runs the report
# benchmark once per case at each scale with its PDF files kept, and turns
# each PDF into text with `pdftotext -layout`, the date and time of printing
# masked (they change from run to run).
#
#   bench/relatorio-textos.sh BENCH WORK OUT [SCALES]
#
# BENCH   morva-relatorio-bench of the build to look at
# WORK    folder of the demo installations (WORK/scaleN, built when missing)
# OUT     folder for the texts: OUT/scaleN/<report>_<month>.txt
# SCALES  default 1,10,100
#
# Two builds print the same when `diff -r OUT_BEFORE OUT_AFTER` prints nothing.
set -eu
bench=$1
work=$2
out=$3
scales=${4:-1,10,100}

pdfs="$out/pdf"
rm -rf "$out"
mkdir -p "$pdfs"
"$bench" --work "$work" --scales "$scales" --passes 1 --passes-large 1 --preview-pages 0 \
    --pdf-dir "$pdfs" --output "$out/bench.md" > /dev/null

today=$(date +%d/%m/%Y)
longo=$(LC_ALL=pt_BR.UTF-8 date "+%-d de %B de %Y")
for dir in "$pdfs"/scale*; do
    scale=$(basename "$dir")
    mkdir -p "$out/$scale"
    for pdf in "$dir"/*.pdf; do
        name=$(basename "$pdf" .pdf)
        pdftotext -layout "$pdf" - \
            | sed -e "s|$today|DD/MM/AAAA|g" -e 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]/HH:MM:SS/g' \
                  -e "s|$longo|DATA POR EXTENSO|g" \
            > "$out/$scale/$name.txt"
    done
done
# The PDFs themselves are not compared (their creation date differs).
rm -rf "$pdfs"
echo "texts in $out"
