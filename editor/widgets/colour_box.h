#pragma once

#include <QComboBox>

#include <cstdint>
#include <vector>

#include "gamedata/colour.h"

namespace editor {

// A colour the colour boxes offer, with its stored value.
struct NamedColour {
  std::int32_t value;
  const char* name;
};

// A drop-down list of named colours: the 16 standard colours, 4 extended ones
// and the desktop's system colours, each stored as the format's colour
// integer. A stored value that is none of them is shown as an entry of its
// own at the end, so it is neither lost nor changed by being shown.
class ColourBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ColourBox(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  // Every offered colour, in list order.
  static const std::vector<NamedColour>& OfferedColours();

  // Shows a stored value; says nothing through `colourChosen`.
  void SetValue(std::int32_t value);
  std::int32_t value() const;
  // The value as drawn, system colours resolved.
  QColor colour() const;

 signals:
  // The author chose a colour.
  void colourChosen(qint32 value);

 private:
  int AddEntry(std::int32_t value, const QString& name);
  void RemoveCustomEntry();

  const gamedata::ColourResolver& colours_;
  int custom_index_ = -1;
};

}  // namespace editor
