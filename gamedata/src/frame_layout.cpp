/*
 * Breaks the texts of one dialog frame into lines. The background text, the message and each
 * answer get their own width and line height, and variable tokens are substituted first when
 * values are supplied.
 */
#include "gamedata/frame_layout.h"

namespace gamedata {

namespace metrics = label_metrics;

LabelLayout LayOutFrameText(int field, std::string_view text, bool other_column_filled,
                            int answer_width_beside) {
  // Field 1 is the background text and field 2 the message. From field 3 upward come the answers,
  // numbered from 1 as field - 2, so field 3 is answer 1.
  switch (field) {
    case 1:
      return BreakLabel(text, metrics::kBackgroundTextWidth, metrics::kBackgroundTextLineHeight,
                        LabelKind::kText);
    case 2:
      return BreakLabel(text, metrics::kMessageWidth, metrics::kDialogLineHeight, LabelKind::kText);
    default: {
      const int answer = field - 2;
      const int width = AnswerBreakWidth(answer, other_column_filled, answer_width_beside);
      return BreakLabel(text, width, metrics::kDialogLineHeight, LabelKind::kAnswer);
    }
  }
}

FrameTexts LayOutFrameTexts(const DialogRecord& record, const TextLayoutRules& rules) {
  // Substitution runs only when both names and values are given; otherwise the stored text is laid
  // out unchanged.
  const auto shown = [&rules](const std::string& text) {
    if (rules.variable_names == nullptr || rules.values == nullptr) {
      return text;
    }
    return ReplaceVariableTokens(text, *rules.variable_names, *rules.values);
  };
  FrameTexts texts;
  texts.background_text = LayOutFrameText(1, shown(record.background_text), false, 0);
  texts.message = LayOutFrameText(2, shown(record.message), false, 0);
  for (std::size_t i = 0; i < texts.answers.size(); ++i) {
    // Only the first two answers check a neighbour: index 0 looks at index 2 and index 1 at index
    // 3.
    const bool other_column_filled = i < 2 && !record.answers[i + 2].empty();
    texts.answers[i] = LayOutFrameText(static_cast<int>(i) + 3, shown(record.answers[i]),
                                       other_column_filled, rules.answer_width_beside);
  }
  return texts;
}

}  // namespace gamedata
