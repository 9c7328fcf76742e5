#!/usr/bin/env bash
# Runs on a system where the razvilka package has just been installed: the
# programs and their manual pages are there, the story check passes the demo
# game, and under a virtual X display the editor starts for a new user, fills
# the user's folder without writing the shared one, opens the demo project and
# test-runs it with the installed player. Beside this script lies the
# end-to-end tests' editor_lib.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
demo="/usr/share/razvilka/Игры/Старая мельница"

fail() {
  echo "installed check: $*" >&2
  exit 1
}

# The processes of the installed player, with the folder each plays.
installed_players() {
  local process arguments
  for process in /proc/[0-9]*; do
    mapfile -d '' -t arguments <"$process/cmdline" 2>/dev/null || continue
    if [ "${arguments[0]:-}" = /usr/bin/razvilka-player ]; then
      echo "${process#/proc/} ${arguments[1]:-}"
    fi
  done
}

on_display() {
  source "$here/editor_lib.sh"
  local data="$HOME/.local/share/razvilka-editor" shared_stamp players
  shared_stamp=$(mktemp -p "$HOME")
  EDITOR_LOG="$HOME/editor.log"
  export SDL_AUDIODRIVER=dummy
  razvilka-editor >"$EDITOR_LOG" 2>&1 &
  EDITOR_PID=$!
  trap editor_cleanup EXIT
  editor_main_window >/dev/null

  [ -f "$data/Проекты.txt" ] || fail "the editor did not fill $data"
  [ -f "$data/Игры/Старая мельница/Кадры.txt" ] || fail "the demo project was not copied"
  cmp -s /usr/bin/razvilka-player "$data/Системная/исполнительный.exe" ||
    fail "new projects would not get the installed player"
  [ -x "$data/Игры/Старая мельница/Запуск игры.exe" ] || fail "the demo project has no player"
  [ -z "$(find /usr/share/razvilka -newer "$shared_stamp")" ] || fail "the shared folder was written"

  editor_open_project 0 "Старая мельница" >/dev/null
  # The demo's first frame opens in the frame window, over the main menu.
  xdotool search --onlyvisible --name "^Пролог$" windowunmap
  editor_menu 4 2 # "Проект" -> "Тест игры"
  editor_wait_window "^Меню игры$" >/dev/null
  players=$(installed_players)
  echo "installed check: test run: $players"
  [ "${players#* }" = "$data/Игры/Старая мельница" ] ||
    fail "the test run did not start the installed player on the project"
  kill "${players%% *}"
}

if [ "${1:-}" = "--on-display" ]; then
  on_display
  exit 0
fi

for program in razvilka-editor razvilka-player razvilka-check razvilka-build; do
  command -v "$program" >/dev/null || fail "$program is not on PATH"
  [ -s "/usr/share/man/man1/$program.1.gz" ] || fail "$program has no manual page"
done
razvilka-check "$demo" || fail "razvilka-check finds faults in the demo game"
status=0
razvilka-check >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "razvilka-check without a folder exits with $status, not 2"

# The command-line builds find the installed player and web runtime.
built=$(mktemp -d)
razvilka-build "$demo" "$built/desktop" || fail "razvilka-build cannot build the demo"
[ -x "$built/desktop/Запуск игры.exe" ] || fail "the desktop build has no player"
[ -z "$(find "$built/desktop/lib" -name 'libSDL2*')" ] ||
  fail "the desktop build carries a sound library"
razvilka-build --web "$demo" "$built/web" || fail "razvilka-build --web cannot build the demo"
[ -s "$built/web/index.html" ] && [ -s "$built/web/razvilka-core.js" ] && [ -s "$built/web.zip" ] ||
  fail "the web build lacks its page, its core or its archive"
rm -rf "$built"

HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
unset XDG_DATA_HOME XDG_CONFIG_HOME
# A root shares this machine's abstract X sockets but not its lock files:
# a display number of its own keeps it off the displays of other tests.
xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24" bash "$0" --on-display
echo "installed check: passed"
