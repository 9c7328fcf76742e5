#!/usr/bin/env bash
# Plays a small game with the real player on a virtual X display: new game,
# an answer, the dialog box, a scene object, ESC, save; then checks the saved
# game on disk.
# usage: player_e2e.sh LAY_OUT_GAME GAME_SOURCE PLAYER
# With SHOTS set to a folder, a screenshot is kept after every click.
set -euo pipefail

lay_out=$1
source=$2
player=$3

work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
game="$work/игра"
"$lay_out" "$source" "$game"
cp "$player" "$game/Запуск игры.exe"

export SDL_AUDIODRIVER=dummy
cd "$game"
"./Запуск игры.exe" >"$work/player.log" 2>&1 &
pid=$!

# Window titles are matched whole: the menu's caption is "Меню игры" and
# nothing more.
visible() { xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.6; [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1-$2.png"; }

timeout 20 bash -c "$(declare -f visible); visible 'Меню игры'"
sleep 0.5
click 400 436                        # new game
timeout 20 bash -c "$(declare -f visible); visible 'Проигрыватель'"
sleep 0.5
click 30 534                         # answer 1 -> frame 1
click 700 590                        # the dialog box -> the next line, frame 2
click 110 105                        # the scene object -> frame 3
player_window=$(xdotool search --onlyvisible --name '^Проигрыватель$' | head -n 1)
xdotool windowfocus --sync "$player_window" 2>/dev/null || true
xdotool key Escape                   # back to the menu
timeout 20 bash -c "$(declare -f visible); visible 'Меню игры'"
sleep 0.5
click 400 476                        # save

saved="$game/игра.ini"
for _ in $(seq 1 50); do
  [ -f "$saved" ] && break
  sleep 0.1
done
text=$(iconv -f CP1251 -t UTF-8 "$saved" | tr -d '\r')
echo "$text" | head -n 6

expect() {
  if ! grep -qxF "$1" <<<"$text"; then
    echo "FAILED: no line '$1' in the saved game" >&2
    cat "$work/player.log" >&2
    exit 1
  fi
}
expect "сохранение=3"
expect "репа=3"
expect "фоновая мелодия="
expect "0=4"
expect "1="

xdotool key Return                   # close the message
sleep 0.3
click 400 556                        # exit
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || { echo "player ended"; exit 0; }
  sleep 0.1
done
echo "FAILED: the player did not end on exit" >&2
exit 1
