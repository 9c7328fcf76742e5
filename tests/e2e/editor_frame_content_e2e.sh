#!/usr/bin/env bash
# The real editor on a virtual X display: opens the demo project, selects a
# frame, types its message, picks its text colour, makes its background
# picture with the picture manager, checks "диалог.ini" and the JPEG on disk,
# then plays the frame in the project's own player and compares it with the
# editor's preview.
# usage: editor_frame_content_e2e.sh INSTALLATION
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

# Where the controls lie in the main window's client area: the property
# panels are 185 wide at the right edge, below the 21-pixel menu bar.
panel_x=225
panel_y=21
at() { echo $((panel_x + $1)) $((panel_y + $2)); }

pixel() {  # WINDOW X Y -> "R G B" of one pixel of a window
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | cut -d. -f1 | tr -s ' '
}
# Without a window manager the last window shown lies on top: bring one up.
front() { xdotool windowraise "$1"; editor_focus "$1"; }
reddish() { read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ]; }

editor_start "$1"
project="Старая мельница"
frame_dir="$EDITOR_HOME/Игры/$project/Кадры/Пролог"
work=$(dirname "$EDITOR_HOME")
convert -size 400x300 xc:'#FF0000' "$work/red.png"

# Open the demo project, the first of the list, from the project manager.
main=$(editor_open_project 0 "$project")
editor_wait_window "^Пролог$" >/dev/null
echo "opened: $project"

# Select another frame, then "Пролог" again: each selection loads the frame.
front "$main"
editor_click "$main" 60 $((panel_y + 2 * 19 + 9))
editor_wait_window "^Река$" >/dev/null
front "$main"
editor_click "$main" 60 $((panel_y + 9))
editor_wait_window "^Пролог$" >/dev/null
echo "selected: Пролог"

# The "Текст" panel: the message, typed, and the text colour, picked.
front "$main"
editor_click "$main" $(at 45 432)
editor_click "$main" $(at 91 106)
editor_keys ctrl+a
xdotool type --delay 60 "Hello from the editor"
sleep 0.5
editor_click "$main" $(at 91 362)      # opens the colour list
editor_keys Home Return                # its first colour, black
dialog=$(editor_text "$frame_dir/диалог.ini")
grep -qxF "диалог=Hello from the editor" <<<"$dialog" || editor_fail "no message in: $dialog"
grep -qxF "текст=0" <<<"$dialog" || editor_fail "no black text colour in: $dialog"
echo "written: message and colour"

# The "Кадр" panel: the background picture through the picture manager.
front "$main"
editor_click "$main" $(at 137 432)
editor_click "$main" $(at 43 179)
pictures=$(editor_wait_window "^Менеджер картинок$")
editor_click "$pictures" 160 260       # "Открыть"
chooser=$(editor_wait_window "^Открыть картинку$")
editor_focus "$chooser"
xdotool type --delay 40 "$work/red.png"
editor_keys Return
editor_wait_gone "^Открыть картинку$"
editor_click "$pictures" 392 260      # "Применить"
editor_click "$pictures" 628 260      # "Выбрать"
editor_wait_gone "^Менеджер картинок$"
format=$(identify -format '%m %w %h %Q' "$frame_dir/фон.jpg")
[ "$format" = "JPEG 800 600 100" ] || editor_fail "фон.jpg is '$format'"
reddish "$(convert "$frame_dir/фон.jpg" -crop 1x1+400+250 -depth 8 txt:- |
  sed -n '2s/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | cut -d. -f1)" ||
  editor_fail "фон.jpg is not the red picture"
echo "written: фон.jpg, $format"

preview=$(editor_wait_window "^Пролог$")
front "$preview"
preview_pixel=$(pixel "$preview" 100 250)
reddish "$preview_pixel" || editor_fail "the preview shows $preview_pixel, not the red picture"

# The project's own player plays the frame as the preview showed it.
game="$EDITOR_HOME/Игры/$project"
editor_play "$game" "$work/player.log"
player=$PLAYER_PID
menu=$(editor_wait_window "^Меню игры$")
sleep 0.5
front "$menu"
game_click 400 436                     # new game: the first frame
screen=$(editor_wait_window "^Проигрыватель$")
front "$screen"
sleep 1
editor_shot player
player_pixel=$(pixel "$screen" $(game_point "$screen" 100 250))
kill "$player" 2>/dev/null || true
reddish "$player_pixel" || editor_fail "the player shows $player_pixel, not the red picture"
echo "played: the player shows $player_pixel where the preview shows $preview_pixel"

front "$main"
editor_quit
echo "the editor ended"
