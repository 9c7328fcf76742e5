#include "gamedata/colour.h"

namespace gamedata {

bool IsSystemColour(std::int32_t value) {
  return value < 0 && (static_cast<std::uint32_t>(value) >> 24) == 0xFFu;
}

std::int32_t ColourFromRgb(Rgb rgb) {
  return static_cast<std::int32_t>(rgb.red | (rgb.green << 8) | (rgb.blue << 16));
}

const ColourResolver::SystemTable& ColourResolver::ClassicSystemColours() {
  static const SystemTable table = {{
      {212, 208, 200},  //  0 scroll bar
      {58, 110, 165},   //  1 desktop
      {10, 36, 106},    //  2 active caption
      {128, 128, 128},  //  3 inactive caption
      {212, 208, 200},  //  4 menu
      {255, 255, 255},  //  5 window background
      {0, 0, 0},        //  6 window frame
      {0, 0, 0},        //  7 menu text
      {0, 0, 0},        //  8 window text
      {255, 255, 255},  //  9 caption text
      {212, 208, 200},  // 10 active border
      {212, 208, 200},  // 11 inactive border
      {128, 128, 128},  // 12 application workspace
      {10, 36, 106},    // 13 highlight
      {255, 255, 255},  // 14 highlight text
      {212, 208, 200},  // 15 button face
      {128, 128, 128},  // 16 button shadow
      {128, 128, 128},  // 17 grey text
      {0, 0, 0},        // 18 button text
      {212, 208, 200},  // 19 inactive caption text
      {255, 255, 255},  // 20 button highlight
      {64, 64, 64},     // 21 3D dark shadow
      {212, 208, 200},  // 22 3D light
      {0, 0, 0},        // 23 tool tip text
      {255, 255, 225},  // 24 tool tip background
      {181, 181, 181},  // 25 unused
      {0, 0, 128},      // 26 hot-tracked item
      {166, 202, 240},  // 27 active caption gradient
      {192, 192, 192},  // 28 inactive caption gradient
      {49, 106, 197},   // 29 menu highlight
      {212, 208, 200},  // 30 menu bar
  }};
  return table;
}

ColourResolver::ColourResolver() : system_(ClassicSystemColours()) {}

Rgb ColourResolver::Resolve(std::int32_t value) const {
  const auto bits = static_cast<std::uint32_t>(value);
  if (IsSystemColour(value)) {
    const std::size_t index = bits & 0xFFu;
    return index < system_.size() ? system_[index] : Rgb{};
  }
  return Rgb{static_cast<std::uint8_t>(bits & 0xFFu),
             static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
             static_cast<std::uint8_t>((bits >> 16) & 0xFFu)};
}

void ColourResolver::SetSystemColour(std::size_t index, Rgb rgb) {
  if (index < system_.size()) {
    system_[index] = rgb;
  }
}

}  // namespace gamedata
