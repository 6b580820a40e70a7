#!/usr/bin/env bash
# Installs, on Debian 12, the Debian packages that k731z needs and the
# machine lacks: "run" what building and running the program needs, "test"
# that and what the tests, benchmarks and checks need besides, "windows"
# what cross-building k731z.exe needs. As root it runs apt-get; otherwise
# it prints the command to run.
set -euo pipefail

run_packages=(
    g++ make cmake ninja-build pkg-config
    qt6-base-dev libicu-dev libxcb1-dev libxcb-randr0-dev libx11-dev libx11-xcb-dev
    xvfb x11-utils fonts-ipafont-gothic
)
windows_packages=(
    make cmake ninja-build g++-mingw-w64-x86-64-posix icoutils
)
test_packages=(
    python3 libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev libxcb-xtest0-dev valgrind
    clang libclang-rt-14-dev clang-format clang-tidy
    g++-mingw-w64-x86-64-posix icoutils googletest wine64 locales
    xauth openbox icewm xfwm4 metacity fluxbox dwm xdotool imagemagick xclip x11-xserver-utils
    fcitx5 fcitx5-anthy fcitx5-frontend-qt6 dbus-daemon
    desktop-file-utils libglib2.0-bin appstream graphviz shellcheck
    util-linux mount e2fsprogs xfsprogs
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "k731z needs these Debian packages. Install them as root (or with sudo):" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
