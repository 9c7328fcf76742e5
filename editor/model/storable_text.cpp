/*
 * Reduces a frame text to one line of characters that Windows-1251 can encode, and tests whether a
 * text already is one. Both functions use the same set of encodable characters, built once from
 * the codec, and the same line-break test.
 */
#include "editor/model/storable_text.h"

#include <QSet>

#include <string>

#include "gamedata/cp1251.h"

namespace editor {

namespace {

// Every character that a byte of Windows-1251 stands for.
const QSet<char32_t>& Cp1251Characters() {
  // Built on first use and then shared. Each byte from 1 to 255 is decoded alone and every code
  // point of its result is added, so byte 0 adds nothing.
  static const QSet<char32_t> characters = [] {
    QSet<char32_t> set;
    for (int byte = 1; byte < 256; ++byte) {
      const std::string utf8 = gamedata::Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
      for (const char32_t c : QString::fromStdString(utf8).toUcs4()) {
        set.insert(c);
      }
    }
    return set;
  }();
  return characters;
}

bool IsLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r' || c == U'\x2028' || c == U'\x2029' || c == U'\v' || c == U'\f' ||
         c == U'\x85';
}

}  // namespace

QString StorableText(const QString& text) {
  // A text that is already storable is returned as it is.
  if (IsStorableText(text)) {
    return text;
  }
  const QSet<char32_t>& storable = Cp1251Characters();
  QString result;
  result.reserve(text.size());
  const QList<uint> characters = text.toUcs4();
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const auto c = static_cast<char32_t>(characters[i]);
    if (IsLineBreak(c)) {
      result += QLatin1Char(' ');
      // CR followed by LF gives one blank: "a\r\nb" becomes "a b", while "a\n\nb" gives two
      // blanks.
      if (c == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n') {
        ++i;
      }
    } else if (storable.contains(c)) {
      result += QString::fromUcs4(&c, 1);
    }
  }
  return result;
}

bool IsStorableText(const QString& text) {
  const QSet<char32_t>& storable = Cp1251Characters();
  for (const char32_t c : text.toUcs4()) {
    // A line break fails the test even though CR and LF, as bytes of the encoding, are in the set.
    if (IsLineBreak(c) || !storable.contains(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace editor
