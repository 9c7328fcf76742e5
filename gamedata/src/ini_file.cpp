/*
 * Keeps an INI file as its raw CP1251 bytes plus an offset-sorted index with one entry per section
 * or key line, so reads find names through the index and writes splice new text into the bytes,
 * leaving every other byte, comment and line ending as it was. Every change to bytes_ here goes
 * through Splice, which shifts, drops and re-indexes entries in the same step, so entries_ keeps
 * matching the text. Names compare case-insensitively after conversion to CP1251, and values come
 * back as UTF-8. The free Ini* functions load the whole file on each call, and the writers save it
 * back atomically.
 */
#include "gamedata/ini_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "line_end.h"

namespace gamedata {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCrLf = "\r\n";
// Tag keeps the name's hash in the upper 31 bits, so masking this bit is how FindSection tells
// where one section's keys stop.
constexpr std::uint32_t kSectionTag = 1;  // the tag's lowest bit: section or key

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// Only one matching pair of double or single quotes around the whole value is removed; mismatched
// quotes or a lone quote stay.
std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The form a caller's name is compared in: converted to CP1251, trimmed, then lowered, as Tag and
// the folded argument of EqualsFolded expect.
std::string FoldName(std::string_view utf8_name) {
  return Cp1251ToLower(Trim(Utf8ToCp1251(utf8_name)));
}

// Each raw byte is lowered before comparing, so Main in the file matches the folded main; sizes
// must agree because CP1251 has one byte per character.
bool EqualsFolded(std::string_view raw, std::string_view folded) {
  if (raw.size() != folded.size()) {
    return false;
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (Cp1251ToLower(raw[i]) != folded[i]) {
      return false;
    }
  }
  return true;
}

// Kind and case-folded name of a line in one number (FNV-1a); equal names
// give equal tags, and a lookup checks the name itself on a match.
std::uint32_t Tag(std::string_view raw_name, bool section) {
  std::uint32_t hash = 2166136261u;
  for (const char c : raw_name) {
    hash ^= static_cast<unsigned char>(Cp1251ToLower(c));
    hash *= 16777619u;
  }
  return (hash << 1) | (section ? kSectionTag : 0u);
}

// The name of a section line "[name]"; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') {
    return std::nullopt;
  }
  // Without a closing bracket the name runs to the line's end, so "[Main" and "[ Main ] x" both
  // name Main.
  const auto close = trimmed.find(']');
  return Trim(
      trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The name of a key line "name=value"; nothing for any other line.
std::optional<std::string_view> KeyName(std::string_view line) {
  const auto equals = line.find('=');
  // A section header is never a key even when it holds '=', so "[a=b]" is section a=b; a line
  // without '=' gets no entry at all.
  if (equals == std::string_view::npos || SectionName(line)) {
    return std::nullopt;
  }
  return Trim(line.substr(0, equals));
}

std::string SingleLine(std::string_view utf8) {
  std::string out(utf8);
  for (char& c : out) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return out;
}

bool IsBlankOrLineEnd(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts '-' but not '+', so one leading '+' is removed here and "+-5" is
  // refused; " +42 " gives 42, while empty text, trailing characters or values outside int32 give
  // nothing.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return std::nullopt;
    }
  }
  std::int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || error != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return value;
}

std::string UnableToWriteMessage(const std::filesystem::path& path) {
  return "Unable to write to " + PathForMessage(path);
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  document.Splice(0, 0, bytes);
  return document;
}

IniDocument IniDocument::Load(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  return bytes ? Parse(*bytes) : IniDocument();
}

// An existing file that cannot be read gives nothing, so a write never replaces it with a fresh
// document; a file that does not exist gives an empty document to fill and create.
std::optional<IniDocument> IniDocument::LoadForUpdate(const std::filesystem::path& path) {
  if (const auto bytes = ReadFileBytes(path)) {
    return Parse(*bytes);
  }
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    return std::nullopt;
  }
  return IniDocument();
}

// The line stops at the first CR or LF, and a CR followed by LF counts as one ending: in "a\r\nb",
// LineAt(0) has end 1 and next 3, and a last line without an ending has next equal to the size.
IniDocument::LineSpan IniDocument::LineAt(std::size_t offset) const {
  LineSpan line;
  line.begin = offset;
  const auto stop = FindLineEnd(bytes_, offset);
  if (stop == std::string::npos) {
    line.end = line.next = bytes_.size();
    return line;
  }
  line.end = stop;
  const bool crlf = bytes_[stop] == '\r' && stop + 1 < bytes_.size() && bytes_[stop + 1] == '\n';
  line.next = stop + (crlf ? 2 : 1);
  return line;
}

