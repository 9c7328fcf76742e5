/*
 * Connects the objects panel, the frame window and the workspace to an ObjectsLayer that holds the
 * shown frame's scene objects and writes each edit. Panel and frame-window signals arrive as slots
 * here. Each slot asks the layer for a change and passes its Status through Done, so a failure
 * reaches the messenger, then refreshes only what changed: the whole stage through ShowObjects,
 * one object through ShowObject, or the panel through ShowSelection. ShowFrame loads a frame and
 * OnPreviewCleared empties everything, and both first stop any drag. Text boxes are measured on a
 * hidden HoverLabel, fitted the way the stage's labels fit themselves.
 */
#include "editor/objects/scene_object_editing.h"

#include "editor/model/storable_text.h"
#include "editor/objects/object_font_dialog.h"
#include "editor/objects/objects_panel.h"
#include "editor/session/workspace.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/frame_action_picker.h"
#include "editor/widgets/messenger.h"
#include "editor/widgets/picture_manager_window.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

using gamedata::ObjectKind;
using Command = FrameWindow::ObjectCommand;

// What the picture manager is opened with for an object's picture.
constexpr int kPictureSide = 100;
constexpr int kSmoothing = 50;

// Create and Change text use the same dialog title and prompt.
const QString kTextTitle = QStringLiteral("Изменение текста");
const QString kTextPrompt = QStringLiteral("Введите текст:");

}  // namespace

