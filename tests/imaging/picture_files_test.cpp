/*
 * Tests the JPEG writer, picture resampling and picture-format reading, using Qt's image classes
 * as the reference. The JPEG tests read the quantisation tables back out of the encoded bytes and
 * compare them with the quality scaling formula. They also compare the roughness of decoded noise
 * to check that smoothing takes effect. The resampling tests cover the size rules of each
 * ResizeMode, averaging over a checkerboard, palette and one-bit colours, and alpha handling. The
 * format tests check the file-dialog filters and that ReadAnyPicture identifies a file by its
 * content rather than its suffix.
 */
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "imaging/jpeg_writer.h"
#include "imaging/picture_formats.h"
#include "imaging/picture_resampling.h"
#include "tests/support/temp_folder.h"

namespace imaging {
namespace {

using testing_support::TempFolder;

// The quantisation tables of a JPEG file, in file order, each 64 values in
// zigzag order.
std::vector<std::array<int, 64>> QuantisationTables(const QByteArray& jpeg) {
  std::vector<std::array<int, 64>> tables;
  const auto byte = [&jpeg](qsizetype at) { return static_cast<unsigned char>(jpeg.at(at)); };
  // Starts past the two-byte start-of-image marker, so the first byte read is the first segment's
  // 0xFF.
  qsizetype at = 2;
  // Walks the marker segments for as long as each starts with 0xFF and has room for its marker and
  // length; any other byte ends the walk.
  while (at + 4 <= jpeg.size() && byte(at) == 0xFF) {
    const int marker = byte(at + 1);
    // The big-endian length counts its own two bytes but not the marker, so the segment ends at at
    // + 2 + length.
    const int length = byte(at + 2) << 8 | byte(at + 3);
    if (marker == 0xDB) {
      // One DQT segment can hold several tables; each is read as a precision/id byte followed by
      // 64 one-byte values, hence the step of 65.
      for (qsizetype table = at + 4; table < at + 2 + length; table += 65) {
        std::array<int, 64> values{};
        for (int i = 0; i < 64; ++i) {
          // The + 1 skips the precision/id byte ahead of the values.
          values[static_cast<std::size_t>(i)] = byte(table + 1 + i);
        }
        tables.push_back(values);
      }
    }
    // Entropy-coded data follows the start of scan, not further segments, so the walk stops here.
    if (marker == 0xDA) {
      break;
    }
    at += 2 + length;
  }
  return tables;
}

// The encoder's table entry for a base value at a quality, as its scaling does it.
int Scaled(int base, int quality) {
  // Below 50 the scale is 5000 / quality, otherwise 200 - 2 * quality; for example, quality 10
  // gives a scale of 500 and quality 75 gives 50.
  const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
  // Rounds to the nearest whole value and keeps it in 1..255: base 16 at quality 75 gives (800 +
  // 50) / 100 = 8, at quality 10 gives 80, and at quality 100 the product is 0, which is raised to
  // 1.
  return std::clamp((base * scale + 50) / 100, 1, 255);
}

QImage Noise(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // A fixed seed gives the same pixels on every run; noise also compresses poorly, so differences
  // in quality and smoothing show up in the file size.
  QRandomGenerator random(7);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Setting the top byte makes every pixel opaque.
      image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
  }
  return image;
}

// How much neighbouring pixels differ, summed over the picture.
long long Roughness(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  long long sum = 0;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    // Compares each pixel with its left neighbour, so only horizontal differences count.
    for (int x = 1; x < grey.width(); ++x) {
      sum += std::abs(line[x] - line[x - 1]);
    }
  }
  return sum;
}

TEST(JpegWriter, WritesTheQuantisationTablesOfTheAskedQuality) {
  const QImage picture = Noise(32, 24);
  for (const int quality : {10, 50, 75, 100}) {
    SCOPED_TRACE(quality);
    // The last argument is the smoothing amount; 0 leaves the picture unsmoothed.
    const auto jpeg = EncodeJpeg(picture, quality, 0);
    ASSERT_TRUE(jpeg);
    const QImage back = QImage::fromData(*jpeg, "JPEG");
    EXPECT_EQ(back.size(), picture.size());
    const auto tables = QuantisationTables(*jpeg);
    // Expects exactly one luminance table and one chrominance table.
    ASSERT_EQ(tables.size(), 2u);
    // Luminance: 16, 11, 12 first in zigzag order; chrominance: 17, 18, 18.
    EXPECT_EQ(tables[0][0], Scaled(16, quality));
    EXPECT_EQ(tables[0][1], Scaled(11, quality));
    EXPECT_EQ(tables[0][2], Scaled(12, quality));
    EXPECT_EQ(tables[1][0], Scaled(17, quality));
  }
  // A higher quality must give a larger file for the same picture.
  EXPECT_LT(EncodeJpeg(picture, 20, 0)->size(), EncodeJpeg(picture, 60, 0)->size());
  EXPECT_LT(EncodeJpeg(picture, 60, 0)->size(), EncodeJpeg(picture, 95, 0)->size());
}

