#!/usr/bin/env bash
# The SAGRES files of one installation with a database procedure as the
# schema has it now and as an earlier revision of db/zunk.sql had it: the
# installation is copied, the copy's databases get the procedure's block of
# that revision (`CREATE OR ALTER`, as a user updates an existing database),
# and morva-sagres runs on both for every month and entity asked for, one
# after the other (the earlier procedure first), each run timed whole (GNU
# time). Every file of each pair of runs is compared byte by byte; prints one
# line per pair (the files, those that differ, the records of the file that
# reads the procedure, each run's exit and wall time) and fails on any
# difference or failed run. Not a test: run it by hand.
#
#   bench/sagres-procedure-compare.sh BUILD_DIR INSTALLATION REVISION PROCEDURE FILE \
#       [MONTHS] [ENTITIES] [EARLIER_COPY]
#
# BUILD_DIR holds cli/morva-sagres; INSTALLATION a demo installation (its
# ZUNK.INI); REVISION a git revision of this repository; PROCEDURE the
# procedure's name (CONCILIA); FILE the court file that reads it
# (ConciliacaoBancaria.txt); MONTHS a comma list (default 01,...,12);
# ENTITIES a comma list of entity:unit (default 1:1101,2:1102,3:1103);
# EARLIER_COPY the folder to keep the copy in (default: a temporary folder,
# removed), for other runs on the same data.
set -euo pipefail

build="${1:?build folder}"
installation="$(cd "${2:?installation folder}" && pwd)"
revision="${3:?git revision}"
procedure="${4:?procedure name}"
file="${5:?court file}"
months="${6:-01,02,03,04,05,06,07,08,09,10,11,12}"
entities="${7:-1:1101,2:1102,3:1103}"
copy="${8:-}"
sagres="$build/cli/morva-sagres"
[ -x "$sagres" ] || { echo "no $sagres" >&2; exit 2; }
[ -f "$installation/ZUNK.INI" ] || { echo "no $installation/ZUNK.INI" >&2; exit 2; }
command -v isql-fb > /dev/null || { echo "isql-fb is needed" >&2; exit 2; }
command -v /usr/bin/time > /dev/null || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }
repo="$(cd "$(dirname "$0")/.." && pwd)"

work="$(mktemp -d /tmp/sagres-procedure-XXXXXX)"
trap 'rm -rf "$work"' EXIT
[ -n "$copy" ] || copy="$work/earlier"

# The procedure's block of the revision, made CREATE OR ALTER.
git -C "$repo" show "$revision:db/zunk.sql" \
  | awk -v p="$procedure" '!done && $0 ~ "^CREATE PROCEDURE " p " " { on = 1; sub(/^CREATE/, "CREATE OR ALTER") }
                           on { print } on && /^END\^/ { on = 0; done = 1 }' > "$work/block"
[ -s "$work/block" ] || { echo "no procedure $procedure in $revision:db/zunk.sql" >&2; exit 2; }
{ echo 'SET TERM ^ ;'; cat "$work/block"; echo 'SET TERM ; ^'; echo 'COMMIT;'; } > "$work/block.sql"

# The copy, its ZUNK.INI naming its own folder, its databases with the
# earlier procedure.
if [ ! -f "$copy/ZUNK.INI" ]; then
  rm -rf "$copy"
  cp -a "$installation" "$copy"
  sed -i "s|$installation/|$(cd "$copy" && pwd)/|g" "$copy/ZUNK.INI"
  for fdb in "$copy"/ARQ*/ZUNK*.FDB; do
    isql-fb -q -bail -user SYSDBA "$fdb" -i "$work/block.sql"
  done
fi

# One run of folder $1, month $2 into $3, entity $4, unit $5: prints
# "exit wall_s".
run() {
  rm -rf "$3"
  /usr/bin/time -f '%x %e' -o "$work/time" "$sagres" --program-dir "$1" --ref "$2" --entity "$4" --unit "$5" \
    --out "$3" > "$3.log" 2>&1 || true
  tr '\n' ' ' < "$work/time" | awk '{ print $(NF - 1), $NF }'
}

status=0
printf '| month | entity | files | differing | %s records | earlier exit / wall s | now exit / wall s |\n' "$file"
printf '|---|---|---|---|---|---|---|\n'
IFS=',' read -r -a month_list <<< "$months"
IFS=',' read -r -a entity_list <<< "$entities"
for month in "${month_list[@]}"; do
  for pair in "${entity_list[@]}"; do
    entity="${pair%%:*}"
    unit="${pair#*:}"
    read -r bexit bwall <<< "$(run "$copy" "$month" "$work/earlier-out" "$entity" "$unit")"
    read -r aexit awall <<< "$(run "$installation" "$month" "$work/now-out" "$entity" "$unit")"
    files=$(cd "$work/now-out" && find . -type f | sort)
    [ "$files" = "$(cd "$work/earlier-out" && find . -type f | sort)" ] || { echo "other files: $month $pair" >&2; status=1; }
    differing=""
    while read -r f; do
      [ -z "$f" ] || cmp -s "$work/now-out/$f" "$work/earlier-out/$f" || differing="$differing ${f#./}"
    done <<< "$files"
    [ -z "$differing" ] && [ "$bexit" = 0 ] && [ "$aexit" = 0 ] || status=1
    records=$(cat "$work/now-out"/*"$file" 2>/dev/null | wc -l)
    printf '| %s | %s | %s | %s | %s | %s / %s | %s / %s |\n' "$month" "$entity" "$(grep -c . <<< "$files")" \
      "${differing:-none}" "$records" "$bexit" "$bwall" "$aexit" "$awall"
  done
done
exit "$status"
