#pragma once

#include <QImage>

#include <filesystem>

namespace imaging {

// A picture file read by its content, whatever its name; a null image when
// the file is missing or no picture.
QImage LoadPicture(const std::filesystem::path& path);

}  // namespace imaging
