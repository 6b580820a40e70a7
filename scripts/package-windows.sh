#!/usr/bin/env bash
# make package, for Windows users: k731z.exe as make windows builds it, a
# short readme in Japanese and English (app/win32/README-windows.txt) and
# the licence, as a ZIP of one folder whose k731z.exe goes into the drawing
# command's folder, reproducibly: the entries sorted by name, each dated at SOURCE_DATE_EPOCH
# (the last commit's time unless it is given), the texts in UTF-8 with a
# byte-order mark and CR LF, as Notepad reads them, without owners or
# extra fields: one commit built in two folders packs to the same bytes.
# Usage: package-windows.sh [BUILD-DIR [OUTPUT-DIR]]   (default build-windows, build/package)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build-windows}
output=${2:-$source/build/package}
name=$(sed -n 's/^K731_PACKAGE_NAME:INTERNAL=//p' "$build/CMakeCache.txt")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
        echo "package-windows: $source has no commit to date the package by; set SOURCE_DATE_EPOCH" >&2
        exit 1
    fi
fi
mkdir -p "$output"
archive=$output/$name.zip
python3 - "$archive" "$name" "$SOURCE_DATE_EPOCH" "$build/k731z.exe" "$source/app/win32/README-windows.txt" \
    "$source/LICENSE" <<'PYTHON'
import sys
import time
import zipfile

archive, name, epoch, program, readme, licence = sys.argv[1:]
# A ZIP's times are local, at two seconds, from 1980 on.
when = time.gmtime(max(int(epoch), 315532800))[:6]


def text(path):
    with open(path, encoding="utf-8") as file:
        return "\ufeff" + file.read().replace("\r\n", "\n").replace("\n", "\r\n")


entries = {
    "README.txt": text(readme).encode("utf-8"),
    "LICENSE.txt": text(licence).encode("utf-8"),
    "k731z.exe": open(program, "rb").read(),
}
with zipfile.ZipFile(archive + ".part", "w") as out:
    for entry in sorted(entries):
        info = zipfile.ZipInfo(f"{name}/{entry}", date_time=when)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.create_system = 0
        info.external_attr = 0x20  # an archive file, as Windows makes one
        out.writestr(info, entries[entry], compresslevel=9)
PYTHON
mv "$archive.part" "$archive"
echo "package: $archive"
