#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <filesystem>

namespace imaging {

// A picture file larger than this is not decoded: a game folder may hold
// anything, and nothing a game shows needs more.
inline constexpr std::uint64_t kPictureFileByteLimit = 64 * 1024 * 1024;
// Nor is a picture whose decoded pixels would pass this number.
inline constexpr std::int64_t kDecodedPixelLimit = 32 * 1024 * 1024;

// How a picture is shown, which decides how much of it needs decoding.
struct PictureFit {
  // The area the picture is shown in; an empty size asks for the whole picture.
  QSize area;
  // Stretched over the area (scene objects). Otherwise drawn at its own size,
  // centred where smaller than the area and cut to its top-left part where
  // larger: then only that part is decoded.
  bool stretched = false;

  friend bool operator==(const PictureFit& a, const PictureFit& b) {
    return a.area == b.area && a.stretched == b.stretched;
  }
};

// A picture file read by its content, whatever its name, in the 32-bit
// format the screen draws fastest (RGB32; pictures with transparency keep
// it). A JPEG larger than its stretched area is decoded at the smallest of
// libjpeg-turbo's scales that still covers the area; one drawn at its own
// size is decoded only as far as it shows. A null image when the file is
// missing, no regular file, past the limits above, or no picture.
QImage LoadPicture(const std::filesystem::path& path, const PictureFit& fit = {});

}  // namespace imaging
