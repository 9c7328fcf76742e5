/*
 * Loads a picture file for display, trying the JPEG decoder first and falling back to Qt's
 * readers. LoadPicture opens the path as a regular file within the byte limit, wraps the
 * descriptor in a stdio stream that FilePtr closes, and passes that one stream to both readers.
 * DecodeJpeg returning nothing hands the stream to ReadWithQt; a null image inside its result is
 * final, so Qt never retries a JPEG that went past the limits.
 */
#include "imaging/picture_file.h"

#include <QFile>
#include <QImageReader>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "gamedata/file_io.h"
#include "imaging/jpeg_decoder.h"

namespace imaging {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Pictures other than the JPEGs libjpeg-turbo turns into RGB32 directly.
QImage ReadWithQt(std::FILE* file, const PictureFit& fit) {
  // DecodeJpeg has already read from the stream, so it must be rewound before Qt's reader looks at
  // the content; DontCloseHandle leaves FilePtr's fclose as the only close.
  QFile device;
  if (std::fseek(file, 0, SEEK_SET) != 0 ||
      !device.open(file, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    return QImage();
  }
  QImageReader reader(&device);
  reader.setDecideFormatFromContent(true);
  // The limit is in megabytes: kDecodedPixelLimit pixels at 4 bytes each, 32 Mi × 4 / 1 Mi = 128.
  reader.setAllocationLimit(static_cast<int>(kDecodedPixelLimit * 4 / (1024 * 1024)));
  QImage image = reader.read();
  if (image.isNull()) {
    return image;
  }
  // Qt decodes the whole picture and only then cuts it; the min keeps a picture smaller than the
  // area whole.
  if (!fit.stretched && !fit.area.isEmpty()) {
    image = image.copy(0, 0, std::min(image.width(), fit.area.width()),
                       std::min(image.height(), fit.area.height()));
  }
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

}  // namespace

QImage LoadPicture(const std::filesystem::path& path, const PictureFit& fit) {
  // Opened without waiting on a FIFO or a device, and only up to its limit.
  const int fd = gamedata::OpenRegularFile(path, kPictureFileByteLimit);
  if (fd < 0) {
    return QImage();
  }
  const FilePtr file(::fdopen(fd, "rb"));
  // Without a stream the descriptor has no owner yet, so it is closed by hand here.
  if (!file) {
    ::close(fd);
    return QImage();
  }
  if (std::optional<QImage> jpeg = DecodeJpeg(file.get(), fit)) {
    return std::move(*jpeg);
  }
  return ReadWithQt(file.get(), fit);
}

}  // namespace imaging
