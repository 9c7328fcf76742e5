// Decoding pictures straight to the screen's format, only as far as they
// show, and never past the limits that keep a hostile file harmless.
#include "imaging/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "tests/support/temp_folder.h"

namespace imaging {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A picture with detail everywhere, so that a wrong part or scale shows.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Red steps with x, green with y, and blue changes every 50 pixels in each direction. A
      // shifted, cropped or wrongly scaled decode therefore differs from Qt's decode by more than
      // the 2-per-channel tolerance.
      line[x] = qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x / 50) * 60 + (y / 50) * 30) & 0xFF);
    }
  }
  return image;
}

// Encodes in memory through Qt's writer at quality 90. The progressive flag lets tests cover both
// baseline and progressive JPEG, and a failed write is reported with the writer's message.
std::string Encode(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes.toStdString();
}

// What Qt's own reader makes of the same file, for comparison.
QImage QtDecode(const fs::path& path) {
  QImageReader reader(QString::fromStdString(path.string()));
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Gives the largest difference in any colour channel over a's size, so b must be at least as large
// as a.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

class PictureFileTest : public testing::Test {
 protected:
  // Writes the bytes under the given name in the fixture's temporary folder and returns the full
  // path for LoadPicture.
  fs::path Write(const char* name, const std::string& bytes) {
    dir.WriteBytes(name, bytes);
    return dir / name;
  }
  TempFolder dir;
};

// Both encodings must fill the 800x600 area in Format_RGB32 and stay within 2 per channel of Qt's
// decode. The greyscale JPEG checks that single-channel data is also expanded to that format.
TEST_F(PictureFileTest, AJpegComesOutInTheScreensFormatAsQtReadsIt) {
  for (const bool progressive : {false, true}) {
    const fs::path path = Write("фон.jpg", Encode(Pattern(800, 600), "jpg", progressive));
    const QImage image = LoadPicture(path, {QSize(800, 600), false});
    ASSERT_EQ(image.size(), QSize(800, 600)) << progressive;
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_LE(LargestDifference(image, QtDecode(path)), 2) << progressive;
  }
  const QImage grey = Pattern(64, 48).convertToFormat(QImage::Format_Grayscale8);
  const fs::path path = Write("grey.jpg", Encode(grey, "jpg"));
  const QImage image = LoadPicture(path);
  ASSERT_EQ(image.size(), QSize(64, 48));
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_LE(LargestDifference(image, QtDecode(path)), 2);
}

struct FitCase {
  QSize picture;
  PictureFit fit;
  QSize expected;  // an empty width: at least the area, at most twice it

  friend std::ostream& operator<<(std::ostream& out, const FitCase& c) {
    return out << c.picture.width() << "x" << c.picture.height() << " in " << c.fit.area.width()
               << "x" << c.fit.area.height() << (c.fit.stretched ? " stretched" : "");
  }
};

// Combines the fixture's temporary folder with one FitCase per run.
class PictureFitTest : public PictureFileTest, public testing::WithParamInterface<FitCase> {};

TEST_P(PictureFitTest, DecodesOnlyWhatShows) {
  const FitCase& c = GetParam();
  const fs::path path =
      Write("p.jpg", Encode(Pattern(c.picture.width(), c.picture.height()), "jpg"));
  const QImage image = LoadPicture(path, c.fit);
  ASSERT_FALSE(image.isNull());
  // A stretched fit may be decoded scaled down. Its width must reach the area or the picture,
  // whichever is smaller, and stay at most twice the area or an eighth of the picture width plus
  // one. For 4000x3000 in 200x150, the width must lie between 200 and 501.
  if (c.fit.stretched) {
    EXPECT_GE(image.width(), std::min(c.fit.area.width(), c.picture.width()));
    EXPECT_GE(image.height(), std::min(c.fit.area.height(), c.picture.height()));
    EXPECT_LE(image.width(), std::max(2 * c.fit.area.width(), c.picture.width() / 8 + 1));
    // The aspect ratio must hold in integer arithmetic: a width of 500 for 4000x3000 needs a
    // height of 500 times 3000 divided by 4000, that is 375.
    EXPECT_EQ(image.width() * c.picture.height() / c.picture.width(), image.height());
    return;
  }
  // Cut to the area, or a little wider where the cut falls on a block
  // boundary past it; the view draws only what lies in the area.
  EXPECT_EQ(image.height(), c.expected.height());
  EXPECT_GE(image.width(), c.expected.width());
  EXPECT_LE(image.width(), std::min(c.picture.width(), c.expected.width() + 16));
  // The part that shows is the top-left part of the whole picture.
  const QImage whole = QtDecode(path);
  const QRect shown(QPoint(0, 0), c.expected);
  EXPECT_LE(LargestDifference(image.copy(shown), whole.copy(shown)), 2);
}

// A 1000x100 picture in an 800x121 area gives 800x100, since the picture is shorter than the area.
// An empty area decodes the whole 1200x900, and a 120x90 picture stretched into a larger area
// keeps its own size as the lower bound.
INSTANTIATE_TEST_SUITE_P(Cases, PictureFitTest,
                         testing::Values(FitCase{{1200, 900}, {QSize(800, 600), false}, {800, 600}},
                                         FitCase{{400, 300}, {QSize(800, 600), false}, {400, 300}},
                                         FitCase{{1000, 100}, {QSize(800, 121), false}, {800, 100}},
                                         FitCase{{600, 1000}, {QSize(800, 600), false}, {600, 600}},
                                         FitCase{{1200, 900}, {QSize(), false}, {1200, 900}},
                                         FitCase{{4000, 3000}, {QSize(200, 150), true}, {}},
                                         FitCase{{4000, 3000}, {QSize(1000, 700), true}, {}},
                                         FitCase{{400, 400}, {QSize(200, 50), true}, {}},
                                         FitCase{{120, 90}, {QSize(800, 600), true}, {}}));

// A PNG saved under a .jpg name must still load by its content and keep its alpha. With a 10x10
// area it is cut to exactly that size.
TEST_F(PictureFileTest, OtherFormatsAreReadByTheirContentKeepingTransparency) {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 0, 128));
  const QImage read = LoadPicture(Write("Изображение_0.jpg", Encode(image, "png")));
  ASSERT_EQ(read.size(), QSize(40, 30));
  EXPECT_TRUE(read.hasAlphaChannel());
  const QImage cut = LoadPicture(dir / "Изображение_0.jpg", {QSize(10, 10), false});
  EXPECT_EQ(cut.size(), QSize(10, 10));
}

