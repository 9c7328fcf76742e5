/*
 * Checks how LayOutFrameTexts turns a DialogRecord and TextLayoutRules into FrameTexts, whose
 * answers, message and background text each carry lines, a height, a wrapped flag and the final
 * text. The cases cover where an answer breaks depending on whether the answers beside it are
 * filled and on the rule's width. They also cover ?name? tokens being replaced only once both
 * variable names and values are set, and widths being chosen from the stored texts rather than the
 * replaced ones. A parameterised suite calls LayOutFrameText for single fields and compares the
 * lengths of the non-empty lines and the height.
 */
#include "gamedata/frame_layout.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

// Builds a record whose four answers are the given strings, in order, with every other field left
// at its default.
DialogRecord Answers(std::string a1, std::string a2, std::string a3, std::string a4) {
  DialogRecord record;
  record.answers = {std::move(a1), std::move(a2), std::move(a3), std::move(a4)};
  return record;
}

TEST(FrameLayout, PlayerBreaksAnswersBesideAFilledColumnAtForty) {
  // With default rules, the 60-character answer 1 breaks into 40 + 20 because answer 2 beside it
  // is filled. Answer 2's 60 characters fit on one line.
  const FrameTexts texts =
      LayOutFrameTexts(Answers(std::string(60, 'a'), std::string(60, 'b'), "c", ""), {});
  EXPECT_EQ(texts.answers[0].lines.front().size(), 40u);
  EXPECT_EQ(texts.answers[0].height, 32);
  EXPECT_FALSE(texts.answers[1].wrapped);  // answer 4 empty: 90 wide
}

TEST(FrameLayout, EditorPreviewBreaksAtFortyFour) {
  TextLayoutRules rules;
  // Switching the rule's width to the editor's value moves the break: 60 characters become 44 +
  // 16.
  rules.answer_width_beside = label_metrics::kEditorAnswerWidthBeside;
  const FrameTexts texts = LayOutFrameTexts(Answers(std::string(60, 'a'), "", "c", ""), rules);
  ASSERT_EQ(texts.answers[0].lines.size(), 2u);
  EXPECT_EQ(texts.answers[0].lines[0].size(), 44u);
  EXPECT_EQ(texts.answers[0].lines[1].size(), 16u);
}

TEST(FrameLayout, TokensAreReplacedOnlyWithNames) {
  DialogRecord record;
  record.message = "У вас ?деньги? монет";
  record.background_text = "?деньги?";
  const std::vector<std::string> names = {"деньги"};
  VariableValues values;
  values[0] = "7";
  TextLayoutRules rules;
  // Only the fourth call, with both names and values set, replaces anything. The three calls
  // before it leave the token as it is.
  EXPECT_EQ(LayOutFrameTexts(record, rules).message.text, "У вас ?деньги? монет");
  rules.variable_names = &names;  // names without values replace nothing
  EXPECT_EQ(LayOutFrameTexts(record, rules).message.text, "У вас ?деньги? монет");
  rules.variable_names = nullptr;
  rules.values = &values;
  EXPECT_EQ(LayOutFrameTexts(record, rules).message.text, "У вас ?деньги? монет");
  rules.variable_names = &names;
  rules.values = &values;
  const FrameTexts texts = LayOutFrameTexts(record, rules);
  // Name index 0 ("деньги") takes values[0], so both the message and the background text get "7".
  EXPECT_EQ(texts.message.text, "У вас 7 монет");
  EXPECT_EQ(texts.background_text.text, "7");
}

TEST(FrameLayout, WidthsFollowTheStoredTextsNotTheReplacedOnes) {
  // Answer 3 is a token whose value is empty: answer 1 still breaks at 40.
  DialogRecord record = Answers(std::string(50, 'a'), "", "?пусто?", "");
  const std::vector<std::string> names = {"пусто"};
  // No value is set for index 0, so the token in answer 3 becomes the empty string after
  // replacement.
  const VariableValues values;
  TextLayoutRules rules;
  rules.variable_names = &names;
  rules.values = &values;
  const FrameTexts texts = LayOutFrameTexts(record, rules);
  EXPECT_TRUE(texts.answers[0].wrapped);
  EXPECT_EQ(texts.answers[2].text, "");
}

// field is the frame field number, length is how many 'x' characters it gets, line_lengths are the
// expected non-empty line lengths, and height is the expected height.
struct FieldCase {
  int field;
  int length;
  std::vector<std::size_t> line_lengths;
  int height;
};

class FrameTextField : public testing::TestWithParam<FieldCase> {};

TEST_P(FrameTextField, BreaksAtItsWidth) {
  const FieldCase& c = GetParam();
  const LabelLayout layout =
      LayOutFrameText(c.field, std::string(static_cast<std::size_t>(c.length), 'x'), false,
                      label_metrics::kEditorAnswerWidthBeside);
  std::vector<std::size_t> lengths;
  // Empty lines are skipped, so a case lists only the lines that hold text.
  for (const auto& line : layout.lines) {
    if (!line.empty()) {
      lengths.push_back(line.size());
    }
  }
  EXPECT_EQ(lengths, c.line_lengths);
  EXPECT_EQ(layout.height, c.height);
}

// Field 1 takes 80 per line: 80 characters give height 0, 81 give 80 + 1 at height 40, and 200
// give 80, 80, 40 at height 60. Field 2 breaks 250 characters at 100 with height 48, field 3 keeps
// 60 on one line, and field 5 breaks 41 characters at 40.
INSTANTIATE_TEST_SUITE_P(Fields, FrameTextField,
                         testing::Values(FieldCase{1, 80, {80}, 0}, FieldCase{1, 81, {80, 1}, 40},
                                         FieldCase{1, 200, {80, 80, 40}, 60},
                                         FieldCase{2, 250, {100, 100, 50}, 48},
                                         FieldCase{3, 60, {60}, 0}, FieldCase{5, 41, {40, 1}, 32}),
                         [](const testing::TestParamInfo<FieldCase>& param_info) {
                           // Names each case after its field and length, for example "Field1Of81".
                           return "Field" + std::to_string(param_info.param.field) + "Of" +
                                  std::to_string(param_info.param.length);
                         });

}  // namespace
}  // namespace gamedata
