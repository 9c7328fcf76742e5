#include "gamedata/ini_file.h"

#include <charconv>

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"

namespace gamedata {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCrLf = "\r\n";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string FoldName(std::string_view utf8_name) {
  return Cp1251ToLower(Trim(Utf8ToCp1251(utf8_name)));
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

}  // namespace

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
  text = Trim(text);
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

IniDocument::Line IniDocument::MakeLine(std::string text, std::string ending) {
  Line line{std::move(text), std::move(ending), LineKind::kOther, {}};
  const std::string_view trimmed = Trim(line.text);
  if (!trimmed.empty() && trimmed.front() == '[') {
    const auto close = trimmed.find(']');
    const std::string_view name =
        trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    line.kind = LineKind::kSection;
    line.folded_name = Cp1251ToLower(Trim(name));
  } else if (const auto equals = line.text.find('='); equals != std::string::npos) {
    line.kind = LineKind::kKey;
    line.folded_name = Cp1251ToLower(Trim(std::string_view(line.text).substr(0, equals)));
  }
  return line;
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto stop = bytes.find_first_of(kCrLf, start);
    if (stop == std::string_view::npos) {
      document.lines_.push_back(MakeLine(std::string(bytes.substr(start)), ""));
      break;
    }
    const std::size_t ending_length =
        (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') ? 2 : 1;
    document.lines_.push_back(MakeLine(std::string(bytes.substr(start, stop - start)),
                                       std::string(bytes.substr(stop, ending_length))));
    start = stop + ending_length;
  }
  return document;
}

IniDocument IniDocument::Load(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  return bytes ? Parse(*bytes) : IniDocument();
}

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

std::optional<std::pair<std::size_t, std::size_t>> IniDocument::SectionBody(
    std::string_view folded_section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::kSection && lines_[i].folded_name == folded_section) {
      std::size_t end = i + 1;
      while (end < lines_.size() && lines_[end].kind != LineKind::kSection) {
        ++end;
      }
      return std::make_pair(i + 1, end);
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKeyLine(std::string_view section,
                                                    std::string_view key) const {
  const auto body = SectionBody(FoldName(section));
  if (!body) {
    return std::nullopt;
  }
  const std::string folded_key = FoldName(key);
  for (std::size_t i = body->first; i < body->second; ++i) {
    if (lines_[i].kind == LineKind::kKey && lines_[i].folded_name == folded_key) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  const auto index = FindKeyLine(section, key);
  if (!index) {
    return std::nullopt;
  }
  const std::string& text = lines_[*index].text;
  std::string_view value = std::string_view(text).substr(text.find('=') + 1);
  value = StripQuotes(Trim(value));
  return Cp1251ToUtf8(value.substr(0, kMaxValueLength));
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
  return SectionBody(FoldName(section)).has_value();
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  std::string text = Utf8ToCp1251(Trim(key)) + "=" + Utf8ToCp1251(SingleLine(value));
  if (const auto index = FindKeyLine(section, key)) {
    lines_[*index] = MakeLine(std::move(text), std::move(lines_[*index].ending));
    return;
  }
  if (!lines_.empty() && lines_.back().ending.empty()) {
    lines_.back().ending = kCrLf;
  }
  if (const auto body = SectionBody(FoldName(section))) {
    // After the section's last non-blank line, so blank separators stay below.
    std::size_t at = body->second;
    while (at > body->first && Trim(lines_[at - 1].text).empty()) {
      --at;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  MakeLine(std::move(text), std::string(kCrLf)));
    return;
  }
  lines_.push_back(MakeLine("[" + Utf8ToCp1251(Trim(section)) + "]", std::string(kCrLf)));
  lines_.push_back(MakeLine(std::move(text), std::string(kCrLf)));
}

void IniDocument::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

std::string IniDocument::Serialize() const {
  std::string bytes;
  for (const Line& line : lines_) {
    bytes += line.text;
    bytes += line.ending;
  }
  return bytes;
}

Status IniDocument::Save(const std::filesystem::path& path) const {
  if (WriteFileAtomically(path, Serialize())) {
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
