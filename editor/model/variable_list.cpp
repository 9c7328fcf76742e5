/*
 * Checks new variable names against what texts and frame variable files can hold, reads a
 * variable's operation in a frame, and builds the token that shows a value in a text. The name
 * rules follow the two places a name lives: between "?" marks in texts and as an INI section name.
 */
#include "editor/model/variable_list.h"

#include <algorithm>

#include "editor/model/messages.h"
#include "editor/model/project.h"
#include "gamedata/cp1251.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;
namespace keys = gamedata::variable_keys;
using gamedata::Status;

namespace {

bool BreaksSectionLine(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes 0x80 and above pass, so the multibyte UTF-8 sequences of letters are left to the
  // encoding check.
  return c == '[' || c == ']' || c == '=' || byte < 0x20 || byte == 0x7f;
}

}  // namespace

std::optional<std::string_view> VariableNameRefusal(const std::vector<std::string>& names,
                                                    std::string_view name) {
  if (name.empty()) {
    return messages::kNoVariableName;
  }
  // The name stands between two "?" in texts, so it may not hold one.
  if (name.find('?') != std::string_view::npos) {
    return messages::kVariableNameHasToken;
  }
  if (std::any_of(name.begin(), name.end(), BreaksSectionLine)) {
    return messages::kVariableNameBreaksSection;
  }
  // Leading or trailing blanks are refused; blanks inside the name are allowed.
  if (name.front() == ' ' || name.back() == ' ') {
    return messages::kVariableNameSpaces;
  }
  // A name that does not come back unchanged from UTF-8 to Windows-1251 and back would be stored
  // as another name.
  if (gamedata::Cp1251ToUtf8(gamedata::Utf8ToCp1251(name)) != name) {
    return messages::kVariableNameEncoding;
  }
  // Compared without letter case, as section names are: "Gold" is taken when "gold" is listed.
  const bool taken = std::any_of(names.begin(), names.end(), [name](const std::string& listed) {
    return gamedata::Utf8EqualsIgnoreCase(listed, name);
  });
  if (taken) {
    return messages::kVariableExists;
  }
  // The limit is checked last, so a full list still reports a taken name as taken.
  if (names.size() >= kMaxVariableCount) {
    return messages::kTooManyVariables;
  }
  return std::nullopt;
}

gamedata::VariableOperation ReadVariableOperation(const Project& project, int frame,
                                                  std::string_view name) {
  const auto folder = project.FrameFolder(frame);
  if (!folder) {
    // A frame without a folder gives the default-constructed operation.
    return {};
  }
  return gamedata::VariableOperation::Read(
      gamedata::IniDocument::Load(gamedata::FindEntry(*folder, names::kFrameVariables)), name);
}

std::string VariableToken(std::string_view name) {
  return "?" + std::string(name) + "?";
}

bool LooksNumericValue(std::string_view text) {
  // The empty check is explicit, so an empty text never counts as numeric, whatever IsNumericText
  // says of it.
  return !text.empty() && gamedata::IsNumericText(text);
}

}  // namespace editor
