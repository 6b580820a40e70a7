#!/usr/bin/env bash
# Installs, on Debian 12, what building, running and testing k731z need and
# the machine lacks. As root it runs apt-get; otherwise it prints the command.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    python3 qt6-base-dev qt6-base-dev-tools libicu-dev libxcb1-dev
    libx11-dev libx11-xcb-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format clang-tidy ninja-build
    g++-mingw-w64-x86-64-posix
    xvfb xauth openbox icewm xdotool x11-utils imagemagick
    fonts-ipafont-gothic
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "k731z needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
