/*
 * Builds the fixed-size game screen as a widget tree and keeps it in step with what callers hand
 * it. The constructor makes the picture area, its two labels, and the dialog box with its message
 * and four answers once; ShowFrame and the Set methods only change their pictures, texts, colours
 * and visibility. Scene objects live in two parallel vectors, objects_ for the data and
 * object_widgets_ for the widgets, which grows but never shrinks; shown_objects_ says how many
 * belong to the current frame. Mouse events from the children come out as the stage's own signals,
 * carrying answer numbers or object indices.
 */
#include "stage/frame_stage.h"

#include <QContextMenuEvent>
#include <QPixmap>

#include <functional>

#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "stage/qt_support.h"

namespace stage {
namespace {

// Top-left corners of answers 1 to 4 inside the dialog box, two columns of two: answer 3 sits
// right of answer 1.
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

// A scene object's widget: a text on a transparent box, or a stretched
// picture. It knows its place in the stage's list for the right click.
class StageObjectWidget : public HoverLabel {
 public:
  StageObjectWidget(QWidget* parent, std::function<void(const QPoint&)> context_menu)
      : HoverLabel(parent), context_menu_(std::move(context_menu)) {}

 protected:
  // Accepting the event keeps it from reaching the stage, whose own handler would report index -1
  // for the same click.
  void contextMenuEvent(QContextMenuEvent* event) override {
    context_menu_(event->globalPos());
    event->accept();
  }

 private:
  std::function<void(const QPoint&)> context_menu_;
};

FrameStage::FrameStage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameStage"));
  setFixedSize(kStageSize);
  SetWindowColour(*this, Qt::black);

  fon_ = new PictureView(this);
  fon_->setObjectName(QStringLiteral("fon"));
  fon_->setGeometry(QRect(QPoint(0, 0), kStageSize));

  background_text_ = MakeLabel(fon_, "Label3", QPoint(24, 32), ClassicFont(16));
  points_ = MakeLabel(fon_, "Label4", QPoint(8, 8), ClassicFont(13, true));

  // Made after the background text and points, the dialog box paints over them where they overlap,
  // as later siblings do.
  dialog_ = new PictureView(fon_);
  dialog_->setObjectName(QStringLiteral("Image2"));
  dialog_->setGeometry(kDialogBoxGeometry);
  connect(dialog_, &PictureView::clicked, this, &FrameStage::dialogClicked);

  message_ = MakeLabel(dialog_, "Label1", QPoint(24, 4), ClassicFont(13));
  connect(message_, &HoverLabel::clicked, this, &FrameStage::dialogClicked);
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    // Answer i + 1 is named Label1 followed by its number, giving Label11 to Label14.
    const QByteArray name = "Label1" + QByteArray::number(static_cast<int>(i) + 1);
    HoverLabel* answer =
        MakeLabel(dialog_, name.constData(), kAnswerPlaces[i], ClassicFont(13, true));
    answer->setCursor(Qt::PointingHandCursor);
    const int number = static_cast<int>(i) + 1;
    connect(answer, &HoverLabel::clicked, this, [this, number] { emit answerClicked(number); });
    ConnectHover(answer);
    answers_[i] = answer;
  }
}

FrameStage::~FrameStage() = default;

// Field 1 is the background text, 2 the message, 3 to 6 answers 1 to 4; any other number gives
// nullptr, which SetText ignores.
HoverLabel* FrameStage::text_label(int field) const {
  switch (field) {
    case kBackgroundText:
      return background_text_;
    case kMessage:
      return message_;
    default:
      return field >= kAnswer1 && field < kAnswer1 + 4
                 ? answers_[static_cast<std::size_t>(field - kAnswer1)]
                 : nullptr;
  }
}

// The colours are read from the members when the event arrives, so a later SetTextColour or
// SetHighlightColour changes what the next enter or leave paints.
void FrameStage::ConnectHover(HoverLabel* answer) {
  connect(answer, &HoverLabel::entered, this, [this, answer] {
    if (hover_enabled_) {
      answer->SetTextColour(highlight_colour_);
      emit hoverEntered();
    }
  });
  connect(answer, &HoverLabel::left, this, [this, answer] {
    if (hover_enabled_) {
      answer->SetTextColour(text_colour_);
    }
  });
}

