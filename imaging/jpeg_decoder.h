#pragma once

#include <QImage>

#include <cstdio>
#include <optional>

#include "imaging/picture_file.h"

namespace imaging {

// Decodes a JPEG from `file` straight into RGB32 with libjpeg-turbo, as
// LoadPicture describes. Nothing when the data is no JPEG that it can turn
// into RGB32 directly (CMYK, for one), so that another reader may try; a null
// image when it is a JPEG past the limits or broken beyond use.
std::optional<QImage> DecodeJpeg(std::FILE* file, const PictureFit& fit);

}  // namespace imaging
