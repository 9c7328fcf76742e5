/*
 * Converts between the format's font keys of a text object and a QFont, and shows them in a dialog
 * that embeds the font chooser beside a colour box. DialogFont and ObjectFontOf do the two
 * conversions. SetObjectFont fills both widgets from the keys, and object_font reads them back
 * into keys, taking the size from points and recomputing the height at 96 pixels per inch.
 * ChooseObjectFont runs the dialog modally and returns keys only on OK.
 */
#include "editor/objects/object_font_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/widgets/colour_box.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// The resolution the format's sizes refer to, the desktop's usual one.
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr int kFixedPitch = 2;

}  // namespace

QFont DialogFont(const gamedata::ObjectFont& font) {
  QFont shown(QString::fromStdString(font.name));
  int points = font.size;
  // The point size wins; only without one does a negative character height give the size, so -16
  // at 96 pixels per inch is 16 * 72 / 96 = 12 points. A stored resolution of 0 or less falls back
  // to 96.
  if (points <= 0 && font.height < 0) {
    const int ppi = font.pixels_per_inch > 0 ? font.pixels_per_inch : kPixelsPerInch;
    points = stage::RoundHalfEven(-font.height * static_cast<double>(kPointsPerInch) / ppi);
  }
  // A size that is still 0 or below, as with no size and a height of 0 or more, shows as 1 point.
  shown.setPointSize(std::max(1, points));
  shown.setBold(font.bold);
  shown.setItalic(font.italic);
  shown.setUnderline(font.underline);
  shown.setStrikeOut(font.strike_out);
  return shown;
}

gamedata::ObjectFont ObjectFontOf(const QFont& chosen, std::int32_t colour) {
  gamedata::ObjectFont font;
  font.name = chosen.family().toStdString();
  // pointSizeF is -1 for a font set by pixel size and rounds to -1, so the floor of 1 keeps the
  // size valid; half-even rounding turns 10.5 into 10.
  font.size = std::max(1, stage::RoundHalfEven(chosen.pointSizeF()));
  // The height is always recomputed from the rounded size and kept negative: 12 points give -16,
  // and 10 points give -13.33, rounded to -13.
  font.height =
      -stage::RoundHalfEven(font.size * static_cast<double>(kPixelsPerInch) / kPointsPerInch);
  font.pixels_per_inch = kPixelsPerInch;
  // Fixed pitch is judged by the family in the font database, not by the chosen QFont itself.
  font.pitch = QFontDatabase::isFixedPitch(chosen.family()) ? kFixedPitch : 0;
  font.colour = colour;
  font.bold = chosen.bold();
  font.italic = chosen.italic();
  font.underline = chosen.underline();
  font.strike_out = chosen.strikeOut();
  return font;
}

ObjectFontDialog::ObjectFontDialog(const gamedata::ColourResolver& colours, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ObjectFontDialog"));
  setWindowTitle(QStringLiteral("Шрифт"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  // The desktop's font choice, inside this window and without buttons of
  // its own.
  fonts_ = new QFontDialog(this);
  // NoButtons leaves accepting to this dialog's own buttons, and the non-native chooser can sit
  // inside this window; Qt::Widget makes it a child widget rather than a window.
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setWindowFlags(Qt::Widget);
  layout->addWidget(fonts_);

  auto* colour_row = new QHBoxLayout;
  colour_row->addWidget(new QLabel(QStringLiteral("Цвет:"), this));
  colour_ = new ColourBox(colours, this);
  colour_->setObjectName(QStringLiteral("FontColourBox"));
  colour_->setMinimumWidth(165);
  colour_row->addWidget(colour_);
  colour_row->addStretch();
  layout->addLayout(colour_row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void ObjectFontDialog::SetObjectFont(const gamedata::ObjectFont& font) {
  fonts_->setCurrentFont(DialogFont(font));
  colour_->SetValue(font.colour);
}

gamedata::ObjectFont ObjectFontDialog::object_font() const {
  return ObjectFontOf(fonts_->currentFont(), colour_->value());
}

std::optional<gamedata::ObjectFont> ChooseObjectFont(QWidget* parent,
                                                     const gamedata::ObjectFont& current,
                                                     const gamedata::ColourResolver& colours) {
  ObjectFontDialog dialog(colours, parent);
  dialog.SetObjectFont(current);
  // Any result but Accepted, including closing the window, gives nothing; the dialog lives on the
  // stack and is gone when the function returns.
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.object_font();
}

}  // namespace editor
