#!/usr/bin/env bash
# Two demo builders (morva-demo) make the same installation: each scale
# built by both, then every table of the three databases (both exercises'
# and TCE_PCASP.FDB) compared row by row, in the order the rows lie in
# (a query without ORDER BY) and sorted on every column, the generators'
# values, and the other files byte by byte: ZUNK.INI once each names its own
# folder the same, a LICON template (.xls) but for the time it was saved.
# Run it after a change meant to keep the data as they were (a faster
# builder); prints the first differences and fails on any.
#
#   bench/demo-compare.sh BUILD_DIR BEFORE_BUILD_DIR [SCALES]
#
# Each BUILD_DIR holds tools/morva-demo; SCALES a comma list (default 1,10).
set -euo pipefail

after="${1:?build folder}/tools/morva-demo"
before="${2:?build folder to compare with}/tools/morva-demo"
scales="${3:-1,10}"
for demo in "$after" "$before"; do
  [ -x "$demo" ] || { echo "no $demo" >&2; exit 2; }
done
command -v isql-fb > /dev/null || { echo "isql-fb is needed" >&2; exit 2; }

work="$(mktemp -d /tmp/demo-compare-XXXXXX)"
trap 'rm -rf "$work"' EXIT
started=$(date +%s)

# The statements that write each table of database $1 into folder $2:
# TABLE.natural and TABLE.sorted, one column a line (text blobs as text),
# and GENERATORS.
dump_statements() {
  isql-fb -q -u SYSDBA "$1" -i /dev/stdin <<SQL | sed -n 's/^LINE *//p'
SET LIST ON;
SET TERM ^;
EXECUTE BLOCK RETURNS (LINE VARCHAR(32000)) AS
  DECLARE T VARCHAR(63); DECLARE C VARCHAR(63); DECLARE B SMALLINT;
  DECLARE COLS VARCHAR(30000); DECLARE ORD VARCHAR(2000); DECLARE N INTEGER;
BEGIN
  FOR SELECT TRIM(RDB\$RELATION_NAME) FROM RDB\$RELATIONS
      WHERE COALESCE(RDB\$SYSTEM_FLAG, 0) = 0 AND RDB\$VIEW_BLR IS NULL ORDER BY 1 INTO :T DO
  BEGIN
    COLS = ''; ORD = ''; N = 0;
    FOR SELECT TRIM(F.RDB\$FIELD_NAME), IIF(FL.RDB\$FIELD_TYPE = 261, 1, 0) FROM RDB\$RELATION_FIELDS F
        JOIN RDB\$FIELDS FL ON FL.RDB\$FIELD_NAME = F.RDB\$FIELD_SOURCE
        WHERE F.RDB\$RELATION_NAME = :T AND FL.RDB\$COMPUTED_BLR IS NULL
        ORDER BY F.RDB\$FIELD_POSITION INTO :C, :B DO
    BEGIN
      N = N + 1;
      COLS = COLS || IIF(N > 1, ', ', '')
             || IIF(B = 1, 'CAST("' || C || '" AS VARCHAR(8000)) AS "' || C || '"', '"' || C || '"');
      ORD = ORD || IIF(N > 1, ', ', '') || N;
    END
    LINE = 'OUTPUT $2/' || T || '.natural; SELECT ' || COLS || ' FROM "' || T || '";'; SUSPEND;
    LINE = 'OUTPUT $2/' || T || '.sorted; SELECT ' || COLS || ' FROM "' || T || '" ORDER BY ' || ORD || ';'; SUSPEND;
  END
  LINE = 'OUTPUT $2/GENERATORS;'; SUSPEND;
  FOR SELECT TRIM(RDB\$GENERATOR_NAME) FROM RDB\$GENERATORS WHERE COALESCE(RDB\$SYSTEM_FLAG, 0) = 0
      ORDER BY 1 INTO :T DO
  BEGIN
    LINE = 'SELECT ''' || T || ''' AS G, GEN_ID("' || T || '", 0) AS V FROM RDB\$DATABASE;'; SUSPEND;
  END
END^
SQL
}

# Database $1 dumped into folder $2.
dump() {
  mkdir -p "$2"
  { echo "SET LIST ON;"; dump_statements "$1" "$2"; echo "OUTPUT;"; } > "$work/dump.sql"
  isql-fb -q -u SYSDBA "$1" -i "$work/dump.sql"
}

# The differing bytes of two LICON templates are the 8 of one time, saved
# since this script started (a Windows FILETIME: 100 ns since 1601).
same_but_saved_time() {
  local offsets first last
  [ "$(stat -c %s "$1")" = "$(stat -c %s "$2")" ] || return 1
  offsets=$(cmp -l "$1" "$2" | awk '{ print $1 - 1 }') || true
  [ -z "$offsets" ] && return 0
  first=$(head -1 <<< "$offsets"); last=$(tail -1 <<< "$offsets")
  [ $((last - first)) -lt 8 ] || return 1
  for file in "$1" "$2"; do
    for at in $(seq $((last - 7)) "$first"); do
      local t=$(( $(od -An -t u8 -j "$at" -N 8 "$file") / 10000000 - 11644473600 ))
      [ "$t" -ge "$started" ] && [ "$t" -le "$(date +%s)" ] && continue 2
    done
    return 1
  done
}

status=0
IFS=',' read -r -a list <<< "$scales"
for scale in "${list[@]}"; do
  "$after" --out "$work/after" --scale "$scale" > "$work/after.log" 2>&1 & built_after=$!
  "$before" --out "$work/before" --scale "$scale" > "$work/before.log" 2>&1 & built_before=$!
  wait "$built_after" || { cat "$work/after.log" >&2; exit 1; }
  wait "$built_before" || { cat "$work/before.log" >&2; exit 1; }
  for fdb in $(cd "$work/after" && find . -name '*.FDB' | sort); do
    for side in after before; do
      dump "$work/$side/$fdb" "$work/dump-$side/$fdb"
    done
  done
  if ! diff -r "$work/dump-before" "$work/dump-after" > "$work/diff"; then
    echo "scale $scale: the databases differ" && head -40 "$work/diff"; status=1
  fi
  for file in $(cd "$work/after" && find . -type f ! -name '*.FDB' | sort); do
    a="$work/after/$file"; b="$work/before/$file"
    case "$file" in
      ./ZUNK.INI) cmp -s <(sed "s|$work/after|ROOT|" "$a") <(sed "s|$work/before|ROOT|" "$b") ;;
      *.xls) same_but_saved_time "$a" "$b" ;;
      *) cmp -s "$a" "$b" ;;
    esac || { echo "scale $scale: $file differs"; status=1; }
  done
  [ "$(cd "$work/after" && find . -type f | sort)" = "$(cd "$work/before" && find . -type f | sort)" ] \
    || { echo "scale $scale: other files"; status=1; }
  tables=$(find "$work/dump-after" -name '*.natural' | wc -l)
  [ $status -eq 0 ] && echo "scale $scale: the same ($tables tables of 3 databases, generators, other files)"
  rm -rf "$work/after" "$work/before" "$work/dump-after" "$work/dump-before"
done
exit $status
