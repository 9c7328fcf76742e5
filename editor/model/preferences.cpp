/*
 * Reads and writes the editor's preferences file through gamedata's ini helpers. Load reads every
 * value the main window applies at once. ReadPreference and WritePreference touch a single key at
 * a time. Window placements go to "Form1" for the main window and "Form8" for the frame window,
 * and are saved or restored only while "save" in "pokaz" is exactly 1.
 */
#include "editor/model/preferences.h"

#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
namespace keys = preference_keys;

namespace {

std::string_view PlacementSection(PlacedWindow window) {
  // Any window other than the main one uses "Form8".
  return window == PlacedWindow::kMainWindow ? "Form1" : "Form8";
}

constexpr std::string_view kLeft = "Left";
constexpr std::string_view kTop = "Top";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kHeight = "Height";

bool SavingPlacements(const gamedata::IniDocument& ini) {
  // Only exactly 1 counts: a missing key reads as 0, and a value such as 2 leaves saving off.
  return ini.ReadInt(keys::kShowSection, keys::kSavePlacement, 0) == 1;
}

}  // namespace

EditorPreferences EditorPreferences::Load(const fs::path& file) {
  const gamedata::IniDocument ini = gamedata::IniDocument::Load(file);
  EditorPreferences p;
  p.save_placement = SavingPlacements(ini);
  // The fallback 1 makes a missing key mean on top, and any non-zero value, e.g. -1, also counts
  // as on.
  p.stay_on_top = ini.ReadInt(keys::kShowSection, keys::kStayOnTop, 1) != 0;
  p.all_panels = ini.ReadInt(keys::kShowSection, keys::kAllPanels, 0) == 1;
  // The struct's own defaults serve as fallbacks, so a missing colour key keeps, e.g.,
  // kColourWhite for the tree.
  p.tree_colour = ini.ReadInt(keys::kColourSection, keys::kTreeColour, p.tree_colour);
  p.panel_colour = ini.ReadInt(keys::kColourSection, keys::kPanelColour, p.panel_colour);
  p.collapse_colour = ini.ReadInt(keys::kColourSection, keys::kCollapseColour, p.collapse_colour);
  p.expand_colour = ini.ReadInt(keys::kColourSection, keys::kExpandColour, p.expand_colour);
  return p;
}

std::int32_t ReadPreference(const fs::path& file, std::string_view section, std::string_view key,
                            std::int32_t fallback) {
  return gamedata::IniReadInt(file, section, key, fallback);
}

gamedata::Status WritePreference(const fs::path& file, std::string_view section,
                                 std::string_view key, std::int32_t value) {
  return gamedata::IniWriteInt(file, section, key, value);
}

gamedata::Status SaveWindowPlacement(const fs::path& file, PlacedWindow window,
                                     const WindowPlacement& placement) {
  // The file has to load for update before the switch can be read, so a file that cannot be loaded
  // gives an error even when saving is off.
  auto ini = gamedata::IniDocument::LoadForUpdate(file);
  if (!ini) {
    return gamedata::Status::Error(gamedata::UnableToWriteMessage(file));
  }
  // The switch is read from the same document that would be saved, so turning saving off stops
  // placement writes at once.
  if (!SavingPlacements(*ini)) {
    return gamedata::Status::Ok();
  }
  const std::string_view section = PlacementSection(window);
  ini->WriteInt(section, kLeft, placement.left);
  ini->WriteInt(section, kTop, placement.top);
  ini->WriteInt(section, kWidth, placement.width);
  ini->WriteInt(section, kHeight, placement.height);
  // Nothing is saved unless the switch is on, so a file with saving off keeps its stored
  // placements.
  return ini->Save(file);
}

std::optional<WindowPlacement> RestoreWindowPlacement(const fs::path& file, PlacedWindow window,
                                                      const WindowPlacement& current) {
  const gamedata::IniDocument ini = gamedata::IniDocument::Load(file);
  if (!SavingPlacements(ini)) {
    return std::nullopt;
  }
  const std::string_view section = PlacementSection(window);
  WindowPlacement placement;
  // Each missing key falls back to the current value, e.g. only Left = 10 stored gives {10,
  // current.top, current.width, current.height}.
  placement.left = ini.ReadInt(section, kLeft, current.left);
  placement.top = ini.ReadInt(section, kTop, current.top);
  placement.width = ini.ReadInt(section, kWidth, current.width);
  placement.height = ini.ReadInt(section, kHeight, current.height);
  return placement;
}

}  // namespace editor
