#pragma once

#include <QImage>
#include <QString>

namespace player {

// The menu's own 177 x 25 button picture, used where a game has no picture
// file for an item: a light grey-blue gradient with the caption in blue.
QImage BuiltInMenuButton(const QString& caption);

}  // namespace player
