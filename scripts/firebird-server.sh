# Sourced by test.sh: starts a Firebird 3 server on loopback for the tests that
# prove server mode ("localhost:/path"), with the suite's database user.
# It is the tests' fixture (port 3050, loopback only, run as root, edits the
# system's Firebird configuration), not a set-up for an office: the README's
# "Server mode" takes a machine to a server and its workstations.
#
# start_firebird_server:
#   - already running and accepting the suite's user: nothing to do;
#   - otherwise creates the user in the security database (embedded isql-fb,
#     needs root) and starts /usr/sbin/firebird as a background process bound
#     to 127.0.0.1 (RemoteBindAddress), waiting at most ~20 s for port 3050;
#   - exports MORVA_FB_SERVER=localhost when the server answers on loopback
#     only, so the server tests run; leaves it unset (tests then skip) when no
#     server could start or when port 3050 is open on another address.
# stop_firebird_server:
#   - stops the server start_firebird_server launched (by its process id),
#     nothing else; test.sh calls it when the run ends, also on failure.
# Never waits without a bound; never fails the calling script.
#
# MORVA_FB_PROC_NET (default /proc/net) is where the listening sockets are
# read from; the script's own test points it to a fake folder.

MORVA_FB_USER="${MORVA_FB_USER:-EYNLGLP1}"
MORVA_FB_PASSWORD="${MORVA_FB_PASSWORD:-wolk}"
MORVA_FB_CONF="${MORVA_FB_CONF:-/etc/firebird/3.0/firebird.conf}"
MORVA_FB_SECDB="${MORVA_FB_SECDB:-/var/lib/firebird/3.0/system/security3.fdb}"
MORVA_FB_STATE="${MORVA_FB_STATE:-/tmp/morva-firebird}"
MORVA_FB_PROC_NET="${MORVA_FB_PROC_NET:-/proc/net}"

