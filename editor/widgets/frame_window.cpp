/*
 * Hosts a stage that previews one frame and turns the author's mouse work on it into signals. A
 * right-click opens one of three menus, chosen by the clicked object's kind, and its commands are
 * emitted with the object recorded when the menu opened. StartDrag turns hover off, lays a
 * transparent catcher over the stage and starts the timer for the object's kind; each tick moves
 * the object under the cursor. The catcher's next press ends the drag and is reported as a press
 * on that object. The points display is stored so that ClearPreview can restore it.
 */
#include "editor/widgets/frame_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <functional>

#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// One entry of an object menu: its caption and the command it emits.
struct ObjectItem {
  const char* caption;
  FrameWindow::ObjectCommand command;
};

constexpr ObjectItem kPictureItems[] = {
    {"Изменить изображение", FrameWindow::ObjectCommand::kChangePicture},
    {"Переместить", FrameWindow::ObjectCommand::kMovePicture},
    {"Удалить", FrameWindow::ObjectCommand::kDeletePicture},
};

constexpr ObjectItem kTextItems[] = {
    {"Настройка шрифта", FrameWindow::ObjectCommand::kChangeFont},
    {"Изменить текст", FrameWindow::ObjectCommand::kChangeText},
    {"Переместить", FrameWindow::ObjectCommand::kMoveText},
    {"Удалить", FrameWindow::ObjectCommand::kDeleteText},
};

// Transparent; takes every press while it lies over the frame.
class DropCatcher : public QWidget {
 public:
  DropCatcher(QWidget* parent, std::function<void(Qt::MouseButton)> dropped)
      : QWidget(parent), dropped_(std::move(dropped)) {
    setCursor(Qt::SizeAllCursor);
  }

 protected:
  // Accepting the press keeps it from reaching the window; the button is passed on, so the drop
  // counts as a press with that button.
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    dropped_(event->button());
  }

 private:
  std::function<void(Qt::MouseButton)> dropped_;
};

}  // namespace

FrameWindow::FrameWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FrameWindow"));
  setFixedSize(stage::kStageSize);
  stage_ = new stage::FrameStage(this);
  stage_->move(0, 0);
  stage_->SetHideEmptyTexts(true);
  picture_timer_ = new QTimer(this);
  picture_timer_->setObjectName(QStringLiteral("PictureDragTimer"));
  picture_timer_->setInterval(10);
  text_timer_ = new QTimer(this);
  text_timer_->setObjectName(QStringLiteral("TextDragTimer"));
  text_timer_->setInterval(10);
  for (QTimer* timer : {picture_timer_, text_timer_}) {
    // Both timers run the same tick; only the one started for the dragged object's kind is active.
    connect(timer, &QTimer::timeout, this, [this] { DragTo(QCursor::pos()); });
  }
  drop_catcher_ = new DropCatcher(this, [this](Qt::MouseButton button) {
    // The index is taken before StopDrag, which sets dragged_ back to -1.
    const int dropped = dragged_;
    StopDrag();
    emit objectPressed(dropped, button);
  });
  drop_catcher_->setObjectName(QStringLiteral("DropCatcher"));
  drop_catcher_->setGeometry(QRect(QPoint(0, 0), stage::kStageSize));
  drop_catcher_->hide();
  BuildMenus();
  connect(stage_, &stage::FrameStage::contextMenuRequested, this, &FrameWindow::ShowMenu);
  connect(stage_, &stage::FrameStage::objectPressed, this, &FrameWindow::objectPressed);
  SetPointsDisplay(QStringLiteral("Очки: 0"), Qt::black, true);
  ClearPreview();
}

