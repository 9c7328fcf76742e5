/*
 * Builds the panel's six text groups and its dialogue colour group at fixed positions. It shows a
 * frame's texts and colours, and turns the author's typing, colour choices, field focus and editor
 * requests into signals that carry a field number from 1 to 6. Every per-field array is indexed
 * through Slot, so field 1 is slot 0. The constructor must build the text groups before the colour
 * group, because field 1's group creates the background-text colour box that the colour group then
 * connects through colour_box. ShowFrame and SetText only display stored values; writing them back
 * is left to whoever listens to the signals.
 */
#include "editor/content/text_panel.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <limits>

#include "editor/content/content_style.h"
#include "editor/widgets/assistive_input.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/storable_text_validator.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Layout of one text group: its caption, the tooltip of its edit, and the group's top and height
// in pixels within the panel.
struct TextGroupDesign {
  const char* caption;
  const char* hint;
  int top;
  int height;
};

// One entry per field, in field order. Only the first group is taller (67 against 43), because it
// also holds the background-text colour box at y 40. Each top is the previous top plus its height
// plus a gap of 5, e.g. 80 + 43 + 5 = 128.
constexpr std::array<TextGroupDesign, kTextFieldCount> kTextGroups = {{
    {"Сообщение фона", "Текст сообщения  фона", 8, 67},
    {"Сообщение диалога", "Текст сообщения  диалога", 80, 43},
    {"Текст ответа 1", "Текст ответа 1", 128, 43},
    {"Текст ответа 2", "Текст ответа 2", 176, 43},
    {"Текст ответа 3", "Текст ответа 3", 224, 43},
    {"Текст ответа 4", "Текст ответа 4", 272, 43},
}};

// Turns a field number 1 to 6 into an array index 0 to 5. Callers check the range first, since
// field 0 would become a huge size_t.
std::size_t Slot(int field) {
  return static_cast<std::size_t>(field - 1);
}

}  // namespace

TextPanel::TextPanel(const gamedata::ColourResolver& colours, QWidget* parent)
    : PropertyPanel(PanelId::kText, parent) {
  for (int field = 1; field <= kTextFieldCount; ++field) {
    BuildTextGroup(field, colours);
  }
  BuildColourGroup(colours);
}

void TextPanel::BuildTextGroup(int field, const gamedata::ColourResolver& colours) {
  const TextGroupDesign& design = kTextGroups[Slot(field)];
  QGroupBox* group = MakePanelGroup(this, design.caption, design.top, design.height);

  auto* edit = new QLineEdit(group);
  edit->setObjectName(QStringLiteral("Edit%1").arg(field));
  edit->setGeometry(3, 16, 173, 21);
  edit->setToolTip(QString::fromUtf8(design.hint));
  // The format puts no limit on a text.
  edit->setMaxLength(std::numeric_limits<int>::max());
  KeepStorable(*edit);
  TreatSetTextAsTyping(*edit);
  // The panel's own eventFilter watches this edit for focus-in, to report fieldEntered.
  edit->installEventFilter(this);
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  // Each lambda captures its field, so one signal serves all six edits.
  connect(edit, &QLineEdit::textEdited, this,
          [this, field](const QString& text) { emit textEdited(field, text); });
  // Builds a fresh menu per request from Qt's standard entries plus one that asks for the larger
  // text editor. The menu deletes itself on close, so repeated requests do not pile menus up.
  connect(edit, &QWidget::customContextMenuRequested, this, [this, edit, field](QPoint place) {
    QMenu* menu = edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* open = menu->addAction(QStringLiteral("Редактор текста..."));
    connect(open, &QAction::triggered, this, [this, field] { emit textEditorRequested(field); });
    menu->popup(edit->mapToGlobal(place));
  });
  edits_[Slot(field)] = edit;

  // Created hidden; nothing shows it.
  auto* button =
      PlaceButton(group, QStringLiteral("..."), QStringLiteral("TextEditorButton%1").arg(field),
                  QRect(153, 16, 23, 22));
  button->hide();
  connect(button, &QPushButton::clicked, this, [this, field] { emit textEditorRequested(field); });
  editor_buttons_[Slot(field)] = button;

  if (field == 1) {
    // The background text's colour sits in its text's group.
    background_text_ = new ColourBox(colours, group);
    background_text_->setObjectName(QStringLiteral("ColorBox3"));
    background_text_->setGeometry(3, 40, 173, 22);
    background_text_->setToolTip(QStringLiteral("Выбрать цвет текста фона"));
    // Starts at the window-background colour until ShowFrame sets the frame's own.
    background_text_->SetValue(gamedata::colours::kWindowBackground);
  }
}

