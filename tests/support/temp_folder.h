#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const;

  // Writes raw bytes, creating the parent folders.
  void WriteBytes(std::string_view relative, std::string_view bytes) const;
  // Writes UTF-8 text as the format stores it: Windows-1251.
  void WriteText(std::string_view relative, std::string_view utf8) const;
  // Lines in Windows-1251, each followed by CR LF.
  void WriteLines(std::string_view relative, const std::vector<std::string>& lines) const;
  std::string ReadBytes(std::string_view relative) const;
  // Content converted from Windows-1251 to UTF-8.
  std::string ReadText(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