// Lines are joined with newlines and the label sized to them; a wrapped layout keeps that width
// but takes the layout's height, so two wrapped lines with height 40 end up exactly 40 pixels
// tall.
void FrameStage::ApplyLayout(HoverLabel& label, const gamedata::LabelLayout& layout, bool answer) {
  QStringList lines;
  for (const std::string& line : layout.lines) {
    lines << ToQString(line);
  }
  const QString text = lines.join(QLatin1Char('\n'));
  label.setText(text);
  label.adjustSize();
  if (layout.wrapped) {
    label.resize(label.width(), layout.height);
  } else if (answer && text.isEmpty()) {
    // An empty answer is still a hot spot one blank wide at its place.
    const QFontMetrics metrics(label.font());
    label.resize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height());
  }
  // With hiding off, as by default, the label's visibility is left as it was.
  if (hide_empty_texts_) {
    label.setVisible(!text.isEmpty());
  }
}

void FrameStage::SetText(int field, const gamedata::LabelLayout& layout) {
  if (HoverLabel* label = text_label(field)) {
    // Fields from kAnswer1 up are answers, so only they get the blank-wide hot spot.
    ApplyLayout(*label, layout, field >= kAnswer1);
  }
}

// Repaints the message and all four answers at once, an answer under the mouse included, and keeps
// the colour for the next leave.
void FrameStage::SetTextColour(const QColor& colour) {
  text_colour_ = colour;
  message_->SetTextColour(colour);
  for (HoverLabel* answer : answers_) {
    answer->SetTextColour(colour);
  }
}

void FrameStage::SetHighlightColour(const QColor& colour) {
  highlight_colour_ = colour;
}

void FrameStage::SetBackgroundTextColour(const QColor& colour) {
  background_text_->SetTextColour(colour);
}

void FrameStage::SetBackgroundColour(const QColor& colour) {
  SetWindowColour(*this, colour);
  SetPictureAreaColour(colour);
  SetDialogBoxColour(colour);
}

void FrameStage::SetPictureAreaColour(const QColor& colour) {
  fon_->SetBackgroundColour(colour);
}

void FrameStage::SetDialogBoxColour(const QColor& colour) {
  dialog_->SetBackgroundColour(colour);
}

void FrameStage::SetBackgroundPicture(const QImage& picture) {
  fon_->SetPicture(picture);
}

void FrameStage::SetDialogPicture(const QImage& picture) {
  dialog_->SetPicture(picture);
}

void FrameStage::SetDialogVisible(bool visible) {
  dialog_->setVisible(visible);
}

// isHidden reflects only an explicit hide, so this is right even before the stage's window is
// shown, when isVisible would say false.
bool FrameStage::dialog_visible() const {
  return !dialog_->isHidden();
}

void FrameStage::SetPoints(const QString& text, const QColor& colour, bool visible) {
  points_->SetTextColour(colour);
  points_->setVisible(visible);
  SetPointsText(text);
}

void FrameStage::SetPointsText(const QString& text) {
  points_->setText(text);
  points_->adjustSize();
}

void FrameStage::ShowFrame(const StageFrame& frame) {
  SetBackgroundPicture(frame.background);
  SetDialogVisible(frame.dialog_visible);
  SetDialogPicture(frame.dialog);
  // The highlight is only stored here; SetTextColour runs after the texts so every answer starts
  // in the normal colour.
  highlight_colour_ = frame.highlight_colour;
  SetText(kBackgroundText, frame.texts.background_text);
  SetText(kMessage, frame.texts.message);
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    SetText(kAnswer1 + static_cast<int>(i), frame.texts.answers[i]);
  }
  SetTextColour(frame.text_colour);
  SetBackgroundTextColour(frame.background_text_colour);
  SetBackgroundColour(frame.background_colour);
}

// Returns the widget at index, making one when index equals the vector's size; SetObjects asks in
// ascending order, so no gap appears. The lambdas capture only the index and look objects_ up when
// the event arrives, so a reused widget follows whichever object now has its place.
StageObjectWidget* FrameStage::ObjectWidget(std::size_t index) {
  if (index < object_widgets_.size()) {
    return object_widgets_[index];
  }
  auto* widget = new StageObjectWidget(fon_, [this, index](const QPoint& global) {
    emit contextMenuRequested(static_cast<int>(index), global);
  });
  object_widgets_.push_back(widget);
  connect(widget, &HoverLabel::pressed, this, [this, index](Qt::MouseButton button) {
    emit objectPressed(static_cast<int>(index), button);
  });
  // Only text objects take the hover colours; pictures have none.
  connect(widget, &HoverLabel::entered, this, [this, widget, index] {
    if (hover_enabled_ && objects_[index].kind == gamedata::ObjectKind::kText) {
      widget->SetTextColour(objects_[index].hover_colour);
      emit hoverEntered();
    }
  });
  connect(widget, &HoverLabel::left, this, [this, widget, index] {
    if (hover_enabled_ && objects_[index].kind == gamedata::ObjectKind::kText) {
      widget->SetTextColour(objects_[index].leave_colour);
    }
  });
  return widget;
}

