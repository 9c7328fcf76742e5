#pragma once

#include <QImage>
#include <QStringList>

#include <filesystem>
#include <string>

#include "gamedata/result.h"

namespace imaging {

// The picture formats that the installed image readers open, as file dialog
// filters: first "Все поддерживаемые форматы" with every pattern, then one
// entry per format.
QStringList PictureFileFilters();

// Reads the first picture of a file of any format the readers know, turned
// upright as its orientation tag says; the reader's reason when the file
// cannot be read.
gamedata::Result<QImage> ReadAnyPicture(const std::filesystem::path& path);

}  // namespace imaging
