#!/usr/bin/env bash
# Lays the web player's runtime out in one folder: the core script, the
# page's scripts and styles, and DejaVu Sans cut to the letters games use
# (Latin, Cyrillic, punctuation), inlined into font.css so that a page opened
# from disk may use it.
# usage: lay-out-runtime.sh CORE_SCRIPT RUNTIME_DIR
set -euo pipefail
core=$1
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
fonts=/usr/share/fonts/truetype/dejavu

mkdir -p "$out"
cp "$core" "$out/razvilka-core.js"
cp "$here"/player/*.js "$here"/player/*.css "$here"/player/index.html "$out/"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
letters="U+0020-007E,U+00A0-00FF,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+20AC,U+2116,U+2122"
{
  for style in "DejaVuSans.ttf normal" "DejaVuSans-Bold.ttf bold"; do
    read -r file weight <<<"$style"
    /usr/bin/python3 -m fontTools.subset "$fonts/$file" --unicodes="$letters" \
      --flavor=woff2 --layout-features='*' --output-file="$work/font.woff2"
    printf '@font-face {\n  font-family: "Razvilka Sans";\n  font-weight: %s;\n' "$weight"
    printf '  src: url("data:font/woff2;base64,%s") format("woff2");\n}\n' \
      "$(base64 -w0 "$work/font.woff2")"
  done
} >"$out/font.css"
