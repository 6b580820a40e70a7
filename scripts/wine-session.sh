#!/usr/bin/env bash
# Sourced by the scripts that run Windows programs under Wine. It gives them
# a Wine prefix of their own in the build tree (with "ＭＳ ゴシック" mapped to
# IPA Gothic, and Wine's windows left unmanaged), a home and a runtime folder
# there too, a wineserver, an Xvfb display for user32 windows, a Japanese
# locale made in the build tree (code page 932; C.UTF-8 gives 1252) and a
# small tmpfs as drive T:, and stops what it started by pid. The display is
# one of K731_TEST_DISPLAYS=FIRST-LAST when that is set, else the first free.

wine_build=
wine_server_pid=
wine_xvfb_pid=
wine_small_disk=
wine_extra_servers=()
wine_extra=

# The settings the tests rely on, made once in a prefix; the stamp bears
# their version, so that a prefix of an older set gets them anew.
wine_settings_stamp=k731-settings-2

wine_start() {
    wine_build=$(realpath "$1")
    export WINEPREFIX="$wine_build/wine-prefix"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINESERVER=/usr/lib/wine/wineserver
    export HOME="$wine_build/wine-home"
    export XDG_RUNTIME_DIR="$wine_build/wine-runtime"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    wine_start_xvfb || return 1
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -f -p >/dev/null 2>&1 &
    wine_server_pid=$!
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        LANG=C.UTF-8 /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    fi
    if [ ! -f "$WINEPREFIX/$wine_settings_stamp" ]; then
        wine_settings || return 1
        touch "$WINEPREFIX/$wine_settings_stamp"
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

# Unmanaged windows, or every destroyed visible window waits for a window
# manager. The forms' font is absent under Wine: a registry substitute, not
# a fontconfig alias, chooses its stand-in.
wine_settings() {
    local fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    if ! LANG=C.UTF-8 /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
        ! LANG=C.UTF-8 /usr/lib/wine/wine64 reg add "$fonts" /v 'ＭＳ ゴシック' /d IPAGothic /f >/dev/null 2>&1 ||
        ! LANG=C.UTF-8 /usr/lib/wine/wine64 reg add "$fonts" /v 'MS Gothic' /d IPAGothic /f >/dev/null 2>&1; then
        echo "wine-session: the Wine prefix could not be set up" >&2
        return 1
    fi
}

# Xvfb on a display of K731_TEST_DISPLAYS=FIRST-LAST, the first that is
# free, or, without it, on the first free display. Wine's desktop takes its
# size from this display for every program of the session, on any display:
# as large as the process tests' displays, so that their clicks land anywhere.
wine_start_xvfb() {
    local fifo="$wine_build/xvfb-display"
    local displays=("")
    if [ -n "${K731_TEST_DISPLAYS:-}" ]; then
        local first=${K731_TEST_DISPLAYS%-*} last=${K731_TEST_DISPLAYS#*-}
        mapfile -t displays < <(seq "$first" "$last" | sed 's/^/:/')
    fi
    local display='' candidate
    for candidate in "${displays[@]}"; do
        rm -f "$fifo"
        mkfifo "$fifo"
        # shellcheck disable=SC2086
        Xvfb $candidate -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        wine_xvfb_pid=$!
        read -r display <"$fifo" || true
        rm -f "$fifo"
        [ -n "$display" ] && break
        wait "$wine_xvfb_pid" 2>/dev/null || true
        wine_xvfb_pid=
    done
    if [ -z "$display" ]; then
        echo "wine-session: Xvfb did not start${K731_TEST_DISPLAYS:+ on any display of $K731_TEST_DISPLAYS}" >&2
        return 1
    fi
    export DISPLAY=":$display"
}

# As root a tmpfs of 64 KiB and 16 files becomes drive T:, for writes on a
# full disk and on one that takes no new file.
wine_mount_small_disk() {
    local disk="$wine_build/small-disk"
    mkdir -p "$disk"
    rm -f "$WINEPREFIX/dosdevices/t:"
    unset K731_SMALL_DRIVE
    if mount -t tmpfs -o size=64k,nr_inodes=16 tmpfs "$disk" 2>/dev/null; then
        wine_small_disk=$disk
        ln -s "$disk" "$WINEPREFIX/dosdevices/t:"
        export K731_SMALL_DRIVE=T:
    fi
}

# wine_extra_prefix N: a copy of the session's prefix, with a server of its
# own, for one more shard of tests: the programs of one wineserver see each
# other's windows and mutexes, so that shards sharing one would count each
# other's copies. Sets wine_extra to its path. The session's server writes
# the registry out when it ends, so it is ended for the copy and started
# again.
wine_extra_prefix() {
    local prefix="$wine_build/wine-prefix-$1"
    if [ ! -f "$prefix/$wine_settings_stamp" ]; then
        "$WINESERVER" -k >/dev/null 2>&1 || true
        wait "$wine_server_pid" 2>/dev/null || true
        rm -rf "$prefix"
        cp -a --reflink=auto "$WINEPREFIX" "$prefix"
        "$WINESERVER" -f -p >/dev/null 2>&1 &
        wine_server_pid=$!
    fi
    WINEPREFIX=$prefix "$WINESERVER" -f -p >/dev/null 2>&1 &
    wine_extra_servers+=("$prefix:$!")
    # shellcheck disable=SC2034 # read by the script that sources this one
    wine_extra=$prefix
}

# wine_run LOCALE PROGRAM ARGS...: LOCALE is ja_JP.UTF-8 or C.UTF-8.
wine_run() {
    local locale=$1
    shift
    LANG=$locale LC_ALL=$locale LOCPATH="$wine_build/locale" /usr/lib/wine/wine64 "$@"
}

wine_stop() {
    local server
    for server in "${wine_extra_servers[@]}"; do
        WINEPREFIX=${server%:*} "$WINESERVER" -k >/dev/null 2>&1 || true
        kill "${server##*:}" 2>/dev/null || true
        wait "${server##*:}" 2>/dev/null || true
    done
    wine_extra_servers=()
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