// The layer is given MeasureText to size text objects. measure_label_ is declared before layer_ in
// the class, so the label already exists when the layer is built.
SceneObjectEditing::SceneObjectEditing(Workspace& workspace, ObjectsPanel& panel,
                                       FrameWindow& frame_window,
                                       PictureManagerWindow& picture_manager, Dialogs& dialogs,
                                       Messenger& messenger,
                                       const gamedata::ColourResolver& colours, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      panel_(panel),
      frame_window_(frame_window),
      picture_manager_(picture_manager),
      dialogs_(dialogs),
      messenger_(messenger),
      colours_(colours),
      measure_label_(std::make_unique<stage::HoverLabel>()),
      layer_(std::make_unique<ObjectsLayer>(
          workspace, [this](const std::string& text, const gamedata::ObjectFont& font) {
            return MeasureText(text, font);
          })) {
  // The default chooser opens the font dialog over the panel's top-level window. SetFontChooser
  // can replace it.
  choose_font_ = [this](const gamedata::ObjectFont& current) {
    return ChooseObjectFont(panel_.window(), current, colours_);
  };
  // The panel's create buttons and the frame window's create requests both lead to the same two
  // slots.
  connect(&panel_, &ObjectsPanel::createTextRequested, this, &SceneObjectEditing::CreateTextObject);
  connect(&panel_, &ObjectsPanel::createPictureRequested, this,
          &SceneObjectEditing::CreatePictureObject);
  connect(&panel_, &ObjectsPanel::stepRequested, this, &SceneObjectEditing::Step);
  connect(&panel_, &ObjectsPanel::actionChosen, this, &SceneObjectEditing::SetClickAction);
  connect(&panel_, &ObjectsPanel::actionCleared, this, &SceneObjectEditing::ClearClickAction);
  connect(&panel_, &ObjectsPanel::hoverColourChosen, this, &SceneObjectEditing::SetHoverColour);
  connect(&panel_, &ObjectsPanel::randomListRequested, this, &SceneObjectEditing::OpenRandomList);
  connect(&frame_window_, &FrameWindow::createTextObjectRequested, this,
          &SceneObjectEditing::CreateTextObject);
  connect(&frame_window_, &FrameWindow::createPictureObjectRequested, this,
          &SceneObjectEditing::CreatePictureObject);
  // Object commands from the frame window go through RunCommand, which passes each command to its
  // operation.
  connect(&frame_window_, &FrameWindow::objectCommand, this, &SceneObjectEditing::RunCommand);
  // Any button selects, so that a right click selects before its menu opens.
  connect(&frame_window_, &FrameWindow::objectPressed, this,
          [this](int index, Qt::MouseButton) { SelectObject(index); });
  // A drag moves the object in the layer. The panel's X and Y follow only when the dragged object
  // is the selected one.
  connect(&frame_window_, &FrameWindow::objectDragged, this,
          [this](int index, const QPoint& top_left) {
            layer_->DragTo(index, top_left.x(), top_left.y());
            if (layer_->selected_index() == index) {
              panel_.ShowPosition(top_left.x(), top_left.y());
            }
          });
  // Only a negative index, meaning no frame, is handled by this connection. It clears the objects,
  // the stage and the panel.
  connect(&workspace_, &Workspace::frameSelected, this, [this](int index) {
    if (index < 0) {
      OnPreviewCleared();
    }
  });
}

SceneObjectEditing::~SceneObjectEditing() = default;

// The one label is reused for every call, so each call overwrites the previous font and text.
// adjustSize fits the label to them, and the fitted size is returned.
QSize SceneObjectEditing::MeasureText(const std::string& text,
                                      const gamedata::ObjectFont& font) const {
  // The same label the frame window shows, fitted the same way.
  measure_label_->setFont(stage::ObjectQFont(font));
  measure_label_->setText(stage::ToQString(text));
  measure_label_->adjustSize();
  return measure_label_->size();
}

// Any drag is stopped before the layer reloads, so no drag outlives the objects it started on.
void SceneObjectEditing::ShowFrame(const FrameDescription& frame) {
  frame_window_.StopDrag();
  layer_->Load(frame);
  ShowObjects();
}

// This is the same path as ShowFrame with an empty layer, and the panel's selection is cleared as
// well.
void SceneObjectEditing::OnPreviewCleared() {
  frame_window_.StopDrag();
  layer_->Clear();
  ShowObjects();
  panel_.ClearSelection();
}

// Builds what the stage draws. Geometry comes from x, y, width and height. A text object takes its
// text, font and colours resolved through the colour table, and its leave colour equals the font
// colour. Any other kind is treated as a picture.
stage::StageObject SceneObjectEditing::StageObjectOf(const DescribedObject& described) const {
  const gamedata::SceneObject& object = described.object;
  stage::StageObject shown;
  shown.kind = object.kind;
  shown.number = object.number;
  shown.geometry = QRect(object.x, object.y, object.width, object.height);
  if (object.kind == ObjectKind::kText) {
    shown.text = stage::ToQString(object.text);
    shown.font = stage::ObjectQFont(object.font);
    shown.colour = stage::ToQColor(object.font.colour, colours_);
    shown.leave_colour = shown.colour;
    shown.hover_colour = stage::ToQColor(object.hover_colour, colours_);
  } else {
    shown.picture = described.picture;
    // A picture object without its picture is an outlined empty box here,
    // so that the author sees it and can give it one.
    shown.outline_when_empty = true;
  }
  return shown;
}

// Rebuilds the whole stage list in layer order, so stage index i is layer index i. This is used
// after load, create and delete, when indices shift.
void SceneObjectEditing::ShowObjects() {
  std::vector<stage::StageObject> shown;
  shown.reserve(layer_->objects().size());
  for (const DescribedObject& described : layer_->objects()) {
    shown.push_back(StageObjectOf(described));
  }
  frame_window_.stage().SetObjects(shown);
}

// Updates one stage object in place instead of rebuilding the list. at() throws on a bad index, so
// callers pass only indices the layer holds. Text objects get text, font and colours, pictures get
// their picture, and both get their geometry.
void SceneObjectEditing::ShowObject(int index) {
  stage::FrameStage& stage = frame_window_.stage();
  const DescribedObject& described = layer_->objects().at(static_cast<std::size_t>(index));
  const stage::StageObject shown = StageObjectOf(described);
  if (shown.kind == ObjectKind::kText) {
    stage.SetObjectText(index, shown.text, shown.font);
    stage.SetObjectColours(index, shown.colour, shown.hover_colour);
  } else {
    stage.SetObjectPicture(index, shown.picture);
  }
  stage.SetObjectGeometry(index, shown.geometry);
}

// Does nothing with no selection; the panel then keeps whatever it last showed.
void SceneObjectEditing::ShowSelection() {
  const auto index = layer_->selected_index();
  if (!index) {
    return;
  }
  const gamedata::SceneObject& object = layer_->object(*index);
  panel_.ShowSelection(layer_->selected_name(), object.action, object.hover_colour);
  panel_.ShowPosition(object.x, object.y);
  panel_.ShowSize(object.width, object.height);
}

// Shows a failed status to the author and returns whether the status was ok, so callers refresh
// only on success.
bool SceneObjectEditing::Done(const gamedata::Status& status) {
  if (!status.ok()) {
    messenger_.ShowMessage(status.message());
  }
  return status.ok();
}

// Runs before any dialog opens, so the author is not asked for text when CheckRoom already fails.
bool SceneObjectEditing::RequireRoom() {
  return Done(layer_->CheckRoom());
}

void SceneObjectEditing::CreateTextObject() {
  if (!RequireRoom()) {
    return;
  }
  // The layer's default text, built from its data and size as UTF-8, is the dialog's proposal.
  const QString proposal = QString::fromUtf8(ObjectsLayer::kNewText.data(),
                                             static_cast<int>(ObjectsLayer::kNewText.size()));
  const std::optional<QString> answer =
      dialogs_.AskText(&frame_window_, kTextTitle, kTextPrompt, proposal);
  // Cancelling still creates the object, with the proposal as its text. Entered text is passed
  // through StorableText first.
  const QString text = answer ? StorableText(*answer) : proposal;
  if (Done(layer_->CreateText(stage::ToUtf8(text)).status())) {
    ShowObjects();
  }
}

void SceneObjectEditing::CreatePictureObject() {
  if (!RequireRoom()) {
    return;
  }
  // After the stage is rebuilt with the new object, the picture manager opens for that object's
  // number.
  const gamedata::Result<ObjectRef> created = layer_->CreatePicture();
  if (Done(created.status())) {
    ShowObjects();
    OpenPictureManager(created->number);
  }
}

// Does nothing when the layer finds no slot for the number. The target is that number's picture
// file in the slot's frame folder, a kPictureSide square resized exactly.
void SceneObjectEditing::OpenPictureManager(int number) {
  const std::optional<ObjectsLayer::PictureSlot> slot = layer_->SlotOf(number);
  if (!slot) {
    return;
  }
  PictureTarget target;
  target.output = slot->frame.File(gamedata::ObjectPictureFileName(number));
  target.width = kPictureSide;
  target.height = kPictureSide;
  target.smoothing = kSmoothing;
  target.keep_size = false;
  // The slot is captured by value because the callback can run after the layer has moved on. The
  // write goes to the slot's frame whatever frame is shown.
  picture_manager_.Open(target, [this, slot = *slot](const PictureTarget&, const QByteArray& jpeg,
                                                     const QSize& size) {
    if (!Done(layer_->WritePicture(slot, jpeg.toStdString(), size))) {
      return;
    }
    // The author may have gone on to another frame meanwhile.
    const auto index = layer_->IndexOf(ObjectRef{ObjectKind::kImage, slot.number});
    // The stage is refreshed only when the written frame is still loaded and still holds the
    // image. W and H are reshown when it is selected, since the write receives the picture's size.
    if (layer_->frame() && layer_->frame()->folder == slot.frame.folder && index) {
      ShowObject(*index);
      if (layer_->selected_index() == index) {
        const gamedata::SceneObject& object = layer_->object(*index);
        panel_.ShowSize(object.width, object.height);
      }
    }
  });
}

void SceneObjectEditing::SelectObject(int index) {
  // Indices outside the layer are ignored.
  if (index < 0 || index >= layer_->size()) {
    return;
  }
  // Whatever the write says, the object is the selected one now.
  Done(layer_->Select(index));
  ShowSelection();
}

void SceneObjectEditing::RunCommand(Command command, int index) {
  switch (command) {
    // Move and delete share one handler for both kinds; the handlers check the kind themselves
    // where it matters.
    case Command::kChangePicture:
      ChangePicture(index);
      break;
    case Command::kMovePicture:
    case Command::kMoveText:
      StartMove(index);
      break;
    case Command::kDeletePicture:
    case Command::kDeleteText:
      DeleteObject(index);
      break;
    case Command::kChangeFont:
      ChangeFont(index);
      break;
    case Command::kChangeText:
      ChangeText(index);
      break;
  }
}

void SceneObjectEditing::ChangeText(int index) {
  // Only text objects can have their text changed. The dialog starts with the current text, and
  // cancelling leaves it unchanged.
  if (index < 0 || index >= layer_->size() || layer_->object(index).kind != ObjectKind::kText) {
    return;
  }
  const std::optional<QString> answer = dialogs_.AskText(
      &frame_window_, kTextTitle, kTextPrompt, stage::ToQString(layer_->object(index).text));
  if (!answer) {
    return;
  }
  // The stage, and the panel when this object is selected, update only after a successful write.
  if (Done(layer_->ChangeText(index, stage::ToUtf8(StorableText(*answer))))) {
    ShowObject(index);
    if (layer_->selected_index() == index) {
      ShowSelection();
    }
  }
}

void SceneObjectEditing::ChangeFont(int index) {
  // choose_font_ returns nothing on cancel, which leaves the font as it was.
  if (index < 0 || index >= layer_->size() || layer_->object(index).kind != ObjectKind::kText) {
    return;
  }
  const std::optional<gamedata::ObjectFont> chosen = choose_font_(layer_->object(index).font);
  if (!chosen) {
    return;
  }
  if (Done(layer_->ChangeFont(index, *chosen))) {
    ShowObject(index);
    if (layer_->selected_index() == index) {
      // "Наведение мышки:" shows the hover colour, which took the font's.
      ShowSelection();
    }
  }
}

void SceneObjectEditing::ChangePicture(int index) {
  // Only image objects open the picture manager. Other indices and kinds are ignored without a
  // message.
  if (index >= 0 && index < layer_->size() && layer_->object(index).kind == ObjectKind::kImage) {
    OpenPictureManager(layer_->object(index).number);
  }
}

void SceneObjectEditing::StartMove(int index) {
  // The frame window carries out the drag, and its moves come back through objectDragged.
  frame_window_.StartDrag(index);
}

void SceneObjectEditing::DeleteObject(int index) {
  if (index < 0 || index >= layer_->size()) {
    return;
  }
  // On success the whole stage is rebuilt and the selection cleared, because every index after the
  // deleted one is one lower.
  if (Done(layer_->Delete(index))) {
    // Objects after it moved down in the frame window's order.
    frame_window_.StopDrag();
    ShowObjects();
    panel_.ClearSelection();
  }
}

void SceneObjectEditing::Step(ObjectsLayer::StepTarget target,
                              ObjectsLayer::StepDirection direction) {
  // Without a selection there is nothing to step, and the step text is not read.
  const auto index = layer_->selected_index();
  if (!index) {
    return;
  }
  // The step is passed as typed, in UTF-8. The layer checks it, and a refusal is shown as a
  // message.
  if (!Done(layer_->Step(target, direction, stage::ToUtf8(panel_.step_text())))) {
    return;
  }
  const gamedata::SceneObject& object = layer_->object(*index);
  // Only this object's geometry and one panel group are refreshed: X and Y for kPosition, and W
  // and H otherwise.
  frame_window_.stage().SetObjectGeometry(*index,
                                          QRect(object.x, object.y, object.width, object.height));
  if (target == ObjectsLayer::StepTarget::kPosition) {
    panel_.ShowPosition(object.x, object.y);
  } else {
    panel_.ShowSize(object.width, object.height);
  }
}

void SceneObjectEditing::SetClickAction(int frame_index) {
  Done(layer_->SetAction(frame_index));
  // The list shows what the file holds, also when nothing was written.
  const auto index = layer_->selected_index();
  // ShowAction gets -1 when nothing is selected.
  panel_.action_picker().ShowAction(index ? layer_->object(*index).action : -1);
}

void SceneObjectEditing::ClearClickAction() {
  Done(layer_->ClearAction());
  const auto index = layer_->selected_index();
  panel_.action_picker().ShowAction(index ? layer_->object(*index).action : -1);
}

// The panel box is always reset from the layer. With no selection it shows black.
void SceneObjectEditing::SetHoverColour(std::int32_t value) {
  Done(layer_->SetHoverColour(value));
  const auto index = layer_->selected_index();
  if (!index) {
    panel_.hover_colour_box().SetValue(gamedata::colours::kBlack);
    return;
  }
  panel_.hover_colour_box().SetValue(layer_->object(*index).hover_colour);
  // Only text objects are redrawn, since StageObjectOf gives a hover colour only to text objects.
  if (layer_->object(*index).kind == ObjectKind::kText) {
    ShowObject(*index);
  }
}

void SceneObjectEditing::OpenRandomList() {
  // Passes the layer's selected name on as a QString. This class does not open the random list
  // window itself.
  emit randomListRequested(stage::ToQString(layer_->selected_name()));
}

}  // namespace editor
