#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>

namespace imaging {

// Encodes a picture as a baseline JPEG file with the encoder's own quality
// (0-100) and input smoothing factor (0 = none, up to 100). Transparent
// parts are written over black, since JPEG has no transparency. Nothing
// comes back for an empty picture or a failing encoder; `error` then says
// why.
std::optional<QByteArray> EncodeJpeg(const QImage& picture, int quality, int smoothing,
                                     std::string* error = nullptr);

}  // namespace imaging
