#!/usr/bin/env bash
# The real editor on a virtual X display wires a story in the demo project:
# answer 1 of "Пролог" is pointed at "Клад" in its drop-down list; answer 1
# of "Клад" is left to a random list that holds only "Мельница"; "Мельница"
# gets the points rule "+1" and a new variable "ключ" set to 7 there. Then the
# project's own player plays those frames and its saved game is checked.
# usage: editor_actions_e2e.sh INSTALLATION
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

editor_start "$1"
game="$EDITOR_HOME/Игры/Старая мельница"
frames="$game/Кадры"

# The demo project is the first row of the project manager.
main=$(editor_open_project 0 "Старая мельница")

# Out of each other's way: the main window top left, the frame window and the
# tool windows to its right.
xdotool windowmove --sync "$main" 0 0
frame_window=$(editor_wait_window "^Пролог$")
xdotool windowmove --sync "$frame_window" 460 420
sleep 0.5
editor_focus "$main"

# Places inside the main window: the menu bar is MENU high, the panels stand
# at the right edge, 185 wide, and the frame tree fills the rest.
MENU=${EDITOR_MENU_HEIGHT:-21}
PANEL=$((410 - 185))
panel_click() { editor_click "$main" $((PANEL + $1)) $((MENU + $2)); }
# A control of action group N (0 to 4) at X, Y inside the group.
group_click() { panel_click $((3 + $2)) $((8 + 72 * $1 + $3)); }
# Selects line INDEX of the frame tree with the keyboard.
select_frame() {
  editor_focus "$main"
  editor_click "$main" 40 $((MENU + 10))
  editor_keys Home
  local i
  for ((i = 0; i < $1; i++)); do editor_keys Down; done
  sleep 0.3
}
# Picks line INDEX in the drop-down list of action group N.
pick_line() {
  group_click "$1" 60 27
  sleep 0.3 # the list pops up
  editor_keys Home
  local i
  for ((i = 0; i < $2; i++)); do editor_keys Down; done
  editor_keys Return
}
# Waits up to EDITOR_TIMEOUT seconds for a command to succeed.
eventually() {
  for _ in $(seq 1 $((EDITOR_TIMEOUT * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# Whether FILE (a text of the format) reads TEXT.
reads() { [ -f "$1" ] && [ "$(editor_text "$1")" = "$2" ]; }
# Whether key KEY of [действия] in the frame's "диалог.ini" is VALUE.
key_is() { # FRAME KEY VALUE
  [ "$(editor_text "$frames/$1/диалог.ini" | sed -n '/^\[действия\]/,/^\[/p' |
    grep "^$2=" | cut -d= -f2)" = "$3" ]
}

panel_click 45 454 # the "Действия" tab of the frame panel
select_frame 0
pick_line 0 8 # answer 1 of "Пролог": "Клад"
eventually key_is Пролог ответ1 8 ||
  editor_fail "answer 1 of Пролог does not lead to Клад"
echo "answer 1 of Пролог leads to Клад"

select_frame 8
group_click 0 165 27 # the red cross of answer 1
eventually key_is Клад ответ1 -1 || editor_fail "answer 1 of Клад is not random"
group_click 0 80 51 # its "Список рандома"
random=$(editor_wait_window "^Рандом кадров$")
xdotool windowmove --sync "$random" 460 0
sleep 0.3
editor_focus "$random"
editor_click "$random" 250 30 # the tree copy
editor_keys Home Down Down Down Down Down Down
editor_click "$random" 60 355 # "Добавть"
eventually reads "$frames/Клад/Рандом_Ответ 1.txt" "Мельница" ||
  editor_fail "the random list holds '$(editor_text "$frames/Клад/Рандом_Ответ 1.txt")'"
echo "answer 1 of Клад draws from a list of Мельница"

editor_focus "$main"
select_frame 6
panel_click 20 391 # "+1"
eventually key_is Мельница очки 0 || editor_fail "the points rule of Мельница"
panel_click 92 476 # "Переменные"
variables=$(editor_wait_window "^Менеджер переменных$")
xdotool windowmove --sync "$variables" 920 0
sleep 0.3
editor_click "$variables" 60 251 # "Добавить"
editor_prompt "Добавление новой переменной" "ключ"
editor_click "$variables" 150 304 # "Точно"
editor_focus "$variables"
editor_click "$variables" 150 322 # the value
xdotool type --delay 60 "7"
sleep 0.5
eventually reads "$game/Переменные.txt" "$(printf 'монеты\nимя\nсокровище\nключ')" ||
  editor_fail "the variables are '$(editor_text "$game/Переменные.txt")'"
eventually reads "$frames/Мельница/переменные.ini" "$(printf '[ключ]\nдействие=6\nзначение=7')" ||
  editor_fail "the variable's setting in Мельница is '$(editor_text "$frames/Мельница/переменные.ini")'"
echo "Мельница: +1 point, ключ set to 7"

editor_quit

# The project's own player plays it: a new game, answer 1 twice, then save.
editor_play "$game" "$EDITOR_HOME/../player.log"
player=$PLAYER_PID
trap 'kill $player 2>/dev/null || true; editor_cleanup' EXIT
play_click() { game_click "$1" "$2"; sleep 0.8; editor_shot "play-$1-$2"; }
editor_wait_window "^Меню игры$" >/dev/null
sleep 0.5
play_click 400 436 # new game: Пролог
editor_wait_window "^Проигрыватель$" >/dev/null
sleep 0.5
play_click 30 534 # answer 1: Клад
play_click 30 534 # answer 1: the random list, Мельница
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Проигрыватель$' | head -n 1)" \
  2>/dev/null || true
editor_keys Escape
editor_wait_window "^Меню игры$" >/dev/null
sleep 0.5
play_click 400 476 # save
saved="$game/игра.ini"
for _ in $(seq 1 50); do [ -f "$saved" ] && break; sleep 0.1; done
text=$(editor_text "$saved")
for line in "сохранение=6" "репа=2" "3=7"; do
  grep -qxF "$line" <<<"$text" || editor_fail "no line '$line' in the saved game: $text"
done
echo "the player went Пролог, Клад, Мельница and saved ключ=7 with 2 points"
editor_keys Return
play_click 400 556 # exit
