/*
 * Builds the settings tool window: a group of four colour rows, each with a label, a ColourBox and
 * an extended button, and a group of three window check boxes. The window holds no preference
 * logic. Its boxes and buttons re-emit as colourChosen and extendedClicked with the row index, and
 * each activation emits activated so a controller can fill it from the file. The presets set here
 * are only what shows before that first fill.
 */
#include "editor/shell/editor_settings_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/model/preferences.h"
#include "editor/widgets/colour_box.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Fixed design of one colour row: its label text and the box's colour before any preferences are
// read.
struct RowDesign {
  const char* label;
  std::int32_t preset;
};

// Indexed by ColourRow, so the entries must stay in the enum's order.
constexpr std::array<RowDesign, EditorSettingsWindow::kRowCount> kRows = {{
    {"Цвет списка кадров", kColourWhite},
    {"Цвет полей", kColour3DLight},
    {"Цвет \"Свернуть\"", kColourActiveCaption},
    {"Цвет \"Развернуть\"", 255},
}};

// Gives each check box a fixed object name alongside its caption.
QCheckBox* CheckBox(const char* caption, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

// A tool window that is kept above other windows.
EditorSettingsWindow::EditorSettingsWindow(const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TForm12"));
  setWindowTitle(QStringLiteral("Настройка конструктора"));
  setFont(stage::ClassicFont(11));
  resize(300, 320);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(4);

  auto* colour_group = new QGroupBox(QStringLiteral("Настройка цвета"), this);
  auto* rows = new QGridLayout(colour_group);
  rows->setContentsMargins(6, 4, 6, 6);
  rows->setHorizontalSpacing(4);
  rows->setVerticalSpacing(1);
  for (int row = 0; row < kRowCount; ++row) {
    const RowDesign& design = kRows[static_cast<std::size_t>(row)];
    auto* label = new QLabel(QString::fromUtf8(design.label), colour_group);
    auto* box = new ColourBox(colours, colour_group);
    // Names count from 1, so row 0 gets ColorBox1 and Button1.
    box->setObjectName(QStringLiteral("ColorBox") + QString::number(row + 1));
    box->setFixedWidth(169);
    box->SetValue(design.preset);
    label->setBuddy(box);
    auto* extended = new QPushButton(QStringLiteral("Расширенный"), colour_group);
    extended->setObjectName(QStringLiteral("Button") + QString::number(row + 1));
    // Four rows hold the same button: each says whose colour it opens.
    extended->setAccessibleName(QStringLiteral("Расширенный: ") +
                                QString::fromUtf8(design.label).remove(QLatin1Char(':')));
    rows->addWidget(label, row * 2, 0, 1, 2);
    rows->addWidget(box, row * 2 + 1, 0);
    rows->addWidget(extended, row * 2 + 1, 1);
    // Kept so that ShowColour and the accessors can reach the widgets after the layout has taken
    // them.
    boxes_[static_cast<std::size_t>(row)] = box;
    extended_[static_cast<std::size_t>(row)] = extended;
    // row is captured by value, so each lambda reports its own row.
    connect(box, &ColourBox::colourChosen, this,
            [this, row](std::int32_t value) { emit colourChosen(row, value); });
    connect(extended, &QPushButton::clicked, this, [this, row] { emit extendedClicked(row); });
  }
  column->addWidget(colour_group);

  auto* window_group = new QGroupBox(QStringLiteral("Настройки окна"), this);
  auto* checks = new QVBoxLayout(window_group);
  checks->setContentsMargins(6, 4, 6, 6);
  checks->setSpacing(2);
  stay_on_top_ = CheckBox("Поверх остальных", "CheckBox1", window_group);
  // Starts checked; the other two boxes start unchecked.
  stay_on_top_->setChecked(true);
  all_panels_ = CheckBox("Показать все вкладки", "CheckBox2", window_group);
  save_placement_ = CheckBox("Сохранять размер и положение окон", "CheckBox3", window_group);
  for (QCheckBox* box : {stay_on_top_, all_panels_, save_placement_}) {
    checks->addWidget(box);
  }
  column->addWidget(window_group);
  column->addStretch(1);
}

void EditorSettingsWindow::ShowColour(ColourRow row, std::int32_t value) {
  // row is used as an index without a check, so it must be a real row, never kRowCount.
  boxes_[static_cast<std::size_t>(row)]->SetValue(value);
}

bool EditorSettingsWindow::event(QEvent* event) {
  // Emitted before the base class sees the event, which is still passed on, so Qt's own handling
  // of activation is unchanged.
  if (event->type() == QEvent::WindowActivate) {
    emit activated();
  }
  return QWidget::event(event);
}

}  // namespace editor
