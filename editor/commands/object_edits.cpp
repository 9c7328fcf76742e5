/*
 * Builds FileEditCommands for a frame's scene objects. Each captures the paths and values it needs
 * and, when it runs, writes the kind's INI file, the depth list, pictures or random lists. INI
 * changes go through UpdateIni, which loads, edits and saves whole, skipping the save when the
 * text is unchanged. Deletion reads the frame's objects when the command is built. It then
 * renumbers files and sections by copying downward before removing anything.
 */
#include "editor/commands/object_edits.h"

#include "editor/model/messages.h"

#include <functional>
#include <system_error>

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"
#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
namespace files = gamedata::object_files;
namespace keys = gamedata::object_keys;
using gamedata::IniDocument;
using gamedata::ObjectKind;
using gamedata::SceneObject;
using gamedata::Status;

namespace {

ChangeScope FrameScope(const EditedFrame& frame) {
  ChangeScope scope;
  scope.frame = frame.name;
  return scope;
}

// Reads an INI file, changes it and writes it back whole and atomically; a
// change that leaves every byte as it was writes nothing.
Status UpdateIni(const fs::path& path, const std::function<void(IniDocument&)>& change) {
  auto document = IniDocument::LoadForUpdate(path);
  if (!document) {
    return Status::Error(gamedata::UnableToWriteMessage(path));
  }
  const std::string before = document->Serialize();
  change(*document);
  // Comparing the serialized text catches an edit that only sets keys to their current values, so
  // such a file is left untouched.
  if (document->Serialize() == before) {
    return Status::Ok();
  }
  return document->Save(path);
}

Status RemoveFile(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  // std::filesystem::remove reports no error for a missing file, so removing an absent file counts
  // as success.
  return error ? Status::Error(FileProblem(file_messages::kCannotDeleteFile, path, error))
               : Status::Ok();
}

// Gives number t-1 the file of number t: a copy when t has one, otherwise
// no file at all, so that no object keeps a file that belonged to another.
Status MoveDown(const fs::path& from, const fs::path& to) {
  // Any size of 0 or more counts as an existing file, an empty one included.
  if (gamedata::MediaFileSize(from) >= 0) {
    return CopyFileKeepDate(from, to);
  }
  return RemoveFile(to);
}

std::string Section(int number) {
  return std::to_string(number);
}

}  // namespace

std::string ObjectName(const ObjectRef& object) {
  return gamedata::ObjectRandomTarget(object.kind, object.number);
}

fs::path ObjectFile(const EditedFrame& frame, ObjectKind kind) {
  return frame.File(gamedata::ObjectFileName(kind));
}

std::vector<ObjectKeyValue> FontKeys(const gamedata::ObjectFont& font) {
  // Flags are stored as "1" or "0"; the hover colour key repeats font.colour.
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  return {
      {keys::kFontSize, std::to_string(font.size)},
      {keys::kFontColour, std::to_string(font.colour)},
      {keys::kFontHeight, std::to_string(font.height)},
      {keys::kFontPitch, std::to_string(font.pitch)},
      {keys::kFontName, font.name},
      {keys::kFontPixelsPerInch, std::to_string(font.pixels_per_inch)},
      {keys::kFontBold, flag(font.bold)},
      {keys::kFontItalic, flag(font.italic)},
      {keys::kFontUnderline, flag(font.underline)},
      {keys::kFontStrikeOut, flag(font.strike_out)},
      {keys::kHoverColour, std::to_string(font.colour)},
  };
}