TEST(JpegWriter, SmoothingSoftensThePicture) {
  const QImage picture = Noise(64, 64);
  const auto sharp = EncodeJpeg(picture, 90, 0);
  const auto smooth = EncodeJpeg(picture, 90, 100);
  ASSERT_TRUE(sharp && smooth);
  EXPECT_LT(smooth->size(), sharp->size());
  // The smoothed result must lose more than a quarter of the sharp result's roughness.
  EXPECT_LT(Roughness(QImage::fromData(*smooth)), Roughness(QImage::fromData(*sharp)) * 3 / 4);
  // Even a small amount of smoothing must change the encoded bytes.
  EXPECT_NE(*EncodeJpeg(picture, 90, 20), *sharp);
}

TEST(JpegWriter, WritesTransparencyOverBlackAndRefusesWhatItCannotWrite) {
  QImage half(32, 16, QImage::Format_ARGB32);
  half.fill(Qt::transparent);
  QPainter(&half).fillRect(0, 0, 16, 16, Qt::red);
  const auto jpeg = EncodeJpeg(half, 100, 0);
  ASSERT_TRUE(jpeg);
  const QImage back = QImage::fromData(*jpeg);
  // The transparent right half comes out near black; a small margin allows for JPEG error.
  EXPECT_LT(qGray(back.pixel(28, 8)), 8);
  EXPECT_GT(qRed(back.pixel(4, 8)), 240);
  // An empty image is refused, and the refusal carries a message.
  const auto empty = EncodeJpeg(QImage(), 100, 0);
  EXPECT_FALSE(empty.ok());
  EXPECT_FALSE(empty.message().empty());
  // The encoder's own refusal comes back as its message.
  QImage too_wide(70000, 1, QImage::Format_RGB32);
  too_wide.fill(Qt::white);
  const auto refused = EncodeJpeg(too_wide, 100, 0);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("65500"), std::string::npos) << refused.message();
}

TEST(PictureResampling, SizesFollowTheMode) {
  struct Case {
    QSize source;
    int x;
    int y;
    ResizeMode mode;
    QSize result;
  };
  // The rows cover shrinking, growing, exact and kept sizes, and rounding; a source with a zero
  // side comes back with that side set to 1.
  const Case cases[] = {
      {{1024, 768}, 100, 100, ResizeMode::kProportional, {100, 75}},
      {{600, 800}, 800, 600, ResizeMode::kProportional, {450, 600}},
      {{800, 600}, 800, 121, ResizeMode::kProportional, {800, 600}},
      {{640, 480}, 177, 25, ResizeMode::kExact, {177, 25}},
      {{500, 500}, 300, 100, ResizeMode::kProportional, {300, 300}},
      {{3, 2}, 5, 5, ResizeMode::kProportional, {5, 3}},  // 3.333 rounds down
      {{4, 1}, 2, 9, ResizeMode::kProportional, {2, 1}},  // 0.5 rounds to even 0, kept at 1
      {{640, 480}, 177, 25, ResizeMode::kKeep, {640, 480}},
      {{0, 0}, 10, 10, ResizeMode::kProportional, {1, 1}},  // nothing to scale
      {{0, 5}, 10, 10, ResizeMode::kProportional, {1, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResampledSize(c.source, c.x, c.y, c.mode), c.result)
        << c.source.width() << "x" << c.source.height();
  }
}

TEST(PictureResampling, AveragesRatherThanPicksPixels) {
  QImage checks(200, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      // Alternating black and white pixels make every 2 x 2 block half white, so an averaged
      // half-size picture is mid-grey, while picking single pixels would give pure black or white.
      checks.setPixel(x, y, (x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u);
    }
  }
  const QImage half = Resample(checks, QSize(100, 100), false);
  ASSERT_EQ(half.size(), QSize(100, 100));
  for (const QPoint at : {QPoint(10, 10), QPoint(50, 73), QPoint(99, 0)}) {
    // A tolerance of 20 around 128 allows for the filter's weighting at edges.
    EXPECT_NEAR(qGray(half.pixel(at)), 128, 20);
  }
}

TEST(PictureResampling, OneBitAndPalettePicturesKeepTheirColours) {
  QImage palette(400, 300, QImage::Format_Indexed8);
  // Index 0 is red, and both pictures are filled with index 0, so every resampled pixel must be
  // exactly red, with or without transparency.
  palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  palette.fill(0);
  QImage mono(400, 300, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  mono.fill(0);
  for (const QImage& source : {palette, mono}) {
    for (const bool transparent : {false, true}) {
      const QImage result = Resample(source, QSize(100, 100), transparent);
      ASSERT_EQ(result.size(), QSize(100, 100));
      for (const QPoint at : {QPoint(0, 0), QPoint(37, 61), QPoint(99, 99)}) {
        EXPECT_EQ(result.pixel(at), qRgb(255, 0, 0)) << source.format() << transparent;
      }
    }
  }
}

TEST(PictureResampling, TransparencyIsKeptOnlyWhenAsked) {
  QImage half_clear(10, 10, QImage::Format_ARGB32);
  half_clear.fill(Qt::transparent);
  QPainter(&half_clear).fillRect(0, 0, 5, 10, Qt::red);
  // The right half is clear, so the doubled picture's pixel at x 18 must keep an alpha of 0.
  const QImage kept = Resample(half_clear, QSize(20, 20), true);
  EXPECT_TRUE(kept.hasAlphaChannel());
  EXPECT_EQ(qAlpha(kept.pixel(18, 10)), 0);
  const QImage on_white = Resample(half_clear, QSize(20, 20), false);
  EXPECT_FALSE(on_white.hasAlphaChannel());
  // Without kept transparency the clear half is flattened onto opaque white, whereas the JPEG
  // writer flattens onto black.
  EXPECT_EQ(on_white.pixel(18, 10), 0xFFFFFFFFu);
  EXPECT_EQ(qRed(on_white.pixel(2, 10)), 255);
}

TEST(PictureFormats, TheFilterNamesEveryInstalledReaderAndNoOther) {
  const QStringList filters = PictureFileFilters();
  ASSERT_FALSE(filters.isEmpty());
  // The first entry is the combined filter that lists every pattern.
  const QString all = filters.constFirst();
  EXPECT_TRUE(all.startsWith(QStringLiteral("Все поддерживаемые форматы (")));
  for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.tif", "*.tga",
                              "*.ico", "*.ppm", "*.pgm", "*.pbm", "*.webp"}) {
    EXPECT_TRUE(all.contains(QString::fromLatin1(pattern))) << pattern;
  }
  // Formats without an installed reader must not appear.
  for (const char* pattern : {"*.pcx", "*.wmf", "*.emf", "*.jp2", "*.avi"}) {
    EXPECT_FALSE(all.contains(QString::fromLatin1(pattern))) << pattern;
  }
  // Each format also gets its own entry after the combined one.
  EXPECT_TRUE(filters.contains(QStringLiteral("PNG (*.png)")));
}

