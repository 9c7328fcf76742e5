/*
 * Makes a randomly named scratch folder under the system's temporary directory, reads and writes
 * files by paths relative to it, and deletes the whole tree when the object is destroyed. Every
 * path goes through operator/. WriteText and WriteLines convert UTF-8 to Windows-1251 and pass the
 * result to WriteBytes, while ReadText reads through ReadBytes and converts back.
 */
#include "tests/support/temp_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "gamedata/cp1251.h"

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // create_directory returns false when the name already exists, so a clash just tries another
  // random name. After 100 failed tries the constructor throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("razvilka-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Read-only entries left by a test must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(path_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
}

fs::path TempFolder::operator/(std::string_view relative) const {
  return path_ / fs::path(std::string(relative));
}

void TempFolder::WriteBytes(std::string_view relative, std::string_view bytes) const {
  const fs::path target = *this / relative;
  fs::create_directories(target.parent_path());
  // trunc replaces an existing file whole. create_directories on the line above means any nesting
  // depth works.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // This one check after the write also catches a stream that never opened.
  if (!out) {
    throw std::runtime_error("cannot write " + target.string());
  }
}

void TempFolder::WriteText(std::string_view relative, std::string_view utf8) const {
  WriteBytes(relative, gamedata::Utf8ToCp1251(utf8));
}

void TempFolder::WriteLines(std::string_view relative,
                            const std::vector<std::string>& lines) const {
  std::string text;
  for (const auto& line : lines) {
    // Each line ends with CR LF, the last one included: {"a", "b"} becomes "a\r\nb\r\n".
    text += line + "\r\n";
  }
  WriteText(relative, text);
}

std::string TempFolder::ReadBytes(std::string_view relative) const {
  std::ifstream in(*this / relative, std::ios::binary);
  // If the file is missing the stream yields nothing, so the result is an empty string and no
  // exception is thrown.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string TempFolder::ReadText(std::string_view relative) const {
  return gamedata::Cp1251ToUtf8(ReadBytes(relative));
}

}  // namespace testing_support
