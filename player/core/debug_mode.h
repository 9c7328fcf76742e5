#pragma once

#include <string_view>

namespace player {

// A copy of the player named "Отладка.exe" runs in debug mode. The test looks
// at the executable's full path from the 7 characters before its first dot;
// so a folder name with a dot in it never enables debug mode, and the name
// must match exactly, letter case included.
bool IsDebugExecutablePath(std::string_view utf8_path);

}  // namespace player
