/*
 * Checks BreakLabel, which cuts a label's text into pieces of at most a given number of characters
 * and reports the pieces, their joined text, whether the label wrapped and its height. It also
 * checks AnswerBreakWidth, which picks the width for an answer. The parameterised table breaks
 * strings of 'x' of a set length and compares the length of each piece, the wrapped flag and the
 * height. Further tests check how the pieces are joined with carriage returns, that widths count
 * characters rather than bytes, and how the answer width follows its arguments.
 */
#include "gamedata/label_layout.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

using Lines = std::vector<std::string>;
namespace m = label_metrics;

// Reduces a layout to the size of each piece so a table row can give its expected pieces as plain
// numbers. Sizes are in bytes, which match characters here only because the table's text is ASCII
// 'x'.
std::vector<std::size_t> LineLengths(const LabelLayout& layout) {
  std::vector<std::size_t> lengths;
  for (const auto& line : layout.lines) {
    lengths.push_back(line.size());
  }
  return lengths;
}

// One row of the breaking table. Lines holds the expected length of each piece in order, including
// any empty trailing piece. Height is the expected layout height, and through being non-zero it
// also says whether the layout must count as wrapped.
struct BreakCase {
  std::size_t length;
  int width;
  int line_height;
  LabelKind kind;
  std::vector<std::size_t> lines;
  int height;  // 0: one line, sized to its text

  // Prints the length and width so gtest can tell a failing row apart from the others.
  friend std::ostream& operator<<(std::ostream& out, const BreakCase& c) {
    return out << c.length << " characters at " << c.width;
  }
};

class LabelBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(LabelBreaking, CutsIntoTheExpectedPieces) {
  const BreakCase& c = GetParam();
  const LabelLayout layout = BreakLabel(std::string(c.length, 'x'), c.width, c.line_height, c.kind);
  EXPECT_EQ(LineLengths(layout), c.lines);
  // Wrapped is expected exactly when the row gives a non-zero height, so a row with height 0 also
  // asserts a single unwrapped piece.
  EXPECT_EQ(layout.wrapped, c.height != 0);
  EXPECT_EQ(layout.height, c.height);
}

// Traced from the rows: 200 characters at width 80 give 80, 80 and 40, and three lines of 20
// pixels make 60. 160 characters give 80, 80 and an empty piece, with a height of 40 that counts
// only the two filled lines. An answer of 140 at width 40 gives 40, 40, 40 and 20, and four lines
// of 16 make 64. An answer of 60 at width 90 fits on one line and does not wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelBreaking,
    testing::Values(
        // background text, 80 wide, 20 pixels a line
        BreakCase{80, m::kBackgroundTextWidth, 20, LabelKind::kText, {80}, 0},
        BreakCase{81, m::kBackgroundTextWidth, 20, LabelKind::kText, {80, 1}, 40},
        BreakCase{200, m::kBackgroundTextWidth, 20, LabelKind::kText, {80, 80, 40}, 60},
        BreakCase{160, m::kBackgroundTextWidth, 20, LabelKind::kText, {80, 80, 0}, 40},
        // message, 100 wide: 150 is 1.5 steps, rounded to 2, plus one
        BreakCase{150, m::kMessageWidth, 16, LabelKind::kText, {100, 50, 0}, 32},
        BreakCase{250, m::kMessageWidth, 16, LabelKind::kText, {100, 100, 50}, 48},
        BreakCase{350, m::kMessageWidth, 16, LabelKind::kText, {100, 100, 100, 50, 0}, 64},
        BreakCase{0, m::kMessageWidth, 16, LabelKind::kText, {0}, 0},
        // answers: the steps are counted on what follows the first piece
        BreakCase{41, 40, 16, LabelKind::kAnswer, {40, 1}, 32},
        BreakCase{60, 44, 16, LabelKind::kAnswer, {44, 16}, 32},
        BreakCase{60, 90, 16, LabelKind::kAnswer, {60}, 0},
        BreakCase{80, 40, 16, LabelKind::kAnswer, {40, 40, 0}, 32},
        BreakCase{140, 40, 16, LabelKind::kAnswer, {40, 40, 40, 20}, 64}));

// The text label's 100 and 50 character pieces end in two carriage returns, one more than its
// filled pieces need. The answer's two pieces are split by one carriage return with none after it.
TEST(LabelBreaking, JoinsPiecesWithCarriageReturns) {
  const std::string text = std::string(100, 'a') + std::string(50, 'b');
  EXPECT_EQ(BreakLabel(text, 100, 16, LabelKind::kText).text,
            std::string(100, 'a') + "\r" + std::string(50, 'b') + "\r\r");
  const std::string answer = std::string(40, 'a') + "b";
  EXPECT_EQ(BreakLabel(answer, 40, 16, LabelKind::kAnswer).text, std::string(40, 'a') + "\rb");
}

// Each "ж" is two bytes in UTF-8, so 81 of them take 162 bytes. Breaking at 80 must still leave
// exactly one character on the second line, which only holds if the width is counted in
// characters.
TEST(LabelBreaking, CountsCharactersNotBytes) {
  std::string text;
  for (int i = 0; i < 81; ++i) {
    text += "ж";
  }
  const LabelLayout layout = BreakLabel(text, 80, 20, LabelKind::kText);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[1], "ж");
}

// Only the results fix the rule here. With the flag true the calls give 40 and 44, but with the
// flag false they give 90 and 40, so the flag and the first argument together decide whether the
// passed beside-width is used.
TEST(AnswerWidth, DependsOnTheOtherColumn) {
  EXPECT_EQ(AnswerBreakWidth(1, true, m::kAnswerWidthBeside), 40);
  EXPECT_EQ(AnswerBreakWidth(1, false, m::kAnswerWidthBeside), 90);
  EXPECT_EQ(AnswerBreakWidth(2, true, m::kEditorAnswerWidthBeside), 44);
  EXPECT_EQ(AnswerBreakWidth(3, false, m::kEditorAnswerWidthBeside), 40);
  EXPECT_EQ(AnswerBreakWidth(4, true, m::kAnswerWidthBeside), 40);
}

}  // namespace
}  // namespace gamedata
