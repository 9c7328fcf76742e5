/*
 * Builds the texts the game build shows the author when a path or library name must be filled in.
 * Each function joins fixed text with its argument into one sentence. Paths go through QuotedPath,
 * except in FullTargetNeeded, which appends the example's plain string unquoted.
 */
#include "editor/build/build_messages.h"

#include "editor/io/file_helpers.h"

namespace editor::build_messages {

std::string FullTargetNeeded(const std::filesystem::path& example) {
  return "Укажите полный путь папки, в которой будет создана игра, например " + example.string();
}

std::string BuildCancelled(const std::filesystem::path& target) {
  // The sentence names the target folder and adds that an incomplete game is left in it and must
  // be created again.
  return "Создание игры прервано. В папке " + QuotedPath(target) +
         " осталась неполная игра: создайте её снова.";
}

std::string TargetInsideGame(const std::filesystem::path& target) {
  return "Игру нельзя создать внутри её собственной папки: " + QuotedPath(target);
}

std::string TargetAmongProjects(const std::filesystem::path& target) {
  return "Игру нельзя создать среди проектов конструктора: " + QuotedPath(target);
}

// The reason is appended as given, after the quoted binary and the ldd command name.
std::string CannotListLibraries(const std::filesystem::path& binary, std::string_view reason) {
  return "Не удалось узнать библиотеки проигрывателя (ldd " + QuotedPath(binary) +
         "): " + std::string(reason);
}

std::string LibraryNotFound(std::string_view soname, const std::filesystem::path& binary) {
  // Opens with kNoPlayerLibrary from the header, so this sentence begins with the same words as
  // that constant. The soname comes first, then the binary that needs it.
  return std::string(kNoPlayerLibrary) + " " + std::string(soname) + " (для " + QuotedPath(binary) +
         ")";
}

std::string LibraryCannotLookBeside(std::string_view soname) {
  return "Библиотеку " + std::string(soname) + " нельзя настроить на поиск рядом с игрой";
}

std::string NoWebRuntime(const std::filesystem::path& runtime) {
  // Points the author to scripts/build-web.sh as the way to produce the browser player in the
  // quoted folder.
  return "Не найден проигрыватель для браузера в папке " + QuotedPath(runtime) +
         ": соберите его командой scripts/build-web.sh";
}

std::string WebTargetNotEmpty(const std::filesystem::path& target) {
  return "Папка " + QuotedPath(target) +
         " не пуста: выберите пустую папку или папку прежней сборки для браузера";
}

}  // namespace editor::build_messages
