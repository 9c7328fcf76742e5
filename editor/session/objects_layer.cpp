/*
 * Keeps the selected frame's text and picture objects and the selection in memory, and turns each
 * change into a file-edit command that runs through the workspace. The in-memory copy changes only
 * after that command succeeds, so a failed write leaves what is shown as it was. Creating and
 * deleting reread the frame folder through Resync, which keeps the shown geometry of objects that
 * already existed. Key edits (text, font, action, hover colour, steps) patch the one object in
 * place. The selection is stored as a kind plus a number for each kind, and IndexOf turns it back
 * into an index each time it is used.
 */
#include "editor/session/objects_layer.h"

#include <algorithm>
#include <limits>

#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "gamedata/frame_record.h"
#include "gamedata/ini_file.h"
#include "imaging/picture_file.h"

namespace editor {

namespace keys = gamedata::object_keys;
using gamedata::ObjectKind;
using gamedata::Result;
using gamedata::SceneObject;
using gamedata::Status;

namespace {

constexpr int kTextLeft = 50;
constexpr int kTextTop = 50;
constexpr int kPictureLeft = 10;
constexpr int kPictureTop = 10;
constexpr int kPictureSide = 105;

// The sum is taken in 64 bits, so it cannot overflow before clamping. For example, 2147483600
// shifted by 100 gives 2147483647.
std::int32_t Shifted(std::int32_t value, std::int64_t by) {
  // Out of the format's range a coordinate stops at its end.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(value) + by, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
}

Status Refusal(std::string_view message) {
  return Status::Error(std::string(message));
}

}  // namespace

ObjectsLayer::ObjectsLayer(Workspace& workspace, TextMeasure measure)
    : workspace_(workspace), measure_(std::move(measure)) {}

// Clear runs first, so a description with a negative index leaves the layer empty with no frame.
void ObjectsLayer::Load(const FrameDescription& frame) {
  Clear();
  if (frame.index < 0) {
    return;
  }
  frame_ = EditedFrame{frame.folder, frame.name};
  objects_ = frame.objects;
  // Text boxes come from measure_, not from the sizes read with the frame.
  for (DescribedObject& described : objects_) {
    Fit(described.object);
  }
}

void ObjectsLayer::Clear() {
  frame_.reset();
  objects_.clear();
  ForgetSelection();
}

void ObjectsLayer::ForgetSelection() {
  selected_kind_.reset();
  selected_text_ = 0;
  selected_picture_ = 0;
}

bool ObjectsLayer::Shows(int index) const {
  return frame_ && index >= 0 && index < size();
}

bool ObjectsLayer::ShowsText(int index) const {
  return Shows(index) && object(index).kind == ObjectKind::kText;
}

Status ObjectsLayer::EditKeys(const gamedata::SceneObject& object, const QString& caption,
                              std::vector<ObjectKeyValue> values) {
  return Run(MakeObjectKeysEdit(*frame_, ObjectRef{object.kind, object.number}, caption,
                                std::move(values)));
}

// `former` maps an object's number after the change to the number it had before. For example,
// after deleting text 1 of 0..3, the loaded text 1 maps to 2 and takes the old text 2's entry. A
// matched entry keeps its picture and its shown x, y, width and height, and every other field
// comes from the files. Kept text objects are not refitted.
void ObjectsLayer::Resync(const std::function<ObjectRef(const ObjectRef&)>& former) {
  if (!frame_) {
    return;
  }
  // Moving the old list out lets the loop look up entries while objects_ is rebuilt in load order.
  std::vector<DescribedObject> previous = std::move(objects_);
  objects_.clear();
  gamedata::LoadSceneObjects(
      frame_->folder,
      [&](const SceneObject& loaded) {
        const ObjectRef was = former(ObjectRef{loaded.kind, loaded.number});
        const auto same = std::find_if(previous.begin(), previous.end(), [&](const auto& old) {
          return old.object.kind == was.kind && old.object.number == was.number;
        });
        if (same == previous.end()) {
          // Only objects with no earlier entry are fitted, because kept entries already hold a
          // fitted or dragged box.
          objects_.push_back(DescribeSceneObject(frame_->folder, loaded));
          Fit(objects_.back().object);
          return;
        }
        DescribedObject kept = *same;
        const SceneObject shown = kept.object;
        kept.object = loaded;
        kept.object.x = shown.x;
        kept.object.y = shown.y;
        kept.object.width = shown.width;
        kept.object.height = shown.height;
        objects_.push_back(std::move(kept));
      },
      workspace_.object_font_default());
}

void ObjectsLayer::Fit(SceneObject& object) const {
  if (object.kind != ObjectKind::kText) {
    return;
  }
  const QSize box = measure_(object.text, object.font);
  object.width = box.width();
  object.height = box.height();
}

const SceneObject& ObjectsLayer::object(int index) const {
  return objects_.at(static_cast<std::size_t>(index)).object;
}

int ObjectsLayer::CountOf(ObjectKind kind) const {
  return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                        [kind](const auto& o) { return o.object.kind == kind; }));
}

