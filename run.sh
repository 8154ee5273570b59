#!/usr/bin/env bash
# Installs what is missing, builds the Release build, creates the demo
# installation under demo/ when it is missing and starts morva on it.
#
#   ./run.sh [operator]
#   ./run.sh --workstation PROGRAM_DIR [operator]
#       a workstation of server mode (README, "Server mode"): installs only
#       what the program needs (no Firebird server), builds no demo and
#       starts morva on the program folder PROGRAM_DIR, whose ZUNK.INI names
#       the server.
set -euo pipefail

WORKSTATION=""
if [ "${1:-}" = "--workstation" ]; then
  if [ -z "${2:-}" ] || [ ! -f "$2/ZUNK.INI" ]; then
    echo "Uso: ./run.sh --workstation PASTA_DO_PROGRAMA [operador]" >&2
    echo "A pasta do programa deve ter o ZUNK.INI da estação (README, \"Server mode\", passo 5)." >&2
    exit 2
  fi
  WORKSTATION="$(cd "$2" && pwd)"
  shift 2
fi
cd "$(dirname "$0")"

if [ -n "$WORKSTATION" ]; then
  ./scripts/install-deps.sh --workstation
else
  ./scripts/install-deps.sh
fi

# Compiler cache entries that do not depend on where the checkout lies.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

BUILD=build/release
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
cmake -S . -B "$BUILD" $GEN -DCMAKE_BUILD_TYPE=Release -DMORVA_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"

if [ -n "$WORKSTATION" ]; then
  export ZUNK_PROGRAM_DIR="$WORKSTATION"
else
  if [ ! -f demo/ZUNK.INI ]; then
    "$BUILD/tools/morva-demo" --out demo
  fi
  # The LICON templates of our own, for a demo built before morva-demo wrote
  # them or on a machine that had no Calc then.
  if [ ! -f demo/TABDEF/licon_planilha_contrato_por_itens.xls ]; then
    "$BUILD/tools/morva-licon-modelos" --out demo/TABDEF || true
  fi
  export ZUNK_PROGRAM_DIR="$PWD/demo"
fi
OPERATOR="${1:-demo}"
# The suite starts the program with the operator name as its second argument.
exec "$BUILD/src/app/morva" ZUNK "$OPERATOR"
