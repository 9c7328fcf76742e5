#include "gamedata/colour.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

TEST(Colour, RgbHasRedInTheLowestByte) {
  const ColourResolver resolver;
  EXPECT_EQ(resolver.Resolve(255), (Rgb{255, 0, 0}));
  EXPECT_EQ(resolver.Resolve(16711680), (Rgb{0, 0, 255}));
  EXPECT_EQ(resolver.Resolve(0x00336699), (Rgb{0x99, 0x66, 0x33}));
  EXPECT_EQ(ColourFromRgb(Rgb{0x99, 0x66, 0x33}), 0x00336699);
}

TEST(Colour, SystemColoursComeFromTheTable) {
  ColourResolver resolver;
  EXPECT_TRUE(IsSystemColour(colours::kInactiveCaptionGradient));
  EXPECT_FALSE(IsSystemColour(255));
  EXPECT_EQ(resolver.Resolve(colours::kInactiveCaptionGradient), (Rgb{192, 192, 192}));
  EXPECT_EQ(resolver.Resolve(colours::kWindowBackground), (Rgb{255, 255, 255}));
  EXPECT_EQ(resolver.Resolve(colours::kWindowText), (Rgb{0, 0, 0}));
  resolver.SetSystemColour(28, Rgb{1, 2, 3});
  EXPECT_EQ(resolver.Resolve(-16777188), (Rgb{1, 2, 3}));
  EXPECT_EQ(resolver.Resolve(-16777216 + 200), (Rgb{}));  // no such system colour
  // The table ends at index 30: index 31 names nothing, and cannot be set.
  EXPECT_EQ(resolver.Resolve(-16777216 + 30), (Rgb{212, 208, 200}));
  resolver.SetSystemColour(31, Rgb{9, 9, 9});
  EXPECT_EQ(resolver.Resolve(-16777216 + 31), (Rgb{}));
}

// Only a top byte of FF marks a system colour; another negative value is
// read as RGB from its lower three bytes.
TEST(Colour, OtherNegativeValuesAreRgb) {
  const ColourResolver resolver;
  const auto value = static_cast<std::int32_t>(0x800000FFu);
  EXPECT_FALSE(IsSystemColour(value));
  EXPECT_EQ(resolver.Resolve(value), (Rgb{255, 0, 0}));
  EXPECT_FALSE(IsSystemColour(static_cast<std::int32_t>(0xFE00001Cu)));
}

}  // namespace
}  // namespace gamedata
