#include "imaging/jpeg_writer.h"

#include <QPainter>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs the standard types declared before it.
#include <jpeglib.h>

namespace imaging {
namespace {

// libjpeg reports errors through a callback that must not return; it jumps
// back to the encoding function instead, with the library's message kept.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->back, 1);
}

extern "C" void OnJpegMessage(j_common_ptr) {
  // Warnings are not shown.
}

// Only plain data lives in this function's frame, so the jump out of the
// library skips no destructor.
bool EncodeRgbRows(const QImage& rgb, int quality, int smoothing, unsigned char** output,
                   unsigned long* output_size, char* message) {
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.base.output_message = OnJpegMessage;
  if (setjmp(errors.back) != 0) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, output, output_size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.smoothing_factor = smoothing;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg does not write through the row pointer.
    auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

QImage OpaqueRgb(const QImage& picture) {
  if (!picture.hasAlphaChannel()) {
    return picture.convertToFormat(QImage::Format_RGB888);
  }
  QImage flat(picture.size(), QImage::Format_RGB888);
  flat.fill(Qt::black);
  QPainter painter(&flat);
  painter.drawImage(0, 0, picture);
  painter.end();
  return flat;
}

}  // namespace

gamedata::Result<QByteArray> EncodeJpeg(const QImage& picture, int quality, int smoothing) {
  const auto fail = [](std::string why) { return gamedata::Status::Error(std::move(why)); };
  if (picture.isNull()) {
    return fail("no picture");
  }
  const QImage rgb = OpaqueRgb(picture);
  if (rgb.isNull()) {
    return fail("not enough memory");
  }
  unsigned char* output = nullptr;
  unsigned long output_size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool done = EncodeRgbRows(rgb, std::clamp(quality, 0, 100), std::clamp(smoothing, 0, 100),
                                  &output, &output_size, message);
  QByteArray bytes;
  if (done) {
    bytes = QByteArray(reinterpret_cast<const char*>(output), static_cast<qsizetype>(output_size));
  }
  std::free(output);  // the memory destination allocates with malloc
  if (!done) {
    return fail(message);
  }
  return bytes;
}

}  // namespace imaging
