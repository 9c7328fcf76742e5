/*
 * Keeps the settings window, the preferences file and the main window in step. Reload fills the
 * three check boxes and the four colour boxes from the file, and each change the author makes is
 * written to the file and applied to the main window at once. A colour arrives either as a value
 * picked in a colour box (ChooseColour) or through the colour dialog behind a row's extended
 * button (ChooseExtended), which shows the value in the box and then takes the same path.
 * ColourKeys ties each window row to its preference key and fallback, so its order must match
 * EditorSettingsWindow::ColourRow. A failed write is shown through the messenger, but the change
 * still applies.
 */
#include "editor/shell/editor_settings_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>

#include <array>

#include "editor/model/preferences.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/editor_settings_window.h"
#include "editor/shell/tool_window.h"
#include "editor/widgets/messenger.h"
#include "stage/qt_support.h"

namespace editor {

namespace keys = preference_keys;

namespace {

// One colour preference: its key in the colour section and the value read when the file lacks it.
struct ColourKey {
  std::string_view key;
  std::int32_t fallback;  // what the main window uses without the key
};

// In the window's row order.
const std::array<ColourKey, EditorSettingsWindow::kRowCount>& ColourKeys() {
  // Fallbacks are taken from a default-constructed EditorPreferences, so they follow whatever
  // defaults that type declares; both statics are built once, on the first call.
  static const EditorPreferences defaults;
  static const std::array<ColourKey, EditorSettingsWindow::kRowCount> table = {{
      {keys::kTreeColour, defaults.tree_colour},
      {keys::kPanelColour, defaults.panel_colour},
      {keys::kCollapseColour, defaults.collapse_colour},
      {keys::kExpandColour, defaults.expand_colour},
  }};
  return table;
}

// The format's value of an RGB colour.
std::int32_t ToColourValue(const QColor& colour) {
  // Drops the alpha channel and hands the three channels to the game data's colour packing;
  // QColor's channel getters return 0 to 255, so the casts to 8 bits keep every value.
  return gamedata::ColourFromRgb(gamedata::Rgb{static_cast<std::uint8_t>(colour.red()),
                                               static_cast<std::uint8_t>(colour.green()),
                                               static_cast<std::uint8_t>(colour.blue())});
}

}  // namespace

// Only wires signals here; nothing is read from the file until the window is activated or Reload
// is called. The default dialog is Qt's modal colour picker opened on the given colour,
// replaceable through SetColourDialog.
EditorSettingsController::EditorSettingsController(std::filesystem::path preferences,
                                                   EditorSettingsWindow& window,
                                                   EditorMainWindow& main_window,
                                                   Messenger& messenger,
                                                   const gamedata::ColourResolver& colours,
                                                   QAction& menu_item, QObject* parent)
    : QObject(parent),
      file_(std::move(preferences)),
      window_(window),
      main_window_(main_window),
      messenger_(messenger),
      colours_(colours),
      dialog_([](const QColor& start, QWidget* owner) {
        return QColorDialog::getColor(start, owner);
      }) {
  // Each time it is shown it reads the file again.
  connect(&menu_item, &QAction::triggered, this, [this] { ShowAgainOver(window_, main_window_); });
  // Each activation re-reads the file, so the boxes show what it holds at that moment.
  connect(&window_, &EditorSettingsWindow::activated, this, &EditorSettingsController::Reload);
  connect(&window_, &EditorSettingsWindow::colourChosen, this,
          &EditorSettingsController::ChooseColour);
  connect(&window_, &EditorSettingsWindow::extendedClicked, this,
          &EditorSettingsController::ChooseExtended);
  // Toggled fires for the author's clicks and for a state the file changed
  // on activation alike: both run the box's action.
  connect(&window_.stay_on_top_box(), &QCheckBox::toggled, this, [this](bool on) {
    // Written before it is applied, so a failed write is reported while the main window still
    // takes the new setting.
    WriteFlag(keys::kStayOnTop, on);
    main_window_.SetStayOnTop(on);
  });
  connect(&window_.all_panels_box(), &QCheckBox::toggled, this, [this](bool on) {
    WriteFlag(keys::kAllPanels, on);
    main_window_.SetAllPanelsMode(on);
  });
  // Saving placement has no live effect here; only the file records it.
  connect(&window_.save_placement_box(), &QCheckBox::toggled, this,
          [this](bool on) { WriteFlag(keys::kSavePlacement, on); });
}

std::int32_t EditorSettingsController::Read(std::string_view section, std::string_view key,
                                            std::int32_t fallback) const {
  // The controller keeps no copy of the values: each read passes the file path to ReadPreference.
  return ReadPreference(file_, section, key, fallback);
}

void EditorSettingsController::Reload() {
  // setChecked fires toggled when the state changes, which writes the value back and applies it to
  // the main window. A missing key gives the fallback: stay on top falls back to 1, so a file
  // without that key checks the box.
  window_.all_panels_box().setChecked(Read(keys::kShowSection, keys::kAllPanels, 0) != 0);
  window_.stay_on_top_box().setChecked(Read(keys::kShowSection, keys::kStayOnTop, 1) != 0);
  window_.save_placement_box().setChecked(Read(keys::kShowSection, keys::kSavePlacement, 0) != 0);
  // Rows are walked by index and cast to ColourRow, which relies on ColourKeys being in the
  // window's row order; ShowColour reports nothing, so the colour rows are not written back.
  for (int row = 0; row < EditorSettingsWindow::kRowCount; ++row) {
    const ColourKey& colour = ColourKeys()[static_cast<std::size_t>(row)];
    window_.ShowColour(static_cast<EditorSettingsWindow::ColourRow>(row),
                       Read(keys::kColourSection, colour.key, colour.fallback));
  }
}

// Reached from a colour box's pick and from ChooseExtended; row indexes ColourKeys without a
// check, so it must be below kRowCount.
void EditorSettingsController::ChooseColour(int row, std::int32_t value) {
  Report(WritePreference(file_, keys::kColourSection,
                         ColourKeys()[static_cast<std::size_t>(row)].key, value));
  ApplyColour(row, value);
}

void EditorSettingsController::ChooseExtended(int row) {
  const ColourKey& colour = ColourKeys()[static_cast<std::size_t>(row)];
  // The dialog opens on the colour stored in the file, resolved to a QColor through the resolver.
  const QColor start =
      stage::ToQColor(Read(keys::kColourSection, colour.key, colour.fallback), colours_);
  const QColor chosen = dialog_(start, &window_);
  // Cancelling yields an invalid colour: nothing is shown, written or applied.
  if (!chosen.isValid()) {
    return;
  }
  const std::int32_t value = ToColourValue(chosen);
  // The box shows the colour now in use.
  window_.ShowColour(static_cast<EditorSettingsWindow::ColourRow>(row), value);
  // Writes and applies the value just as a pick in the box would.
  ChooseColour(row, value);
}

// The collapse bar takes both of its colours in one call, so changing one reads the other back
// from the file. ChooseColour writes before it applies, so the file already holds the new value as
// well.
void EditorSettingsController::ApplyColour(int row, std::int32_t value) {
  const QColor chosen = stage::ToQColor(value, colours_);
  const auto stored = [this](int other) {
    const ColourKey& key = ColourKeys()[static_cast<std::size_t>(other)];
    return stage::ToQColor(Read(keys::kColourSection, key.key, key.fallback), colours_);
  };
  switch (row) {
    case EditorSettingsWindow::kTreeColour:
      main_window_.SetTreeColour(chosen);
      break;
    case EditorSettingsWindow::kPanelColour:
      main_window_.SetPanelColour(chosen);
      break;
    case EditorSettingsWindow::kCollapseColour:
      // The bar shows the colour of the caption it has now; the other one
      // waits for the next click on the bar.
      main_window_.SetCollapseColours(chosen, stored(EditorSettingsWindow::kExpandColour));
      break;
    // Among valid rows, only kExpandColour reaches this branch.
    default:
      main_window_.SetCollapseColours(stored(EditorSettingsWindow::kCollapseColour), chosen);
      break;
  }
}

void EditorSettingsController::WriteFlag(std::string_view key, bool on) {
  Report(WritePreference(file_, keys::kShowSection, key, on ? 1 : 0));
}

// Only a failure is shown; an ok status says nothing.
void EditorSettingsController::Report(const gamedata::Status& status) {
  // The change holds for this session all the same.
  if (!status.ok()) {
    messenger_.ShowMessage(status.message());
  }
}

}  // namespace editor
