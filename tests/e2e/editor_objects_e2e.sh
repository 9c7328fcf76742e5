#!/usr/bin/env bash
# The real editor on a virtual X display: on the demo project's first frame,
# which has a text object and a picture object already, makes a picture
# object through the picture manager and a text object, drags the text
# object with "Переместить", gives it a click action, deletes the frame's
# first picture object, so that the new one takes its number, and checks the
# object files on disk after each step; then plays the frame in the project's
# own player, looks for the picture where the editor showed it, and clicks
# the dragged text object.
# usage: editor_objects_e2e.sh INSTALLATION
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

# Where the controls lie in the main window's client area: the property
# panels are 185 wide at the right edge, below the 21-pixel menu bar.
panel_x=225
panel_y=21
at() { echo $((panel_x + $1)) $((panel_y + $2)); }

# Without a window manager the last window shown lies on top: bring one up.
front() { xdotool windowraise "$1"; editor_focus "$1"; }
# Waits until a text file holds a line, then prints the file.
wait_line() {  # FILE LINE
  for _ in $(seq 1 50); do
    if [ -f "$1" ] && editor_text "$1" | grep -qxF "$2"; then
      return 0
    fi
    sleep 0.1
  done
  editor_fail "no line '$2' in $1: $( [ -f "$1" ] && editor_text "$1")"
}
# The value of a key in a section of an INI file of the frame.
ini_value() {  # FILE SECTION KEY
  editor_text "$1" | awk -v section="[$2]" -v key="$3" '
    /^\[/ { inside = ($0 == section); next }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
}
# Chooses the N-th item (from 1, separators skipped) of the popup menu that
# a right click opened.
menu_item() {
  sleep 0.4
  editor_shot "menu-$1"
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Down; sleep 0.1; done
  editor_keys Return
}

editor_start "$1"
project="Старая мельница"
frame_dir="$EDITOR_HOME/Игры/$project/Кадры/Пролог"
texts="$frame_dir/Текстовые_объекты.ini"
pictures="$frame_dir/Графические_объекты.ini"
depth="$frame_dir/Глубина объектов.ini"
work=$(dirname "$EDITOR_HOME")
convert -size 400x300 xc:'#FF0000' "$work/red.png"

# Open the demo project, the first of the list, from the project manager;
# it selects its first frame, "Пролог".
main=$(editor_open_project 0 "$project")
preview=$(editor_wait_window "^Пролог$")
echo "opened: $project"

# The "Объекты" panel: a picture object, its picture made by the manager.
front "$main"
editor_click "$main" $(at 137 454)
editor_click "$main" $(at 128 35)          # "Изображение"
pictures_window=$(editor_wait_window "^Менеджер картинок$")
wait_line "$pictures" "всего=2"
[ "$(ini_value "$pictures" 1 w)" = "105" ] || editor_fail "picture object 1 is not 105 wide"
editor_click "$pictures_window" 160 260     # "Открыть"
chooser=$(editor_wait_window "^Открыть картинку$")
editor_focus "$chooser"
xdotool type --delay 40 "$work/red.png"
editor_keys Return
editor_wait_gone "^Открыть картинку$"
editor_click "$pictures_window" 392 260     # "Применить"
editor_click "$pictures_window" 628 260     # "Выбрать"
editor_wait_gone "^Менеджер картинок$"
wait_line "$pictures" "w=100"
format=$(identify -format '%m %w %h' "$frame_dir/Изображение_1.jpg")
[ "$format" = "JPEG 100 100" ] || editor_fail "Изображение_1.jpg is '$format'"
echo "made: picture object 1 with its picture, $format"

# A text object over it, its text typed into the prompt.
front "$main"
editor_click "$main" $(at 42 35)           # "Текст"
editor_prompt "^Изменение текста$" "Door"
wait_line "$texts" "текст=Door"
wait_line "$depth" "4=label"
editor_text "$depth" | grep -qxF "3=image" || editor_fail "depth list: $(editor_text "$depth")"
[ "$(ini_value "$texts" 1 x),$(ini_value "$texts" 1 y)" = "50,50" ] ||
  editor_fail "the text object is not at 50, 50"
echo "made: text object 1 over it"

# Drag the text object: its menu's "Переместить", the mouse, a click.
front "$preview"
xdotool mousemove --window "$preview" 56 56 click 3
menu_item 5                                 # "Переместить"
for step in 100,80 200,140 300,200; do
  xdotool mousemove --window "$preview" "${step%,*}" "${step#*,}"
  sleep 0.15
done
editor_shot dragging
[ "$(ini_value "$texts" 1 x)" = "50" ] || editor_fail "written while dragging"
xdotool click 1
sleep 0.4
placed="$(ini_value "$texts" 1 x),$(ini_value "$texts" 1 y)"
[ "$placed" = "290,198" ] || editor_fail "the dropped text object is at $placed, not 290,198"
echo "dragged: text object 1 to $placed"

# Its click action: the frame "Река", the third line of "Клик:". The drop
# selected it.
front "$main"
editor_click "$main" $(at 82 299)
editor_keys Home Down Down Return
for _ in $(seq 1 50); do [ "$(ini_value "$texts" 1 действие)" = "2" ] && break; sleep 0.1; done
[ "$(ini_value "$texts" 1 действие)" = "2" ] || editor_fail "no click action: $(editor_text "$texts")"
echo "written: click action 2"

# Delete the frame's first picture object from its own menu: the new one
# becomes picture object 0, its picture with it.
front "$preview"
xdotool mousemove --window "$preview" 700 380 click 3
menu_item 5                                 # "Удалить"
wait_line "$pictures" "всего=1"
[ "$(ini_value "$pictures" 0 x),$(ini_value "$pictures" 0 w)" = "10,100" ] ||
  editor_fail "picture object 0 is not the new one: $(editor_text "$pictures")"
[ "$(ini_value "$pictures" 1 актив)" = "0" ] || editor_fail "section 1 is still live"
[ ! -e "$frame_dir/Изображение_1.jpg" ] || editor_fail "Изображение_1.jpg stayed"
format=$(identify -format '%w %h' "$frame_dir/Изображение_0.jpg")
[ "$format" = "100 100" ] || editor_fail "Изображение_0.jpg is $format, not the new picture"
wait_line "$depth" "3=label"
wait_line "$depth" "4="
echo "deleted: the first picture object; the new one is number 0"

# The project's own player: a new game presents "Пролог"; a click on the
# text object where the editor showed it leads to "Река".
game="$EDITOR_HOME/Игры/$project"
editor_play "$game" "$work/player.log"
player=$PLAYER_PID
menu=$(editor_wait_window "^Меню игры$")
sleep 0.5
front "$menu"
game_click 400 436                         # new game
screen=$(editor_wait_window "^Проигрыватель$")
front "$screen"
sleep 0.5
editor_shot player
read -r px py < <(game_point "$screen" 60 60)
picture_pixel=$(import -window "$screen" -crop "1x1+$px+$py" -depth 8 txt:- 2>/dev/null |
  sed -n '2s/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | cut -d. -f1)
read -r r g b <<<"$picture_pixel"
[ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] ||
  editor_fail "the player shows $picture_pixel where the red picture object lies"
game_click 296 205                         # the text object
front "$screen"
xdotool key Escape
menu=$(editor_wait_window "^Меню игры$")
sleep 0.5
front "$menu"
game_click 400 476                         # save
saved="$game/игра.ini"
for _ in $(seq 1 50); do [ -f "$saved" ] && break; sleep 0.1; done
kill "$player" 2>/dev/null || true
[ -f "$saved" ] || editor_fail "the player saved nothing: $(cat "$work/player.log")"
editor_text "$saved" | grep -qxF "сохранение=2" ||
  editor_fail "the click did not lead to frame 2: $(editor_text "$saved")"
echo "played: the text object leads to frame 2"

front "$main"
editor_quit
echo "the editor ended"
