#pragma once

#include <QObject>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/session/objects_layer.h"
#include "editor/widgets/frame_content_view.h"
#include "editor/widgets/frame_window.h"
#include "gamedata/colour.h"

namespace stage {
class HoverLabel;
struct StageObject;
}  // namespace stage

namespace editor {

class Dialogs;
class Messenger;
class ObjectsPanel;
class PictureManagerWindow;
class Workspace;

// The objects layer in the editor's windows: builds the selected frame's
// scene objects in the frame window (`BuildFrameObjects`), shows the
// selected one in the "Объекты" panel, and carries out what the author does
// with the panel, the frame window's menus and the mouse, each edit written
// at once through the workspace.
class SceneObjectEditing : public QObject, public FrameContentView {
  Q_OBJECT

 public:
  // Asks for a text object's font; nothing when cancelled.
  using FontChooser =
      std::function<std::optional<gamedata::ObjectFont>(const gamedata::ObjectFont& current)>;

  SceneObjectEditing(Workspace& workspace, ObjectsPanel& panel, FrameWindow& frame_window,
                     PictureManagerWindow& picture_manager, Dialogs& dialogs, Messenger& messenger,
                     const gamedata::ColourResolver& colours, QObject* parent = nullptr);
  ~SceneObjectEditing() override;

  // The font dialog by default.
  void SetFontChooser(FontChooser chooser) { choose_font_ = std::move(chooser); }

  // `BuildFrameObjects`: the frame's objects in the frame window, in depth
  // order, nothing selected.
  void ShowFrame(const FrameDescription& frame) override;
  // No frame is shown any more: no objects.
  void OnPreviewCleared() override;

  const ObjectsLayer& layer() const { return *layer_; }
  // The box a text object takes in the frame window.
  QSize MeasureText(const std::string& text, const gamedata::ObjectFont& font) const;

  // The operations, by the object's place in drawing order.
  void CreateTextObject();
  void CreatePictureObject();
  void SelectObject(int index);
  void ChangeText(int index);
  void ChangeFont(int index);
  void ChangePicture(int index);
  void StartMove(int index);
  void DeleteObject(int index);
  void Step(ObjectsLayer::StepTarget target, ObjectsLayer::StepDirection direction);
  void SetClickAction(int frame_index);
  void ClearClickAction();
  void SetHoverColour(std::int32_t value);
  void OpenRandomList();

 signals:
  // "Список рандома": the random list window is to open for "Текст N" or
  // "Изображение N", or for no object.
  void randomListRequested(const QString& target);

 private:
  void RunCommand(FrameWindow::ObjectCommand command, int index);
  // Whether the layer did what was asked; says why not otherwise.
  bool Done(const gamedata::Status& status);
  bool RequireRoom();
  stage::StageObject StageObjectOf(const DescribedObject& described) const;
  // The layer's objects in the frame window, all or one.
  void ShowObjects();
  void ShowObject(int index);
  void ShowSelection();
  void OpenPictureManager(int number);

  Workspace& workspace_;
  ObjectsPanel& panel_;
  FrameWindow& frame_window_;
  PictureManagerWindow& picture_manager_;
  Dialogs& dialogs_;
  Messenger& messenger_;
  const gamedata::ColourResolver& colours_;
  FontChooser choose_font_;
  // Measures texts as the frame window's labels fit themselves.
  std::unique_ptr<stage::HoverLabel> measure_label_;
  std::unique_ptr<ObjectsLayer> layer_;
};

}  // namespace editor
