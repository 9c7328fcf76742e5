#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "gamedata/frame_layout.h"
#include "gamedata/scene_objects.h"

namespace player {

// A scene object as the player shows it.
struct ObjectView {
  gamedata::SceneObject object;
  std::filesystem::path picture;  // picture objects: the file to load
};

// What one presentation decided for the screen; the player window draws it.
struct FrameView {
  int frame = -1;
  std::optional<std::filesystem::path> background_picture;  // none: blank area
  bool dialog_visible = true;
  std::optional<std::filesystem::path> dialog_picture;
  gamedata::FrameTexts texts;
  std::int32_t text_colour = 0;
  std::int32_t highlight_colour = 0;
  std::int32_t background_text_colour = 0;
  std::int32_t background_colour = 0;
  std::vector<ObjectView> objects;  // drawing order, lowest first
};

}  // namespace player
