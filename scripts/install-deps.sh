#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Runs apt-get only when something is missing; as root or through sudo.
#   --fuzz   also clang (libFuzzer), which only scripts/fuzz.sh needs.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libgl-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  libquazip1-qt6-dev libfreexl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n
  poppler-utils xvfb xauth fpc xdotool imagemagick
  locales
  # Metric-compatible fonts for the layouts' Arial, Times New Roman, Courier
  # New and Calibri: printed columns and workbook widths fit as designed.
  fonts-liberation2 fonts-crosextra-carlito
)
if [ "${1:-}" = "--fuzz" ]; then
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

# The users' locale: the tests run under pt_BR.UTF-8.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'pt_BR.utf8' && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  if [ -f /etc/locale.gen ] && ! grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'pt_BR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  ensure_locale
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locale
