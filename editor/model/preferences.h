#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "gamedata/status.h"

namespace editor {

// Keys of the editor's preferences file "Системная\настройки.ini".
namespace preference_keys {
inline constexpr std::string_view kShowSection = "pokaz";
inline constexpr std::string_view kSavePlacement = "save";
inline constexpr std::string_view kStayOnTop = "poverh";
inline constexpr std::string_view kAllPanels = "vse";
inline constexpr std::string_view kColourSection = "color";
inline constexpr std::string_view kTreeColour = "spisok_kadrov";
inline constexpr std::string_view kPanelColour = "zvet_polej";
inline constexpr std::string_view kCollapseColour = "svernut";
inline constexpr std::string_view kExpandColour = "razvernut";
}  // namespace preference_keys

// System colours the preferences use by default.
inline constexpr std::int32_t kColour3DLight = -16777194;        // index 22
inline constexpr std::int32_t kColourActiveCaption = -16777214;  // index 2
inline constexpr std::int32_t kColourWhite = 16777215;

// The preferences as the main window applies them, each with the default the
// main window uses where the file has no value.
struct EditorPreferences {
  bool save_placement = false;  // "save" is 1
  bool stay_on_top = true;      // "poverh" is not 0
  bool all_panels = false;      // "vse" is 1
  std::int32_t tree_colour = kColourWhite;
  std::int32_t panel_colour = kColour3DLight;
  std::int32_t collapse_colour = kColourActiveCaption;  // bar reading "Свернуть"
  std::int32_t expand_colour = 255;                     // bar reading "Развернуть"

  static EditorPreferences Load(const std::filesystem::path& file);
};

// Single keys, each read from and written to the file at once.
std::int32_t ReadPreference(const std::filesystem::path& file, std::string_view section,
                            std::string_view key, std::int32_t fallback);
gamedata::Status WritePreference(const std::filesystem::path& file, std::string_view section,
                                 std::string_view key, std::int32_t value);

struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const WindowPlacement& a, const WindowPlacement& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  }
};

// The two windows whose placement is kept: sections "Form1" and "Form8".
enum class PlacedWindow { kMainWindow, kFrameWindow };

// `SaveWindowPlacement`: writes Left, Top, Width and Height, in this order,
// only while saving placements is on; otherwise writes nothing.
gamedata::Status SaveWindowPlacement(const std::filesystem::path& file, PlacedWindow window,
                                     const WindowPlacement& placement);
// `RestoreWindowPlacement`: the stored placement, each value defaulting to
// the window's current one, while saving placements is on; nothing (centre
// the window) otherwise.
std::optional<WindowPlacement> RestoreWindowPlacement(const std::filesystem::path& file,
                                                      PlacedWindow window,
                                                      const WindowPlacement& current);

}  // namespace editor
