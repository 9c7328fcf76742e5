#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// How the message window breaks a text: under 46 characters it stays one
// line; a longer text is cut into lines of 45 characters from its start, with
// no regard to words.
std::vector<std::string> BreakMessageLines(std::string_view text);

}  // namespace editor
