/*
 * Rejects separators, bytes below 0x20 and 0x7f; UTF-8 bytes above 0x7f pass, so Cyrillic names
 * are accepted.
 */
#include "names.h"

#include <algorithm>

namespace editor {

bool IsPlainFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace editor
