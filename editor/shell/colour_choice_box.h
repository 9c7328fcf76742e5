#pragma once

#include <QComboBox>

#include <cstdint>
#include <functional>

#include "gamedata/colour.h"

namespace editor {

// The format's value of an RGB colour.
std::int32_t ToColourValue(const QColor& colour);

// A colour box: a drop-down list of named colours, each with its swatch,
// holding a colour value of the format (system colours included). A colour
// that is not listed gets an entry of its own; the last entry asks for any
// colour in a colour dialog.
class ColourChoiceBox : public QComboBox {
  Q_OBJECT

 public:
  // Asks for a colour, starting from the given one; an invalid colour when
  // the author cancels.
  using ColourDialog = std::function<QColor(const QColor& start, QWidget* parent)>;

  explicit ColourChoiceBox(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  std::int32_t colour() const;
  // Shows a colour without reporting it as chosen.
  void SetColour(std::int32_t value);
  void SetColourDialog(ColourDialog dialog) { dialog_ = std::move(dialog); }

 signals:
  // The author picked a colour.
  void colourChosen(std::int32_t value);

 private:
  void OnActivated(int index);
  int IndexOf(std::int32_t value) const;
  void AddColour(const QString& name, std::int32_t value);

  const gamedata::ColourResolver& colours_;
  ColourDialog dialog_;
  int custom_index_ = -1;  // the entry of an unlisted colour, once there is one
};

}  // namespace editor