void FrameWindow::BuildMenus() {
  // The two create actions are shared by all three menus, so each one is connected only once.
  create_text_ = new QAction(QStringLiteral("Создать текстовый объект"), this);
  create_picture_ = new QAction(QStringLiteral("Создать графический объект"), this);
  connect(create_text_, &QAction::triggered, this, &FrameWindow::createTextObjectRequested);
  connect(create_picture_, &QAction::triggered, this, &FrameWindow::createPictureObjectRequested);

  background_menu_ = new QMenu(this);
  background_menu_->setObjectName(QStringLiteral("PopupMenu1"));
  background_menu_->addAction(create_text_);
  background_menu_->addAction(create_picture_);

  // Generic over the item array, so the picture and text tables, which have different lengths,
  // share one builder.
  const auto object_menu = [this](const char* name, const auto& items) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    menu->addAction(create_text_);
    menu->addAction(create_picture_);
    menu->addSeparator();
    for (const ObjectItem& item : items) {
      QAction* action = menu->addAction(QString::fromUtf8(item.caption));
      const ObjectCommand command = item.command;
      connect(action, &QAction::triggered, this,
              [this, command] { emit objectCommand(command, menu_object_); });
    }
    return menu;
  };
  picture_menu_ = object_menu("IMenu", kPictureItems);
  text_menu_ = object_menu("Lmenu", kTextItems);
}

void FrameWindow::ShowMenu(int object_index, const QPoint& global_position) {
  menu_object_ = object_index;
  QMenu* menu = background_menu_;
  // An index outside the stage's objects, such as -1 for the background, keeps the background
  // menu.
  if (object_index >= 0 && object_index < stage_->object_count()) {
    menu = stage_->object(object_index).kind == gamedata::ObjectKind::kImage ? picture_menu_
                                                                             : text_menu_;
  }
  menu->popup(global_position);
}

void FrameWindow::StartDrag(int object_index) {
  if (stage_->object_widget(object_index) == nullptr) {
    return;
  }
  // Any earlier drag is ended first, so its timer stops and only one object moves.
  StopDrag();
  dragged_ = object_index;
  stage_->SetHoverEnabled(false);
  // Raised so that it lies above every object widget and takes the press that drops the object.
  drop_catcher_->raise();
  drop_catcher_->show();
  const bool picture = stage_->object(object_index).kind == gamedata::ObjectKind::kImage;
  (picture ? picture_timer_ : text_timer_)->start();
}

void FrameWindow::StopDrag() {
  picture_timer_->stop();
  text_timer_->stop();
  drop_catcher_->hide();
  stage_->SetHoverEnabled(true);
  dragged_ = -1;
}

void FrameWindow::DragTo(const QPoint& global_cursor) {
  QWidget* object = stage_->object_widget(dragged_);
  if (object == nullptr) {
    return;
  }
  // The player's frame area and the preview's share their coordinates.
  const QPoint top_left = stage_->background_view()->mapFromGlobal(global_cursor) - kDragGrip;
  // With kDragGrip at (10, 2), a cursor at (110, 52) in the background view gives a top-left of
  // (100, 50). An unchanged position is skipped, so a mouse that stays still emits no
  // objectDragged on every 10 ms tick.
  if (object->pos() == top_left) {
    return;
  }
  stage_->SetObjectGeometry(dragged_, QRect(top_left, object->size()));
  emit objectDragged(dragged_, top_left);
}

void FrameWindow::ClearPreview() {
  // Text fields 1 to 6 are each reset to a default layout.
  for (int field = 1; field <= 6; ++field) {
    stage_->SetText(field, gamedata::LabelLayout{});
  }
  // Every frame shows the points the same way, so clearing keeps the
  // project's display rather than going back to the bare default.
  stage_->SetPoints(points_text_, points_colour_, points_visible_);
  stage::SetWindowColour(*this, Qt::black);
  stage::SetWindowColour(*stage_, Qt::black);
  stage_->SetPictureAreaColour(Qt::black);
}

void FrameWindow::SetPointsDisplay(const QString& text, const QColor& colour, bool visible) {
  points_text_ = text;
  points_colour_ = colour;
  points_visible_ = visible;
  stage_->SetPoints(text, colour, visible);
}

WindowPlacement FrameWindow::placement() const {
  const QRect frame = frameGeometry();
  // The position includes the window frame, while the size is that of the client area.
  return WindowPlacement{frame.left(), frame.top(), width(), height()};
}

void FrameWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides the window; the frame stays selected.
  emit closed();
  hide();
  // Ignoring the event stops Qt from closing the window, so hide alone decides its state.
  event->ignore();
}

void FrameWindow::keyPressEvent(QKeyEvent* event) {
  // Keys do nothing in the preview.
  event->accept();
}

}  // namespace editor
