/*
 * Turns a batch's steps into the journal text and back, with every path written relative to one of
 * the two roots. `Format` refuses any step whose path does not lie below the project or the
 * kept-aside place. `Parse` rebuilds each path by joining checked plain components onto those
 * roots, so a parsed path can only land below one of them. `Write`, `Read` and `Remove` tie this
 * text to the hidden journal file. `ContentChecksum` and `FlushFolder` are used by the batch code
 * and its recovery.
 */
#include "editor/io/batch_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

constexpr std::string_view kProjectTag = "project:";
constexpr std::string_view kAsideTag = "aside:";
constexpr std::string_view kEnd = "end";
// Far more steps than any command takes; a journal claiming more is not ours.
constexpr std::size_t kMaxSteps = 100000;

struct KindName {
  BatchStep::Kind kind;
  std::string_view name;
};
// The single table of step words; `NameOf` reads it one way for `Format`, and `Parse` searches it
// the other way.
constexpr std::array<KindName, 4> kKindNames = {{
    {BatchStep::Kind::kMoveFolder, "move"},
    {BatchStep::Kind::kMakeFolder, "make"},
    {BatchStep::Kind::kPutFile, "put"},
    {BatchStep::Kind::kRemoveFile, "remove"},
}};

std::string_view NameOf(BatchStep::Kind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) {
      return entry.name;
    }
  }
  return {};
}

// `path` below `root`, as plain components; nothing when it is not below it.
std::optional<std::string> Below(const fs::path& root, const fs::path& path) {
  // Purely lexical, with no disk access and no links resolved: root "/g/P" and "/g/P/Кадры/../x"
  // give the relative path "x".
  const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
  std::string text;
  for (const fs::path& part : relative) {
    const std::string name = part.string();
    if (!gamedata::IsPlainPathComponent(name) ||
        name.find_first_of("\t\r\n") != std::string::npos) {
      return std::nullopt;
    }
    // Always '/' between parts, whatever the platform: "/g/P/Кадры/a" below "/g/P" becomes
    // "Кадры/a".
    text += (text.empty() ? "" : "/") + name;
  }
  // Empty when no relative path could be formed, for example for paths with different root names.
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Always yields at least one part: "" gives {""}, and "end\n" gives {"end", ""}, which `Parse`
// relies on to find the final line.
std::vector<std::string_view> SplitBy(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) {
      return parts;
    }
    text.remove_prefix(at + 1);
  }
}

std::optional<std::uint64_t> NumberOf(std::string_view text, int base) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole field must be digits of `base`: an empty field, a sign, a "0x" prefix, trailing text
  // or a value above 64 bits is refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::uint64_t ContentChecksum(std::string_view bytes) {
  // FNV-1a, 64 bits.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    // Each byte is taken as unsigned, so bytes above 127 hash the same whether `char` is signed or
    // not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

void FlushFolder(const fs::path& folder) {
  // A folder that cannot be opened is skipped without a report, and the `fsync` result is not
  // checked.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

BatchJournal::BatchJournal(JournalRoots roots) : roots_(std::move(roots)) {}

bool BatchJournal::Exists() const {
  return EntryExists(path());
}

Status BatchJournal::Write(const std::vector<BatchStep>& steps) const {
  // A step that cannot be formatted is refused before the file is touched.
  const gamedata::Result<std::string> text = Format(steps);
  if (!text) {
    return text.status();
  }
  // Written whole and flushed before it takes its name: a journal on disk is
  // always complete.
  return WriteWholeFile(path(), *text);
}

Status BatchJournal::Remove() const {
  std::error_code error;
  // Removing a journal that is already gone succeeds, since `fs::remove` reports no error for a
  // missing entry.
  fs::remove(path(), error);
  if (error) {
    return Status::Error(FileProblem(file_messages::kCannotDeleteFile, path(), error));
  }
  // Makes the removal durable, so the journal does not reappear after a crash.
  FlushFolder(roots_.project);
  return Status::Ok();
}

gamedata::Result<std::vector<BatchStep>> BatchJournal::Read() const {
  const auto bytes = gamedata::ReadFileBytes(path());
  if (!bytes) {
    // Any read failure is reported as an input/output error.
    return Status::Error(FileProblem(file_messages::kCannotReadJournal, path(),
                                     std::make_error_code(std::errc::io_error)));
  }
  return Parse(*bytes);
}

gamedata::Result<std::string> BatchJournal::Format(const std::vector<BatchStep>& steps) const {
  // The project root is tried first, so a path below both roots is written as "project:"; for
  // example "/g/P/Кадры/x" becomes "project:Кадры/x".
  const auto written = [this](const fs::path& path) -> std::optional<std::string> {
    if (auto inside = Below(roots_.project, path)) {
      return std::string(kProjectTag) + *inside;
    }
    if (auto aside = Below(roots_.kept_aside, path)) {
      return std::string(kAsideTag) + *aside;
    }
    return std::nullopt;
  };
  std::string text;
  for (const BatchStep& step : steps) {
    const auto to = written(step.to);
    // A removal has no source; the empty placeholder only lets the check below pass.
    const auto from = step.kind == BatchStep::Kind::kRemoveFile ? std::optional<std::string>("")
                                                                : written(step.from);
    if (!to || !from) {
      return Status::Error(FileProblem(file_messages::kCannotWriteJournal, step.to,
                                       std::make_error_code(std::errc::invalid_argument)));
    }
    text += std::string(NameOf(step.kind)) + "\t";
    text += step.kind == BatchStep::Kind::kRemoveFile ? *to : *from + "\t" + *to;
    if (step.kind == BatchStep::Kind::kPutFile) {
      // Sixteen hexadecimal digits cover 64 bits; `to_chars` writes no terminator, hence the
      // explicit end. The digits are lowercase with no prefix, so 255 becomes "ff", which
      // `NumberOf` reads back in base 16.
      std::array<char, 17> hex{};
      const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), step.checksum, 16).ptr;
      text += "\t" + std::to_string(step.size) + "\t" + std::string(hex.data(), end);
    }
    text += "\n";
  }
  return text + std::string(kEnd) + "\n";
}

