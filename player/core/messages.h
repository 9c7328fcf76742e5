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
}  // namespace messages

// Shows a message to the player and returns once it is acknowledged.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowInformation(const std::string& text) = 0;
};

}  // namespace player
