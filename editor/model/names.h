#pragma once

#include <string>
#include <string_view>

namespace editor {

// A name that can stand as one folder name and reach nothing else: not
// empty, not "." or "..", without "/", "\" or control characters, and
// without blanks at either end.
bool IsPlainFolderName(std::string_view name);

// A name in «» for a message, its control characters shown as \xNN so that
// nothing read from a file can reshape the message.
std::string QuotedForMessage(std::string_view name);

}  // namespace editor
