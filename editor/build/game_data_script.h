#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// One game file for the web player: its path inside the game folder with "/"
// between the parts, and its bytes.
struct PackedFile {
  std::string path;
  std::string bytes;
};

// The script that hands the game's files to the web player, "game-data.js".
// A page opened straight from disk may not fetch files, but it may load
// scripts: the files travel inside this one, in base64.
std::string GameDataScript(std::string_view title, const std::vector<PackedFile>& files);

// A string as a JavaScript (and JSON) string literal, quotes included.
std::string JsStringLiteral(std::string_view text);

std::string Base64(std::string_view bytes);

}  // namespace editor
