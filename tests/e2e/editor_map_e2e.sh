#!/usr/bin/env bash
# The real editor on a virtual X display shows the demo project's story map:
# "Проект" -> "Карта сюжета" opens it, Tab walks from "Пролог" to the next
# card and the frame window follows, "Упорядочить" writes "Карта.ini" and
# Ctrl+Z in the map undoes that, ESC closes the map.
# usage: editor_map_e2e.sh INSTALLATION
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

editor_start "$1"
game="$EDITOR_HOME/Игры/Старая мельница"

main=$(editor_open_project 0 "Старая мельница")
xdotool windowmove --sync "$main" 0 0
frame_window=$(editor_wait_window "^Пролог$")
xdotool windowmove --sync "$frame_window" 460 420
editor_focus "$main"

# "Проект" is menu 4; the map is its fifth item.
editor_menu 4 5
map=$(editor_wait_window "^Карта сюжета$")
xdotool windowmove --sync "$map" 200 0
sleep 0.5
editor_focus "$map"
editor_shot map-open
echo "the map is open"

# The first frame is selected; Tab selects the next line, "Воспоминание".
editor_keys Tab
editor_wait_window "^Воспоминание$" >/dev/null ||
  editor_fail "Tab on the map did not select the next frame"
echo "Tab selected the next frame"

[ ! -e "$game/Карта.ini" ] || editor_fail "the demo project has a story map file already"
editor_keys ctrl+l
for _ in $(seq 1 50); do [ -f "$game/Карта.ini" ] && break; sleep 0.1; done
[ "$(editor_text "$game/Карта.ini")" = "[Карточки]" ] ||
  editor_fail "\"Упорядочить\" did not write an empty Карта.ini"
echo "arranged: Карта.ini written"

editor_keys ctrl+z
for _ in $(seq 1 50); do [ ! -e "$game/Карта.ini" ] && break; sleep 0.1; done
[ ! -e "$game/Карта.ini" ] || editor_fail "Ctrl+Z on the map did not undo the arrangement"
echo "undone: Карта.ini gone"

editor_keys Escape
editor_wait_gone "^Карта сюжета$"
echo "ESC closed the map"

editor_focus "$main"
editor_quit
echo "PASS"