std::string_view IniDocument::Text(const LineSpan& line) const {
  return std::string_view(bytes_).substr(line.begin, line.end - line.begin);
}

std::vector<IniDocument::Entry> IniDocument::IndexLines(std::size_t begin, std::size_t end) const {
  std::vector<Entry> entries;
  for (std::size_t offset = begin; offset < end;) {
    const LineSpan line = LineAt(offset);
    offset = line.next;
    const std::string_view text = Text(line);
    if (const auto section = SectionName(text)) {
      entries.push_back({static_cast<std::uint32_t>(line.begin), Tag(*section, true)});
    } else if (const auto key = KeyName(text)) {
      entries.push_back({static_cast<std::uint32_t>(line.begin), Tag(*key, false)});
    }
  }
  return entries;
}

void IniDocument::Splice(std::size_t offset, std::size_t removed, std::string_view inserted) {
  // Entry offsets and the shift are 32-bit, so a document that would pass that size is refused
  // before anything changes; Parse goes through here too.
  if (bytes_.size() - removed + inserted.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("INI document too large");
  }
  const auto at_or_after = [this](std::size_t where) {
    return std::lower_bound(entries_.begin(), entries_.end(), where,
                            [](const Entry& e, std::size_t o) { return e.offset < o; }) -
           entries_.begin();
  };
  // Entries in [first, last) start inside the replaced range and are dropped; those from last on
  // lie after it and only move.
  const auto first = at_or_after(offset);
  const auto last = at_or_after(offset + removed);
  bytes_.replace(offset, removed, inserted);
  // Removing 5 bytes and inserting 2 gives 2^32 - 3 here, and adding that to an entry at 100 wraps
  // it to 97.
  const auto shift = static_cast<std::uint32_t>(inserted.size() - removed);  // wraps as needed
  for (auto it = entries_.begin() + last; it != entries_.end(); ++it) {
    it->offset += shift;
  }
  const std::vector<Entry> fresh = IndexLines(offset, offset + inserted.size());
  entries_.erase(entries_.begin() + first, entries_.begin() + last);
  entries_.insert(entries_.begin() + first, fresh.begin(), fresh.end());
}

