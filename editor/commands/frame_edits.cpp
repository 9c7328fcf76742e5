/*
 * Builds the single-file undoable edits of a frame: its six texts, four colours, picture
 * visibility, and copies or writes of its pictures and sounds. Lookup helpers turn text field
 * numbers and the colour, picture and sound enums into INI sections, keys, file names and record
 * members. Each Make function resolves the target path when it is called and captures what it
 * needs by value in an Edit lambda. It hands both to FileEditCommand, which snapshots the file
 * before and after the edit.
 */
#include "editor/commands/frame_edits.h"

#include "editor/io/file_helpers.h"
#include "editor/io/file_messages.h"

#include <algorithm>
#include <array>

#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
namespace keys = gamedata::dialog_keys;
namespace names = gamedata::names;
using gamedata::Status;

namespace {

// The table is indexed by FieldSlot, so entry 0 is field 1, the background text, entry 1 is the
// message, and entries 2 to 5 are answers 1 to 4.
constexpr std::array<IniKey, kTextFieldCount> kTextFields = {{
    {keys::kBackgroundSection, keys::kText},
    {keys::kDialogSection, keys::kMessage},
    {keys::kDialogSection, keys::kAnswers[0]},
    {keys::kDialogSection, keys::kAnswers[1]},
    {keys::kDialogSection, keys::kAnswers[2]},
    {keys::kDialogSection, keys::kAnswers[3]},
}};

// The field is clamped into 1..6 before one is subtracted, so field 0 gives slot 0 and field 9
// gives slot 5; the result always indexes kTextFields.
std::size_t FieldSlot(int field) {
  return static_cast<std::size_t>(std::clamp(field, 1, kTextFieldCount) - 1);
}

// Only the frame is named; frame_tree and project stay false, as these edits touch one frame's own
// files.
ChangeScope FrameScope(const EditedFrame& frame) {
  ChangeScope scope;
  scope.frame = frame.name;
  return scope;
}

// Copies a file's bytes over another, atomically.
Status CopyBytes(const fs::path& source, const fs::path& destination) {
  // The whole source is read within the byte limit, so a missing, too large or unreadable source
  // fails before the destination is written.
  const auto bytes = gamedata::ReadFileBytes(source, gamedata::kWholeFileByteLimit);
  if (!bytes) {
    return Status::Error(std::string(file_messages::kCannotReadFile) + " " + QuotedPath(source));
  }
  if (!gamedata::WriteFileAtomically(destination, *bytes).ok()) {
    return Status::Error(gamedata::UnableToWriteMessage(destination));
  }
  return Status::Ok();
}

// Every dialog edit targets only the frame's dialog record; the caption is converted from UTF-8.
std::unique_ptr<FileEditCommand> MakeDialogEdit(const EditedFrame& frame, const char* caption,
                                                FileEditCommand::Edit edit) {
  return std::make_unique<FileEditCommand>(QString::fromUtf8(caption), FrameScope(frame),
                                           std::vector<fs::path>{frame.File(names::kDialogRecord)},
                                           std::move(edit));
}

}  // namespace

IniKey TextFieldKey(int field) {
  return kTextFields[FieldSlot(field)];
}

const std::string& TextFieldOf(const gamedata::DialogRecord& record, int field) {
  switch (field) {
    case 1:
      return record.background_text;
    case 2:
      return record.message;
    default:
      // Fields 3 to 6 give slots 2 to 5, so subtracting 2 picks answers 0 to 3; field 4, for
      // example, reads answers[1].
      return record.answers[FieldSlot(field) - 2];
  }
}

std::string_view FrameColourKey(FrameColour colour) {
  switch (colour) {
    case FrameColour::kText:
      return keys::kText;
    case FrameColour::kHighlight:
      return keys::kHighlight;
    case FrameColour::kBackgroundText:
      return keys::kBackgroundText;
    // kBackground breaks out, so the return after the switch serves it, along with any value
    // outside the listed enumerators.
    case FrameColour::kBackground:
      break;
  }
  return keys::kBackgroundColour;
}

