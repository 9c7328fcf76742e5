#pragma once

#include <QByteArray>
#include <QImage>

#include "gamedata/result.h"

namespace imaging {

// Encodes a picture as a baseline JPEG file with the encoder's own quality
// (0-100) and input smoothing factor (0 = none, up to 100). Transparent
// parts are written over black, since JPEG has no transparency. An empty
// picture or a failing encoder gives the reason instead.
gamedata::Result<QByteArray> EncodeJpeg(const QImage& picture, int quality, int smoothing);

}  // namespace imaging
