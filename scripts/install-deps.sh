#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Runs apt-get only when something is missing; as root or through sudo.
#   --fuzz         also clang (libFuzzer), which only scripts/fuzz.sh needs.
#   --workstation  only what a workstation of server mode builds and runs the
#                  program with (README, "Server mode"): the Firebird client
#                  and isql, no Firebird server (the office's server opens the
#                  databases) and none of the tests' tools.
set -euo pipefail

MODE="${1:-}"

# The build and the program.
PACKAGES=(
  g++ cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libgl-dev
  firebird-dev libfbclient2 firebird3.0-utils
  libquazip1-qt6-dev libfreexl-dev
  qt6-translations-l10n
  locales
  # Metric-compatible fonts for the layouts' Arial, Times New Roman, Courier
  # New and Calibri: printed columns and workbook widths fit as designed.
  fonts-liberation2 fonts-crosextra-carlito
)
# The embedded engine and the server (the demo builder, local mode, the
# tests' server) and the tests' tools.
if [ "$MODE" != "--workstation" ]; then
  PACKAGES+=(
    firebird3.0-server-core firebird3.0-server
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils xvfb xauth fpc xdotool imagemagick
  )
fi
if [ "$MODE" = "--fuzz" ]; then
  PACKAGES+=(clang)
fi

# Spreadsheets are filled through LibreOffice Calc: the SDK for the build, and
# Calc without a GUI only where no desktop LibreOffice is installed (the two
# conflict; a desktop LibreOffice already brings Calc).
PACKAGES+=(libreoffice-dev)
if ! dpkg-query -W -f='${Status}' libreoffice-core 2>/dev/null | grep -q "install ok installed"; then
  PACKAGES+=(libreoffice-calc-nogui)
else
  PACKAGES+=(libreoffice-calc)
fi

# apt-get and locale-gen run as root: directly, or through sudo where there
# is one (a bare Debian has none: a user then asks root to run this script).
SUDO=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then SUDO="sudo"; fi
needs_root() {
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    echo "$1" >&2
    echo "Rode como root (su -), na pasta deste repositório: ./scripts/install-deps.sh $MODE" >&2
    exit 1
  fi
}

# The users' locale: the tests run under pt_BR.UTF-8.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'pt_BR.utf8' && return 0
  needs_root "Falta o idioma pt_BR.UTF-8."
  if [ -f /etc/locale.gen ] && ! grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  ensure_locale
  exit 0
fi

needs_root "Faltam os pacotes: ${missing[*]}"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locale
