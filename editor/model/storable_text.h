#pragma once

#include <QString>

namespace editor {

// A frame text as the format can keep it: one line of Windows-1251. Each line
// break (CR LF counting as one) becomes a blank, so words typed on separate
// lines stay apart, and characters that Windows-1251 has no code for are
// left out, so that the author sees in the editor what the game will show.
QString StorableText(const QString& text);

// Whether a text is already one storable line.
bool IsStorableText(const QString& text);

}  // namespace editor
