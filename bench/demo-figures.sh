#!/usr/bin/env bash
# The demo's figures as the builder of a build makes them, for bench/RESULTS.md:
# at each scale (default 1 and 10) and for both exercises, read from the
# tables (isql-fb, embedded) and from the program's own outputs
# (morva-relatorio, morva-lc101, morva-sagres on copies of the installations):
# each entity's cash at the year's end and each account's interest; the
# FUNDEB's account (what it opens and closes with, what it owes, what it
# leaves beyond that against its revenue, what the previous year left and
# the credit and commitment that spend it); the payment reversals and the
# payment each names, with "PagamentoRestoEstorno.txt" of every month with a
# reversal of a carried-over commitment; the diaries' cash entries on days
# the banks close; TC-02, TC-09, TC-15 and the RCL of the year at scale 1.
# Not a test: run it whenever the builder changes, and the page holds the
# landed build's figures.
#
#   bench/demo-figures.sh BUILD_DIR WORK [RESULTS_MD]
#
# BUILD_DIR  a build: tools/morva-demo and cli/morva-{relatorio,lc101,sagres}
# WORK       folder of the installations (WORK/scaleN, built again when
#            missing or older than the builder) and of the program's outputs
# RESULTS_MD when given, the part of it between the lines
#            "<!-- bench/demo-figures.sh: begin -->" and
#            "<!-- bench/demo-figures.sh: end -->" is replaced by the figures;
#            else they are printed.
# DEMO_FIGURES_SCALES  the scales, default "1 10".
set -euo pipefail

build="$(cd "${1:?build folder}" && pwd)"
work="${2:?work folder}"
results="${3:-}"
scales="${DEMO_FIGURES_SCALES:-1 10}"
demo="$build/tools/morva-demo"
for tool in "$demo" "$build/cli/morva-relatorio" "$build/cli/morva-lc101" "$build/cli/morva-sagres"; do
  [ -x "$tool" ] || { echo "no $tool" >&2; exit 2; }
done
for tool in isql-fb pdftotext; do
  command -v "$tool" > /dev/null || { echo "$tool is needed" >&2; exit 2; }
done
mkdir -p "$work"
work="$(cd "$work" && pwd)"
export LANG=pt_BR.UTF-8
unset LC_ALL LC_NUMERIC
# The sums below read the figures with a point and write them with a point
# whatever the locale (some awks follow LC_NUMERIC, others do not); reais and
# percent write them the Brazilian way.
awk() { LC_ALL=C command awk "$@"; }

# The installation of scale $1, built when missing or older than the builder.
installation() {
  local dir="$work/scale$1"
  if [ ! -f "$dir/ZUNK.INI" ] || [ "$dir/ZUNK.INI" -ot "$demo" ]; then
    rm -rf "$dir"
    "$demo" --out "$dir" --scale "$1" > "$work/scale$1.log" 2>&1 || { cat "$work/scale$1.log" >&2; exit 1; }
  fi
  echo "$dir"
}

# A copy of installation $1 in $2 whose exercise is $3, for the program's
# runs (a SAGRES run moves the diary lock).
copy() {
  rm -rf "$2"
  cp -a "$1" "$2"
  sed -i -e "s|$1/|$2/|g" -e "s/^Ano=.*/Ano=$3/" "$2/ZUNK.INI"
}

# The rows of query $2 on database $1, columns separated by "|".
sql() {
  printf 'SET HEADING OFF;\n%s;\n' "$2" | isql-fb -q -u SYSDBA "$1" \
    | awk 'NF { $1 = $1; gsub(/ /, "|"); print }'
}

# An amount as the reports print it: 1234567.8 -> 1.234.567,80.
reais() {
  awk -v v="$1" 'BEGIN {
    s = sprintf("%.2f", v < 0 ? -v : v); i = substr(s, 1, length(s) - 3); c = substr(s, length(s) - 1)
    while (length(i) > 3) { o = "." substr(i, length(i) - 2) o; i = substr(i, 1, length(i) - 3) }
    printf "%s%s%s,%s", (v < 0 ? "-" : ""), i, o, c }'
}

percent() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else { s = sprintf("%.2f", 100 * a / b); sub(/\./, ",", s); print s " %" } }'
}

