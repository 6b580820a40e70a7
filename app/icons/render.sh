#!/usr/bin/env bash
# Renders the launcher's icon, k731z.svg, into the PNG sizes of the hicolor
# theme beside it. Its output is committed, so that building needs no SVG
# renderer; run it again after changing the SVG (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" k731z.svg --output "k731z-$size.png"
done
