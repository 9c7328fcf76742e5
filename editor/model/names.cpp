/*
 * Checks candidate names against the folder rules and the game's encoding, and quotes names for
 * messages. IsPlainFolderName is the check that Installation::GameFolder and Project::FrameFolder
 * apply before they build a path.
 */
#include "editor/model/names.h"

#include <algorithm>

#include "gamedata/cp1251.h"

namespace editor {

bool IsPlainFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes are tested one by one, so every byte of a multi-byte UTF-8 character is 0x80 or above
    // and passes; only ASCII control bytes and DEL are refused.
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
  });
}

bool FitsWindows1251(std::string_view name) {
  // A character with no Windows-1251 form cannot come back unchanged from the round trip, so the
  // comparison fails for it.
  return gamedata::Cp1251ToUtf8(gamedata::Utf8ToCp1251(name)) == name;
}

std::string FrameNameIsNoFolder(std::string_view name) {
  return "Имя кадра " + QuotedForMessage(name) +
         " не может быть именем папки, у кадра нет файлов. Переименуйте его.";
}

std::string QuotedForMessage(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "«";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      quoted += "\\x";
      // The high and low halves of the byte become two hex digits, e.g. a tab (0x09) shows as
      // \x09.
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    } else {
      quoted += c;
    }
  }
  return quoted + "»";
}

}  // namespace editor
