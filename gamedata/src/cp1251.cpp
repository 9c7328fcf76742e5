/*
 * Converts text between the single-byte Cyrillic code page and UTF-8, and folds case and compares
 * text in that code page. Bytes below 0x80 pass through unchanged in both directions. Higher bytes
 * go through kHighHalf on the way out, and back through a reverse map built from the same table.
 * UTF-8 input is read by NextCodePoint, which always advances, so every loop over it ends. Case
 * folding works per byte through a 256-entry table, so UTF-8 comparison first converts both sides
 * to the code page.
 */
#include "gamedata/cp1251.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace gamedata {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Built once on first use from kHighHalf, so the two directions cannot disagree; emplace keeps the
// first byte if a code point were listed twice.
const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> map;
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
      map.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
    }
    return map;
  }();
  return table;
}

const std::array<unsigned char, 256>& LowerTable() {
  static const auto table = [] {
    std::array<unsigned char, 256> lower{};
    for (std::size_t i = 0; i < lower.size(); ++i) {
      lower[i] = static_cast<unsigned char>(i);
    }
    // ASCII capitals move 32 places up; every byte not set by these loops maps to itself.
    for (unsigned c = 'A'; c <= 'Z'; ++c) {
      lower[c] = static_cast<unsigned char>(c + 32);
    }
    for (unsigned c = 0xC0; c <= 0xDF; ++c) {  // А..Я -> а..я
      lower[c] = static_cast<unsigned char>(c + 32);
    }
    // The remaining Cyrillic capitals of the code page and their small letters.
    constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kPairs = {{
        {0x80, 0x90},
        {0x81, 0x83},
        {0x8A, 0x9A},
        {0x8C, 0x9C},
        {0x8D, 0x9D},
        {0x8E, 0x9E},
        {0x8F, 0x9F},
        {0xA1, 0xA2},
        {0xA3, 0xBC},
        {0xA5, 0xB4},
        {0xA8, 0xB8},
        {0xAA, 0xBA},
        {0xAF, 0xBF},
        {0xB2, 0xB3},
        {0xBD, 0xBE},
    }};
    // Only capitals are remapped, and no small letter here is also a capital, so lowering an
    // already lowered byte changes nothing.
    for (const auto& [upper, small] : kPairs) {
      lower[upper] = small;
    }
    return lower;
  }();
  return table;
}

// Emits one to three bytes. Every entry of kHighHalf is below 0x10000, so the three forms cover
// each code point this file passes in. Example: 0x100 gives 0xC4 then 0x80.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at `pos`; malformed input yields U+FFFD and
// consumes one byte, so decoding always moves on.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  // The lead byte selects the sequence length and keeps its payload bits; each continuation byte
  // adds six more. Example: 0xC4 0x80 gives length 2 and cp 0x04, then (0x04 << 6) | 0x00 = 0x100.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    // A stray continuation byte, or a lead byte with five high bits set, lands here.
    ++pos;
    return 0xFFFD;
  }
  // The sequence is cut off by the end of the input. Advancing one byte lets the remaining bytes
  // be decoded on their own.
  if (pos + length > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Only a complete sequence moves past all of its bytes.
  pos += length;
  return cp;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // Each high byte becomes two or three UTF-8 bytes, so this reservation is only a hint and the
  // string may still grow.
  out.reserve(cp1251.size() * 2);
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, kHighHalf[byte - 0x80u]);
    }
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto& reverse = ReverseTable();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (const auto it = reverse.find(cp); it != reverse.end()) {
      out.push_back(static_cast<char>(it->second));
    } else {
      // Code points outside the code page become '?', and so does the U+FFFD produced for
      // malformed input.
      out.push_back('?');
    }
  }
  return out;
}

char Cp1251ToLower(char c) {
  return static_cast<char>(LowerTable()[static_cast<unsigned char>(c)]);
}

std::string Cp1251ToLower(std::string_view cp1251) {
  std::string out(cp1251);
  for (char& c : out) {
    c = Cp1251ToLower(c);
  }
  return out;
}

// The code page has one byte per character, so texts of different lengths never match and the loop
// can compare byte by byte.
bool Cp1251EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Cp1251ToLower(a[i]) != Cp1251ToLower(b[i])) {
      return false;
    }
  }
  return true;
}

// Both sides are compared after conversion to the code page. Any two characters outside it both
// become '?' and compare equal, and so do malformed sequences.
bool Utf8EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return Cp1251EqualsIgnoreCase(Utf8ToCp1251(a), Utf8ToCp1251(b));
}

// Counts code points; each malformed byte counts as one, since NextCodePoint consumes one byte for
// it.
std::size_t Utf8Length(std::string_view utf8) {
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    NextCodePoint(utf8, pos);
    ++count;
  }
  return count;
}

// Returns the bytes of the first count code points and never splits a well-formed sequence; a
// count past the end returns the whole input.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < utf8.size(); ++i) {
    NextCodePoint(utf8, pos);
  }
  return utf8.substr(0, pos);
}

}  // namespace gamedata
