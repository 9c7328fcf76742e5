#pragma once

#include <QDialog>
#include <QFont>

#include <optional>

#include "gamedata/colour.h"
#include "gamedata/scene_objects.h"

class QFontDialog;

namespace editor {

class ColourBox;

// A text object's font in the font dialog: the face, the size in points and
// the styles. The format's character height follows from the size at 96
// pixels per inch.
QFont DialogFont(const gamedata::ObjectFont& font);
// The font keys of a dialog's choice and a colour.
gamedata::ObjectFont ObjectFontOf(const QFont& chosen, std::int32_t colour);

// "Настройка шрифта": the desktop's font choice with the font's colour
// beside it, as a text object's font keys hold both.
class ObjectFontDialog : public QDialog {
  Q_OBJECT

 public:
  ObjectFontDialog(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetObjectFont(const gamedata::ObjectFont& font);
  gamedata::ObjectFont object_font() const;

  QFontDialog& font_chooser() const { return *fonts_; }
  ColourBox& colour_box() const { return *colour_; }

 private:
  QFontDialog* fonts_ = nullptr;
  ColourBox* colour_ = nullptr;
};

// Runs the dialog for a font; nothing when it is cancelled.
std::optional<gamedata::ObjectFont> ChooseObjectFont(QWidget* parent,
                                                     const gamedata::ObjectFont& current,
                                                     const gamedata::ColourResolver& colours);

}  // namespace editor
