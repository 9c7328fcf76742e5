#pragma once

#include <QImage>
#include <QSize>

namespace imaging {

// How the picture manager fits a picture to the asked width X and height Y.
enum class ResizeMode {
  kExact,         // "Точно по X и Y": exactly X by Y
  kProportional,  // "Пропорционально": the longer side (width when square) to X or Y
  kKeep,          // "Не изменять": the picture as it is
};

// The result's size. Proportional fitting scales by Y / H when the picture is
// taller than wide and by X / W otherwise, rounding halves to even; the other
// side is not limited. Never below 1 x 1.
QSize ResampledSize(QSize source, int x, int y, ResizeMode mode);

// The picture stretched over `size` with area-averaging filtering. A
// transparent result keeps the picture's transparency; otherwise the picture
// lies on white, as on a fresh bitmap.
QImage Resample(const QImage& source, QSize size, bool transparent);

}  // namespace imaging