void TextPanel::BuildColourGroup(const gamedata::ColourResolver& colours) {
  QGroupBox* group = MakePanelGroup(this, "Цвета диалога", 320, 93);
  // Adds a bold caption at the given y, 15 pixels above the colour box it labels (16 over 31, 54
  // over 69).
  const auto bold_label = [group](const char* caption, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), group);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(4, top, 170, 14);
  };
  bold_label("Текст", 16);
  text_colour_ = new ColourBox(colours, group);
  text_colour_->setObjectName(QStringLiteral("ColorBox1"));
  text_colour_->setGeometry(3, 31, 173, 22);
  bold_label("Выделение ответа", 54);
  highlight_colour_ = new ColourBox(colours, group);
  highlight_colour_->setObjectName(QStringLiteral("ColorBox2"));
  highlight_colour_->setGeometry(3, 69, 173, 22);
  highlight_colour_->SetValue(gamedata::colours::kInactiveCaptionGradient);

  // The loop includes the background-text box made in field 1's group, which is why the text
  // groups must already exist here.
  for (const FrameColour colour :
       {FrameColour::kText, FrameColour::kHighlight, FrameColour::kBackgroundText}) {
    connect(&colour_box(colour), &ColourBox::colourChosen, this,
            [this, colour](qint32 value) { emit colourChosen(colour, value); });
  }
}

// Fills every text and all three colour boxes from the frame's record; SetText skips fields whose
// text already matches.
void TextPanel::ShowFrame(const FrameDescription& frame) {
  for (int field = 1; field <= kTextFieldCount; ++field) {
    SetText(field, stage::ToQString(TextFieldOf(frame.record, field)));
  }
  for (const FrameColour colour :
       {FrameColour::kText, FrameColour::kHighlight, FrameColour::kBackgroundText}) {
    colour_box(colour).SetValue(FrameColourOf(frame.record, colour));
  }
}

QLineEdit* TextPanel::edit(int field) const {
  // A field outside 1 to 6 gives null instead of reading past the array.
  return field >= 1 && field <= kTextFieldCount ? edits_[Slot(field)] : nullptr;
}

QString TextPanel::text(int field) const {
  const QLineEdit* line = edit(field);
  return line != nullptr ? line->text() : QString();
}

void TextPanel::SetText(int field, const QString& text) {
  // Only a changed text is replaced, so refreshing with the same frame keeps the author's cursor.
  // A replaced text starts at position 0, showing its beginning.
  if (QLineEdit* line = edit(field); line != nullptr && line->text() != text) {
    SetTextQuietly(*line, text);
    line->setCursorPosition(0);
  }
}

ColourBox& TextPanel::colour_box(FrameColour colour) const {
  switch (colour) {
    case FrameColour::kText:
      return *text_colour_;
    case FrameColour::kHighlight:
      return *highlight_colour_;
    // Any value other than text and highlight falls to the background-text box.
    default:
      return *background_text_;
  }
}

QPushButton* TextPanel::editor_button(int field) const {
  return field >= 1 && field <= kTextFieldCount ? editor_buttons_[Slot(field)] : nullptr;
}

// On focus-in, finds which of the six edits was entered and reports its field, then leaves the
// result to PropertyPanel's filter.
bool TextPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int field = 1; field <= kTextFieldCount; ++field) {
      if (watched == edits_[Slot(field)]) {
        emit fieldEntered(field);
      }
    }
  }
  return PropertyPanel::eventFilter(watched, event);
}

}  // namespace editor
