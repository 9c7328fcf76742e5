#pragma once

#include <string_view>

namespace editor {

// A name that can stand as one folder name and reach nothing else: not
// empty, not "." or "..", without "/", "\" or control characters, and
// without blanks at either end.
bool IsPlainFolderName(std::string_view name);

}  // namespace editor