// A missing file, non-picture bytes, an empty file, a FIFO and a directory must all give a null
// image. The FIFO case must return rather than wait for a writer.
TEST_F(PictureFileTest, WhatIsNoPictureOrPastTheLimitsGivesNothingAtOnce) {
  EXPECT_TRUE(LoadPicture(dir / "missing.jpg").isNull());
  EXPECT_TRUE(LoadPicture(Write("garbage.jpg", std::string(5000, 'x'))).isNull());
  EXPECT_TRUE(LoadPicture(Write("empty.jpg", "")).isNull());
  ASSERT_EQ(::mkfifo((dir / "fifo.jpg").c_str(), 0644), 0);
  EXPECT_TRUE(LoadPicture(dir / "fifo.jpg").isNull());
  EXPECT_TRUE(LoadPicture(dir.path()).isNull());

  // A real picture followed by a sparse tail past the file limit.
  const fs::path big = Write("big.jpg", Encode(Pattern(80, 60), "jpg"));
  // Truncate extends the file with a zero tail, so the file is one byte past kPictureFileByteLimit
  // and must be refused. At exactly the limit it must still load, as the JPEG data comes first.
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kPictureFileByteLimit) + 1), 0);
  EXPECT_TRUE(LoadPicture(big).isNull());
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kPictureFileByteLimit)), 0);
  EXPECT_FALSE(LoadPicture(big).isNull());
}

// A small file may claim a huge picture: its frame header is all it takes.
TEST_F(PictureFileTest, AHugeDeclaredSizeIsNotDecoded) {
  std::string bytes = Encode(Pattern(16, 16), "jpg");
  // Finds the first baseline frame header in Qt's output to patch its dimensions. Every fit,
  // including a small stretched area, must then be refused rather than decoded.
  const auto sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  for (const std::size_t at : {sof + 5, sof + 7}) {  // height, then width: 65000
    bytes[at] = static_cast<char>(0xFD);
    bytes[at + 1] = static_cast<char>(0xE8);
  }
  const fs::path path = Write("huge.jpg", bytes);
  for (const PictureFit& fit :
       {PictureFit{}, PictureFit{QSize(200, 100), true}, PictureFit{QSize(800, 600), false}}) {
    EXPECT_TRUE(LoadPicture(path, fit).isNull());
  }
}

// Half the encoded bytes must still give a picture of the full declared 320x240 size rather than a
// null image.
TEST_F(PictureFileTest, ATruncatedJpegStillGivesAPicture) {
  const std::string bytes = Encode(Pattern(320, 240), "jpg");
  const QImage image = LoadPicture(Write("cut.jpg", bytes.substr(0, bytes.size() / 2)));
  EXPECT_EQ(image.size(), QSize(320, 240));
}

}  // namespace
}  // namespace imaging
