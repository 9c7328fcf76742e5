#!/usr/bin/env bash
# Lays the web player's runtime out in one folder: the core script, the
# page, one script of the player's parts in their order, and one style sheet
# with DejaVu Sans cut to the letters games use (Latin, Cyrillic,
# punctuation) inlined, so that a page opened from disk may use it. Few files
# load faster.
# usage: lay-out-runtime.sh CORE_SCRIPT RUNTIME_DIR
set -euo pipefail
core=$1
out=$2
player=$(cd "$(dirname "$0")/../player" && pwd)
fonts=/usr/share/fonts/truetype/dejavu
parts=(files sound saves screen messages menu frame main)

mkdir -p "$out"
cp "$core" "$out/razvilka-core.js"
cp "$player/index.html" "$out/"
for part in "${parts[@]}"; do
  cat "$player/player-$part.js"
done >"$out/player.js"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
letters="U+0020-007E,U+00A0-00FF,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+20AC,U+2116,U+2122"
{
  for style in "DejaVuSans.ttf normal" "DejaVuSans-Bold.ttf bold"; do
    read -r file weight <<<"$style"
    /usr/bin/python3 -m fontTools.subset "$fonts/$file" --unicodes="$letters" \
      --flavor=woff2 --layout-features='*' --output-file="$work/font.woff2" 2>/dev/null
    printf '@font-face {\n  font-family: "Razvilka Sans";\n  font-weight: %s;\n' "$weight"
    printf '  src: url("data:font/woff2;base64,%s") format("woff2");\n}\n' \
      "$(base64 -w0 "$work/font.woff2")"
  done
  cat "$player/player.css"
} >"$out/player.css"
