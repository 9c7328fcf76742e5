#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// How the message window breaks a text: each line of it that has under 46
// characters stays one line; a longer one is broken into lines of at most 45
// characters at blanks, which stay at the end of the line they close. Only
// a word longer than a whole line is cut inside.
std::vector<std::string> BreakMessageLines(std::string_view text);

}  // namespace editor
