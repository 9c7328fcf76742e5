#include "picture_file.h"

#include <QImageReader>
#include <QString>

namespace imaging {

QImage LoadPicture(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdString(path.string()));
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

}  // namespace imaging