// The argument must already be folded. A matching tag is checked against the line's own name,
// since different names can share a hash; the first header of that name wins, and its keys run to
// the next entry with the section bit.
std::optional<IniDocument::SectionEntries> IniDocument::FindSection(
    std::string_view folded_section) const {
  const std::uint32_t tag = Tag(folded_section, true);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].tag != tag) {
      continue;
    }
    const auto name = SectionName(Text(LineAt(entries_[i].offset)));
    if (!name || !EqualsFolded(*name, folded_section)) {
      continue;
    }
    std::size_t last = i + 1;
    while (last < entries_.size() && (entries_[last].tag & kSectionTag) == 0) {
      ++last;
    }
    return SectionEntries{i, i + 1, last};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKeyEntry(std::string_view section,
                                                     std::string_view key) const {
  const auto found = FindSection(FoldName(section));
  if (!found) {
    return std::nullopt;
  }
  const std::string folded_key = FoldName(key);
  const std::uint32_t tag = Tag(folded_key, false);
  for (std::size_t i = found->first; i < found->last; ++i) {
    if (entries_[i].tag != tag) {
      continue;
    }
    const auto name = KeyName(Text(LineAt(entries_[i].offset)));
    if (name && EqualsFolded(*name, folded_key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  const auto entry = FindKeyEntry(section, key);
  if (!entry) {
    return std::nullopt;
  }
  const std::string_view text = Text(LineAt(entries_[*entry].offset));
  // The value is everything after the first '=', trimmed and unquoted, so Name = "Bob Roy" reads
  // as Bob Roy; the length cap counts CP1251 bytes, one per character, before conversion to UTF-8.
  std::string_view value = StripQuotes(Trim(text.substr(text.find('=') + 1)));
  value = value.substr(0, kMaxValueLength);
  // What the desktop's profile functions hand back is a C string.
  value = value.substr(0, value.find('\0'));
  return Cp1251ToUtf8(value);
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  auto value = Find(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

std::int32_t IniDocument::ReadInt(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const auto value = Find(section, key);
  if (!value) {
    return fallback;
  }
  return ParseDecimalInt32(*value).value_or(fallback);
}

bool IniDocument::HasSection(std::string_view section) const {
  return FindSection(FoldName(section)).has_value();
}

std::string_view IniDocument::NewLineEnding() const {
  // LF alone is used only when the file has an LF and no CR anywhere; an empty document or any
  // file holding a CR gets CRLF.
  const bool lf_alone =
      bytes_.find('\n') != std::string::npos && bytes_.find('\r') == std::string::npos;
  return lf_alone ? "\n" : kCrLf;
}

// For "[a]\r\nx=1\r\n\r\n[b]" the body starts at 5 and ends at 12; the scan backs over blank bytes
// to 8, the line start walks back to 5, and the key goes at 10, after x=1 and above the blank
// line. A section holding only blank lines takes the key right under its header.
std::size_t IniDocument::KeyInsertionPoint(const SectionEntries& section) const {
  const std::size_t body = LineAt(entries_[section.header].offset).next;
  const std::size_t end =
      section.last < entries_.size() ? entries_[section.last].offset : bytes_.size();
  // Back over the blank lines at the section's end, so they stay below.
  std::size_t filled = end;
  while (filled > body && IsBlankOrLineEnd(bytes_[filled - 1])) {
    --filled;
  }
  if (filled == body) {
    return body;
  }
  std::size_t line_start = filled - 1;
  while (line_start > body && bytes_[line_start - 1] != '\n' && bytes_[line_start - 1] != '\r') {
    --line_start;
  }
  return LineAt(line_start).next;
}

void IniDocument::InsertLines(std::size_t offset, const std::string& lines) {
  // A last line without its line end gets one before anything follows it.
  if (!bytes_.empty() && bytes_.back() != '\n' && bytes_.back() != '\r') {
    // The missing ending is added at the very end, so an insertion point before it stays valid and
    // only an insertion at the end must move past the new ending.
    const bool at_end = offset == bytes_.size();
    Splice(bytes_.size(), 0, NewLineEnding());
    if (at_end) {
      offset = bytes_.size();
    }
  }
  Splice(offset, 0, lines);
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  const std::string cp1251_value = Utf8ToCp1251(SingleLine(value));
  if (const auto entry = FindKeyEntry(section, key)) {
    const LineSpan line = LineAt(entries_[*entry].offset);
    const std::string_view text = Text(line);
    // The key keeps its spelling and case from the file, while blanks around '=' and quotes around
    // the old value are dropped; only the line's text is replaced, its ending stays.
    const std::string kept_key(Trim(text.substr(0, text.find('='))));
    Splice(line.begin, line.end - line.begin, kept_key + "=" + cp1251_value);
    return;
  }
  const std::string ending(NewLineEnding());
  const std::string key_line = Utf8ToCp1251(Trim(key)) + "=" + cp1251_value + ending;
  // A missing section is appended at the document's end with the key as its only line.
  if (const auto found = FindSection(FoldName(section))) {
    InsertLines(KeyInsertionPoint(*found), key_line);
    return;
  }
  InsertLines(bytes_.size(), "[" + Utf8ToCp1251(Trim(section)) + "]" + ending + key_line);
}

void IniDocument::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

std::string IniDocument::Serialize() const {
  return bytes_;
}

Status IniDocument::Save(const std::filesystem::path& path) const {
  if (!WriteFileAtomically(path, Serialize()).ok()) {
    return Status::Error(UnableToWriteMessage(path));
  }
  return Status::Ok();
}

std::string IniReadString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view fallback) {
  return IniDocument::Load(path).ReadString(section, key, fallback);
}

std::int32_t IniReadInt(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::int32_t fallback) {
  return IniDocument::Load(path).ReadInt(section, key, fallback);
}

Status IniWriteString(const std::filesystem::path& path, std::string_view section,
                      std::string_view key, std::string_view value) {
  // Each call reads the whole file, changes one key and saves it all back.
  auto document = IniDocument::LoadForUpdate(path);
  if (!document) {
    return Status::Error(UnableToWriteMessage(path));
  }
  document->WriteString(section, key, value);
  return document->Save(path);
}

Status IniWriteInt(const std::filesystem::path& path, std::string_view section,
                   std::string_view key, std::int32_t value) {
  return IniWriteString(path, section, key, std::to_string(value));
}

}  // namespace gamedata
