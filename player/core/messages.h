#pragma once

#include <string>
#include <string_view>

namespace player {

// Texts the player shows in an information box.
namespace messages {
inline constexpr std::string_view kNoFrameList =
    "Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!";
inline constexpr std::string_view kFramesEnded = "Кадры закончились, нажмите ESC!";
inline constexpr std::string_view kGameSaved = "Игра успешно сохранена!";
inline constexpr std::string_view kNoSuchFrame =
    "Такого кадра нет в игре: список кадров пуст или сохранённая игра указывает на кадр, "
    "которого больше нет.";

// When a command fails (out of memory, or any other error), the player says
// which and why, and returns to the menu.
inline constexpr std::string_view kOutOfMemory = "не хватает памяти";
inline constexpr std::string_view kInternalError = "внутренняя ошибка";
inline std::string CommandFailed(std::string_view command, std::string_view reason) {
  return "Не удалось выполнить действие «" + std::string(command) + "»: " + std::string(reason) +
         ". Игра возвращается в меню.";
}

inline std::string StartUpFailed(std::string_view reason) {
  return "Игру не удалось запустить: " + std::string(reason) + ".";
}

// The commands, as the failure message names them.
inline constexpr std::string_view kNewGameCommand = "Новая игра";
inline constexpr std::string_view kContinueCommand = "Продолжить";
inline constexpr std::string_view kSaveCommand = "Сохранить";
inline constexpr std::string_view kLoadCommand = "Загрузить";
inline constexpr std::string_view kExitCommand = "Выход";
inline constexpr std::string_view kTransitionCommand = "переход к кадру";
inline constexpr std::string_view kReturnCommand = "возврат в меню";
inline constexpr std::string_view kHoverCommand = "звук наведения";
inline constexpr std::string_view kWindowEventCommand = "обработка события окна";
}  // namespace messages

// Shows a message to the player and returns once it is acknowledged.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowInformation(const std::string& text) = 0;
};

}  // namespace player
