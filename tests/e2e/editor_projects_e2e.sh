#!/usr/bin/env bash
# The real editor on a virtual X display: creates a project through the menu
# and the name prompt, checks its folder on disk, cancels a second prompt,
# opens the new project from the project manager and leaves the program.
# usage: editor_projects_e2e.sh INSTALLATION
# With SHOTS set to a folder, screenshots of every step are kept there.
set -euo pipefail
source "$(dirname "$0")/editor_lib.sh"

editor_start "$1"
games="$EDITOR_HOME/Игры"
list="$EDITOR_HOME/Проекты.txt"
list_before=$(editor_text "$list")

# "Файл" -> "Новый проект": the manager and the name prompt.
editor_menu 1 1
editor_wait_window "^Менеджер проектов$" >/dev/null
editor_prompt "Добавление нового проекта" "Test game"

game="$games/Test game"
for _ in $(seq 1 50); do [ -f "$game/меню/продолжить.jpg" ] && break; sleep 0.1; done
for file in "Кадры.txt" "Переменные.txt" "звуки/фон.mp3" "звуки/выбор меню.mp3" \
  "звуки/нажатие меню.mp3" "звуки/выбор диалога.mp3" "звуки/нажатие диалога.mp3"; do
  [ -f "$game/$file" ] && [ ! -s "$game/$file" ] || editor_fail "no empty '$file' in the new project"
done
for picture in выход загрузить сохранить "новая игра" фон продолжить; do
  cmp -s "$game/меню/$picture.jpg" "$EDITOR_HOME/Изображения/$picture.jpg" ||
    editor_fail "menu picture '$picture' differs from its template"
done
cmp -s "$game/Запуск игры.exe" "$EDITOR_HOME/Системная/исполнительный.exe" ||
  editor_fail "the player was not copied in"
[ -x "$game/Запуск игры.exe" ] || editor_fail "the player copy cannot run"
[ ! -e "$game/Кадры" ] && [ ! -e "$game/Настройки.ini" ] ||
  editor_fail "a new project has frames or settings"
[ "$(editor_text "$list")" = "$list_before"$'\n'"Test game" ] ||
  editor_fail "the project list is '$(editor_text "$list")'"
echo "created: $game"

# Names are mostly Russian: the list keeps them in Windows-1251.
editor_menu 1 1
editor_prompt "Добавление нового проекта" "Сказка"
for _ in $(seq 1 50); do [ -f "$games/Сказка/меню/продолжить.jpg" ] && break; sleep 0.1; done
[ "$(editor_text "$list" | tail -n 1)" = "Сказка" ] || editor_fail "no line 'Сказка' in the list"
echo "created: Сказка"

# A cancelled prompt creates nothing.
editor_menu 1 1
editor_cancel "Добавление нового проекта"
[ "$(ls "$games" | wc -l)" -eq 3 ] || editor_fail "cancelling created a project: $(ls "$games")"
[ "$(editor_text "$list")" = "$list_before"$'\n'"Test game"$'\n'"Сказка" ] ||
  editor_fail "cancelling changed the list"
echo "cancelled: nothing created"

# Open it: the new project is the second row; "Выбрать", then Yes.
manager=$(editor_wait_window "^Менеджер проектов$")
editor_click "$manager" 60 24
editor_click "$manager" 50 436
editor_confirm yes
editor_wait_window "^Test game -:- Версия 1\.1$" >/dev/null
editor_wait_gone "^Менеджер проектов$"
echo "opened: Test game"

editor_quit
echo "the editor ended"
