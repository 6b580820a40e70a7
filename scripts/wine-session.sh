# Sourced by the scripts that run Windows programs under Wine. It gives them
# a Wine prefix of their own in the build tree, a wineserver, an Xvfb display
# for user32 windows, a Japanese locale made in the build tree (code page
# 932; C.UTF-8 gives 1252) and a small tmpfs as drive T:, and stops what it
# started by pid.

wine_build=
wine_server_pid=
wine_xvfb_pid=
wine_small_disk=

wine_start() {
    wine_build=$(realpath "$1")
    export WINEPREFIX="$wine_build/wine-prefix"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINESERVER=/usr/lib/wine/wineserver
    local fifo="$wine_build/xvfb-display"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    wine_xvfb_pid=$!
    local display
    read -r display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "wine-session: Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$display"
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -f -p >/dev/null 2>&1 &
    wine_server_pid=$!
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        LANG=C.UTF-8 /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
        # Unmanaged windows, or every destroyed visible window waits for a window manager.
        LANG=C.UTF-8 /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    fi
    if [ ! -d "$wine_build/locale/ja_JP.UTF-8" ]; then
        mkdir -p "$wine_build/locale"
        if ! localedef -i ja_JP -f UTF-8 "$wine_build/locale/ja_JP.UTF-8" >/dev/null 2>&1; then
            echo "wine-session: localedef could not make ja_JP.UTF-8 (package locales)" >&2
            return 1
        fi
    fi
    wine_mount_small_disk
}

# As root a 64 KiB tmpfs becomes drive T:, for writes on a full disk.
wine_mount_small_disk() {
    local disk="$wine_build/small-disk"
    mkdir -p "$disk"
    rm -f "$WINEPREFIX/dosdevices/t:"
    unset K731_SMALL_DRIVE
    if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
        wine_small_disk=$disk
        ln -s "$disk" "$WINEPREFIX/dosdevices/t:"
        export K731_SMALL_DRIVE=T:
    fi
}

# wine_run LOCALE PROGRAM ARGS...: LOCALE is ja_JP.UTF-8 or C.UTF-8.
wine_run() {
    local locale=$1
    shift
    LANG=$locale LC_ALL=$locale LOCPATH="$wine_build/locale" /usr/lib/wine/wine64 "$@"
}

wine_stop() {
    if [ -n "$wine_server_pid" ]; then
        "$WINESERVER" -k >/dev/null 2>&1 || true
        kill "$wine_server_pid" 2>/dev/null || true
        wait "$wine_server_pid" 2>/dev/null || true
        wine_server_pid=
    fi
    if [ -n "$wine_xvfb_pid" ]; then
        kill "$wine_xvfb_pid" 2>/dev/null || true
        wait "$wine_xvfb_pid" 2>/dev/null || true
        wine_xvfb_pid=
    fi
    if [ -n "$wine_small_disk" ]; then
        rm -f "$WINEPREFIX/dosdevices/t:"
        umount "$wine_small_disk" 2>/dev/null || true
        wine_small_disk=
    fi
}
