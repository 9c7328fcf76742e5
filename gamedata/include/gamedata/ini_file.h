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
// characters and at a NUL byte, integers in decimal. Names and values are
// UTF-8 here and Windows-1251 in the file. Lines that are not touched by a
// write keep their exact bytes, line ends included. The document holds the
// file's bytes and nothing per line, so its memory stays near the file's size.
class IniDocument {
 public:
  static constexpr std::size_t kMaxValueLength = 2047;

  IniDocument() = default;

  // A missing or unreadable file (one past kTextFileByteLimit included) loads
  // as an empty document.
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

  // Replaces the key's line, keeping the spelling of the key as the file has
  // it; or adds the key at the end of its section; or adds the section at the
  // end of the file. Added lines end in LF when every line end of the file is
  // LF, in CR LF otherwise. Line breaks in the value would split the line, so
  // they are written as blanks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, std::int32_t value);

  std::string Serialize() const;

  // Atomic replacement of the file; failure is "Unable to write to <path>".
  Status Save(const std::filesystem::path& path) const;

 private:
  // One line of the file: its text and its line end, as byte offsets.
  struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;   // end of the text, where the line end starts
    std::size_t next = 0;  // start of the next line
  };
  // A section or key line: where it starts, and its kind with a hash of its
  // case-folded name, so that a lookup passes over the other lines quickly.
  struct Entry {
    std::uint32_t offset = 0;
    std::uint32_t tag = 0;
  };
  // A section's header entry and the entries of its keys, [first, last).
  struct SectionEntries {
    std::size_t header = 0;
    std::size_t first = 0;
    std::size_t last = 0;
  };

  LineSpan LineAt(std::size_t offset) const;
  std::string_view Text(const LineSpan& line) const;
  std::vector<Entry> IndexLines(std::size_t begin, std::size_t end) const;
  std::optional<SectionEntries> FindSection(std::string_view folded_section) const;
  std::optional<std::size_t> FindKeyEntry(std::string_view section, std::string_view key) const;
  std::string_view NewLineEnding() const;
  // Where a key added to the section goes: after its last non-blank line.
  std::size_t KeyInsertionPoint(const SectionEntries& section) const;
  void InsertLines(std::size_t offset, const std::string& lines);
  // Replaces `removed` bytes at `offset`, the start of a line, by `inserted`
  // and brings the index up to date.
  void Splice(std::size_t offset, std::size_t removed, std::string_view inserted);

  std::string bytes_;           // Windows-1251, exactly as in the file
  std::vector<Entry> entries_;  // every section and key line, in file order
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
