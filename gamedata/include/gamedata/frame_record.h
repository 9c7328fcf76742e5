#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "gamedata/status.h"

namespace gamedata {

class IniDocument;

// Sections and keys of a frame's "диалог.ini".
namespace dialog_keys {
inline constexpr std::string_view kBackgroundSection = "фон";
inline constexpr std::string_view kDialogSection = "диалог";
inline constexpr std::string_view kColourSection = "цвет";
inline constexpr std::string_view kActionsSection = "действия";

inline constexpr std::string_view kText = "текст";  // [фон] and [цвет]
inline constexpr std::string_view kShow = "показывать";
inline constexpr std::string_view kMessage = "диалог";  // [диалог] and [действия]
inline constexpr std::array<std::string_view, 4> kAnswers = {"ответ1", "ответ2", "ответ3",
                                                             "ответ4"};
inline constexpr std::string_view kHighlight = "выделение";
inline constexpr std::string_view kBackgroundText = "текст фона";
inline constexpr std::string_view kBackgroundColour = "цвет фона";
inline constexpr std::string_view kPoints = "очки";
}  // namespace dialog_keys

// The frame's points rule, [действия] "очки".
enum class PointsRule : std::int32_t { kAdd = 0, kKeep = 1, kTake = 2 };

// Points after a frame with `rule` is entered; any value but 0 and 2 keeps
// them, and the counter wraps like a 32-bit integer.
std::int32_t ApplyPointsRule(std::int32_t points, std::int32_t rule);

// A `FrameAction` that names no frame of a list of `frame_count` lines means
// "draw from the random list", which is -1.
inline constexpr std::int32_t kRandomAction = -1;
std::int32_t NormalizeFrameAction(std::int32_t action, int frame_count);

// Everything of "диалог.ini" as stored, with the defaults of a missing key.
// Integers stay as written: the player reads "показывать" as shown only when
// it is 1, and an action that names no frame as the random list, while the
// editor shows and keeps other values as they are.
struct DialogRecord {
  std::string background_text;
  std::int32_t background_shown = 1;  // [фон] "показывать"
  std::string message;
  std::array<std::string, 4> answers;
  std::int32_t dialog_shown = 1;  // [диалог] "показывать"

  std::int32_t text_colour = 0;
  std::int32_t highlight_colour = -16777188;
  std::int32_t background_text_colour = -16777211;
  std::int32_t background_colour = 0;

  std::array<std::int32_t, 4> answer_actions = {kRandomAction, kRandomAction, kRandomAction,
                                                kRandomAction};
  std::int32_t dialog_action = kRandomAction;
  std::int32_t points_rule = static_cast<std::int32_t>(PointsRule::kKeep);

  bool shows_background() const { return background_shown == 1; }
  bool shows_dialog() const { return dialog_shown == 1; }

  static DialogRecord Read(const IniDocument& ini);
  static DialogRecord Load(const std::filesystem::path& dialog_ini);
  // Writes every key, section by section in the order of the reader's table.
  void Write(IniDocument& ini) const;
  Status Save(const std::filesystem::path& dialog_ini) const;
};

// Random lists: "Рандом_" + target + ".txt".
std::string RandomListFileName(std::string_view target);
std::string AnswerRandomTarget(int answer);  // "Ответ 1" .. "Ответ 4"
inline constexpr std::string_view kDialogRandomTarget = "Диалог";

// Keys of a frame's "переменные.ini"; one section per variable name.
namespace variable_keys {
inline constexpr std::string_view kOperand = "значение";
inline constexpr std::string_view kOperation = "действие";
}  // namespace variable_keys

struct VariableOperation {
  std::int32_t operation = 1;  // leave
  std::string operand;

  static VariableOperation Read(const IniDocument& ini, std::string_view variable_name);
  void Write(IniDocument& ini, std::string_view variable_name) const;
};

}  // namespace gamedata