// adjustSize keeps the top-left corner set earlier and replaces the size with the text's natural
// size, so a text object's geometry only fixes its position.
void FrameStage::FitObject(std::size_t index) {
  StageObjectWidget* widget = object_widgets_[index];
  const StageObject& object = objects_[index];
  widget->setFont(object.font);
  widget->setText(object.text);
  widget->adjustSize();
}

void FrameStage::SetObjects(const std::vector<StageObject>& objects) {
  // Replaced before any widget changes, because the press and hover lambdas read objects_ by
  // index.
  objects_ = objects;
  shown_objects_ = static_cast<int>(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const StageObject& object = objects[i];
    StageObjectWidget* widget = ObjectWidget(i);
    const bool picture = object.kind == gamedata::ObjectKind::kImage;
    widget->setObjectName(
        QStringLiteral("%1%2").arg(picture ? "image" : "label").arg(object.number));
    widget->setGeometry(object.geometry);
    if (picture) {
      widget->setText(QString());
      widget->setPixmap(object.picture.isNull() ? QPixmap() : QPixmap::fromImage(object.picture));
      widget->setScaledContents(true);
      const bool outlined = object.outline_when_empty && object.picture.isNull();
      widget->setFrameStyle(outlined ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    } else {
      widget->setPixmap(QPixmap());
      widget->setScaledContents(false);
      widget->setFrameStyle(QFrame::NoFrame);
      widget->SetTextColour(object.colour);
      FitObject(i);
    }
    // Raising each widget in turn puts later objects above earlier ones, giving the lowest-first
    // order.
    widget->raise();
    widget->show();
  }
  // Surplus widgets from a longer earlier frame are hidden and lose their pixmap and name rather
  // than being deleted, since the press that led here may still be running inside one of them.
  for (std::size_t i = objects.size(); i < object_widgets_.size(); ++i) {
    object_widgets_[i]->hide();
    object_widgets_[i]->setPixmap(QPixmap());
    object_widgets_[i]->setObjectName(QString());
  }
  // Keeps the dialog box above every object just raised.
  dialog_->raise();
}

const StageObject& FrameStage::object(int index) const {
  // Unlike object_widget, an index out of range throws std::out_of_range here.
  return objects_.at(static_cast<std::size_t>(index));
}

// Only the current frame's objects count; a hidden surplus widget gives nullptr, which each
// SetObject method takes as nothing to do.
QWidget* FrameStage::object_widget(int index) const {
  return index >= 0 && index < shown_objects_ ? object_widgets_[static_cast<std::size_t>(index)]
                                              : nullptr;
}

void FrameStage::SetObjectGeometry(int index, const QRect& geometry) {
  if (QWidget* widget = object_widget(index)) {
    objects_[static_cast<std::size_t>(index)].geometry = geometry;
    widget->setGeometry(geometry);
  }
}

void FrameStage::SetObjectText(int index, const QString& text, const QFont& font) {
  if (object_widget(index) == nullptr) {
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  objects_[i].text = text;
  objects_[i].font = font;
  FitObject(i);
  // The stored geometry takes the refitted size, so object() reports the box as shown.
  objects_[i].geometry = object_widgets_[i]->geometry();
}

void FrameStage::SetObjectColours(int index, const QColor& colour, const QColor& hover_colour) {
  if (object_widget(index) == nullptr) {
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  objects_[i].colour = colour;
  // Colour and leave colour become one, so after the mouse leaves the object returns to the colour
  // it had before.
  objects_[i].leave_colour = colour;
  objects_[i].hover_colour = hover_colour;
  object_widgets_[i]->SetTextColour(colour);
}

void FrameStage::SetObjectPicture(int index, const QImage& picture) {
  if (object_widget(index) == nullptr) {
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  objects_[i].picture = picture;
  object_widgets_[i]->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
  const bool outlined = objects_[i].outline_when_empty && picture.isNull();
  object_widgets_[i]->setFrameStyle(outlined ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

// Reached for right clicks outside the object widgets, which accept their own; -1 stands for the
// stage itself.
void FrameStage::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuRequested(-1, event->globalPos());
  event->accept();
}

}  // namespace stage
