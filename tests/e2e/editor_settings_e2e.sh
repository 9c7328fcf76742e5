#!/usr/bin/env bash
# The real editor on a virtual X display: imports the demo project from a
# second installation (its name is taken here, so the prompt proposes
# "_1"), opens the copy, changes the points caption and colour and a menu
# picture in the project settings, test-runs the game and looks at the
# player's menu for the new caption and picture.
# usage: editor_settings_e2e.sh INSTALLATION SCREEN_PROBE
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

installation=$1
probe=$2
extra=$(mktemp -d)
second="$extra/second"
cp -a "$installation" "$second"

editor_start "$installation"
player_pid=""
trap 'kill "$player_pid" 2>/dev/null || true; editor_cleanup; rm -rf "$extra"' EXIT
demo="Старая мельница"
imported="$demo"_1

# "Файл" -> "Импорт проектов", "Обзор": the other editor's program.
editor_menu 1 7
import=$(editor_wait_window "^Импорт проектов$")
editor_click "$import" 308 35
dialog=$(editor_wait_window "^Где другой конструктор$")
editor_focus "$dialog"
xdotool type --delay 40 "$second/editor"
editor_keys Return
editor_wait_gone "^Где другой конструктор$"

# The demo, "Импорт"; its name is taken here: accept "_1".
editor_click "$import" 60 76
editor_click "$import" 176 219
prompt=$(editor_wait_window "^Измените имя$")
editor_focus "$prompt"
editor_shot prompt
editor_keys Return
editor_wait_gone "^Измените имя$"
editor_confirm yes  # "Проект удачно импортирован!"

games="$EDITOR_HOME/Игры"
diff -r "$second/Игры/$demo" "$games/$imported" >/dev/null ||
  editor_fail "the imported project differs from its source"
[ "$(editor_text "$EDITOR_HOME/Проекты.txt" | tail -n 1)" = "$imported" ] ||
  editor_fail "the project list does not end with '$imported'"
echo "imported: $imported"

# Open it from the project manager: the second row.
editor_open_project 1 "$imported" >/dev/null
echo "opened: $imported"

# "Проект" -> "Настройки": a longer caption in lime, applied. The frame
# window opened with the project; with no window manager the main window is
# raised by hand.
xdotool windowraise "$(editor_main_window)"
editor_menu 4 1
settings=$(editor_wait_window "^Настройка проекта: $imported$")
editor_focus "$settings"
editor_click "$settings" 450 143
editor_keys ctrl+a
xdotool type --delay 40 "Gold coins collected:"
editor_keys Tab Home Down Down Down Down Down Down Down Down Down Down Tab space
editor_shot applied
settings_file="$games/$imported/Настройки.ini"
for _ in $(seq 1 50); do
  editor_text "$settings_file" | grep -qx "очкитекст=Gold coins collected:" && break
  sleep 0.1
done
editor_text "$settings_file" | grep -qx "очкитекст=Gold coins collected:" ||
  editor_fail "the caption was not applied: $(editor_text "$settings_file")"
editor_text "$settings_file" | grep -qx "очкицвет=65280" ||
  editor_fail "the colour was not applied: $(editor_text "$settings_file")"
echo "applied: the points display"

# The "Меню" page: "Изменить" beside "Новая игра", a magenta picture made by
# the picture manager at the item's 177 x 25.
"$probe" picture "$extra/magenta.jpg" 300 60 FF00FF
editor_focus "$settings"
editor_keys ctrl+Tab
editor_click "$settings" 456 373
pictures=$(editor_wait_window "^Менеджер картинок$")
editor_click "$pictures" 160 260       # "Открыть"
chooser=$(editor_wait_window "^Открыть картинку$")
editor_focus "$chooser"
xdotool type --delay 40 "$extra/magenta.jpg"
editor_keys Return
editor_wait_gone "^Открыть картинку$"
editor_click "$pictures" 392 260      # "Применить"
editor_click "$pictures" 628 260      # "Выбрать"
editor_wait_gone "^Менеджер картинок$"
editor_shot menu-picture
new_game="$games/$imported/меню/новая игра.jpg"
cmp -s "$new_game" "$second/Игры/$demo/меню/новая игра.jpg" &&
  editor_fail "the new game picture was not replaced"
magenta=$("$probe" count "$settings" 249 363 143 21 FF00FF 60)
[ "$magenta" -gt 1500 ] || editor_fail "the preview does not show the new picture ($magenta)"
echo "written: the new game picture, shown in the preview"

# "Проект" -> "Тест игры": the installation's player on the game folder.
xdotool windowraise "$(editor_main_window)"
editor_menu 4 2
menu=$(editor_wait_window "^Меню игры$")
player_pid=$(xdotool getwindowpid "$menu")
sleep 1
editor_shot player-menu

# The caption in lime reaches past where the demo's own caption would end.
lime=$("$probe" count-game "$menu" 100 4 200 22 00FF00 70)
[ "$lime" -gt 10 ] || editor_fail "no long lime caption in the player's menu ($lime pixels)"
echo "seen in the player's menu: the caption ($lime lime pixels)"
magenta=$("$probe" count-game "$menu" 312 424 177 25 FF00FF 60)
[ "$magenta" -gt 3000 ] || editor_fail "no magenta new game button in the player's menu ($magenta)"
echo "seen in the player's menu: the new game picture ($magenta magenta pixels)"