# The days the banks close in the demo's years (tools/demo/calendar.h):
# the holidays, the days the banks close with them and the year's last
# working day; Saturdays and Sundays besides.
closed="'2023-01-01','2023-02-20','2023-02-21','2023-03-06','2023-04-07','2023-04-21','2023-05-01','2023-06-08',
'2023-09-07','2023-10-12','2023-11-02','2023-11-15','2023-12-25','2023-12-29','2024-01-01','2024-02-12','2024-02-13',
'2024-03-06','2024-03-29','2024-04-21','2024-05-01','2024-05-30','2024-09-07','2024-10-12','2024-11-02','2024-11-15',
'2024-11-20','2024-12-25','2024-12-31'"
closedday() {
  echo "(EXTRACT(WEEKDAY FROM $1) IN (0, 6) OR $1 IN ($closed))"
}
notcarriedin="NOT (IE = '1' AND EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1)"

cash_and_interest() {  # $1 database
  echo "| entity | cash at 31/12 |"
  echo "|---|---|"
  sql "$1" "SELECT C.EMPRESA, CAST(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) AS NUMERIC(18, 2)) FROM ORDCAI O
            INNER JOIN DESCON C ON C.CONTA = O.CONTA GROUP BY 1 ORDER BY 1" \
    | while IFS='|' read -r e v; do echo "| $e | $(reais "$v") |"; done
  echo
  echo "| account | interest (1321.00.11.00) |"
  echo "|---|---|"
  sql "$1" "SELECT E.CONTA, CAST(SUM(E.VAREC) AS NUMERIC(18, 2)) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA
            WHERE F.CODRE STARTING WITH '1321' GROUP BY 1 ORDER BY 1" \
    | while IFS='|' read -r c v; do echo "| $c | $(reais "$v") |"; done
}

fundeb() {  # $1 database, $2 exercise
  local mine="INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE P.VINGRUPO = '101' AND (EXTRACT(YEAR FROM P.DATAE) < $2
              OR (S.EXTRA = 'N' AND EXTRACT(YEAR FROM P.DATAE) = $2))"
  local accounts="SELECT CONTA FROM DESCON WHERE VINGRUPO = '101'"
  local row
  row=$(sql "$1" "SELECT
    (SELECT CAST(SUM(SALDOINICIAL) AS NUMERIC(18, 2)) FROM DESCON WHERE VINGRUPO = '101'),
    (SELECT CAST(COALESCE(SUM(VADEM), 0) AS NUMERIC(18, 2)) FROM DESPES WHERE VINGRUPO = '101' AND EXTRACT(YEAR FROM DATAE) < $2),
    (SELECT CAST(SUM(E.VAREC) AS NUMERIC(18, 2)) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N'
       AND F.VINGRUPO = '101' AND F.CODRE NOT STARTING WITH '9'),
    (SELECT CAST(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) AS NUMERIC(18, 2)) FROM ORDCAI WHERE CONTA IN ($accounts)),
    (SELECT CAST(COALESCE(SUM(P.VADEM), 0) AS NUMERIC(18, 2)) FROM DESPES P $mine),
    (SELECT CAST(COALESCE(SUM(R.VALOR), 0) AS NUMERIC(18, 2)) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP
       $mine AND R.ORDPG IS NOT NULL),
    (SELECT CAST(COALESCE(SUM(E.VAREC), 0) AS NUMERIC(18, 2)) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA
       WHERE F.EXTRA = 'S' AND E.CONTA IN ($accounts)),
    (SELECT CAST(COALESCE(SUM(R.VALOR), 0) AS NUMERIC(18, 2)) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP
       INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EXTRA = 'S' AND R.ORDPG IS NOT NULL AND R.CONTA IN ($accounts)
       AND EXTRACT(YEAR FROM P.DATAE) = $2)
    FROM RDB\$DATABASE")
  local opening carried revenue close committed paid withheld paidover
  IFS='|' read -r opening carried revenue close committed paid withheld paidover <<< "$row"
  local owes held beyond
  owes=$(awk -v a="$committed" -v b="$paid" 'BEGIN { printf "%.2f", a - b }')
  held=$(awk -v a="$withheld" -v b="$paidover" 'BEGIN { printf "%.2f", a - b }')
  beyond=$(awk -v a="$close" -v b="$owes" -v c="$held" 'BEGIN { printf "%.2f", a - b - c }')
  echo "| opens with | the previous year's left (less $(reais "$carried") carried over) | revenue | closes with | owes (commitments) | withholdings held | beyond what it owes |"
  echo "|---|---|---|---|---|---|---|"
  echo "| $(reais "$opening") | $(reais "$(awk -v a="$opening" -v b="$carried" 'BEGIN { printf "%.2f", a - b }')") | $(reais "$revenue") | $(reais "$close") | $(reais "$owes") | $(reais "$held") | $(reais "$beyond") ($(percent "$beyond" "$revenue") of the revenue) |"
  echo
  echo "Credits of the FUNDEB's surplus (IE 3) and what they commit:"
  echo
  echo "| decree | day | sheet | credit | committed on it | liquidated | paid |"
  echo "|---|---|---|---|---|---|---|"
  sql "$1" "SELECT A.DECRETO, A.DTLAN, A.FICHA, CAST(A.VALOR AS NUMERIC(18, 2)),
              (SELECT CAST(SUM(P.VADEM) AS NUMERIC(18, 2)) FROM DESPES P WHERE P.FICHA = A.FICHA),
              (SELECT MIN(L.DATAE) FROM DESSUB L INNER JOIN DESPES P ON P.PKEMP = L.PKEMP WHERE P.FICHA = A.FICHA),
              (SELECT MIN(L.DTPAG) FROM DESSUB L INNER JOIN DESPES P ON P.PKEMP = L.PKEMP WHERE P.FICHA = A.FICHA)
            FROM DESALD A INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE S.VINGRUPO = '101' AND A.IE = '3' ORDER BY A.DTLAN" \
    | while IFS='|' read -r dec day sheet value committed liq paid; do
        echo "| $dec | $day | $sheet | $(reais "$value") | $(reais "$committed") | $liq | $paid |"
      done
}

