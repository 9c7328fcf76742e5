#!/usr/bin/env bash
# Helpers for end-to-end tests of the real editor on a virtual X display.
# Source this file from a test script that runs under xvfb-run; each test
# starts the editor on its own fresh copy of the installation, drives it with
# xdotool like an author would, and checks the files on disk.
#
#   source "$(dirname "$0")/editor_lib.sh"
#   editor_start "$installation"        # build/installation
#   editor_menu 1 1                     # "Файл" -> "Новый проект"
#   editor_prompt "Добавление нового проекта" "My game"
#   [ -d "$EDITOR_HOME/Игры/My game" ]
#   editor_quit
#
# Globals set by editor_start:
#   EDITOR_HOME  the fresh installation the editor runs in (removed on exit)
#   EDITOR_PID   the editor's process
#   EDITOR_LOG   its standard output and error
# With SHOTS set to a folder, editor_shot keeps screenshots there.
# Window titles are matched as xdotool does: a regular expression over the
# whole title. Keyboard input is sent to the window that has the X focus;
# helpers focus the window they act on first. Cyrillic letters get key codes
# of their own once the editor runs (editor_map_cyrillic), so that typing them
# is as reliable as typing ASCII.

set -euo pipefail

# How long to wait for a window, in seconds.
EDITOR_TIMEOUT=${EDITOR_TIMEOUT:-20}

# editor_start INSTALLATION
# Copies the installation folder (which holds the `editor` program) into a
# fresh temporary folder, starts the editor there and waits for its main
# window. Registers a trap that stops the editor and removes the copy.
editor_start() {
  local installation=$1
  EDITOR_HOME=$(mktemp -d)/installation
  cp -a "$installation" "$EDITOR_HOME"
  EDITOR_LOG="$EDITOR_HOME/../editor.log"
  trap editor_cleanup EXIT
  export SDL_AUDIODRIVER=dummy
  (cd "$EDITOR_HOME" && exec ./editor) >"$EDITOR_LOG" 2>&1 &
  EDITOR_PID=$!
  editor_wait_window "Версия 1\.1" >/dev/null
  editor_map_cyrillic
  sleep 0.5
}

# editor_map_cyrillic
# Binds the Russian letters to key codes of multimedia keys that no test
# presses. Left alone, xdotool types each such letter by remapping a spare key
# code for that one key press and restoring it at once; a client that reads
# the keyboard map after the restore sees a key without a letter, and the
# letter is lost. Mapped once, the letters are ordinary keys of a map that no
# longer changes. The editor must be running: when its last client leaves, the
# X server resets its keyboard map.
editor_map_cyrillic() {
  local letters=(a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te
    u ef ha tse che sha shcha hardsign yeru softsign e yu ya)
  local codes
  mapfile -t codes < <(xmodmap -pke | awk '$4 ~ /^XF86/ { print $2 }' | sort -rn)
  ((${#codes[@]} >= ${#letters[@]})) || editor_fail "too few spare key codes for Cyrillic"
  local i expressions=()
  for i in "${!letters[@]}"; do
    local lower=Cyrillic_${letters[$i]} upper=Cyrillic_${letters[$i]^^}
    expressions+=(-e "keycode ${codes[$i]} = $lower $upper")
  done
  xmodmap "${expressions[@]}"
  xmodmap -pke | grep -q " = Cyrillic_ya Cyrillic_YA" || editor_fail "Cyrillic letters were not mapped"
}

# editor_cleanup
# Stops the editor if it still runs and removes its installation copy.
editor_cleanup() {
  if [ -n "${EDITOR_PID:-}" ]; then
    kill "$EDITOR_PID" 2>/dev/null || true
  fi
  if [ -n "${EDITOR_HOME:-}" ]; then
    rm -rf "$(dirname "$EDITOR_HOME")"
  fi
}

# editor_fail MESSAGE
# Reports a failure with the editor's output, and the player's when a test
# set PLAYER_LOG, and ends the test.
editor_fail() {
  echo "FAILED: $*" >&2
  editor_shot failure
  [ -f "${EDITOR_LOG:-}" ] && cat "$EDITOR_LOG" >&2
  [ -f "${PLAYER_LOG:-}" ] && { echo "player:" >&2; cat "$PLAYER_LOG" >&2; }
  exit 1
}

# editor_wait_window TITLE
# Waits until a visible window whose title matches TITLE exists and prints
# its id.
editor_wait_window() {
  local title=$1 id=""
  for _ in $(seq 1 $((EDITOR_TIMEOUT * 10))); do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  editor_fail "no window '$title' appeared"
}

# editor_wait_gone TITLE
# Waits until no visible window's title matches TITLE.
editor_wait_gone() {
  local title=$1
  for _ in $(seq 1 $((EDITOR_TIMEOUT * 10))); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  editor_fail "window '$title' stayed"
}

# editor_main_window
# Prints the id of the main window (its title ends with the version).
editor_main_window() {
  editor_wait_window "Версия 1\.1"
}

# editor_focus WINDOW_ID
# Gives a window the keyboard focus (there is no window manager on Xvfb).
editor_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}

# editor_click WINDOW_ID X Y
# Clicks the left mouse button at X, Y inside a window's client area.
editor_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.4
  editor_shot "click-$2-$3"
}

# editor_keys KEY...
# Sends keys (xdotool names: Return, Escape, Down, ctrl+a) to the focused window.
editor_keys() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}

