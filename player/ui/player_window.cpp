#include "player_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "frame_stage.h"
#include "game_screen.h"
#include "picture_file.h"
#include "qt_support.h"

namespace player {

using stage::ToQColor;
using stage::ToQString;

PlayerWindow::PlayerWindow(const gamedata::GameSettings& settings, bool debug_mode,
                           const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, kGameScreenFlags), colours_(colours) {
  setObjectName(QStringLiteral("PlayerWindow"));
  setWindowTitle(QStringLiteral("Проигрыватель"));
  stage::SetWindowColour(*this, Qt::black);
  PlaceOnScreen();

  stage_ = new stage::FrameStage(this);
  stage_->move(0, 0);
  const QColor background = ToQColor(settings.background_colour, colours_);
  stage_->SetBackgroundColour(background);
  stage_->SetPoints(QString(), ToQColor(settings.points_colour, colours_),
                    settings.points_in_frames);

  connect(stage_, &stage::FrameStage::answerClicked, this, &PlayerWindow::answerClicked);
  connect(stage_, &stage::FrameStage::dialogClicked, this, &PlayerWindow::dialogClicked);
  connect(stage_, &stage::FrameStage::hoverEntered, this, &PlayerWindow::hoverEntered);
  connect(stage_, &stage::FrameStage::objectPressed, this, [this](int index, Qt::MouseButton) {
    const stage::StageObject& object = stage_->object(index);
    emit objectPressed(static_cast<int>(object.kind), object.number);
  });
  BuildDebugPanel(debug_mode);
}

void PlayerWindow::BuildDebugPanel(bool visible) {
  debug_panel_ = new QWidget(this);
  debug_panel_->setObjectName(QStringLiteral("Panel1"));
  debug_panel_->setGeometry(0, 0, 113, 597);
  auto* layout = new QVBoxLayout(debug_panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Vertical, debug_panel_);
  splitter->setHandleWidth(1);
  splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: teal; }"));
  frame_list_ = new QListWidget(splitter);
  frame_list_->setObjectName(QStringLiteral("ep"));
  auto* scratch = new QListWidget(splitter);
  scratch->setObjectName(QStringLiteral("r"));
  splitter->addWidget(frame_list_);
  splitter->addWidget(scratch);
  splitter->setSizes({597 - 147 - 1, 147});
  layout->addWidget(splitter);
  connect(frame_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) {
      emit frameSelected(row);
    }
  });
  debug_panel_->setVisible(visible);
}

void PlayerWindow::PlaceOnScreen() {
  setGeometry(kGameScreen);
}

void PlayerWindow::SetFrameList(const std::vector<std::string>& lines) {
  const QSignalBlocker blocker(frame_list_);
  frame_list_->clear();
  for (const std::string& line : lines) {
    frame_list_->addItem(ToQString(line));
  }
}

void PlayerWindow::SetPointsText(const QString& text) {
  stage_->SetPointsText(text);
}

void PlayerWindow::ShowFrame(const FrameView& view) {
  stage::StageFrame frame;
  if (view.background_picture) {
    frame.background = imaging::LoadPicture(*view.background_picture);
  }
  frame.dialog_visible = view.dialog_visible;
  if (view.dialog_picture) {
    frame.dialog = imaging::LoadPicture(*view.dialog_picture);
  }
  frame.texts = view.texts;
  frame.text_colour = ToQColor(view.text_colour, colours_);
  frame.highlight_colour = ToQColor(view.highlight_colour, colours_);
  frame.background_text_colour = ToQColor(view.background_text_colour, colours_);
  frame.background_colour = ToQColor(view.background_colour, colours_);
  stage_->ShowFrame(frame);
  stage::SetWindowColour(*this, frame.background_colour);
  ShowObjects(view);
  debug_panel_->raise();

  if (view.frame >= 0 && view.frame < frame_list_->count()) {
    const QSignalBlocker blocker(frame_list_);
    frame_list_->setCurrentRow(view.frame);
  }
}

void PlayerWindow::ShowObjects(const FrameView& view) {
  // Text objects show in the frame area's default font and the window-text
  // colour until the mouse enters them; then they take the answers' colours.
  const QColor window_text = ToQColor(gamedata::colours::kWindowText, colours_);
  const QColor text = ToQColor(view.text_colour, colours_);
  const QColor highlight = ToQColor(view.highlight_colour, colours_);
  std::vector<stage::StageObject> objects;
  objects.reserve(view.objects.size());
  for (const ObjectView& shown : view.objects) {
    const gamedata::SceneObject& object = shown.object;
    stage::StageObject staged;
    staged.kind = object.kind;
    staged.number = object.number;
    staged.geometry = QRect(object.x, object.y, object.width, object.height);
    if (object.kind == gamedata::ObjectKind::kImage) {
      // Stretched to its box without keeping proportions; an unreadable
      // picture leaves an empty area that still takes presses.
      staged.picture = imaging::LoadPicture(shown.picture);
    } else {
      staged.text = ToQString(object.text);
      staged.font = stage::ClassicFont(11);
      staged.colour = window_text;
      staged.hover_colour = highlight;
      staged.leave_colour = text;
    }
    objects.push_back(std::move(staged));
  }
  stage_->SetObjects(objects);
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  // The debug list keeps ESC to itself while it has the focus.
  if (event->key() == Qt::Key_Escape && focusWidget() != frame_list_) {
    emit escapePressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PlayerWindow::closeEvent(QCloseEvent* event) {
  // Closing the frame screen returns to the menu, as ESC does, so the game is
  // never left running without a window.
  event->ignore();
  emit escapePressed();
}

bool PlayerWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    PlaceOnScreen();
  }
  return QWidget::event(event);
}

}  // namespace player
