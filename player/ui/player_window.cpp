#include "player/ui/player_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

#include "player/ui/fitted_screen.h"
#include "player/ui/game_screen.h"
#include "stage/frame_stage.h"
#include "stage/qt_support.h"

namespace player {

using stage::ToQColor;
using stage::ToQString;

PlayerWindow::PlayerWindow(const gamedata::GameSettings& settings, bool debug_mode,
                           const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, kGameScreenFlags), colours_(colours) {
  setObjectName(QStringLiteral("PlayerWindow"));
  setWindowTitle(QStringLiteral("Проигрыватель"));
  stage::SetWindowColour(*this, Qt::black);
  screen_ = new FittedScreen(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_);

  stage_ = new stage::FrameStage(&game_screen());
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
  stage_->show();
  if (debug_mode) {
    BuildDebugPanel();
    debug_panel_->show();
  }
  PlaceOnScreen();
}

QWidget& PlayerWindow::game_screen() const {
  return screen_->content();
}

void PlayerWindow::BuildDebugPanel() {
  debug_panel_ = new QWidget(&game_screen());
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
  // A line chosen by a click or with the arrow keys is presented; a click on
  // the line already chosen changes no row, so the press is watched for it.
  connect(frame_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) {
      emit frameSelected(row);
    }
  });
  frame_list_->viewport()->installEventFilter(this);
  connect(frame_list_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
    if (index.row() == std::exchange(row_before_press_, kNoRow)) {
      emit frameSelected(index.row());
    }
  });
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (frame_list_ != nullptr && watched == frame_list_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      row_before_press_ = frame_list_->currentRow();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      row_before_press_ = kNoRow;  // a double click is one click
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PlayerWindow::SetFullScreen(bool full_screen) {
  full_screen_ = full_screen;
  PlaceOnScreen();
}

void PlayerWindow::PlaceOnScreen() {
  PlaceGameWindow(*this, full_screen_);
}

void PlayerWindow::SetFrameList(const std::vector<std::string>& lines) {
  if (frame_list_ == nullptr) {
    return;
  }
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
  const QColor background_colour = ToQColor(view.background_colour, colours_);
  // The texts are laid out while the pictures decode (elsewhere, where they
  // were not decoded ahead); the pictures come in PicturesToDecode's order.
  std::vector<QImage> pictures = pictures_->Pictures(PicturesToDecode(view), [&] {
    stage_->SetHighlightColour(ToQColor(view.highlight_colour, colours_));
    stage_->SetText(stage::FrameStage::kBackgroundText, view.texts.background_text);
    stage_->SetText(stage::FrameStage::kMessage, view.texts.message);
    for (std::size_t i = 0; i < view.texts.answers.size(); ++i) {
      stage_->SetText(stage::FrameStage::kAnswer1 + static_cast<int>(i), view.texts.answers[i]);
    }
    stage_->SetTextColour(ToQColor(view.text_colour, colours_));
    stage_->SetBackgroundTextColour(ToQColor(view.background_text_colour, colours_));
  });
  auto next_picture = pictures.begin();
  stage_->SetBackgroundPicture(view.background_picture ? std::move(*next_picture++) : QImage());
  stage_->SetDialogVisible(view.dialog_visible);
  stage_->SetDialogPicture(view.dialog_visible && view.dialog_picture ? std::move(*next_picture++)
                                                                      : QImage());
  stage_->SetBackgroundColour(background_colour);
  ShowObjects(view, std::vector<QImage>(next_picture, pictures.end()));
  if (debug_panel_ != nullptr) {
    debug_panel_->raise();
  }

  Announce(view);

  if (frame_list_ != nullptr && view.frame >= 0 && view.frame < frame_list_->count()) {
    const QSignalBlocker blocker(frame_list_);
    frame_list_->setCurrentRow(view.frame);
  }
}

QString SpokenFrame(const FrameView& view) {
  QStringList parts;
  const auto add = [&parts](const QString& prefix, const gamedata::LabelLayout& text) {
    QString line;
    for (const std::string& piece : text.lines) {
      line += ToQString(piece);
    }
    if (!line.trimmed().isEmpty()) {
      parts << prefix + line;
    }
  };
  add(QString(), view.texts.background_text);
  if (view.dialog_visible) {
    add(QString(), view.texts.message);
    for (std::size_t i = 0; i < view.texts.answers.size(); ++i) {
      add(QStringLiteral("Ответ %1: ").arg(i + 1), view.texts.answers[i]);
    }
  }
  return parts.join(QLatin1Char('\n'));
}

void PlayerWindow::Announce(const FrameView& view) {
  // The frame's texts are drawn, not typed into fields, so a screen reader
  // learns them from the window's description, told as soon as they change.
  setAccessibleDescription(SpokenFrame(view));
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void PlayerWindow::ShowObjects(const FrameView& view, std::vector<QImage> pictures) {
  // Text objects show in the frame area's default font and the window-text
  // colour until the mouse enters them; then they take the answers' colours.
  const QColor window_text = ToQColor(gamedata::colours::kWindowText, colours_);
  const QColor text = ToQColor(view.text_colour, colours_);
  const QColor highlight = ToQColor(view.highlight_colour, colours_);
  auto next_picture = pictures.begin();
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
      staged.picture = std::move(*next_picture++);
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

namespace {

// The answer a key stands for: 1 to 4 on the main keys or the keypad.
int AnswerOfKey(int key) {
  return key >= Qt::Key_1 && key <= Qt::Key_4 ? key - Qt::Key_1 + 1 : 0;
}

bool IsDialogKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  if (IsFullScreenToggle(*event)) {
    emit fullScreenToggled();
    return;
  }
  // The keys do what a click on what they stand for does, where it can be
  // clicked: the answers and the dialog box show only with the dialog box.
  // A held key clicks once, as a double click does.
  // The window's own focus: the list keeps it while the window is inactive.
  const bool in_list = frame_list_ != nullptr && focusWidget() == frame_list_;
  const int answer = AnswerOfKey(event->key());
  if (!in_list && (answer > 0 || IsDialogKey(event->key()))) {
    if (!event->isAutoRepeat() && stage_->dialog_visible()) {
      if (answer > 0) {
        emit answerClicked(answer);
      } else {
        emit dialogClicked();
      }
    }
    return;
  }
  // The debug list keeps ESC to itself while it has the focus.
  if (event->key() == Qt::Key_Escape && !in_list) {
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
