#include "player_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "hover_label.h"
#include "picture_view.h"
#include "qt_support.h"

namespace player {
namespace {

constexpr QRect kDialogBox(0, 479, 800, 121);
constexpr std::array<QPoint, 4> kAnswerPlaces = {QPoint(24, 49), QPoint(24, 81), QPoint(420, 49),
                                                 QPoint(420, 81)};

HoverLabel* MakeLabel(QWidget* parent, const char* name, QPoint place, const QFont& font) {
  auto* label = new HoverLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->move(place);
  return label;
}

}  // namespace

PlayerWindow::PlayerWindow(const gamedata::GameSettings& settings, bool debug_mode,
                           const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, kGameScreenFlags), colours_(colours) {
  setObjectName(QStringLiteral("PlayerWindow"));
  setWindowTitle(QStringLiteral("Проигрыватель"));
  SetWindowColour(*this, Qt::black);
  PlaceOnScreen();

  const QColor background = ToQColor(settings.background_colour, colours_);
  fon_ = new PictureView(this);
  fon_->setObjectName(QStringLiteral("fon"));
  fon_->setGeometry(kGameScreen);
  fon_->SetBackgroundColour(background);

  background_text_ = MakeLabel(fon_, "Label3", QPoint(24, 32), ClassicFont(16));
  points_ = MakeLabel(fon_, "Label4", QPoint(8, 8), ClassicFont(13, true));
  points_->SetTextColour(ToQColor(settings.points_colour, colours_));
  points_->setVisible(settings.points_in_frames);

  dialog_ = new PictureView(fon_);
  dialog_->setObjectName(QStringLiteral("Image2"));
  dialog_->setGeometry(kDialogBox);
  dialog_->SetBackgroundColour(background);
  connect(dialog_, &PictureView::clicked, this, &PlayerWindow::dialogClicked);

  message_ = MakeLabel(dialog_, "Label1", QPoint(24, 4), ClassicFont(13));
  connect(message_, &HoverLabel::clicked, this, &PlayerWindow::dialogClicked);
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "Label1" + QByteArray::number(i + 1);
    HoverLabel* answer =
        MakeLabel(dialog_, name.constData(), kAnswerPlaces[static_cast<std::size_t>(i)],
                  ClassicFont(13, true));
    answer->setCursor(Qt::PointingHandCursor);
    connect(answer, &HoverLabel::clicked, this, [this, i] { emit answerClicked(i + 1); });
    ConnectHighlight(answer);
    answers_[static_cast<std::size_t>(i)] = answer;
  }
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

void PlayerWindow::ConnectHighlight(HoverLabel* label, std::function<bool()> highlights) {
  connect(label, &HoverLabel::entered, this, [this, label, highlights] {
    if (!highlights || highlights()) {
      label->SetTextColour(highlight_colour_);
      emit hoverEntered();
    }
  });
  connect(label, &HoverLabel::left, this, [this, label, highlights] {
    if (!highlights || highlights()) {
      label->SetTextColour(text_colour_);
    }
  });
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
  points_->setText(text);
  points_->adjustSize();
}

void PlayerWindow::ApplyLabel(HoverLabel& label, const gamedata::LabelLayout& layout) {
  QStringList lines;
  for (const std::string& line : layout.lines) {
    lines << ToQString(line);
  }
  label.setText(lines.join(QLatin1Char('\n')));
  label.adjustSize();
  if (layout.wrapped) {
    label.resize(label.width(), layout.height);
  }
}

void PlayerWindow::ShowFrame(const FrameView& view) {
  fon_->SetPicture(view.background_picture ? LoadPicture(*view.background_picture) : QImage());
  dialog_->setVisible(view.dialog_visible);
  dialog_->SetPicture(view.dialog_picture ? LoadPicture(*view.dialog_picture) : QImage());

  text_colour_ = ToQColor(view.text_colour, colours_);
  highlight_colour_ = ToQColor(view.highlight_colour, colours_);
  ApplyLabel(*background_text_, view.texts.background_text);
  ApplyLabel(*message_, view.texts.message);
  message_->SetTextColour(text_colour_);
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    ApplyLabel(*answers_[i], view.texts.answers[i]);
    answers_[i]->SetTextColour(text_colour_);
  }
  background_text_->SetTextColour(ToQColor(view.background_text_colour, colours_));

  const QColor background = ToQColor(view.background_colour, colours_);
  SetWindowColour(*this, background);
  fon_->SetBackgroundColour(background);
  dialog_->SetBackgroundColour(background);

  ShowObjects(view.objects);
  dialog_->raise();
  debug_panel_->raise();

  if (view.frame >= 0 && view.frame < frame_list_->count()) {
    const QSignalBlocker blocker(frame_list_);
    frame_list_->setCurrentRow(view.frame);
  }
}

HoverLabel* PlayerWindow::ObjectWidget(std::size_t index) {
  if (index < object_widgets_.size()) {
    return object_widgets_[index];
  }
  auto* label = new HoverLabel(fon_);
  object_widgets_.push_back(label);
  object_ids_.emplace_back();
  connect(label, &HoverLabel::pressed, this, [this, index] {
    const auto [kind, number] = object_ids_[index];
    emit objectPressed(static_cast<int>(kind), number);
  });
  // Text objects share the answers' highlight; pictures have none.
  ConnectHighlight(
      label, [this, index] { return object_ids_[index].first == gamedata::ObjectKind::kText; });
  return label;
}

void PlayerWindow::ShowObjects(const std::vector<ObjectView>& objects) {
  // Object widgets are kept from frame to frame and set up afresh, since a
  // press on one presents the next frame from inside its own handler.
  const QColor window_text = ToQColor(gamedata::colours::kWindowText, colours_);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const gamedata::SceneObject& object = objects[i].object;
    HoverLabel* label = ObjectWidget(i);
    object_ids_[i] = {object.kind, object.number};
    const bool image = object.kind == gamedata::ObjectKind::kImage;
    label->setObjectName(QStringLiteral("%1%2").arg(image ? "image" : "label").arg(object.number));
    label->setGeometry(object.x, object.y, object.width, object.height);
    if (image) {
      // Stretched to its box without keeping proportions; an unreadable
      // picture leaves an empty area that still takes presses.
      label->setText(QString());
      const QImage picture = LoadPicture(objects[i].picture);
      label->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
      label->setScaledContents(true);
    } else {
      label->setPixmap(QPixmap());
      label->setScaledContents(false);
      label->setFont(ClassicFont(11));
      label->SetTextColour(window_text);
      label->setText(ToQString(object.text));
      label->adjustSize();
    }
    label->raise();
    label->show();
  }
  for (std::size_t i = objects.size(); i < object_widgets_.size(); ++i) {
    object_widgets_[i]->hide();
    object_widgets_[i]->setPixmap(QPixmap());
    object_widgets_[i]->setObjectName(QString());
  }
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