reversals() {  # $1 database
  local row
  row=$(sql "$1" "SELECT
    (SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA
       WHERE A.VALOR < 0 AND A.ORDPG IS NOT NULL AND (D.BALCO IS NULL OR D.BALCO NOT LIKE '3211%')),
    (SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA
       WHERE A.VALOR < 0 AND A.ORDPG IS NOT NULL AND D.BALCO LIKE '3211%'),
    (SELECT COUNT(*) FROM RATEIO_PAGAMENTO A LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB
       WHERE A.VALOR < 0 AND A.ORDPG IS NOT NULL AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO F WHERE F.ID =
       (SELECT FIRST 1 X.ID FROM RATEIO_PAGAMENTO X WHERE X.PKEMP = S.PKEMP AND X.NUMSUB = S.NUMSUBA)
       AND F.VALOR > 0 AND F.DTLAN <= A.DTLAN))
    FROM RDB\$DATABASE")
  local own carried named
  IFS='|' read -r own carried named <<< "$row"
  echo "Payment reversals: $own of the year's commitments, $carried of carried-over ones; $named of the $((own + carried)) name (DESSUB.NUMSUBA) an instalment whose first payment row is a payment made on or before the reversal."
}

# "PagamentoRestoEstorno.txt" of each entity and month with a reversal of a
# carried-over commitment, on a copy of installation $1 set to exercise $2.
reversal_files() {  # $1 installation, $2 exercise, $3 label
  local db="$1/ARQ$2/ZUNK$2.FDB" copydir="$work/copy-$3"
  local months
  months=$(sql "$db" "SELECT DISTINCT D.EMPRESA, T.CODAUDESP, EXTRACT(MONTH FROM A.DTLAN) FROM RATEIO_PAGAMENTO A
                      INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA
                      INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA
                      WHERE A.VALOR < 0 AND A.ORDPG IS NOT NULL AND D.BALCO LIKE '3211%' ORDER BY 1, 3")
  [ -n "$months" ] || { echo "No reversal of a carried-over commitment."; return; }
  copy "$1" "$copydir" "$2"
  echo "\"PagamentoRestoEstorno.txt\" (the marker, the commitment's year, unit and number, the payment reversed, the reversal's day and amount):"
  echo
  echo '```'
  while IFS='|' read -r entity unit month; do
    local ref out
    ref=$(printf '%02d' "$month")
    out="$work/sagres-$3-$entity-$ref"
    rm -rf "$out"
    "$build/cli/morva-sagres" --program-dir "$copydir" --ref "$ref" --entity "$entity" --unit "$unit" --out "$out" \
      > "$out.log" 2>&1 || { cat "$out.log" >&2; exit 1; }
    echo "# entity $entity, $ref/$2"
    cut -c1-61 "$out"/*PagamentoRestoEstorno.txt
  done <<< "$months"
  echo '```'
}

cash_diary() {  # $1 database
  local row
  row=$(sql "$1" "SELECT
    (SELECT COUNT(*) FROM CONDIA WHERE (BALCO STARTING WITH '2511' OR BALCO STARTING WITH '31' OR BALCO = '300000')
       AND $notcarriedin AND $(closedday DATAE)),
    (SELECT COUNT(*) FROM CONDIA WHERE BALCO IN ('300000', '310000', '311000', '311100', '311101', '311201')
       AND IE = '4' AND $(closedday DATAE)),
    (SELECT COUNT(*) FROM CONDIA_TCE WHERE BALCO STARTING WITH '1111' AND NOT (IE = 1 AND EXTRACT(MONTH FROM DATAE) = 1
       AND EXTRACT(DAY FROM DATAE) = 1) AND $(closedday DATAE))
    FROM RDB\$DATABASE")
  local suite cop court
  IFS='|' read -r suite cop court <<< "$row"
  echo "Diary entries on a day the banks close (the balances carried in on 1 January aside): the suite's cash and financial assets $suite (of them on the COP diary's accounts $cop), the court's cash $court."
}

# TC-02, TC-09 and TC-15 of the year and the RCL of December, on a copy of
# installation $1 set to exercise $2.
reports() {  # $1 installation, $2 exercise, $3 label
  local copydir="$work/copy-$3" out="$work/reports-$3"
  copy "$1" "$copydir" "$2"
  mkdir -p "$out"
  "$build/cli/morva-relatorio" --program-dir "$copydir" --report TC-02 --ref 13 --out "$out/tc02.pdf" > /dev/null
  "$build/cli/morva-relatorio" --program-dir "$copydir" --report TC-09 --ref 13 --out "$out/tc09.pdf" > /dev/null
  "$build/cli/morva-relatorio" --program-dir "$copydir" --report TC-15 --ref 12 --entity 00 --out "$out/tc15.pdf" > /dev/null
  "$build/cli/morva-lc101" --program-dir "$copydir" --report RCL --ref 12 --out "$out/rcl.pdf" > /dev/null
  local tc02 tc09 tc15 rcl
  tc02=$(pdftotext -layout "$out/tc02.pdf" - | awk '/^TOTAIS/ { print "forecast " $2 ", collected " $3 }' | tail -1)
  tc09=$(pdftotext -layout "$out/tc09.pdf" - | awk '/Total Orçamentário/ { print "authorised " $(NF-2) ", realised " $(NF-1) ", difference " $NF }' | tail -1)
  tc15=$(pdftotext -layout "$out/tc15.pdf" - | awk '/TOTAL GERAL/ { print $NF }' | tail -1)
  rcl=$(pdftotext -layout "$out/rcl.pdf" - | awk '/^RECEITA CORRENTE LÍQUIDA/ { v = $(NF-1) } END { print v }')
  echo "| report | $2 |"
  echo "|---|---|"
  echo "| TC-02 (13), TOTAIS | $tc02 |"
  echo "| TC-09 (13), Total Orçamentário | $tc09 |"
  echo "| TC-15 (12, consolidated), TOTAL GERAL | $tc15 |"
  echo "| RCL (12), the year's total | $rcl |"
}

figures() {
  echo "# Demo data: the figures of the landed build (made by bench/demo-figures.sh)"
  echo
  echo "Made by \`bench/demo-figures.sh BUILD_DIR WORK bench/RESULTS.md\` from the builder of commit $(git -C "$(dirname "$0")" rev-parse --short HEAD) and made again whenever the builder changes; the sections on the demo's data below record what each pass changed, before and after, with the figures of that pass's builds."
  for scale in $scales; do
    local dir
    dir=$(installation "$scale")
    for year in 2023 2024; do
      local db="$dir/ARQ$year/ZUNK$year.FDB"
      echo
      echo "## Scale $scale, $year"
      echo
      cash_and_interest "$db"
      echo
      echo "The FUNDEB's account:"
      echo
      fundeb "$db" "$year"
      echo
      reversals "$db"
      echo
      reversal_files "$dir" "$year" "$scale-$year"
      echo
      cash_diary "$db"
      if [ "$scale" = 1 ]; then
        echo
        reports "$dir" "$year" "$scale-$year"
      fi
    done
  done
}

if [ -z "$results" ]; then
  figures
  exit 0
fi
begin='<!-- bench/demo-figures.sh: begin -->'
end='<!-- bench/demo-figures.sh: end -->'
grep -qxF "$begin" "$results" && grep -qxF "$end" "$results" || { echo "no markers in $results" >&2; exit 2; }
figures > "$work/figures.md"
awk -v begin="$begin" -v end="$end" -v file="$work/figures.md" '
  $0 == begin { print; while ((getline line < file) > 0) print line; skip = 1; next }
  $0 == end { skip = 0 }
  !skip' "$results" > "$work/RESULTS.md"
cat "$work/RESULTS.md" > "$results"
echo "figures written into $results"
