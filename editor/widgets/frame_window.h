#pragma once

#include <QColor>
#include <QWidget>

#include "editor/model/preferences.h"

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace stage {
class FrameStage;
}

namespace editor {

// `FrameWindow`: the editor's preview of the selected frame with the
// player's geometry, where scene objects are made, moved and edited with the
// mouse. It shows what it is given and reports what the author does.
class FrameWindow : public QWidget {
  Q_OBJECT

 public:
  // Commands of the object menus, acting on the object that was right-clicked.
  enum class ObjectCommand {
    kChangePicture,  // "Изменить изображение"
    kMovePicture,    // "Переместить" of a picture
    kDeletePicture,  // "Удалить" of a picture
    kChangeFont,     // "Настройка шрифта"
    kChangeText,     // "Изменить текст"
    kMoveText,       // "Переместить" of a text
    kDeleteText,     // "Удалить" of a text
  };

  explicit FrameWindow(QWidget* parent = nullptr);

  stage::FrameStage& stage() { return *stage_; }
  // The preview's part of `ClearFramePreview`: empty texts, black, and the
  // points display as the open project shows it ("Очки: 0" without one).
  void ClearPreview();
  // The open project's points display: its caption with " 0", its colour,
  // and whether frames show it. Kept across frames.
  void SetPointsDisplay(const QString& text, const QColor& colour, bool visible);

  QMenu* background_menu() const { return background_menu_; }  // PopupMenu1
  QMenu* picture_menu() const { return picture_menu_; }        // IMenu
  QMenu* text_menu() const { return text_menu_; }              // Lmenu
  QAction* create_text_action() const { return create_text_; }
  QAction* create_picture_action() const { return create_picture_; }

  // The two drag timers, 10 ms each: one drags the selected picture object,
  // the other the selected text object.
  QTimer& picture_drag_timer() { return *picture_timer_; }
  QTimer& text_drag_timer() { return *text_timer_; }

  // "Переместить": the object follows the mouse, its top-left corner a
  // little above and left of the cursor, on every tick of its kind's timer,
  // until a mouse button is pressed in the window, which drops it there and
  // is reported as a press on it. Hover colours rest meanwhile.
  void StartDrag(int object_index);
  // Ends a drag without a press, as when the frame's objects go.
  void StopDrag();
  bool dragging() const { return dragged_ >= 0; }
  int dragged_object() const { return dragged_; }
  // One tick: puts the dragged object under the cursor's screen position.
  void DragTo(const QPoint& global_cursor);
  // Where the cursor lies in a dragged object.
  static constexpr QPoint kDragGrip = QPoint(10, 2);

  WindowPlacement placement() const;

 signals:
  void createTextObjectRequested();
  void createPictureObjectRequested();
  void objectCommand(editor::FrameWindow::ObjectCommand command, int object_index);
  // A mouse button went down on an object, or dropped the dragged one.
  void objectPressed(int object_index, Qt::MouseButton button);
  // A drag tick moved the object to `top_left`, in the frame's coordinates.
  void objectDragged(int object_index, const QPoint& top_left);
  // The window was closed (it is only hidden); its placement is to be kept.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenus();
  void ShowMenu(int object_index, const QPoint& global_position);

  stage::FrameStage* stage_ = nullptr;
  QMenu* background_menu_ = nullptr;
  QMenu* picture_menu_ = nullptr;
  QMenu* text_menu_ = nullptr;
  QAction* create_text_ = nullptr;
  QAction* create_picture_ = nullptr;
  QTimer* picture_timer_ = nullptr;
  QTimer* text_timer_ = nullptr;
  // Lies over the whole frame while an object is dragged, to take the press
  // that drops it wherever it lands, also over another object.
  QWidget* drop_catcher_ = nullptr;
  int dragged_ = -1;
  int menu_object_ = -1;  // the object the open menu acts on
  QString points_text_;
  QColor points_colour_;
  bool points_visible_ = true;
};

}  // namespace editor
