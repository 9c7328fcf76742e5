/*
 * Builds the message texts that name a project, frame, list line or folder. Names go through
 * QuotedForMessage, so control characters read from files show as \xNN.
 */
#include "editor/model/messages.h"

#include "editor/io/file_helpers.h"
#include "editor/model/names.h"

namespace editor::messages {

std::string ProjectNameNotFolder(std::string_view name) {
  return "Имя проекта " + QuotedForMessage(name) + " не может быть именем папки.";
}

std::string FrameNameNotFolder(std::string_view name) {
  return "Имя кадра " + QuotedForMessage(name) + " не может быть именем папки.";
}

std::string FrameFolderOutside(std::string_view name) {
  return "Папка кадра " + QuotedForMessage(name) + " ведёт за пределы проекта.";
}

std::string FrameListLineTooLong(int line) {
  return "Строка " + std::to_string(line) +
         " списка кадров длиннее 4096 знаков; список прочитан до неё.";
}

std::string FrameListLineTooDeep(int line) {
  return "Строка " + std::to_string(line) +
         " списка кадров глубже предыдущей больше чем на один уровень; список прочитан до неё.";
}

// QuotedPath comes from the file helpers, as in the other path messages.
std::string TemplatesNotRefreshed(const std::filesystem::path& folder) {
  return "Не удалось обновить шаблоны в папке " + QuotedPath(folder);
}

std::string ObjectNotFound(std::string_view object) {
  return "Объект «" + std::string(object) + "» не найден на кадре.";
}

// `count` is given apart from `frames`, so it can differ from the number of frames listed. The
// frames are joined with ", ", e.g. {"a", "b"} gives «a», «b».
std::string LinksCleared(int count, const std::vector<std::string>& frames) {
  std::string held;
  for (const std::string& frame : frames) {
    held += (held.empty() ? "" : ", ") + QuotedForMessage(frame);
  }
  return "Ссылок на удалённые кадры сброшено: " + std::to_string(count) + " (в кадрах " + held +
         "). Эти ответы, диалоги и объекты теперь выбирают кадр из своего списка случайных "
         "кадров.";
}

}  // namespace editor::messages
