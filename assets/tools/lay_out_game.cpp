// Lays a game folder out from its source tree: texts are kept in UTF-8 with
// any line ends in the repository and become Windows-1251 with CR LF, as the
// format wants; every other file is copied as it is.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"

namespace fs = std::filesystem;

namespace {

bool IsText(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".ini" || ext == ".txt";
}

std::string ToFormatText(const std::string& utf8) {
  std::string crlf;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r') {
      continue;
    }
    if (utf8[i] == '\n') {
      crlf += "\r\n";
    } else {
      crlf += utf8[i];
    }
  }
  return gamedata::Utf8ToCp1251(crlf);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lay_out_game SOURCE TARGET\n");
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path target = argv[2];
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path destination = target / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(destination);
      continue;
    }
    fs::create_directories(destination.parent_path());
    if (!IsText(entry.path())) {
      fs::copy_file(entry.path(), destination, fs::copy_options::overwrite_existing);
      continue;
    }
    const auto bytes = gamedata::ReadFileBytes(entry.path());
    if (!bytes || !gamedata::WriteFileAtomically(destination, ToFormatText(*bytes)).ok()) {
      std::fprintf(stderr, "cannot lay out %s\n", entry.path().c_str());
      return 1;
    }
  }
  return 0;
}
