#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

namespace gamedata {

// An INI file with the desktop's private-profile semantics: section and key
// names compared without regard to case (Cyrillic too), text values trimmed of
// surrounding blanks and of one pair of enclosing quote marks and cut to 2047
// characters, integers in decimal. Names and values are UTF-8 here and
// Windows-1251 in the file. Lines that are not touched by a write keep their
// exact bytes, line ends included.
class IniDocument {
 public:
  static constexpr std::size_t kMaxValueLength = 2047;

  IniDocument() = default;

  // A missing or unreadable file loads as an empty document.
  static IniDocument Load(const std::filesystem::path& path);
  // For a read-modify-write: a missing file is an empty document, but a file
  // that exists and cannot be read gives nothing, since writing over it would
  // lose its other keys.
  static std::optional<IniDocument> LoadForUpdate(const std::filesystem::path& path);
  static IniDocument Parse(std::string_view cp1251_bytes);

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback = {}) const;
  // The fallback comes back for a missing key and for anything that is not a
  // whole decimal number in the 32-bit range.
  std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const;
  bool HasSection(std::string_view section) const;

  // Replaces the key's line, or adds the key at the end of its section, or
  // adds the section at the end of the file. Line breaks in the value would
  // split the line, so they are written as blanks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, std::int32_t value);

  std::string Serialize() const;

  // Atomic replacement of the file; failure is "Unable to write to <path>".
  Status Save(const std::filesystem::path& path) const;

 private:
  enum class LineKind { kOther, kSection, kKey };
  struct Line {
    std::string text;    // Windows-1251 bytes without the line end
    std::string ending;  // "\r\n", "\n", "\r" or "" for a last line without one
    LineKind kind = LineKind::kOther;
    std::string folded_name;  // case-folded section or key name
  };

  static Line MakeLine(std::string text, std::string ending);
  // Index of the first line of the section's body and one past its last line.
  std::optional<std::pair<std::size_t, std::size_t>> SectionBody(
      std::string_view folded_section) const;
  std::optional<std::size_t> FindKeyLine(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
};

// One-shot helpers that read or write a single key, each touching the disk
// at once, as the format's writers do.
std::string IniReadString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view fallback = {});
std::int32_t IniReadInt(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::int32_t fallback);
Status IniWriteString(const std::filesystem::path& path, std::string_view section,
                      std::string_view key, std::string_view value);
Status IniWriteInt(const std::filesystem::path& path, std::string_view section,
                   std::string_view key, std::int32_t value);

// Whole decimal number in the 32-bit range, optional sign, nothing else.
std::optional<std::int32_t> ParseDecimalInt32(std::string_view text);

std::string UnableToWriteMessage(const std::filesystem::path& path);

}  // namespace gamedata
