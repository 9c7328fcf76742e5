/*
 * Builds the undoable file edits for the game's variables. Adding or deleting a name rewrites the
 * whole project variable list. Operation and operand changes go through the frame-ini helper for
 * the selected frame's variables file. Each maker computes the new data at once, records every
 * file its command may touch and the change scope, and hands `FileEditCommand` a closure that does
 * the writes when the command runs.
 */
#include "editor/commands/variable_edits.h"

#include "editor/commands/frame_ini_edit.h"
#include "editor/model/messages.h"
#include "editor/model/project.h"
#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;
namespace keys = gamedata::variable_keys;
using gamedata::Status;

namespace {

// Joins the caption and the name with one space, e.g. a caption "X" and the name "hp" give "X hp".
// The name is passed by pointer and length because a string_view need not end in a null.
QString VariableCommandText(const char* what, std::string_view name) {
  return QString::fromUtf8(what) + QStringLiteral(" ") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

std::unique_ptr<EditorCommand> MakeVariableAdditionEdit(const Project& project,
                                                        const std::optional<EditedFrame>& frame,
                                                        std::vector<std::string> names,
                                                        const std::string& name) {
  // The name is appended to this by-value copy, so the caller's list is unchanged. A name already
  // in the list is appended again.
  names.push_back(name);
  const fs::path list = project.Path(names::kVariableList);
  // Lists every path the closure may write: the variable list always, and the frame's variables
  // file only when a frame is given.
  std::vector<fs::path> files{list};
  ChangeScope scope;
  scope.project = true;
  std::optional<fs::path> frame_file;
  if (frame) {
    frame_file = frame->File(names::kFrameVariables);
    files.push_back(*frame_file);
    scope.frame = frame->name;
  }
  return std::make_unique<FileEditCommand>(
      VariableCommandText("Новая переменная", name), std::move(scope), std::move(files),
      [list, frame_file, names = std::move(names), name] {
        // The list is written first; if that fails, the frame file is left untouched.
        if (Status written = gamedata::WriteTextList(list, names); !written.ok()) {
          return written;
        }
        if (!frame_file) {
          return Status::Ok();
        }
        // By this point the list has already been written. A frame file that fails to load is
        // reported as unable-to-write.
        auto ini = gamedata::IniDocument::LoadForUpdate(*frame_file);
        if (!ini) {
          return Status::Error(gamedata::UnableToWriteMessage(*frame_file));
        }
        // An operation already stored for the name is kept and nothing is saved. Re-adding a
        // variable therefore leaves the frame's setting as it was.
        if (ini->Find(name, keys::kOperation)) {
          return Status::Ok();
        }
        ini->WriteInt(name, keys::kOperation,
                      static_cast<std::int32_t>(gamedata::VariableOperationKind::kLeave));
        return ini->Save(*frame_file);
      });
}

std::unique_ptr<EditorCommand> MakeVariableDeletionEdit(const Project& project,
                                                        std::vector<std::string> names,
                                                        std::size_t position) {
  const fs::path list = project.Path(names::kVariableList);
  ChangeScope scope;
  scope.project = true;
  // A position at or past the end, which includes every position on an empty list, gives a refused
  // edit whose caption has an empty name.
  if (position >= names.size()) {
    return MakeRefusedEdit(VariableCommandText("Удаление переменной", ""),
                           messages::kChooseVariableToDelete);
  }
  // The name is copied before the erase, which would otherwise shift it. E.g. names {a, b, c} with
  // position 1 give the caption for "b" and write {a, c}.
  const std::string name = names[position];
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(position));
  return std::make_unique<FileEditCommand>(
      VariableCommandText("Удаление переменной", name), std::move(scope),
      std::vector<fs::path>{list},
      [list, names = std::move(names)] { return gamedata::WriteTextList(list, names); });
}

std::unique_ptr<EditorCommand> MakeVariableOperationEdit(const std::optional<EditedFrame>& frame,
                                                         const std::string& name,
                                                         std::int32_t operation) {
  return MakeFrameIniEdit(frame, names::kFrameVariables,
                          VariableCommandText("Действие переменной", name),
                          [name, operation](gamedata::IniDocument& ini) {
                            // The value goes into the variable's section as given by the caller.
                            ini.WriteInt(name, keys::kOperation, operation);
                          });
}

std::unique_ptr<FileEditCommand> MakeVariableOperandEdit(const std::optional<EditedFrame>& frame,
                                                         const std::string& name,
                                                         const std::string& operand) {
  return MakeFrameIniEdit(frame, names::kFrameVariables,
                          VariableCommandText("Значение переменной", name),
                          [name, operand](gamedata::IniDocument& ini) {
                            // The operand text is stored as a string, exactly as typed.
                            ini.WriteString(name, keys::kOperand, operand);
                          });
}

}  // namespace editor
