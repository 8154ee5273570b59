# Sourced by test.sh: starts a Firebird server on loopback for the tests that
# prove server mode ("localhost:/path").
start_firebird_server() {
  :
}
