#!/usr/bin/env bash
# Installs what is missing, builds the Release build, creates the demo
# installation under demo/ when it is missing and starts morva on it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# Compiler cache entries that do not depend on where the checkout lies.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

BUILD=build/release
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
cmake -S . -B "$BUILD" $GEN -DCMAKE_BUILD_TYPE=Release -DMORVA_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"

if [ ! -f demo/ZUNK.INI ]; then
  "$BUILD/tools/morva-demo" --out demo
fi
# The LICON templates of our own, for a demo built before morva-demo wrote
# them or on a machine that had no Calc then.
if [ ! -f demo/TABDEF/licon_planilha_contrato_por_itens.xls ]; then
  "$BUILD/tools/morva-licon-modelos" --out demo/TABDEF || true
fi

export ZUNK_PROGRAM_DIR="$PWD/demo"
OPERATOR="${1:-demo}"
# The suite starts the program with the operator name as its second argument.
exec "$BUILD/src/app/morva" ZUNK "$OPERATOR"