std::unique_ptr<FileEditCommand> MakeObjectCreationEdit(const EditedFrame& frame,
                                                        const SceneObject& object, int count) {
  const fs::path kind_file = ObjectFile(frame, object.kind);
  const fs::path depth_file = frame.File(files::kDepthList);
  const fs::path folder = frame.folder;
  // Paths are computed now and copied into the lambda, which runs after frame may be gone.
  return std::make_unique<FileEditCommand>(
      QStringLiteral("Создание объекта"), FrameScope(frame),
      std::vector<fs::path>{kind_file, depth_file}, [kind_file, folder, object, count] {
        // Count and section go out in one save; if it fails, the depth list is left as it was.
        const Status written = UpdateIni(kind_file, [&](IniDocument& ini) {
          ini.WriteInt(files::kPropertiesSection, files::kCountKey, count);
          gamedata::WriteSceneObject(ini, object);
        });
        if (!written.ok()) {
          return written;
        }
        return gamedata::AppendDepthEntry(folder, object.kind);
      });
}

std::unique_ptr<FileEditCommand> MakeObjectSelectionEdit(const EditedFrame& frame,
                                                         const SceneObject& object, int count) {
  const fs::path kind_file = ObjectFile(frame, object.kind);
  return std::make_unique<FileEditCommand>(
      QStringLiteral("Выбор объекта"), FrameScope(frame), std::vector<fs::path>{kind_file},
      [kind_file, object, count] {
        return UpdateIni(kind_file, [&](IniDocument& ini) {
          const std::string section = Section(object.number);
          // Only text objects get the count and active flag written; a picture object has just x
          // and y written.
          if (object.kind == ObjectKind::kText) {
            ini.WriteInt(files::kPropertiesSection, files::kCountKey, count);
            ini.WriteInt(section, keys::kActive, 1);
          }
          ini.WriteInt(section, keys::kX, object.x);
          ini.WriteInt(section, keys::kY, object.y);
          if (object.kind == ObjectKind::kText) {
            ini.WriteString(section, keys::kText, object.text);
          }
        });
      });
}

std::unique_ptr<FileEditCommand> MakeObjectKeysEdit(const EditedFrame& frame,
                                                    const ObjectRef& object, const QString& caption,
                                                    std::vector<ObjectKeyValue> values) {
  const fs::path kind_file = ObjectFile(frame, object.kind);
  const std::string section = Section(object.number);
  return std::make_unique<FileEditCommand>(caption, FrameScope(frame),
                                           std::vector<fs::path>{kind_file},
                                           [kind_file, section, values = std::move(values)] {
                                             return UpdateIni(kind_file, [&](IniDocument& ini) {
                                               for (const ObjectKeyValue& value : values) {
                                                 // All values are written as strings into one section
                                                 // and saved once.
                                                 ini.WriteString(section, value.key, value.value);
                                               }
                                             });
                                           });
}

std::unique_ptr<FileEditCommand> MakeObjectPictureWriteEdit(const EditedFrame& frame, int number,
                                                            std::string jpeg, const QSize& size) {
  const fs::path kind_file = ObjectFile(frame, ObjectKind::kImage);
  const fs::path picture = frame.File(gamedata::ObjectPictureFileName(number));
  return std::make_unique<FileEditCommand>(
      QStringLiteral("Изображение объекта"), FrameScope(frame),
      std::vector<fs::path>{picture, kind_file},
      [kind_file, picture, number, size, jpeg = std::move(jpeg)] {
        // The JPEG is written before the size keys; if writing it fails, the INI is not touched.
        if (Status written = WriteWholeFile(picture, jpeg); !written.ok()) {
          return written;
        }
        return UpdateIni(kind_file, [&](IniDocument& ini) {
          ini.WriteInt(Section(number), keys::kWidth, size.width());
          ini.WriteInt(Section(number), keys::kHeight, size.height());
        });
      });
}

