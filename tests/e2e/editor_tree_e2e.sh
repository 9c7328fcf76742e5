#!/usr/bin/env bash
# The real editor on a virtual X display, on a copy of its installation: opens
# the demo project, adds a frame and a subframe, renames one, test-runs the
# game (the player's menu appears), builds it into a folder, then plays the
# built game on its own, in a clean environment, and checks its saved game:
# the answer that led to "Река" still leads there although the frame moved.
# usage: editor_tree_e2e.sh INSTALLATION
# With SHOTS set to a folder, a screenshot is kept after every step.
set -euo pipefail

installation=$1

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp -a "$installation" "$work/installation"
game="$work/installation/Игры/Старая мельница"
built="$work/Текстовые игры/Мельница"
mkdir -p "$work/home" "$work/bin"
# The desktop's "open" of the built folder is recorded instead of shown.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

export SDL_AUDIODRIVER=dummy HOME="$work/home" PATH="$work/bin:$PATH"
cd "$work/installation"
./editor >"$work/editor.log" 2>&1 &
pids+=($!)

fail() {
  echo "FAILED: $*" >&2
  cat "$work/editor.log" "$work/player.log" >&2 2>/dev/null || true
  exit 1
}
shot() { [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"; }
wait_window() {  # title pattern
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 && return 0
    sleep 0.2
  done
  fail "no window '$1'"
}
wait_file() {  # path
  for _ in $(seq 1 150); do
    [ -e "$1" ] && return 0
    sleep 0.2
  done
  fail "no file $1"
}
# Opens a menu of the main window's bar with the keyboard and runs an item:
# menu MENU ITEM, both counted from 0, separators not counted.
menu() {
  local main
  main=$(wait_window "$title")
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt
  sleep 0.3
  for _ in $(seq 1 "$1"); do xdotool key Right; done
  xdotool key Down
  sleep 0.3
  for _ in $(seq 1 "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}
# Types a name into the prompt that has the given title.
answer() {  # title name
  local prompt
  prompt=$(wait_window "$1")
  xdotool windowfocus --sync "$prompt" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 40 "$2"
  xdotool key Return
  sleep 0.5
}
list() { iconv -f CP1251 -t UTF-8 "$game/Кадры.txt" | tr -d '\r'; }
line_of() { list | sed -n "$(($1 + 1))p" | tr -d '\t'; }
action() {  # frame key: the key's value in [действия]
  iconv -f CP1251 -t UTF-8 "$game/Кадры/$1/диалог.ini" | tr -d '\r' |
    awk -F= -v key="$2" '/^\[/ { section = $0 } section == "[действия]" && $1 == key { print $2 }'
}

title='Проект не открыт -:- Версия 1.1'
wait_window "$title" >/dev/null
shot start
# Where the prologue's first two answers lead, by name.
to_river=$(line_of "$(action Пролог ответ1)")
to_forest=$(line_of "$(action Пролог ответ2)")

# Opening: "Файл" -> "Открыть проект", the project's row, and yes.
menu 0 1
manager=$(wait_window 'Менеджер проектов')
eval "$(xdotool getwindowgeometry --shell "$manager")"
xdotool mousemove $((X + 40)) $((Y + 8)) click --repeat 2 --delay 100 1
sleep 0.5
xdotool key Return
title='Старая мельница -:- Версия 1.1'
wait_window "$title" >/dev/null
shot opened

# The prologue is selected: a new frame comes after it and its subframe.
menu 2 0
answer 'Добавление кадра' 'Opushka'
[ "$(line_of 2)" = "Opushka" ] || fail "the new frame is not the third line: $(list)"
menu 2 1
answer 'Добавление подкадра' 'Tropa'
[ "$(list | sed -n 4p)" = $'\tTropa' ] || fail "the subframe is not under the new frame: $(list)"
menu 2 3
answer 'Переименовать кадр' 'Forest path'
[ "$(list | sed -n 4p)" = $'\tForest path' ] || fail "no renamed line: $(list)"
[ -f "$game/Кадры/Forest path/диалог.ini" ] || fail "the folder was not renamed"
[ ! -e "$game/Кадры/Tropa" ] || fail "the old folder stayed"
shot edited
# The answers still lead to the same frames, now two lines further down.
[ "$(line_of "$(action Пролог ответ1)")" = "$to_river" ] || fail "answer 1 lost its frame"
[ "$(line_of "$(action Пролог ответ2)")" = "$to_forest" ] || fail "answer 2 lost its frame"

# "Проект" -> "Тест игры": the project's player shows its menu.
menu 3 1
player_menu=$(wait_window 'Меню игры')
shot test_run
kill "$(xdotool getwindowpid "$player_menu")"
main=$(xdotool search --name "$title" | head -n 1)
xdotool windowmap "$main" 2>/dev/null || true
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5

# "Файл" -> "Создать (*.exe) игры" into a folder of our own.
menu 0 4
wait_window 'Создание EXE' >/dev/null
answer 'Создание EXE' "$built"
wait_file "$work/opened"
opened=$(printf '%b' "$(sed 's/%/\\x/g' "$work/opened")")
[ "$opened" = "file://$built" ] || fail "the built folder was not opened: $opened"
[ -x "$built/Запуск игры.exe" ] && [ -f "$built/Кадры/Forest path/диалог.ini" ] ||
  fail "the build is incomplete"
kill "${pids[0]}"
sleep 0.5

# The built game on its own: a clean environment (but for the display and a
# UTF-8 locale, as on any desktop), started by its launcher.
env -i LANG=C.UTF-8 DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work/home" SDL_AUDIODRIVER=dummy \
  "$built/Запуск игры.sh" >"$work/player.log" 2>&1 &
pids+=($!)
wait_window 'Меню игры' >/dev/null
sleep 0.5
player=$(xdotool search --onlyvisible --name 'Меню игры' getwindowpid)
# Every shared object the player has mapped (paths may hold blanks).
loaded=$(awk '$6 ~ /^\// { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' \
  "/proc/$player/maps" | grep '\.so' | sort -u)
[ "$(grep -c "^$built/lib/" <<<"$loaded")" -gt 10 ] || fail "the built game's libraries were not loaded"
outside=$(grep -v "^$built/" <<<"$loaded" |
  grep -vE '/(ld-linux[^/]*|lib(c|m|dl|pthread|rt|resolv|xcb|SM|ICE|GL|GLX|GLdispatch|EGL|OpenGL|drm|gbm)\.so[^/]*|libX[^/]*)$' ||
  true)
[ -z "$outside" ] || fail "the built game loaded libraries from outside: $outside"
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.6; }
click 400 436                      # new game: the prologue
wait_window '^Проигрыватель$' >/dev/null
sleep 0.5
click 30 534                       # answer 1
player_window=$(xdotool search --onlyvisible --name '^Проигрыватель$' | head -n 1)
xdotool windowfocus --sync "$player_window" 2>/dev/null || true
xdotool key Escape                 # back to the menu
wait_window 'Меню игры' >/dev/null
sleep 0.5
click 400 476                      # save
wait_file "$built/игра.ini"
sleep 0.3
saved=$(iconv -f CP1251 -t UTF-8 "$built/игра.ini" | tr -d '\r' | sed -n 's/^сохранение=//p')
index_in_built=$(iconv -f CP1251 -t UTF-8 "$built/Кадры.txt" | tr -d '\r' |
  sed -n "$((saved + 1))p" | tr -d '\t')
[ "$index_in_built" = "$to_river" ] || fail "the saved game is at '$index_in_built' ($saved)"
echo "the built game saved at frame $saved: $index_in_built"
