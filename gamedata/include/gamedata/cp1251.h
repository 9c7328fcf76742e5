#pragma once

#include <string>
#include <string_view>

namespace gamedata {

// Game files are single-byte Windows-1251; everything in memory is UTF-8.
// The mapping covers all 256 bytes (the unassigned 0x98 maps to U+0098), so
// reading a file and writing it back is byte-exact.
std::string Cp1251ToUtf8(std::string_view cp1251);

// Characters that Windows-1251 cannot hold (and malformed UTF-8) become "?".
std::string Utf8ToCp1251(std::string_view utf8);

// Letter case folding inside Windows-1251, Cyrillic included, as the desktop's
// case-insensitive comparisons of section and key names do it.
char Cp1251ToLower(char c);
std::string Cp1251ToLower(std::string_view cp1251);
bool Cp1251EqualsIgnoreCase(std::string_view a, std::string_view b);

// Case-insensitive comparison of two UTF-8 texts, by way of Windows-1251.
bool Utf8EqualsIgnoreCase(std::string_view a, std::string_view b);

// Number of characters of a UTF-8 text: what the format counts, one byte each
// once the text is written as Windows-1251.
std::size_t Utf8Length(std::string_view utf8);

// The first `count` characters of a UTF-8 text.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace gamedata