TEST(PictureFormats, ReadsEveryCommonFormat) {
  TempFolder dir;
  QImage picture(12, 9, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 40));
  for (const char* format : {"bmp", "png", "jpeg", "ppm", "pgm", "pbm", "tiff", "webp", "ico"}) {
    // Cyrillic file names check that non-ASCII paths are read.
    const auto file = dir / (std::string("картинка.") + format);
    QImageWriter writer(QString::fromStdString(file.string()), format);
    ASSERT_TRUE(writer.write(picture)) << format;
    EXPECT_EQ(ReadAnyPicture(file)->size(), picture.size()) << format;
  }
  // Uncompressed 2 x 1 Targa, version 2 with its footer: a blue and a red pixel.
  dir.WriteBytes("картинка.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\x18\0", 18) +
                                     std::string("\xFF\0\0\0\0\xFF", 6) + std::string(8, '\0') +
                                     "TRUEVISION-XFILE." + '\0');
  EXPECT_EQ(ReadAnyPicture(dir / "картинка.tga")->size(), QSize(2, 1));
  // The smallest GIF: one pixel.
  dir.WriteBytes("картинка.gif",
                 std::string("GIF89a\1\0\1\0\x80\0\0\xFF\xFF\xFF\0\0\0!\xF9\4\1\0\0\0\0,\0\0\0\0"
                             "\1\0\1\0\0\2\2D\1\0;",
                             43));
  EXPECT_EQ(ReadAnyPicture(dir / "картинка.gif")->size(), QSize(1, 1));
}

TEST(PictureFormats, AFileWhoseSuffixLiesIsReadByItsContent) {
  TempFolder dir;
  QImage picture(5, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  dir.WriteBytes("на самом деле png.jpg", png.toStdString());
  // PNG bytes saved under a .jpg name must still be read at their real size.
  EXPECT_EQ(ReadAnyPicture(dir / "на самом деле png.jpg")->size(), QSize(5, 4));
  dir.WriteBytes("мусор.png", "not a picture");
  const auto garbage = ReadAnyPicture(dir / "мусор.png");
  // Text that is not a picture is refused, and the refusal carries a message.
  EXPECT_FALSE(garbage.ok());
  EXPECT_FALSE(garbage.message().empty());
}

}  // namespace
}  // namespace imaging