gamedata::Result<std::vector<BatchStep>> BatchJournal::Parse(std::string_view text) const {
  // Line numbers in the message count from 1.
  const auto damaged = [this](std::size_t line) {
    return Status::Error("Журнал правки " + QuotedPath(path()) + " повреждён (строка " +
                         std::to_string(line) + ").");
  };
  const auto read_path = [this](std::string_view field) -> std::optional<fs::path> {
    // The first root whose tag starts the field is used; a field with neither tag is refused.
    for (const auto& [tag, root] :
         {std::pair{kProjectTag, &roots_.project}, std::pair{kAsideTag, &roots_.kept_aside}}) {
      if (field.substr(0, tag.size()) != tag) {
        continue;
      }
      fs::path path = *root;
      for (const std::string_view part : SplitBy(field.substr(tag.size()), '/')) {
        // Every component is checked before it is joined, so no ".." or absolute part can move the
        // path off its root.
        if (!gamedata::IsPlainPathComponent(part)) {
          return std::nullopt;
        }
        path /= std::string(part);
      }
      return path;
    }
    return std::nullopt;
  };

  std::vector<BatchStep> steps;
  const std::vector<std::string_view> lines = SplitBy(text, '\n');
  // At most `kMaxSteps` + 1 lines are examined; a journal with no "end" by then falls through to
  // the error below.
  for (std::size_t number = 0; number < lines.size() && number <= kMaxSteps; ++number) {
    const std::vector<std::string_view> fields = SplitBy(lines[number], '\t');
    if (fields.size() == 1 && fields[0] == kEnd) {
      // The text must end exactly in "end\n": for "move\t…\nend\n" the split gives three parts,
      // "end" is at index 1 and 1 + 2 == 3 with an empty last part. "end" without a newline, or
      // anything after it, is refused.
      const bool only_blank_after = number + 2 == lines.size() && lines.back().empty();
      return only_blank_after ? gamedata::Result<std::vector<BatchStep>>(std::move(steps))
                              : damaged(number + 1);
    }
    BatchStep step;
    const auto kind = std::find_if(kKindNames.begin(), kKindNames.end(),
                                   [&](const KindName& k) { return k.name == fields[0]; });
    // An unknown word, including that of an empty line, makes the journal damaged.
    if (kind == kKindNames.end()) {
      return damaged(number + 1);
    }
    step.kind = kind->kind;
    // Field counts: remove has a word and a target, put has a word, two paths, a size and a
    // checksum, and the folder steps have a word and two paths.
    const std::size_t expected = step.kind == BatchStep::Kind::kRemoveFile ? 2
                                 : step.kind == BatchStep::Kind::kPutFile  ? 5
                                                                           : 3;
    if (fields.size() != expected) {
      return damaged(number + 1);
    }
    // The target is always the last path field: field 1 for a removal, field 2 otherwise.
    const auto to = read_path(fields[expected == 2 ? 1 : 2]);
    const auto from = expected == 2 ? std::optional<fs::path>(fs::path()) : read_path(fields[1]);
    if (!to || !from) {
      return damaged(number + 1);
    }
    step.to = *to;
    step.from = *from;
    if (step.kind == BatchStep::Kind::kPutFile) {
      // The size is decimal and the checksum hexadecimal, just as `Format` writes them.
      const auto size = NumberOf(fields[3], 10);
      const auto checksum = NumberOf(fields[4], 16);
      if (!size || !checksum) {
        return damaged(number + 1);
      }
      step.size = *size;
      step.checksum = *checksum;
    }
    steps.push_back(std::move(step));
  }
  // Reached when the text ends or the step cap is hit before any "end" line; the last line is
  // reported.
  return damaged(lines.size());
}

}  // namespace editor