_morva_fb_port_open() {
  (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

# True when the server accepts the suite's user and opens a file made here.
_morva_fb_login_works() {
  local probe="$MORVA_FB_STATE/probe.fdb"
  mkdir -p "$MORVA_FB_STATE" && chmod 777 "$MORVA_FB_STATE" 2>/dev/null
  rm -f "$probe"
  # The probe file is made by the embedded engine (the suite's user has no
  # right to create databases), then opened through the server.
  echo "CREATE DATABASE '$probe';" | timeout 20 isql-fb -q -user SYSDBA >/dev/null 2>&1 || return 1
  echo "CONNECT 'localhost:$probe' USER '$MORVA_FB_USER' PASSWORD '$MORVA_FB_PASSWORD'; SELECT 1 FROM RDB\$DATABASE;" \
    | timeout 20 isql-fb -q 2>/dev/null | grep -q 1
  local rc=$?
  rm -f "$probe"
  return $rc
}

_morva_fb_bind_loopback() {
  [ -w "$MORVA_FB_CONF" ] || return 0
  if grep -Eq '^[[:space:]]*RemoteBindAddress[[:space:]]*=' "$MORVA_FB_CONF"; then
    # A bind address other than loopback (or an empty one: every address)
    # is replaced.
    if ! grep -Eiq '^[[:space:]]*RemoteBindAddress[[:space:]]*=[[:space:]]*(127\.0\.0\.1|localhost|::1)[[:space:]]*$' "$MORVA_FB_CONF"; then
      sed -i -E 's/^[[:space:]]*RemoteBindAddress[[:space:]]*=.*$/RemoteBindAddress = 127.0.0.1/' "$MORVA_FB_CONF"
    fi
  else
    printf '\n# bound to loopback for the morva tests\nRemoteBindAddress = 127.0.0.1\n' >>"$MORVA_FB_CONF"
  fi
}

# True when something listens on port 3050 and every listening socket of
# that port is bound to a loopback address (127.x.x.x or ::1).
_morva_fb_loopback_only() {
  local files=() f
  for f in "$MORVA_FB_PROC_NET/tcp" "$MORVA_FB_PROC_NET/tcp6"; do
    [ -r "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 1
  # Columns: sl local_address rem_address st ...; LISTEN is state 0A and the
  # port is the hex after the colon (3050 = 0BEA). Addresses are hex in the
  # kernel's byte order: 127.x.x.x ends in 7F, ::1 is 0...0 01000000.
  awk 'FNR > 1 && $4 == "0A" {
         split($2, a, ":");
         if (toupper(a[2]) != "0BEA") next;
         n++;
         addr = toupper(a[1]);
         if (length(addr) == 8 && substr(addr, 7, 2) == "7F") next;
         if (addr == "00000000000000000000000001000000") next;
         bad++
       }
       END { exit (n > 0 && bad == 0) ? 0 : 1 }' "${files[@]}"
}

_morva_fb_create_user() {
  [ -f "$MORVA_FB_SECDB" ] || return 1
  local out
  out=$(printf "CREATE OR ALTER USER %s PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
          "$MORVA_FB_USER" "$MORVA_FB_PASSWORD" \
        | timeout 30 isql-fb -q -user SYSDBA "$MORVA_FB_SECDB" 2>&1)
  local rc=$?
  [ -n "$out" ] && echo "firebird-server: $out" >&2
  return $rc
}

_morva_fb_stop_own() {
  local pidfile="$MORVA_FB_STATE/server.pid"
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  fi
  rm -f "$pidfile"
}

_morva_fb_launch() {
  mkdir -p "$MORVA_FB_STATE"
  local bin=/usr/sbin/firebird
  [ -x "$bin" ] || { echo "firebird-server: $bin not found" >&2; return 1; }
  setsid "$bin" >"$MORVA_FB_STATE/server.log" 2>&1 < /dev/null &
  echo $! >"$MORVA_FB_STATE/server.pid"
  MORVA_FB_STARTED_PID=$!
  for _ in $(seq 1 100); do
    _morva_fb_port_open && return 0
    sleep 0.2
  done
  echo "firebird-server: the server did not open port 3050 (see $MORVA_FB_STATE/server.log)" >&2
  return 1
}

start_firebird_server() {
  unset MORVA_FB_SERVER
  if ! command -v isql-fb >/dev/null 2>&1; then
    echo "firebird-server: isql-fb missing; server tests will be skipped" >&2
    return 0
  fi
  if _morva_fb_port_open && _morva_fb_login_works; then
    if _morva_fb_loopback_only; then
      export MORVA_FB_SERVER=localhost
    else
      echo "firebird-server: the running server listens beyond loopback; server tests will be skipped" >&2
    fi
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "firebird-server: not root; cannot start the server, server tests will be skipped" >&2
    return 0
  fi
  # A server that does not know the user (or that we started earlier) is
  # replaced: the security database can only be edited while it is closed.
  if _morva_fb_port_open; then
    _morva_fb_stop_own
    if _morva_fb_port_open && [ -x /etc/init.d/firebird3.0 ]; then
      timeout 30 /etc/init.d/firebird3.0 stop >/dev/null 2>&1
    fi
  fi
  _morva_fb_bind_loopback
  _morva_fb_create_user || echo "firebird-server: could not create the user $MORVA_FB_USER" >&2
  if ! _morva_fb_port_open; then
    _morva_fb_launch || return 0
  fi
  if ! _morva_fb_loopback_only; then
    echo "firebird-server: the server listens beyond loopback; stopping it, server tests will be skipped" >&2
    stop_firebird_server
  elif _morva_fb_login_works; then
    export MORVA_FB_SERVER=localhost
  else
    echo "firebird-server: the server does not accept $MORVA_FB_USER; server tests will be skipped" >&2
  fi
  return 0
}

stop_firebird_server() {
  [ -n "${MORVA_FB_STARTED_PID:-}" ] || return 0
  local pidfile="$MORVA_FB_STATE/server.pid"
  # Only the process launched by this shell, and only while the pid file
  # still names it (a later run may have replaced it).
  if [ -f "$pidfile" ] && [ "$(cat "$pidfile")" = "$MORVA_FB_STARTED_PID" ]; then
    _morva_fb_stop_own
  fi
  unset MORVA_FB_STARTED_PID MORVA_FB_SERVER
  return 0
}
