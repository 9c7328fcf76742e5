/*
 * Maps a dialog frame's settings to and from an INI document, alongside helpers for changing
 * points, checking action numbers, naming random-list files and storing per-variable operations.
 * Load and Save wrap Read and Write around a file path. Read gives every field a default when its
 * key is absent, and Write emits each field that Read reads.
 */
#include "gamedata/frame_record.h"

#include "gamedata/ini_file.h"

namespace gamedata {

// The arithmetic is unsigned, so the ends wrap instead of overflowing: the largest int32 plus one
// gives the smallest. A rule matching none of the cases leaves points unchanged.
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

// Any action outside 0 to frame_count - 1 becomes kRandomAction. With 5 frames, 4 stays, while 5
// and -1 both become random.
std::int32_t NormalizeFrameAction(std::int32_t action, int frame_count) {
  return action >= 0 && action < frame_count ? action : kRandomAction;
}

DialogRecord DialogRecord::Read(const IniDocument& ini) {
  namespace k = dialog_keys;
  DialogRecord record;
  // Each key's default is the member's own initial value, so an absent key keeps the constructed
  // default. Actions default to kRandomAction and both visibility flags default to 1.
  record.text_colour = ini.ReadInt(k::kColourSection, k::kText, record.text_colour);
  record.highlight_colour = ini.ReadInt(k::kColourSection, k::kHighlight, record.highlight_colour);
  for (std::size_t i = 0; i < record.answer_actions.size(); ++i) {
    record.answer_actions[i] = ini.ReadInt(k::kActionsSection, k::kAnswers[i], kRandomAction);
  }
  record.dialog_action = ini.ReadInt(k::kActionsSection, k::kMessage, kRandomAction);
  record.background_shown = ini.ReadInt(k::kBackgroundSection, k::kShow, 1);
  record.dialog_shown = ini.ReadInt(k::kDialogSection, k::kShow, 1);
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

DialogRecord DialogRecord::Load(const std::filesystem::path& dialog_ini) {
  return Read(IniDocument::Load(dialog_ini));
}

void DialogRecord::Write(IniDocument& ini) const {
  namespace k = dialog_keys;
  ini.WriteString(k::kBackgroundSection, k::kText, background_text);
  ini.WriteInt(k::kBackgroundSection, k::kShow, background_shown);
  ini.WriteString(k::kDialogSection, k::kMessage, message);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    ini.WriteString(k::kDialogSection, k::kAnswers[i], answers[i]);
  }
  ini.WriteInt(k::kDialogSection, k::kShow, dialog_shown);
  ini.WriteInt(k::kColourSection, k::kText, text_colour);
  ini.WriteInt(k::kColourSection, k::kHighlight, highlight_colour);
  ini.WriteInt(k::kColourSection, k::kBackgroundText, background_text_colour);
  ini.WriteInt(k::kColourSection, k::kBackgroundColour, background_colour);
  for (std::size_t i = 0; i < answer_actions.size(); ++i) {
    ini.WriteInt(k::kActionsSection, k::kAnswers[i], answer_actions[i]);
  }
  ini.WriteInt(k::kActionsSection, k::kMessage, dialog_action);
  ini.WriteInt(k::kActionsSection, k::kPoints, points_rule);
}

Status DialogRecord::Save(const std::filesystem::path& dialog_ini) const {
  // Writes into the document loaded from the file itself rather than a fresh one. When that load
  // yields nothing, it reports a failure naming the file.
  auto ini = IniDocument::LoadForUpdate(dialog_ini);
  if (!ini) {
    return Status::Error(UnableToWriteMessage(dialog_ini));
  }
  Write(*ini);
  return ini->Save(dialog_ini);
}

std::string RandomListFileName(std::string_view target) {
  // Combined with AnswerRandomTarget, answer 3 gives the file name "Рандом_Ответ 3.txt".
  return "Рандом_" + std::string(target) + ".txt";
}

std::string AnswerRandomTarget(int answer) {
  return "Ответ " + std::to_string(answer);
}

// Each variable keeps its operand and operation in a section named after the variable; an absent
// operation key keeps the member's default.
VariableOperation VariableOperation::Read(const IniDocument& ini, std::string_view variable_name) {
  VariableOperation op;
  op.operand = ini.ReadString(variable_name, variable_keys::kOperand);
  op.operation = ini.ReadInt(variable_name, variable_keys::kOperation, op.operation);
  return op;
}

void VariableOperation::Write(IniDocument& ini, std::string_view variable_name) const {
  ini.WriteString(variable_name, variable_keys::kOperand, operand);
  ini.WriteInt(variable_name, variable_keys::kOperation, operation);
}

}  // namespace gamedata
