#pragma once

#include <QSize>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/editor_command.h"
#include "editor/commands/frame_edits.h"
#include "gamedata/scene_objects.h"

namespace editor {

// A scene object as its files name it: its kind and its number.
struct ObjectRef {
  gamedata::ObjectKind kind = gamedata::ObjectKind::kText;
  int number = 0;

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.kind == b.kind && a.number == b.number;
  }
  friend bool operator!=(const ObjectRef& a, const ObjectRef& b) { return !(a == b); }
};

// "Текст N" or "Изображение N": the object's name in the panel, and the
// target of its random list.
std::string ObjectName(const ObjectRef& object);

// The object file of a kind in the frame's folder.
std::filesystem::path ObjectFile(const EditedFrame& frame, gamedata::ObjectKind kind);

// One key of an object's section with the text it is to hold.
struct ObjectKeyValue {
  std::string_view key;
  std::string value;
};

// The font keys as a text object's section holds them, with the hover
// colour "цвет" taking the font's colour.
std::vector<ObjectKeyValue> FontKeys(const gamedata::ObjectFont& font);

// The edits of a frame's scene objects. Each writes its files at once, each
// INI file whole and atomically, and is undone byte for byte.

// A new object: "Свойства" / "всего" = `count` (the objects of its kind, the
// new one included), every key of its section, and its kind appended to the
// depth list.
std::unique_ptr<FileEditCommand> MakeObjectCreationEdit(const EditedFrame& frame,
                                                        const gamedata::SceneObject& object,
                                                        int count);

// What pressing an object writes: for a text object "всего" = `count`,
// "актив" 1, "x", "y" and "текст"; for a picture "x" and "y". This is what
// stores the end of a drag.
std::unique_ptr<FileEditCommand> MakeObjectSelectionEdit(const EditedFrame& frame,
                                                         const gamedata::SceneObject& object,
                                                         int count);

// Writes keys of one object's section.
std::unique_ptr<FileEditCommand> MakeObjectKeysEdit(const EditedFrame& frame,
                                                    const ObjectRef& object, const QString& caption,
                                                    std::vector<ObjectKeyValue> values);

// The picture a picture object shows, as the picture manager made it: its
// JPEG file and its size in "w" and "h".
std::unique_ptr<FileEditCommand> MakeObjectPictureWriteEdit(const EditedFrame& frame, int number,
                                                            std::string jpeg, const QSize& size);

// Deletes an object: every later object of its kind takes the number before
// its own with its picture and random list, the depth list closes the gap,
// and the kind's last section stays behind with "актив" 0. Files are copied
// before anything is removed, so that a crash at any point loses no other
// object's picture, text or random list. The object's depth position and the
// number of objects of its kind are those the frame's files give now; an
// object that is not on the frame is refused.
std::unique_ptr<FileEditCommand> MakeObjectDeletionEdit(const EditedFrame& frame,
                                                        const ObjectRef& object,
                                                        const gamedata::ObjectFont& font_default);

}  // namespace editor
