#pragma once

#include <QColor>
#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "gamedata/colour.h"
#include "gamedata/status.h"

class QAction;
class QWidget;

namespace editor {

class EditorMainWindow;
class EditorSettingsWindow;
class Messenger;

// The editor's preferences with their window: every change is written to
// the preferences file at once and applied to the main window at once.
// Preferences are the editor's, not the project's: they are no undo steps.
class EditorSettingsController : public QObject {
  Q_OBJECT

 public:
  // Asks for a colour; an invalid colour when the author cancels.
  using ColourDialog = std::function<QColor(const QColor& start, QWidget* parent)>;

  EditorSettingsController(std::filesystem::path preferences, EditorSettingsWindow& window,
                           EditorMainWindow& main_window, Messenger& messenger,
                           const gamedata::ColourResolver& colours, QAction& menu_item,
                           QObject* parent = nullptr);

  void SetColourDialog(ColourDialog dialog) { dialog_ = std::move(dialog); }
  // Sets the window from the file, as each activation does.
  void Reload();

 private:
  void ChooseColour(int row, std::int32_t value);
  void ChooseExtended(int row);
  void ApplyColour(int row, std::int32_t value);
  void WriteFlag(std::string_view key, bool on);
  std::int32_t Read(std::string_view section, std::string_view key, std::int32_t fallback) const;
  void Report(const gamedata::Status& status);

  std::filesystem::path file_;
  EditorSettingsWindow& window_;
  EditorMainWindow& main_window_;
  Messenger& messenger_;
  const gamedata::ColourResolver& colours_;
  ColourDialog dialog_;
};

}  // namespace editor
