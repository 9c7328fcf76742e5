/*
 * Builds file dialog filters from a fixed table of format names, captions and glob patterns,
 * keeping only the formats the installed Qt image readers report, and reads any picture through
 * QImageReader. The combined entry is put first and gathers the patterns of every kept format;
 * ReadAnyPicture turns the reader's error text into a failed Result.
 */
#include "imaging/picture_formats.h"

#include <QImageReader>

#include <array>

namespace imaging {
namespace {

struct PictureFormat {
  const char* reader;  // the image reader's format name
  const char* caption;
  const char* patterns;
};

// The table's order is the order of the dialog's entries after the combined one.
constexpr std::array<PictureFormat, 14> kFormats = {{
    {"jpeg", "JPEG", "*.jpg *.jpeg *.jpe *.jfif"},
    {"png", "PNG", "*.png"},
    {"bmp", "Точечный рисунок Windows", "*.bmp *.dib"},
    {"gif", "GIF", "*.gif"},
    {"tiff", "TIFF", "*.tif *.tiff"},
    {"tga", "Targa", "*.tga *.targa *.vda *.icb *.vst"},
    {"ico", "Значок", "*.ico"},
    {"cur", "Курсор", "*.cur"},
    {"ppm", "Переносимые растровые форматы", "*.ppm *.pgm *.pbm *.pnm"},
    {"webp", "WebP", "*.webp"},
    {"icns", "Значок macOS", "*.icns"},
    {"xpm", "XPM", "*.xpm"},
    {"xbm", "XBM", "*.xbm"},
    {"wbmp", "WBMP", "*.wbmp"},
}};

}  // namespace

QStringList PictureFileFilters() {
  const QList<QByteArray> readable = QImageReader::supportedImageFormats();
  QStringList entries;
  QStringList all_patterns;
  for (const PictureFormat& format : kFormats) {
    // A format without a reader is left out of its own entry and of the combined one alike.
    if (!readable.contains(QByteArray(format.reader))) {
      continue;
    }
    const QString patterns = QString::fromLatin1(format.patterns);
    // Captions are UTF-8 because some are Cyrillic; patterns are plain ASCII. Example entry: "PNG
    // (*.png)".
    entries << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(format.caption), patterns);
    all_patterns << patterns;
  }
  // Prepended after the loop because it needs every kept pattern; with only jpeg and png readable
  // it lists "*.jpg *.jpeg *.jpe *.jfif *.png". It is added even when no format is kept.
  entries.prepend(QStringLiteral("Все поддерживаемые форматы (%1)").arg(all_patterns.join(' ')));
  return entries;
}

gamedata::Result<QImage> ReadAnyPicture(const std::filesystem::path& path) {
  // The name's suffix picks the reader first; a file whose suffix lies is
  // still recognised by its content.
  QImageReader reader(QString::fromStdString(path.string()));
  // Applies the picture's orientation tag so the image comes out upright.
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (picture.isNull()) {
    return gamedata::Status::Error(reader.errorString().toStdString());
  }
  return picture;
}

}  // namespace imaging
