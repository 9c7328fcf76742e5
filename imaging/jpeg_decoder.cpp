#include "imaging/jpeg_decoder.h"

// jpeglib.h needs the size and FILE types declared first.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <algorithm>
#include <array>
#include <csetjmp>

namespace imaging {
namespace {

// A JPEG may declare a huge size in a tiny file, and a stretched or whole
// picture is decoded through all of it; past this many source pixels the
// decoding would take seconds, so it is not started.
constexpr std::int64_t kSourcePixelLimit = 128 * 1024 * 1024;
// libjpeg's own buffers (a progressive picture keeps all its coefficients).
constexpr long kDecoderMemoryLimit = 256L * 1024 * 1024;

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct ErrorManager {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  bool header_read;  // an error before it means the data is no JPEG for us
};

[[noreturn]] void JumpOut(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings about damaged data: decoding goes on, as other readers do.
void IgnoreMessage(j_common_ptr, int) {}

constexpr J_COLOR_SPACE kScreenOrder =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;  // QImage::Format_RGB32

bool ConvertsStraightToRgb32(J_COLOR_SPACE space) {
  return space == JCS_YCbCr || space == JCS_RGB || space == JCS_GRAYSCALE;
}

std::int64_t Pixels(JDIMENSION width, JDIMENSION height) {
  return static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height);
}

// For a stretched picture: the smallest scale M/8 whose output still covers
// the area, so the later smooth scaling only ever shrinks.
void ChooseScale(jpeg_decompress_struct& cinfo, const QSize& area) {
  for (unsigned eighths = 1; eighths <= 8; ++eighths) {
    cinfo.scale_num = eighths;
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);
    if (static_cast<int>(cinfo.output_width) >= area.width() &&
        static_cast<int>(cinfo.output_height) >= area.height()) {
      break;
    }
  }
  while (cinfo.scale_num > 1 &&
         Pixels(cinfo.output_width, cinfo.output_height) > kDecodedPixelLimit) {
    --cinfo.scale_num;
    jpeg_calc_output_dimensions(&cinfo);
  }
}

// The decoding proper. Only plain data lives in this frame, since a fatal
// error leaves it through longjmp.
enum class Outcome { kDecoded, kNotForUs, kFailed };

Outcome Decode(jpeg_decompress_struct& cinfo, ErrorManager& errors, std::FILE* file,
               const PictureFit& fit, QImage& image) {
  if (setjmp(errors.jump) != 0) {
    return errors.header_read ? Outcome::kFailed : Outcome::kNotForUs;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kDecoderMemoryLimit;
  jpeg_stdio_src(&cinfo, file);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
      !ConvertsStraightToRgb32(cinfo.jpeg_color_space)) {
    return Outcome::kNotForUs;
  }
  errors.header_read = true;
  if (Pixels(cinfo.image_width, cinfo.image_height) > kSourcePixelLimit) {
    return Outcome::kFailed;
  }
  cinfo.out_color_space = kScreenOrder;
  const bool sized_area = !fit.area.isEmpty();
  if (fit.stretched && sized_area) {
    ChooseScale(cinfo, fit.area);
  }
  jpeg_start_decompress(&cinfo);

  JDIMENSION rows = cinfo.output_height;
  if (!fit.stretched && sized_area) {
    // Drawn at its own size: what lies right of or below the area never shows.
    // One column more than shows is kept, since the last column that shows
    // is smoothed with its right neighbour; the cut itself goes to the next
    // block boundary.
    const auto shown_width = static_cast<JDIMENSION>(fit.area.width());
    if (cinfo.output_width > shown_width + 1) {
      JDIMENSION left = 0;
      JDIMENSION width = shown_width + 1;
      jpeg_crop_scanline(&cinfo, &left, &width);
    }
    rows = std::min(rows, static_cast<JDIMENSION>(fit.area.height()));
  }
  if (Pixels(cinfo.output_width, rows) > kDecodedPixelLimit) {
    return Outcome::kFailed;
  }
  image =
      QImage(static_cast<int>(cinfo.output_width), static_cast<int>(rows), QImage::Format_RGB32);
  if (image.isNull()) {
    return Outcome::kFailed;  // no memory for it
  }
  std::array<JSAMPROW, 4> lines{};
  while (cinfo.output_scanline < rows) {
    const JDIMENSION wanted =
        std::min<JDIMENSION>(static_cast<JDIMENSION>(lines.size()), rows - cinfo.output_scanline);
    for (JDIMENSION i = 0; i < wanted; ++i) {
      lines[i] = image.scanLine(static_cast<int>(cinfo.output_scanline + i));
    }
    if (jpeg_read_scanlines(&cinfo, lines.data(), wanted) == 0) {
      return Outcome::kFailed;
    }
  }
  if (rows < cinfo.output_height) {
    jpeg_abort_decompress(&cinfo);  // the rest is not needed: stop reading
  } else {
    jpeg_finish_decompress(&cinfo);
  }
  return Outcome::kDecoded;
}

}  // namespace

std::optional<QImage> DecodeJpeg(std::FILE* file, const PictureFit& fit) {
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOut;
  errors.manager.emit_message = IgnoreMessage;
  QImage image;
  const Outcome outcome = Decode(cinfo, errors, file, fit, image);
  jpeg_destroy_decompress(&cinfo);
  switch (outcome) {
    case Outcome::kDecoded:
      return image;
    case Outcome::kNotForUs:
      return std::nullopt;
    case Outcome::kFailed:
      break;
  }
  return QImage();
}

}  // namespace imaging