std::optional<int> ObjectsLayer::IndexOf(const ObjectRef& ref) const {
  for (int i = 0; i < size(); ++i) {
    if (object(i).kind == ref.kind && object(i).number == ref.number) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<ObjectRef> ObjectsLayer::selected() const {
  if (!selected_kind_) {
    return std::nullopt;
  }
  return ObjectRef{*selected_kind_, selected_number(*selected_kind_)};
}

std::optional<int> ObjectsLayer::selected_index() const {
  const auto ref = selected();
  return ref ? IndexOf(*ref) : std::nullopt;
}

int ObjectsLayer::selected_number(ObjectKind kind) const {
  return kind == ObjectKind::kText ? selected_text_ : selected_picture_;
}

std::string ObjectsLayer::selected_name() const {
  const auto ref = selected();
  return ref ? ObjectName(*ref) : std::string();
}

Status ObjectsLayer::Run(std::unique_ptr<FileEditCommand> command) {
  return workspace_.Run(std::move(command));
}

Status ObjectsLayer::CheckRoom() const {
  if (!frame_) {
    return Refusal(messages::kNoFrameSelected);
  }
  // The depth list has room for 100 positions, and every object takes one.
  if (size() >= gamedata::object_files::kMaxDepthPositions ||
      static_cast<int>(gamedata::ReadDepthList(frame_->folder).size()) >=
          gamedata::object_files::kMaxDepthPositions) {
    return Refusal(messages::kTooManyObjects);
  }
  return Status::Ok();
}

// The number is the current count of that kind; with texts 0, 1 and 2 the new text is 3. Nothing
// is read back into memory unless the command succeeds.
Result<ObjectRef> ObjectsLayer::Create(SceneObject object) {
  if (Status room = CheckRoom(); !room.ok()) {
    return room;
  }
  object.number = CountOf(object.kind);
  object.active = true;
  object.action = gamedata::kRandomAction;
  object.hover_colour = 0;
  if (Status done = Run(MakeObjectCreationEdit(*frame_, object, object.number + 1)); !done.ok()) {
    return done;
  }
  // The identity mapping is enough because creating an object shifts no existing number.
  Resync([](const ObjectRef& ref) { return ref; });
  return ObjectRef{object.kind, object.number};
}

Result<ObjectRef> ObjectsLayer::CreateText(const std::string& text) {
  SceneObject object;
  object.kind = ObjectKind::kText;
  object.x = kTextLeft;
  object.y = kTextTop;
  object.text = text;
  // A new text object has the frame window's own font, not the last one the
  // author chose.
  object.font = gamedata::ObjectFont();
  // The box is fitted before writing, so the stored width and height match the default font.
  Fit(object);
  return Create(std::move(object));
}

Result<ObjectRef> ObjectsLayer::CreatePicture() {
  SceneObject object;
  object.kind = ObjectKind::kImage;
  object.x = kPictureLeft;
  object.y = kPictureTop;
  object.width = kPictureSide;
  object.height = kPictureSide;
  return Create(std::move(object));
}

// An index the layer does not show is ignored and is not an error.
Status ObjectsLayer::Select(int index) {
  if (!Shows(index)) {
    return Status::Ok();
  }
  const SceneObject& chosen = object(index);
  selected_kind_ = chosen.kind;
  (chosen.kind == ObjectKind::kText ? selected_text_ : selected_picture_) = chosen.number;
  // Pressing an object ends whatever run of steps went before.
  workspace_.EndMerging();
  // `chosen` carries the in-memory x and y, so a place set by DragTo is written here.
  return Run(MakeObjectSelectionEdit(*frame_, chosen, CountOf(chosen.kind)));
}

Status ObjectsLayer::ChangeText(int index, const std::string& text) {
  if (!ShowsText(index)) {
    return Status::Ok();
  }
  // The reference is taken before the write and is changed only once the write succeeds.
  SceneObject& changed = objects_[static_cast<std::size_t>(index)].object;
  if (Status done = EditKeys(changed, QStringLiteral("Текст объекта"), {{keys::kText, text}});
      !done.ok()) {
    return done;
  }
  changed.text = text;
  Fit(changed);
  return Status::Ok();
}

Status ObjectsLayer::ChangeFont(int index, const gamedata::ObjectFont& font) {
  if (!ShowsText(index)) {
    return Status::Ok();
  }
  SceneObject& changed = objects_[static_cast<std::size_t>(index)].object;
  if (Status done = EditKeys(changed, QStringLiteral("Шрифт объекта"), FontKeys(font));
      !done.ok()) {
    return done;
  }
  // The editor default is set only after the font keys were written.
  workspace_.SetObjectFontDefault(font);
  changed.font = font;
  // The hover colour follows the font colour, both in the keys from FontKeys and in memory.
  changed.hover_colour = font.colour;
  Fit(changed);
  return Status::Ok();
}

// The picture count stored here is what WritePicture later compares against.
std::optional<ObjectsLayer::PictureSlot> ObjectsLayer::SlotOf(int number) const {
  if (!frame_ || !IndexOf(ObjectRef{ObjectKind::kImage, number})) {
    return std::nullopt;
  }
  return PictureSlot{*frame_, number, CountOf(ObjectKind::kImage)};
}

// For the shown frame, existence and count come from memory. For any other frame, the folder is
// read and picture objects are counted. For example, a slot taken when 3 pictures existed is
// refused once one is deleted, even though its number may still exist.
Status ObjectsLayer::WritePicture(const PictureSlot& slot, std::string jpeg, const QSize& size) {
  const EditedFrame& frame = slot.frame;
  const int number = slot.number;
  const bool shown = frame_ && frame_->folder == frame.folder;
  const std::optional<int> index =
      shown ? IndexOf(ObjectRef{ObjectKind::kImage, number}) : std::nullopt;
  int pictures = shown ? CountOf(ObjectKind::kImage) : 0;
  bool live = index.has_value();
  if (!shown) {
    gamedata::LoadSceneObjects(
        frame.folder,
        [&](const SceneObject& loaded) {
          if (loaded.kind == ObjectKind::kImage) {
            ++pictures;
            live = live || loaded.number == number;
          }
        },
        workspace_.object_font_default());
  }
  if (!live) {
    return Refusal(messages::kObjectDeleted);
  }
  if (pictures != slot.pictures) {
    return Refusal(messages::kObjectsRenumbered);
  }
  if (Status done = Run(MakeObjectPictureWriteEdit(frame, number, std::move(jpeg), size));
      !done.ok()) {
    return done;
  }
  // Memory is updated only when the slot's frame is the one shown and the object is in it.
  if (index) {
    DescribedObject& changed = objects_[static_cast<std::size_t>(*index)];
    changed.object.width = size.width();
    changed.object.height = size.height();
    changed.picture = imaging::LoadPicture(frame.File(gamedata::ObjectPictureFileName(number)));
    changed.picture_file = true;
  }
  return Status::Ok();
}

Status ObjectsLayer::EditSelected(const QString& caption, std::string_view key,
                                  std::int32_t value) {
  const auto index = selected_index();
  if (!frame_ || !index) {
    return Status::Ok();
  }
  SceneObject& changed = objects_[static_cast<std::size_t>(*index)].object;
  if (Status done = EditKeys(changed, caption, {{key, std::to_string(value)}}); !done.ok()) {
    return done;
  }
  // Any key other than the action key is stored as the hover colour.
  if (key == keys::kAction) {
    changed.action = value;
  } else {
    changed.hover_colour = value;
  }
  return Status::Ok();
}

Status ObjectsLayer::SetAction(int frame_index) {
  return EditSelected(QStringLiteral("Действие объекта"), keys::kAction, frame_index);
}

Status ObjectsLayer::ClearAction() {
  return EditSelected(QStringLiteral("Действие объекта"), keys::kAction, gamedata::kRandomAction);
}

Status ObjectsLayer::SetHoverColour(std::int32_t colour) {
  return EditSelected(QStringLiteral("Цвет наведения"), keys::kHoverColour, colour);
}

Status ObjectsLayer::Step(StepTarget target, StepDirection direction, std::string_view step_text) {
  const auto index = selected_index();
  if (!frame_ || !index) {
    return Status::Ok();
  }
  // A step that is not a whole number is refused before anything is written. A negative step moves
  // the other way.
  const auto step = gamedata::ParseDecimalInt32(step_text);
  if (!step) {
    return Refusal(messages::kBadStep);
  }
  SceneObject& changed = objects_[static_cast<std::size_t>(*index)].object;
  const bool position = target == StepTarget::kPosition;
  std::int32_t& horizontal = position ? changed.x : changed.width;
  std::int32_t& vertical = position ? changed.y : changed.height;
  const std::int64_t by = *step;
  // For example, step 5 with kLeft on position x = 10 gives x = 5 and leaves y unchanged. Both
  // keys are written anyway.
  const std::int64_t across = direction == StepDirection::kLeft    ? -by
                              : direction == StepDirection::kRight ? by
                                                                   : 0;
  const std::int64_t down = direction == StepDirection::kUp     ? -by
                            : direction == StepDirection::kDown ? by
                                                                : 0;
  const std::int32_t new_horizontal = Shifted(horizontal, across);
  const std::int32_t new_vertical = Shifted(vertical, down);
  const ObjectRef ref{changed.kind, changed.number};
  auto command = MakeObjectKeysEdit(
      *frame_, ref,
      position ? QStringLiteral("Перемещение объекта") : QStringLiteral("Размер объекта"),
      {{position ? keys::kX : keys::kWidth, std::to_string(new_horizontal)},
       {position ? keys::kY : keys::kHeight, std::to_string(new_vertical)}});
  // The key joins the target, the object name and the workspace's merge generation. Steps of one
  // kind on one object share a key while the generation stays the same.
  command->SetMergeKey(
      workspace_.MergeKey((position ? "object-move " : "object-size ") + ObjectName(ref)));
  if (Status done = Run(std::move(command)); !done.ok()) {
    return done;
  }
  horizontal = new_horizontal;
  vertical = new_vertical;
  return Status::Ok();
}

// Nothing is written here; Select writes the place later.
void ObjectsLayer::DragTo(int index, int x, int y) {
  if (index < 0 || index >= size()) {
    return;
  }
  SceneObject& moved = objects_[static_cast<std::size_t>(index)].object;
  moved.x = x;
  moved.y = y;
}

Status ObjectsLayer::Delete(int index) {
  if (!Shows(index)) {
    return Status::Ok();
  }
  const ObjectRef doomed{object(index).kind, object(index).number};
  if (Status done = Run(MakeObjectDeletionEdit(*frame_, doomed, workspace_.object_font_default()));
      !done.ok()) {
    return done;
  }
  // The selection is dropped because the selected number may now name another object.
  ForgetSelection();
  // Every later object of the kind came one number down.
  Resync([doomed](const ObjectRef& ref) {
    return ref.kind == doomed.kind && ref.number >= doomed.number
               ? ObjectRef{ref.kind, ref.number + 1}
               : ref;
  });
  return Status::Ok();
}

}  // namespace editor
