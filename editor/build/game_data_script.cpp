/*
 * Makes the script that hands a game to the web player. GameDataScript writes one object
 * assignment whose "title" and "key" are both the quoted title, and whose "files" is a list of
 * pairs: a path literal and a base64 text. JsStringLiteral and Base64 produce those two parts.
 */
#include "editor/build/game_data_script.h"

#include <array>
#include <cstdio>

namespace editor {

// Packs each three bytes into a 24-bit group and emits four 6-bit digits. With two bytes left, the
// last digit is '='; with one byte left, the last two are. Empty input gives an empty string.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Reserves exactly the output length: 4 characters for every started group of 3 bytes.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) {
      group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    }
    if (left > 2) {
      group |= static_cast<unsigned char>(bytes[i + 2]);
    }
    out += kDigits[(group >> 18) & 63u];
    out += kDigits[(group >> 12) & 63u];
    out += left > 1 ? kDigits[(group >> 6) & 63u] : '=';
    out += left > 2 ? kDigits[group & 63u] : '=';
  }
  return out;
}

std::string JsStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
      out += escaped.data();
    } else if (c == 0xE2 && text.substr(i, 3) == "\xE2\x80\xA8") {
      out += "\\u2028";  // line separators end a line in older script parsers
      i += 2;
    } else if (c == 0xE2 && text.substr(i, 3) == "\xE2\x80\xA9") {
      out += "\\u2029";
      i += 2;
    } else if (c == '<') {
      out += "\\u003c";  // never "</script>" where the script is inlined
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string GameDataScript(std::string_view title, const std::vector<PackedFile>& files) {
  std::string script = "window.RazvilkaGame = {\n\"title\": " + JsStringLiteral(title) +
                       ",\n\"key\": " + JsStringLiteral(title) + ",\n\"files\": [\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    script += "[" + JsStringLiteral(files[i].path) + ", \"" + Base64(files[i].bytes) + "\"]";
    // The comma goes after every pair but the last, so the array stays valid JSON as well.
    script += i + 1 < files.size() ? ",\n" : "\n";
  }
  return script + "]};\n";
}

}  // namespace editor
