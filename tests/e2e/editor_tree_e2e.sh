#!/usr/bin/env bash
# The real editor on a virtual X display, on the demo project: adds a frame
# and a subframe, renames one, test-runs the game (the player's menu
# appears), builds it into a folder, then plays the built game on its own,
# started by its launcher in a clean environment: every library it loads
# comes from the built folder but for the system's, and its saved game shows
# that the answer that led to "Река" still leads there although the frame
# moved two lines down.
# usage: editor_tree_e2e.sh INSTALLATION
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

# The desktop's "open" of the built folder is recorded instead of shown.
tools=$(mktemp -d)
cat >"$tools/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >"$tools/opened"
EOF
chmod +x "$tools/xdg-open"
export PATH="$tools:$PATH"

editor_start "$1"
player_pid=""
trap 'kill "$player_pid" 2>/dev/null || true; rm -rf "$tools"; editor_cleanup' EXIT
game="$EDITOR_HOME/Игры/Старая мельница"
built="$tools/built game"

list() { editor_text "$game/Кадры.txt"; }
line_of() { list | sed -n "$(($1 + 1))p" | tr -d '\t'; }
action() {  # frame key: the key's value in [действия]
  editor_text "$game/Кадры/$1/диалог.ini" |
    awk -F= -v key="$2" '/^\[/ { section = $0 } section == "[действия]" && $1 == key { print $2 }'
}
# The frame window may cover the main window's menu bar: raise the main
# window first (Xvfb has no window manager to do it).
menu() {
  xdotool windowraise "$(editor_main_window)"
  editor_menu "$@"
}
wait_file() {
  for _ in $(seq 1 $((EDITOR_TIMEOUT * 10))); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  editor_fail "no file $1"
}

# Where the prologue's first two answers lead, by name.
to_river=$(line_of "$(action Пролог ответ1)")
to_forest=$(line_of "$(action Пролог ответ2)")

# The demo project is the first row of the project manager.
editor_open_project 0 "Старая мельница" >/dev/null
title="^Старая мельница -:- Версия 1\.1$"
echo "opened: Старая мельница"

# The prologue is selected: a new frame comes after it and its subframe.
menu 3 1
editor_prompt "^Добавление кадра$" "Opushka"
[ "$(line_of 2)" = "Opushka" ] || editor_fail "the new frame is not the third line: $(list)"
menu 3 2
editor_prompt "^Добавление подкадра$" "Tropa"
[ "$(list | sed -n 4p)" = $'\tTropa' ] || editor_fail "no subframe under the new frame: $(list)"
menu 3 4
editor_prompt "^Переименовать кадр$" "Forest path"
[ "$(list | sed -n 4p)" = $'\tForest path' ] || editor_fail "no renamed line: $(list)"
[ -f "$game/Кадры/Forest path/диалог.ini" ] && [ ! -e "$game/Кадры/Tropa" ] ||
  editor_fail "the subframe's folder was not renamed"
# The answers still lead to the same frames, now two lines further down.
[ "$(line_of "$(action Пролог ответ1)")" = "$to_river" ] || editor_fail "answer 1 lost its frame"
[ "$(line_of "$(action Пролог ответ2)")" = "$to_forest" ] || editor_fail "answer 2 lost its frame"
echo "edited: $(list | tr '\n\t' ' >')"

# "Проект" -> "Тест игры": the installation's player shows the project's menu.
menu 4 2
player_menu=$(editor_wait_window "Меню игры")
editor_shot test-run
kill "$(xdotool getwindowpid "$player_menu")"
echo "test run: the player's menu appeared"
main=$(xdotool search --name "$title" | head -n 1)
xdotool windowmap "$main" 2>/dev/null || true

# "Файл" -> "Создать (*.exe) игры" into a folder of our own.
menu 1 5
editor_wait_window "^Создание EXE$" >/dev/null
editor_prompt "^Создание EXE$" "$built"
wait_file "$tools/opened"
opened=$(printf '%b' "$(sed 's/%/\\x/g' "$tools/opened")")
[ "$opened" = "file://$built" ] || editor_fail "the built folder was not opened: $opened"
[ -x "$built/Запуск игры.exe" ] && [ -f "$built/Кадры/Forest path/диалог.ini" ] ||
  editor_fail "the build is incomplete"
echo "built: $built"
editor_quit

# The built game on its own: a clean environment (but for the display and a
# UTF-8 locale, as on any desktop), started by its launcher.
PLAYER_LOG="$tools/player.log"
env -i LANG=C.UTF-8 DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$tools" \
  SDL_AUDIODRIVER=dummy "$built/Запуск игры.sh" >"$PLAYER_LOG" 2>&1 &
player_pid=$!
editor_wait_window "Меню игры" >/dev/null
sleep 0.5
player=$(xdotool search --onlyvisible --name "Меню игры" getwindowpid)
# Every shared object the player has mapped (paths may hold blanks).
loaded=$(awk '$6 ~ /^\// { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' \
  "/proc/$player/maps" | grep '\.so' | sort -u)
[ "$(grep -c "^$built/lib/" <<<"$loaded")" -gt 10 ] ||
  editor_fail "the built game's own libraries were not loaded: $loaded"
# No audio library goes with a game: the player opens the machine's own,
# which brings what it links.
sound=$(grep -m1 '/libSDL2_mixer[^/]*$' <<<"$loaded" || true)
[ -n "$sound" ] || editor_fail "the built game did not open the machine's sound library: $loaded"
sound_closure=$({ echo "$sound"; ldd "$sound" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'; } |
  xargs -r -d '\n' readlink -f | sort -u)
outside=$(grep -v "^$built/" <<<"$loaded" | grep -vxF -f <(printf '%s\n' "$sound_closure") |
  grep -vE '/(ld-linux[^/]*|lib(c|m|dl|pthread|rt|resolv|xcb|SM|ICE|GL|GLX|GLdispatch|EGL|OpenGL|drm|gbm)\.so[^/]*|libX[^/]*)$' ||
  true)
[ -z "$outside" ] || editor_fail "the built game loaded libraries from outside: $outside"
echo "the built game loads $(grep -c "^$built/" <<<"$loaded") libraries of its own"

click() { game_click "$1" "$2"; sleep 0.6; editor_shot "built-$1-$2"; }
click 400 436                          # new game: the prologue
editor_wait_window "^Проигрыватель$" >/dev/null
sleep 0.5
click 30 534                           # answer 1
xdotool windowfocus --sync "$(editor_wait_window "^Проигрыватель$")" 2>/dev/null || true
xdotool key Escape                     # back to the menu
editor_wait_window "Меню игры" >/dev/null
sleep 0.5
click 400 476                          # save
wait_file "$built/игра.ini"
sleep 0.3
saved=$(editor_text "$built/игра.ini" | sed -n 's/^сохранение=//p')
frame=$(editor_text "$built/Кадры.txt" | sed -n "$((saved + 1))p" | tr -d '\t')
[ "$frame" = "$to_river" ] || editor_fail "the saved game is at '$frame' ($saved)"
echo "the built game saved at frame $saved: $frame"
