#pragma once

#include <array>
#include <cstdint>

namespace gamedata {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  }
  friend bool operator!=(const Rgb& a, const Rgb& b) { return !(a == b); }
};

// Colour integers of the format.
namespace colours {
inline constexpr std::int32_t kBlack = 0;
inline constexpr std::int32_t kRed = 255;
inline constexpr std::int32_t kWindowBackground = -16777211;         // system colour 5
inline constexpr std::int32_t kWindowText = -16777208;               // system colour 8
inline constexpr std::int32_t kInactiveCaptionGradient = -16777188;  // system colour 28
}  // namespace colours

// True for a negative value whose top byte is FF: a system colour of the
// desktop theme, named by its lowest byte.
bool IsSystemColour(std::int32_t value);

// The value of an RGB colour with red in the lowest byte.
std::int32_t ColourFromRgb(Rgb rgb);

// Turns colour integers into RGB. System colours come from a table that starts
// with the classic desktop scheme; a front end may put its theme's colours in.
class ColourResolver {
 public:
  static constexpr std::size_t kSystemColourCount = 31;
  using SystemTable = std::array<Rgb, kSystemColourCount>;

  ColourResolver();
  explicit ColourResolver(const SystemTable& table) : system_(table) {}

  static const SystemTable& ClassicSystemColours();

  // Unknown system colour indexes resolve to black.
  Rgb Resolve(std::int32_t value) const;
  void SetSystemColour(std::size_t index, Rgb rgb);

 private:
  SystemTable system_;
};

}  // namespace gamedata
