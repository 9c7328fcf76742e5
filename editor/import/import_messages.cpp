/*
 * Builds the import's messages for the author, each putting a line, name or path into a fixed text
 * through the quoting helpers.
 */
#include "editor/import/import_messages.h"

#include "editor/io/file_helpers.h"
#include "editor/model/names.h"

namespace editor::import_messages {

std::string NotCopiedLinkOrSpecial(std::string_view relative) {
  return "Не скопировано, это ссылка или особый файл: " + QuotedForMessage(relative);
}

// For a project whose frame list cannot be read; the text tells the author the project was not
// imported.
std::string NoFrameList(const std::filesystem::path& list) {
  return "В проекте нет списка кадров " + QuotedPath(list) + ": проект не импортирован.";
}

// For a frame line left in the list because its name cannot be used as a folder name.
std::string FrameLineSkipped(std::string_view line) {
  return "Кадр " + QuotedForMessage(line) +
         " остался в списке без папки: его имя не может быть именем папки. "
         "Переименуйте или удалите его.";
}

std::string FrameMovedWithoutFolder(std::string_view name) {
  return "Кадр " + QuotedForMessage(name) +
         " перенесён без папки: его файлы будут пустыми, пока их не создать заново.";
}

// For a frame folder found both in the frames folder and beside the list, where the one beside is
// kept untouched.
std::string FrameFolderInBothPlaces(std::string_view name) {
  return "Папка кадра " + QuotedForMessage(name) +
         " есть и в «Кадры», и рядом с ним; та, что рядом, оставлена как есть.";
}

std::string CannotReadProjectList(const std::filesystem::path& list) {
  return "Не удалось прочитать список проектов " + QuotedPath(list) + ".";
}

std::string ProjectLineSkipped(std::string_view line) {
  return "Строка списка проектов пропущена, это не имя папки: " + QuotedForMessage(line);
}

}  // namespace editor::import_messages
