/*
 * A colour combo box built from kNamedColours, each entry with a framed swatch and its value in
 * kValueRole, followed by a last entry "Другой…" marked with kAskRole. SetColour selects the entry
 * holding a value or else fills one extra entry reused for every unlisted colour, always placed
 * just before the ask entry. Choosing an ordinary entry reports its value at once; choosing the
 * ask entry runs the colour dialog, which can be replaced through SetColourDialog, and reports
 * only a colour actually picked.
 */
#include "colour_choice_box.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <array>

#include "qt_support.h"

namespace editor {

namespace {

struct NamedColour {
  const char* name;
  std::int32_t value;
};

// The standard colours, a few gentle extras, and the two system colours the
// editor's own preferences use.
constexpr std::array<NamedColour, 22> kNamedColours = {{
    {"Чёрный", 0x000000},          {"Тёмно-красный", 0x000080}, {"Зелёный", 0x008000},
    {"Оливковый", 0x008080},       {"Тёмно-синий", 0x800000},   {"Пурпурный", 0x800080},
    {"Сине-зелёный", 0x808000},    {"Серый", 0x808080},         {"Серебристый", 0xC0C0C0},
    {"Красный", 0x0000FF},         {"Салатовый", 0x00FF00},     {"Жёлтый", 0x00FFFF},
    {"Синий", 0xFF0000},           {"Фуксия", 0xFF00FF},        {"Голубой", 0xFFFF00},
    {"Белый", 0xFFFFFF},           {"Мятный", 0xC0DCC0},        {"Небесный", 0xF0CAA6},
    {"Кремовый", 0xF0FBFF},        {"Средне-серый", 0xA4A0A0},  {"Светлый объёмный", -16777194},
    {"Заголовок окна", -16777214},
}};

// kValueRole is Qt::UserRole, the role addItem stores its user data under, so the value given in
// AddColour is what IndexOf and colour() read back.
constexpr int kValueRole = Qt::UserRole;
constexpr int kAskRole = Qt::UserRole + 1;

}  // namespace

// QColor channels lie in 0 to 255, so narrowing each to a byte loses nothing.
std::int32_t ToColourValue(const QColor& colour) {
  return gamedata::ColourFromRgb(gamedata::Rgb{static_cast<std::uint8_t>(colour.red()),
                                               static_cast<std::uint8_t>(colour.green()),
                                               static_cast<std::uint8_t>(colour.blue())});
}

ColourChoiceBox::ColourChoiceBox(const gamedata::ColourResolver& colours, QWidget* parent)
    : QComboBox(parent), colours_(colours) {
  // 22 named colours, the ask entry and at most one custom entry make 24, so the whole list fits
  // without scrolling.
  setMaxVisibleItems(24);
  for (const NamedColour& named : kNamedColours) {
    AddColour(QString::fromUtf8(named.name), named.value);
  }
  addItem(QStringLiteral("Другой…"));
  // The ask entry holds no value in kValueRole, which keeps IndexOf from ever matching it.
  setItemData(count() - 1, true, kAskRole);
  dialog_ = [](const QColor& start, QWidget* owner) {
    return QColorDialog::getColor(start, owner);
  };
  connect(this, &QComboBox::activated, this, &ColourChoiceBox::OnActivated);
}

void ColourChoiceBox::AddColour(const QString& name, std::int32_t value) {
  // Each swatch is 16 by 12 with a black frame; the rectangle is shrunk by one pixel so its right
  // and bottom edges fall inside the pixmap.
  QPixmap swatch(16, 12);
  swatch.fill(stage::ToQColor(value, colours_));
  {
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  }
  addItem(QIcon(swatch), name, value);
}

std::int32_t ColourChoiceBox::colour() const {
  return currentData(kValueRole).toInt();
}

int ColourChoiceBox::IndexOf(std::int32_t value) const {
  // A linear search where the first match wins; the custom entry is searched too, so an unlisted
  // colour set twice is found the second time.
  for (int i = 0; i < count(); ++i) {
    const QVariant stored = itemData(i, kValueRole);
    if (stored.isValid() && stored.toInt() == value) {
      return i;
    }
  }
  return -1;
}

void ColourChoiceBox::SetColour(std::int32_t value) {
  int index = IndexOf(value);
  // An unlisted value fills the single custom entry, so showing many unlisted colours in turn
  // never grows the list past one extra entry.
  if (index < 0) {
    if (custom_index_ < 0) {
      // Before "Другой…", which stays last.
      custom_index_ = count() - 1;
      insertItem(custom_index_, QString());
    }
    const QColor shown = stage::ToQColor(value, colours_);
    QPixmap swatch(16, 12);
    swatch.fill(shown);
    setItemIcon(custom_index_, QIcon(swatch));
    // The entry is named by its hex code in capitals, such as "#FFAA00".
    setItemText(custom_index_, shown.name(QColor::HexRgb).toUpper());
    setItemData(custom_index_, value, kValueRole);
    index = custom_index_;
  }
  // setCurrentIndex does not emit activated, so showing a colour here never reaches OnActivated or
  // colourChosen.
  setCurrentIndex(index);
}

void ColourChoiceBox::OnActivated(int index) {
  if (!itemData(index, kAskRole).toBool()) {
    emit colourChosen(colour());
    return;
  }
  const std::int32_t before = colour();
  const QColor chosen = dialog_(stage::ToQColor(before, colours_), this);
  // A cancelled dialog gives an invalid colour; the box is set back to the value read before the
  // dialog and nothing is reported.
  if (!chosen.isValid()) {
    SetColour(before);
    return;
  }
  const std::int32_t value = ToColourValue(chosen);
  SetColour(value);
  emit colourChosen(value);
}

}  // namespace editor
