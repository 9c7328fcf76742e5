#include "editor/widgets/colour_box.h"

#include <QPainter>
#include <QPixmap>

#include "editor/widgets/assistive_input.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Puts the index in the low bits and sets the top byte, so System(5) is 0xFF000005, a negative
// int32.
constexpr std::int32_t System(int index) {
  return static_cast<std::int32_t>(0xFF000000u | static_cast<std::uint32_t>(index));
}

// Where the groups of the list end: standard, extended, system.
constexpr std::size_t kStandardCount = 16;
// The constructor inserts separators before entry 16 and entry 20, which marks off the three
// groups.
constexpr std::size_t kExtendedCount = 4;

// A 16 by 12 swatch with a one-pixel black outline; the width and height minus one keep the
// rectangle inside the pixmap.
QIcon Swatch(const QColor& colour) {
  QPixmap pixmap(16, 12);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// Colours of the new-frame template that no list entry holds: every new
// frame shows them, so they read as names that fit the box.
struct TemplateColour {
  // Compared exactly against a stored value in CustomName.
  std::int32_t value;
  const char* name;
};
constexpr TemplateColour kTemplateColours[] = {
    {15921906, "Светло-серый"},  // the text colour, 242, 242, 242
    {8305386, "Песочный"},       // the highlight, 234, 186, 126
};

// Names a value that no entry holds. The checks run in this order: the template colours, then a
// system colour, then any other negative value, and finally an RGB triple.
QString CustomName(std::int32_t value, const gamedata::Rgb& rgb) {
  for (const TemplateColour& known : kTemplateColours) {
    if (known.value == value) {
      return QString::fromUtf8(known.name);
    }
  }
  if (gamedata::IsSystemColour(value)) {
    // The number printed is the value's low byte, so System(26) reads as "Системный цвет № 26".
    return QStringLiteral("Системный цвет № %1").arg(static_cast<std::uint32_t>(value) & 0xFFu);
  }
  if (value < 0) {
    return QStringLiteral("Код цвета %1").arg(value);
  }
  return QStringLiteral("Свой цвет (%1, %2, %3)").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

}  // namespace

const std::vector<NamedColour>& ColourBox::OfferedColours() {
  // Built once on first call; its order is the order of the list entries and of the group
  // boundaries above.
  static const std::vector<NamedColour> colours = {
      // Standard colours.
      {0x000000, "Чёрный"},
      {0x000080, "Тёмно-красный"},
      {0x008000, "Зелёный"},
      {0x008080, "Оливковый"},
      {0x800000, "Тёмно-синий"},
      {0x800080, "Фиолетовый"},
      {0x808000, "Сине-зелёный"},
      {0x808080, "Серый"},
      {0xC0C0C0, "Серебристый"},
      {0x0000FF, "Красный"},
      {0x00FF00, "Ярко-зелёный"},
      {0x00FFFF, "Жёлтый"},
      {0xFF0000, "Синий"},
      {0xFF00FF, "Пурпурный"},
      {0xFFFF00, "Голубой"},
      {0xFFFFFF, "Белый"},
      // Extended colours.
      {0xC0DCC0, "Светло-зелёный"},
      {0xF0CAA6, "Небесно-голубой"},
      {0xF0FBFF, "Кремовый"},
      {0xA4A0A0, "Средне-серый"},
      // The desktop's system colours.
      {System(0), "Полоса прокрутки"},
      {System(1), "Рабочий стол"},
      {System(2), "Заголовок активного окна"},
      {System(3), "Заголовок неактивного окна"},
      {System(4), "Меню"},
      {System(5), "Фон окна"},
      {System(6), "Рамка окна"},
      {System(7), "Текст меню"},
      {System(8), "Текст окна"},
      {System(9), "Текст заголовка"},
      {System(10), "Граница активного окна"},
      {System(11), "Граница неактивного окна"},
      {System(12), "Рабочая область"},
      {System(13), "Выделение"},
      {System(14), "Выделенный текст"},
      {System(15), "Поверхность кнопки"},
      {System(16), "Тень кнопки"},
      {System(17), "Недоступный текст"},
      {System(18), "Текст кнопки"},
      {System(19), "Текст неактивного заголовка"},
      {System(20), "Светлая кромка кнопки"},
      {System(21), "Тёмная тень объёма"},
      {System(22), "Светлая грань объёма"},
      {System(23), "Текст подсказки"},
      {System(24), "Фон подсказки"},
      {System(26), "Активная ссылка"},
      {System(27), "Градиент активного заголовка"},
      {System(28), "Градиент неактивного заголовка"},
      {System(29), "Выделение меню"},
      {System(30), "Полоса меню"},
  };
  return colours;
}

// The list starts on its first entry. Selections made through assistive tools become activations,
// and activated is what emits colourChosen.
ColourBox::ColourBox(const gamedata::ColourResolver& colours, QWidget* parent)
    : QComboBox(parent), colours_(colours) {
  setMaxVisibleItems(16);
  const std::vector<NamedColour>& offered = OfferedColours();
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (i == kStandardCount || i == kStandardCount + kExtendedCount) {
      // A separator is added at the end of the list just before the first extended colour and
      // before the first system colour.
      insertSeparator(count());
    }
    AddEntry(offered[i].value, QString::fromUtf8(offered[i].name));
  }
  setCurrentIndex(0);
  TreatSelectionAsChoice(*this);
  connect(this, &QComboBox::activated, this, [this](int index) {
    // An entry without stored data, such as a separator, emits nothing.
    if (const QVariant stored = itemData(index); stored.isValid()) {
      emit colourChosen(stored.value<qint32>());
    }
  });
}

int ColourBox::AddEntry(std::int32_t value, const QString& name) {
  // The swatch is drawn with the resolver, so system colours show as the desktop currently draws
  // them.
  addItem(Swatch(stage::ToQColor(value, colours_)), name, QVariant::fromValue<qint32>(value));
  // The new entry is always appended, so its index is the last one.
  return count() - 1;
}

void ColourBox::RemoveCustomEntry() {
  if (custom_index_ >= 0) {
    removeItem(custom_index_);
    custom_index_ = -1;
  }
}

void ColourBox::SetValue(std::int32_t value) {
  // All of the box's signals are blocked for the whole call, so showing a value neither activates
  // anything nor emits colourChosen.
  const QSignalBlocker quiet(this);
  int index = findData(QVariant::fromValue<qint32>(value));
  // For an unknown value, any earlier custom entry is replaced by a single new one at the end, so
  // at most one custom entry exists.
  if (index < 0) {
    RemoveCustomEntry();
    custom_index_ = AddEntry(value, CustomName(value, colours_.Resolve(value)));
    index = custom_index_;
  } else if (index != custom_index_) {
    RemoveCustomEntry();
    index = findData(QVariant::fromValue<qint32>(value));
  }
  setCurrentIndex(index);
}

std::int32_t ColourBox::value() const {
  // With no current entry, currentData is an invalid QVariant, which converts to 0.
  return currentData().value<qint32>();
}

QColor ColourBox::colour() const {
  return stage::ToQColor(value(), colours_);
}

}  // namespace editor
