#pragma once

#include <string>
#include <string_view>

namespace editor {

// The launcher texts.
std::string LauncherScript();
std::string LauncherEntry(std::string_view game_name);
std::string QtConf();

}  // namespace editor
