#include "imaging/picture_resampling.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace imaging {

QSize ResampledSize(QSize source, int x, int y, ResizeMode mode) {
  QSize size = source;
  switch (mode) {
    case ResizeMode::kKeep:
      break;
    case ResizeMode::kExact:
      size = QSize(x, y);
      break;
    case ResizeMode::kProportional: {
      const double width = source.width();
      const double height = source.height();
      if (width <= 0 || height <= 0) {
        break;
      }
      const double ratio = height > width ? y / height : x / width;
      // The default rounding mode sends halves to the even neighbour.
      size = QSize(static_cast<int>(std::nearbyint(width * ratio)),
                   static_cast<int>(std::nearbyint(height * ratio)));
      break;
    }
  }
  return size.expandedTo(QSize(1, 1));
}

QImage Resample(const QImage& source, QSize size, bool transparent) {
  if (source.isNull() || size.isEmpty()) {
    return {};
  }
  // Filtering works on full colour only: a one-bit or palette picture (a
  // plain-coloured PNG often is one) would come out in black and white.
  const QImage full_colour = source.hasAlphaChannel()
                                 ? source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 : source.convertToFormat(QImage::Format_RGB32);
  QImage scaled = full_colour.size() == size
                      ? full_colour
                      : full_colour.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled.isNull()) {
    return {};
  }
  if (transparent) {
    return scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  QImage opaque(size, QImage::Format_RGB32);
  if (opaque.isNull()) {
    return {};
  }
  opaque.fill(Qt::white);
  QPainter painter(&opaque);
  painter.drawImage(0, 0, scaled);
  painter.end();
  return opaque;
}

}  // namespace imaging
