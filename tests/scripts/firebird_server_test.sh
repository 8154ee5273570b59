#!/usr/bin/env bash
# The loopback Firebird server helper (scripts/firebird-server.sh): it accepts
# a server only when port 3050 listens on loopback alone, binds the server it
# starts to loopback, and stops only the server it started.
# Usage: firebird_server_test.sh <path of firebird-server.sh>
set -u

SCRIPT="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILED=0
fail() { echo "FAIL: $*" >&2; FAILED=1; }

export MORVA_FB_STATE="$WORK/state" MORVA_FB_PROC_NET="$WORK/net" MORVA_FB_CONF="$WORK/firebird.conf"
mkdir -p "$MORVA_FB_STATE" "$MORVA_FB_PROC_NET"
# shellcheck source=/dev/null
source "$SCRIPT"

HEAD="  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode"
listening() {   # listening <tcp lines> <tcp6 lines>
  printf '%s\n%b' "$HEAD" "$1" >"$MORVA_FB_PROC_NET/tcp"
  printf '%s\n%b' "$HEAD" "$2" >"$MORVA_FB_PROC_NET/tcp6"
}
V4_LOOP="   0: 0100007F:0BEA 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1\n"
V4_ANY="   1: 00000000:0BEA 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 2\n"
V4_OTHER_PORT="   2: 00000000:0016 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 3\n"
V4_CONNECTED="   3: 0100007F:0BEA 0100007F:C350 01 00000000:00000000 00:00000000 00000000     0        0 4\n"
V6_LOOP="   0: 00000000000000000000000001000000:0BEA 00000000000000000000000000000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 5\n"
V6_ANY="   1: 00000000000000000000000000000000:0BEA 00000000000000000000000000000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 6\n"

# name | tcp | tcp6 | expected (0 loopback only, 1 not)
while IFS='|' read -r name v4 v6 expected; do
  listening "$v4" "$v6"
  _morva_fb_loopback_only
  got=$?
  [ "$got" = "$expected" ] || fail "loopback check '$name': got $got, expected $expected"
done <<CASES
IPv4 loopback|${V4_LOOP}${V4_OTHER_PORT}||0
IPv6 loopback|${V4_OTHER_PORT}|${V6_LOOP}|0
both loopback|${V4_LOOP}|${V6_LOOP}|0
IPv4 any address|${V4_ANY}||1
loopback and any|${V4_LOOP}|${V6_ANY}|1
nothing on 3050|${V4_OTHER_PORT}${V4_CONNECTED}||1
CASES

# The bind address of the configuration becomes loopback.
while IFS='|' read -r name before after; do
  printf '%b' "$before" >"$MORVA_FB_CONF"
  _morva_fb_bind_loopback
  [ "$(cat "$MORVA_FB_CONF")" = "$(printf '%b' "$after")" ] || fail "bind address '$name': $(cat "$MORVA_FB_CONF")"
done <<'CASES'
commented out|#RemoteBindAddress =\n|#RemoteBindAddress =\n\n# bound to loopback for the morva tests\nRemoteBindAddress = 127.0.0.1
every address|RemoteBindAddress = 0.0.0.0\n|RemoteBindAddress = 127.0.0.1
empty|RemoteBindAddress =\n|RemoteBindAddress = 127.0.0.1
localhost kept|RemoteBindAddress = localhost\n|RemoteBindAddress = localhost
CASES

# stop_firebird_server ends the process this shell started, nothing else.
sleep 300 &
OURS=$!
sleep 300 &
OTHER=$!
echo "$OURS" >"$MORVA_FB_STATE/server.pid"
MORVA_FB_STARTED_PID=$OURS
stop_firebird_server
kill -0 "$OURS" 2>/dev/null && fail "the server started here is still running"
[ -f "$MORVA_FB_STATE/server.pid" ] && fail "the pid file is left behind"

echo "$OTHER" >"$MORVA_FB_STATE/server.pid"
stop_firebird_server                       # nothing started by this shell
MORVA_FB_STARTED_PID=$OURS
stop_firebird_server                       # the pid file names another process
kill -0 "$OTHER" 2>/dev/null || fail "a server this shell did not start was stopped"
kill "$OTHER" 2>/dev/null
wait 2>/dev/null

# test.sh stops the server when it ends, whatever its result.
grep -q '^trap stop_firebird_server EXIT' "$(dirname "$SCRIPT")/../test.sh" || fail "test.sh does not stop the server on exit"

[ "$FAILED" = 0 ] && echo "firebird-server.sh: all checks passed"
exit "$FAILED"