std::unique_ptr<FileEditCommand> MakeObjectDeletionEdit(const EditedFrame& frame,
                                                        const ObjectRef& object,
                                                        const gamedata::ObjectFont& font_default) {
  const ObjectKind kind = object.kind;
  const int first = object.number;
  int depth = 0;
  int count = 0;
  // Counts the objects of this kind and picks up the depth of the one being deleted.
  gamedata::LoadSceneObjects(frame.folder, [&](const SceneObject& loaded) {
    if (loaded.kind == kind) {
      ++count;
      if (loaded.number == first) {
        depth = loaded.depth;
      }
    }
  });
  // A depth of 0 is taken as not found: the command lists no files and fails with ObjectNotFound
  // when run.
  if (depth == 0) {
    return std::make_unique<FileEditCommand>(
        QStringLiteral("Удаление объекта"), FrameScope(frame), std::vector<fs::path>{},
        [object] { return Status::Error(messages::ObjectNotFound(ObjectName(object))); });
  }
  // With count 4 and first 1, last is 3: numbers 2 and 3 move to 1 and 2, and number 3's files and
  // section are what is left to clear.
  const int last = count - 1;  // the number the kind's last object has before
  const fs::path kind_file = ObjectFile(frame, kind);
  const fs::path folder = frame.folder;
  // The files of numbers `first` to `last`: pictures (picture objects only)
  // and random lists.
  std::vector<fs::path> pictures;
  std::vector<fs::path> lists;
  // One entry per number from first to last, so lists[i] belongs to number first+i; pictures, when
  // filled, lines up with it.
  for (int number = first; number <= last; ++number) {
    if (kind == ObjectKind::kImage) {
      pictures.push_back(frame.File(gamedata::ObjectPictureFileName(number)));
    }
    lists.push_back(frame.File(gamedata::ObjectRandomListFileName(kind, number)));
  }
  // Every file the edit may write is listed: the kind file, the depth list, and all the pictures
  // and lists that move.
  std::vector<fs::path> snapshot_files = {kind_file, frame.File(files::kDepthList)};
  snapshot_files.insert(snapshot_files.end(), pictures.begin(), pictures.end());
  snapshot_files.insert(snapshot_files.end(), lists.begin(), lists.end());

  // [=] copies first, last, depth, kind, the path lists and font_default into the command.
  return std::make_unique<FileEditCommand>(
      QStringLiteral("Удаление объекта"), FrameScope(frame), std::move(snapshot_files), [=] {
        // Every later object's picture and random list move down one number,
        // in increasing order: each file is overwritten only once its content
        // lies one number lower, so a crash loses nothing but the deleted
        // object's own files.
        for (std::size_t i = 1; i < lists.size(); ++i) {
          // pictures is empty for text objects, which is how the loop tells the kinds apart; for
          // pictures it has the same length as lists.
          if (!pictures.empty()) {
            if (Status moved = MoveDown(pictures[i], pictures[i - 1]); !moved.ok()) {
              return moved;
            }
          }
          if (Status moved = MoveDown(lists[i], lists[i - 1]); !moved.ok()) {
            return moved;
          }
        }
        // The sections, in one atomic write: each later section's keys move
        // to the section before it, and the last section stays behind.
        const Status renumbered = UpdateIni(kind_file, [&](IniDocument& ini) {
          // The count drops to last, which is count - 1.
          ini.WriteInt(files::kPropertiesSection, files::kCountKey, last);
          for (int number = first + 1; number <= last; ++number) {
            // Each later section is read, with font_default passed for its font, and rewritten one
            // number lower, marked active since it holds a live object.
            SceneObject moved = gamedata::ReadSceneObject(ini, kind, number, font_default);
            moved.number = number - 1;
            moved.active = true;
            gamedata::WriteSceneObject(ini, moved);
          }
          // When the deleted object was the last one, the loop is empty and only its own section
          // is switched off here.
          ini.WriteInt(Section(last), keys::kActive, 0);
        });
        if (!renumbered.ok()) {
          return renumbered;
        }
        // The depth position found when the command was built is removed after the sections are
        // rewritten.
        if (Status removed = gamedata::RemoveDepthPosition(folder, depth); !removed.ok()) {
          return removed;
        }
        // The last number's files are copies by now, or the deleted
        // object's own.
        if (!pictures.empty()) {
          if (Status removed = RemoveFile(pictures.back()); !removed.ok()) {
            return removed;
          }
        }
        // Unlike the picture, the last random list is removed for either kind.
        return RemoveFile(lists.back());
      });
}

}  // namespace editor
