#pragma once

#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/frame_edits.h"
#include "editor/commands/object_edits.h"
#include "editor/model/frame_description.h"
#include "gamedata/result.h"
#include "gamedata/scene_objects.h"
#include "gamedata/status.h"

namespace editor {

class Workspace;

// The objects layer of the selected frame, without widgets: the frame's text
// and picture objects in drawing order, the selection, and every operation on
// them. Each operation writes its files at once through the workspace, so it
// is one step on the undo stack; the frame window shows what the layer holds.
class ObjectsLayer {
 public:
  // The box a text takes in a font. Text objects are one line on a box
  // fitted to the text whenever the text or the font is set, as the frame
  // window's labels fit themselves.
  using TextMeasure =
      std::function<QSize(const std::string& text, const gamedata::ObjectFont& font)>;

  // The eight step buttons: what they change, and which way.
  enum class StepTarget { kPosition, kSize };
  enum class StepDirection { kLeft, kRight, kUp, kDown };

  // The text a new text object has until the author enters one.
  static constexpr std::string_view kNewText = "Измените текст";

  ObjectsLayer(Workspace& workspace, TextMeasure measure);

  // `BuildFrameObjects`: takes the frame's objects, fits the text objects'
  // boxes, and selects nothing.
  void Load(const FrameDescription& frame);
  // No frame: no objects, nothing selected.
  void Clear();
  const std::optional<EditedFrame>& frame() const { return frame_; }

  const std::vector<DescribedObject>& objects() const { return objects_; }
  int size() const { return static_cast<int>(objects_.size()); }
  const gamedata::SceneObject& object(int index) const;
  int CountOf(gamedata::ObjectKind kind) const;
  std::optional<int> IndexOf(const ObjectRef& object) const;

  // The selection: a kind and, per kind, the number of the object last
  // selected; both numbers are 0 after a frame is loaded or an object deleted.
  std::optional<ObjectRef> selected() const;
  std::optional<int> selected_index() const;
  int selected_number(gamedata::ObjectKind kind) const;
  // `Edit7`: "Текст N" or "Изображение N", empty when nothing is selected.
  std::string selected_name() const;

  // Whether an object can be made: a frame is shown and has room for it.
  gamedata::Status CheckRoom() const;
  // `CreateTextObject` with the text the author entered, and
  // `CreateImageObject`. A frame holds at most 100 objects: the 101st is
  // refused with a message. The new object is not selected; `created` tells
  // which it is.
  gamedata::Result<ObjectRef> CreateText(const std::string& text);
  gamedata::Result<ObjectRef> CreatePicture();

  // `SelectObject`: selects the object and writes what pressing it writes.
  gamedata::Status Select(int index);

  // "Изменить текст": the text is written at once.
  gamedata::Status ChangeText(int index, const std::string& text);
  // "Настройка шрифта": the font keys, and the hover colour taking the
  // font's colour. The font becomes the editor's font default.
  gamedata::Status ChangeFont(int index, const gamedata::ObjectFont& font);
  // The picture object a picture manager is opened for: its frame, its
  // number, and how many picture objects the frame held then. Deleting an
  // earlier picture object moves every later one a number down, so a count
  // that differs at "Выбрать" means the number may name another object.
  struct PictureSlot {
    EditedFrame frame;
    int number = 0;
    int pictures = 0;
  };
  // Picture object `number` of the shown frame; nothing when there is none.
  std::optional<PictureSlot> SlotOf(int number) const;
  // "Выбрать" of the picture manager opened for `slot`, whose frame need not
  // be the one shown any more. An object deleted meanwhile gets no picture,
  // and neither does any object once the frame's picture objects were
  // renumbered.
  gamedata::Status WritePicture(const PictureSlot& slot, std::string jpeg, const QSize& size);

  // The selected object's click action ("Клик:"), its clearing, and its
  // hover colour. Without a selection nothing is written.
  gamedata::Status SetAction(int frame_index);
  gamedata::Status ClearAction();
  gamedata::Status SetHoverColour(std::int32_t colour);

  // A step button: moves or resizes the selected object by "Шаг:", which
  // must be a whole number. A run of steps on one object is one undo step.
  // Without a selection nothing happens.
  gamedata::Status Step(StepTarget target, StepDirection direction, std::string_view step_text);

  // A drag tick: the object's new place, kept in memory only; selecting the
  // object writes it.
  void DragTo(int index, int x, int y);

  // "Удалить": deletes the object and clears the selection.
  gamedata::Status Delete(int index);

 private:
  gamedata::Status Run(std::unique_ptr<FileEditCommand> command);
  // Whether a frame is shown and `index` names one of its objects (a text
  // object, for ShowsText).
  bool Shows(int index) const;
  bool ShowsText(int index) const;
  void ForgetSelection();
  // Writes keys of one object of the shown frame as one undo step.
  gamedata::Status EditKeys(const gamedata::SceneObject& object, const QString& caption,
                            std::vector<ObjectKeyValue> values);
  // Reads the frame's objects again after one was made or deleted. An object
  // that was there before, under the number `former` gives, keeps its place,
  // size and picture as shown; a new one is read whole.
  void Resync(const std::function<ObjectRef(const ObjectRef&)>& former);
  void Fit(gamedata::SceneObject& object) const;
  gamedata::Result<ObjectRef> Create(gamedata::SceneObject object);
  gamedata::Status EditSelected(const QString& caption, std::string_view key, std::int32_t value);

  Workspace& workspace_;
  TextMeasure measure_;
  std::optional<EditedFrame> frame_;
  std::vector<DescribedObject> objects_;
  std::optional<gamedata::ObjectKind> selected_kind_;
  int selected_text_ = 0;
  int selected_picture_ = 0;
};

}  // namespace editor
