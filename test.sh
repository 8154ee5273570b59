#!/usr/bin/env bash
# Installs what is missing, builds the Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Exits non-zero on a failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# Compiler cache entries that do not depend on where the checkout lies.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

BUILD=build/debug
JOBS=$(nproc)
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
cmake -S . -B "$BUILD" $GEN -DCMAKE_BUILD_TYPE=Debug -DMORVA_SANITIZE=ON -DMORVA_BUILD_TESTS=ON
cmake --build "$BUILD" -j "$JOBS"

# A Firebird server on loopback for the server-mode tests, stopped when the
# run ends, whatever its result.
source ./scripts/firebird-server.sh
trap stop_firebird_server EXIT
start_firebird_server

# The users' locale (tests about the C locale set their own).
export LANG=pt_BR.UTF-8
unset LC_ALL LC_NUMERIC
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600