std::int32_t FrameColourOf(const gamedata::DialogRecord& record, FrameColour colour) {
  switch (colour) {
    case FrameColour::kText:
      return record.text_colour;
    case FrameColour::kHighlight:
      return record.highlight_colour;
    case FrameColour::kBackgroundText:
      return record.background_text_colour;
    // As in FrameColourKey, kBackground and any unlisted value reach the background colour after
    // the switch.
    case FrameColour::kBackground:
      break;
  }
  return record.background_colour;
}

std::string_view FramePictureFile(FramePicture picture) {
  // Any value but kBackground names the dialog picture.
  return picture == FramePicture::kBackground ? names::kBackgroundPicture : names::kDialogPicture;
}

std::string_view FramePictureSection(FramePicture picture) {
  return picture == FramePicture::kBackground ? keys::kBackgroundSection : keys::kDialogSection;
}

std::string_view FrameSoundFile(FrameSound sound) {
  return sound == FrameSound::kMusic ? names::kFrameMusic : names::kFrameSound;
}

std::unique_ptr<FileEditCommand> MakeTextEdit(const EditedFrame& frame, int field,
                                              const std::string& text) {
  // The key and path are resolved now; the lambda copies them along with the text, so it does not
  // depend on the caller's string.
  const IniKey key = TextFieldKey(field);
  const fs::path file = frame.File(names::kDialogRecord);
  return MakeDialogEdit(frame, "Текст", [file, key, text] {
    return gamedata::IniWriteString(file, key.section, key.key, text);
  });
}

std::unique_ptr<FileEditCommand> MakeColourEdit(const EditedFrame& frame, FrameColour colour,
                                                std::int32_t value) {
  const std::string_view key = FrameColourKey(colour);
  const fs::path file = frame.File(names::kDialogRecord);
  return MakeDialogEdit(frame, "Цвет", [file, key, value] {
    return gamedata::IniWriteInt(file, keys::kColourSection, key, value);
  });
}

std::unique_ptr<FileEditCommand> MakePictureShownEdit(const EditedFrame& frame,
                                                      FramePicture picture, bool shown) {
  const std::string_view section = FramePictureSection(picture);
  const fs::path file = frame.File(names::kDialogRecord);
  return MakeDialogEdit(frame, "Показывать", [file, section, shown] {
    // The shown flag is stored as the integer 1 or 0 under the picture section's show key.
    return gamedata::IniWriteInt(file, section, keys::kShow, shown ? 1 : 0);
  });
}

std::unique_ptr<FileEditCommand> MakeSoundCopyEdit(const EditedFrame& frame, FrameSound sound,
                                                   const fs::path& source) {
  // The destination is the frame's music or sound file, chosen by kind; the command's snapshot
  // taken before the copy is what lets undo bring back the old file.
  const fs::path file = frame.File(FrameSoundFile(sound));
  return std::make_unique<FileEditCommand>(
      sound == FrameSound::kMusic ? QStringLiteral("Музыка фона") : QStringLiteral("Звук"),
      FrameScope(frame), std::vector<fs::path>{file},
      [source, file] { return CopyBytes(source, file); });
}

std::unique_ptr<FileEditCommand> MakePictureCopyEdit(const EditedFrame& frame, FramePicture picture,
                                                     const fs::path& source) {
  const fs::path file = frame.File(FramePictureFile(picture));
  return std::make_unique<FileEditCommand>(QStringLiteral("Предыдущая картинка"), FrameScope(frame),
                                           std::vector<fs::path>{file},
                                           [source, file] { return CopyBytes(source, file); });
}

std::unique_ptr<FileEditCommand> MakePictureWriteEdit(const fs::path& file, std::string bytes,
                                                      ChangeScope scope) {
  // The caller supplies the scope, since the file need not belong to one frame. The bytes are
  // moved into the lambda, which writes them atomically each time it runs.
  return std::make_unique<FileEditCommand>(
      QStringLiteral("Картинка"), std::move(scope), std::vector<fs::path>{file},
      [file, bytes = std::move(bytes)] {
        return gamedata::WriteFileAtomically(file, bytes).ok()
                   ? Status::Ok()
                   : Status::Error(gamedata::UnableToWriteMessage(file));
      });
}

}  // namespace editor
