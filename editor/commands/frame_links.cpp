#include "editor/commands/frame_links.h"

#include <algorithm>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "gamedata/scene_objects.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

constexpr std::string_view kRandomListPrefix = "Рандом_";
constexpr std::string_view kRandomListSuffix = ".txt";
// Object numbers run without gaps; this only bounds a damaged file.
constexpr int kMaxObjectSections = 1000;

// The files of one frame folder that hold links, found in one listing
// without regard to letter case, as the format's fixed names are.
struct LinkFiles {
  std::vector<fs::path> records;       // "диалог.ini" and the two object files
  std::vector<fs::path> random_lists;  // "Рандом_*.txt"
};

// Whether a name ends in an extension, letter case aside: a cheap test that
// passes over the pictures and sounds of a frame folder.
bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         gamedata::Cp1251EqualsIgnoreCase(name.substr(name.size() - extension.size()), extension);
}

bool NameHasEnds(std::string_view name, std::string_view prefix, std::string_view suffix) {
  return name.size() > prefix.size() + suffix.size() &&
         gamedata::Utf8EqualsIgnoreCase(name.substr(0, prefix.size()), prefix) &&
         HasExtension(name, suffix);
}

LinkFiles ListLinkFiles(const fs::path& folder) {
  LinkFiles files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code status_error;
    if (!it->is_regular_file(status_error) || it->is_symlink(status_error)) {
      continue;
    }
    const std::string name = it->path().filename().string();
    if (HasExtension(name, kRandomListSuffix)) {
      if (NameHasEnds(name, kRandomListPrefix, kRandomListSuffix)) {
        files.random_lists.push_back(it->path());
      }
      continue;
    }
    if (!HasExtension(name, ".ini")) {
      continue;
    }
    for (const std::string_view record :
         {gamedata::names::kDialogRecord, gamedata::object_files::kTextObjects,
          gamedata::object_files::kImageObjects}) {
      if (gamedata::Utf8EqualsIgnoreCase(name, record)) {
        files.records.push_back(it->path());
      }
    }
  }
  return files;
}

gamedata::Result<std::string> ReadLinkFile(const fs::path& path) {
  auto read = gamedata::ReadFileBytes(path);
  if (!read) {
    return Status::Error(FileProblem(file_messages::kCannotReadFile, path,
                                     std::make_error_code(std::errc::io_error)));
  }
  return std::move(*read);
}

class ActionRewriter {
 public:
  ActionRewriter(gamedata::IniDocument& ini, const IndexShift& shift, int& cleared)
      : ini_(ini), shift_(shift), cleared_(cleared) {}

  void Rewrite(std::string_view section, std::string_view key) {
    const std::int32_t action = ini_.ReadInt(section, key, gamedata::kRandomAction);
    const std::int32_t moved = shift_(action);
    if (shift_.Clears(action)) {
      ++cleared_;
    }
    if (moved != action) {
      ini_.WriteInt(section, key, moved);
      changed_ = true;
    }
  }
  bool changed() const { return changed_; }

 private:
  gamedata::IniDocument& ini_;
  const IndexShift& shift_;
  int& cleared_;
  bool changed_ = false;
};

// Rewrites the actions of a dialog record or an object file, whichever
// `ini` is; says whether anything changed.
bool RewriteActions(gamedata::IniDocument& ini, const IndexShift& shift, int& cleared) {
  namespace keys = gamedata::dialog_keys;
  ActionRewriter rewriter(ini, shift, cleared);
  for (const std::string_view answer : keys::kAnswers) {
    rewriter.Rewrite(keys::kActionsSection, answer);
  }
  rewriter.Rewrite(keys::kActionsSection, keys::kMessage);
  // Sections left behind by a deleted object are rewritten whole when an
  // object takes them again, so only live objects count.
  for (int number = 0; number < kMaxObjectSections; ++number) {
    const std::string section = std::to_string(number);
    if (!ini.HasSection(section)) {
      break;
    }
    if (ini.ReadInt(section, gamedata::object_keys::kActive, 0) == 1) {
      rewriter.Rewrite(section, gamedata::object_keys::kAction);
    }
  }
  return rewriter.changed();
}

// The list with every line that names `old_name` (TABs aside) naming
// `new_name`; nothing when no line does. Lines end at CR or LF; the line ends
// themselves are kept as they are.
std::optional<std::string> RenameLines(std::string_view bytes, std::string_view old_name,
                                       std::string_view new_name) {
  std::string renamed;
  renamed.reserve(bytes.size());
  bool changed = false;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t stop = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    std::string name(bytes.substr(start, stop - start));
    name.erase(std::remove(name.begin(), name.end(), '\t'), name.end());
    if (name == old_name) {
      renamed += new_name;
      changed = true;
    } else {
      renamed += bytes.substr(start, stop - start);
    }
    if (stop < bytes.size()) {
      renamed += bytes[stop];
    }
    start = stop + 1;
  }
  return changed ? std::optional<std::string>(std::move(renamed)) : std::nullopt;
}

}  // namespace

std::int32_t IndexShift::operator()(std::int32_t action) const {
  if (action < 0) {
    return action;
  }
  const int new_size = old_size_ + (count_ < 0 ? 1 : -count_);
  if (action >= old_size_) {
    return action < new_size ? gamedata::kRandomAction : action;
  }
  if (count_ < 0) {
    return action >= at_ ? action + 1 : action;
  }
  if (action < at_) {
    return action;
  }
  return action < at_ + count_ ? gamedata::kRandomAction : action - count_;
}

bool IndexShift::Clears(std::int32_t action) const {
  return count_ > 0 && action >= at_ && action < at_ + count_ && action < old_size_;
}

gamedata::Result<LinkRewrite> RewriteFrameLinks(const std::vector<fs::path>& folders,
                                                const IndexShift& shift) {
  LinkRewrite rewrite;
  for (const fs::path& folder : folders) {
    const int cleared_before = rewrite.cleared;
    for (const fs::path& record : ListLinkFiles(folder).records) {
      gamedata::Result<std::string> bytes = ReadLinkFile(record);
      if (!bytes) {
        return bytes.status();
      }
      gamedata::IniDocument ini = gamedata::IniDocument::Parse(*bytes);
      if (RewriteActions(ini, shift, rewrite.cleared)) {
        rewrite.changes.push_back({record, std::move(*bytes), ini.Serialize()});
      }
    }
    if (rewrite.cleared > cleared_before) {
      rewrite.cleared_in.push_back(folder.filename().string());
    }
  }
  return rewrite;
}

gamedata::Result<std::vector<FileChange>> RenameInRandomLists(const std::vector<fs::path>& folders,
                                                              std::string_view old_name,
                                                              std::string_view new_name) {
  const std::string old_line = gamedata::Utf8ToCp1251(old_name);
  const std::string new_line = gamedata::Utf8ToCp1251(new_name);
  std::vector<FileChange> changes;
  for (const fs::path& folder : folders) {
    for (const fs::path& list : ListLinkFiles(folder).random_lists) {
      gamedata::Result<std::string> bytes = ReadLinkFile(list);
      if (!bytes) {
        return bytes.status();
      }
      if (auto renamed = RenameLines(*bytes, old_line, new_line)) {
        changes.push_back({list, std::move(*bytes), std::move(renamed)});
      }
    }
  }
  return changes;
}

}  // namespace editor