# editor_menu MENU ITEM
# Chooses an item of the main window's menu by position, counted from 1 and
# skipping separators. Menus: 1 "Файл", 2 "Правка", 3 "Кадр", 4 "Проект",
# 5 "Программа". For example "Файл" has 1 "Новый проект", 2 "Открыть проект",
# 3 "Сохранить проект", 4 "Закрыть проект", 5 "Создать (*.exe) игры",
# 6 "Менеджер проектов", 7 "Импорт проектов", 8 "Выход".
editor_menu() {
  local menu=$1 item=$2 main
  main=$(editor_main_window)
  editor_focus "$main"
  # Opens "Файл" with the mouse; Down marks its first item, and Right moves to
  # the next menu with its first item marked.
  editor_click "$main" 20 8
  editor_keys Down
  local i
  for ((i = 1; i < menu; i++)); do editor_keys Right; done
  for ((i = 1; i < item; i++)); do editor_keys Down; done
  editor_shot "menu-$menu-$item"
  editor_keys Return
}

# editor_prompt TITLE TEXT
# Answers the name prompt titled TITLE: replaces its proposal with TEXT and
# presses Enter.
editor_prompt() {
  local id
  id=$(editor_wait_window "$1")
  editor_focus "$id"
  editor_keys ctrl+a
  xdotool type --delay 60 "$2"
  sleep 0.3
  editor_shot prompt
  editor_keys Return
  editor_wait_gone "$1"
}

# editor_cancel TITLE
# Cancels the dialog titled TITLE with Escape.
editor_cancel() {
  local id
  id=$(editor_wait_window "$1")
  editor_focus "$id"
  editor_keys Escape
  editor_wait_gone "$1"
}

# editor_confirm yes|no|yes-over-no
# Answers the editor's Yes/No question (a box titled "Конструктор"); where
# "Нет" is the default (leaving, closing the project), yes-over-no steps back
# from it to "Да" and presses that.
editor_confirm() {
  local id
  id=$(editor_wait_window "^Конструктор$")
  editor_focus "$id"
  editor_shot question
  case "$1" in
    yes) editor_keys Return ;;
    yes-over-no) editor_keys shift+Tab space ;;
    *) editor_keys Escape ;;
  esac
  editor_wait_gone "^Конструктор$"
}

# editor_open_project ROW NAME
# Opens the project on row ROW (from 0) of the project manager, whose name is
# NAME: "Файл" -> "Открыть проект", the row, "Выбрать", Yes. Prints the id of
# the main window, which then carries the project's name.
editor_open_project() {
  local manager
  editor_menu 1 2 >&2
  manager=$(editor_wait_window "^Менеджер проектов$")
  editor_click "$manager" 60 $((8 + 16 * $1)) >&2
  editor_click "$manager" 50 436 >&2
  editor_confirm yes >&2
  editor_wait_window "^$2 -:- Версия 1\.1$"
  editor_wait_gone "^Менеджер проектов$"
}

# editor_quit
# Leaves the editor through "Файл" -> "Выход", answers Yes and waits for the
# program to end.
editor_quit() {
  editor_menu 1 8
  editor_confirm yes-over-no
  for _ in $(seq 1 $((EDITOR_TIMEOUT * 10))); do
    kill -0 "$EDITOR_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  editor_fail "the editor did not end"
}

# editor_text FILE
# Prints a game or installation text file (Windows-1251, CR LF) as UTF-8
# lines.
editor_text() {
  iconv -f CP1251 -t UTF-8 "$1" | tr -d '\r'
}

# editor_shot NAME
# Keeps a screenshot of the whole display in $SHOTS, when SHOTS is set.
editor_shot() {
  if [ -n "${SHOTS:-}" ]; then
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$(date +%s%N)-$1.png" 2>/dev/null || true
  fi
}

# editor_play GAME_FOLDER LOG
# Starts the game's own player in its folder, its output in LOG (shown by
# editor_fail); PLAYER_PID is the player's process.
editor_play() {
  PLAYER_LOG=$2
  (cd "$1" && exec "./Запуск игры.exe") >"$PLAYER_LOG" 2>&1 &
  PLAYER_PID=$!
}

# game_point WINDOW X Y
# Prints where the point X,Y of the game's 800 x 600 screen lies in the
# player's WINDOW, relative to it, however far full screen scales the game.
game_point() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  awk -v x="$2" -v y="$3" -v w="$WIDTH" -v h="$HEIGHT" \
    'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600;
             printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'
}

# game_click X Y
# Clicks the point X,Y of the game's 800 x 600 screen in the player's visible
# window, wherever the window lies and however far full screen scales it.
game_click() {
  local window X Y WIDTH HEIGHT SCREEN WINDOW
  window=$(xdotool search --onlyvisible --name '^(Меню игры|Проигрыватель)$' | tail -n 1)
  [ -n "$window" ] || editor_fail "no player window to click"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local left=$X top=$Y
  read -r X Y < <(game_point "$window" "$1" "$2")
  xdotool mousemove $((left + X)) $((top + Y)) click 1
}
