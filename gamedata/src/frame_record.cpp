#include "gamedata/frame_record.h"

#include "gamedata/ini_file.h"

namespace gamedata {

std::int32_t ApplyPointsRule(std::int32_t points, std::int32_t rule) {
  const auto bits = static_cast<std::uint32_t>(points);
  switch (static_cast<PointsRule>(rule)) {
    case PointsRule::kAdd:
      return static_cast<std::int32_t>(bits + 1u);
    case PointsRule::kTake:
      return static_cast<std::int32_t>(bits - 1u);
    case PointsRule::kKeep:
      break;
  }
  return points;
}

std::int32_t NormalizeFrameAction(std::int32_t action, int frame_count) {
  return action >= 0 && action < frame_count ? action : kRandomAction;
}

DialogRecord DialogRecord::Read(const IniDocument& ini, int frame_count) {
  namespace k = dialog_keys;
  DialogRecord record;
  record.text_colour = ini.ReadInt(k::kColourSection, k::kText, record.text_colour);
  record.highlight_colour = ini.ReadInt(k::kColourSection, k::kHighlight, record.highlight_colour);
  for (std::size_t i = 0; i < record.answer_actions.size(); ++i) {
    record.answer_actions[i] = NormalizeFrameAction(
        ini.ReadInt(k::kActionsSection, k::kAnswers[i], kRandomAction), frame_count);
  }
  record.dialog_action = NormalizeFrameAction(
      ini.ReadInt(k::kActionsSection, k::kMessage, kRandomAction), frame_count);
  record.show_background = ini.ReadInt(k::kBackgroundSection, k::kShow, 1) == 1;
  record.show_dialog = ini.ReadInt(k::kDialogSection, k::kShow, 1) == 1;
  record.background_text = ini.ReadString(k::kBackgroundSection, k::kText);
  record.message = ini.ReadString(k::kDialogSection, k::kMessage);
  for (std::size_t i = 0; i < record.answers.size(); ++i) {
    record.answers[i] = ini.ReadString(k::kDialogSection, k::kAnswers[i]);
  }
  record.background_text_colour =
      ini.ReadInt(k::kColourSection, k::kBackgroundText, record.background_text_colour);
  record.background_colour =
      ini.ReadInt(k::kColourSection, k::kBackgroundColour, record.background_colour);
  record.points_rule = ini.ReadInt(k::kActionsSection, k::kPoints, record.points_rule);
  return record;
}

DialogRecord DialogRecord::Load(const std::filesystem::path& dialog_ini, int frame_count) {
  return Read(IniDocument::Load(dialog_ini), frame_count);
}

std::string RandomListFileName(std::string_view target) {
  return "Рандом_" + std::string(target) + ".txt";
}

std::string AnswerRandomTarget(int answer) {
  return "Ответ " + std::to_string(answer);
}

VariableOperation VariableOperation::Read(const IniDocument& ini, std::string_view variable_name) {
  VariableOperation op;
  op.operand = ini.ReadString(variable_name, variable_keys::kOperand);
  op.operation = ini.ReadInt(variable_name, variable_keys::kOperation, op.operation);
  return op;
}

}  // namespace gamedata
