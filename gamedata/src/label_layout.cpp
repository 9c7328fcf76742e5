/*
 * Breaks a label into lines of at most width UTF-8 characters, returning the lines, the text
 * joined with CR and a height from the count of non-empty lines; AnswerBreakWidth picks the width
 * for answer labels.
 */
#include "gamedata/label_layout.h"

#include "gamedata/cp1251.h"

namespace gamedata {
namespace {

// round(numerator / denominator) with halves going to the even neighbour.
std::size_t RoundHalfEven(std::size_t numerator, std::size_t denominator) {
  const std::size_t quotient = numerator / denominator;
  const std::size_t twice_remainder = 2 * (numerator % denominator);
  // 5/2 gives 2 because 2 is even, while 7/2 gives 4 and 7/3 gives 2.
  if (twice_remainder > denominator || (twice_remainder == denominator && quotient % 2 == 1)) {
    return quotient + 1;
  }
  return quotient;
}

}  // namespace

LabelLayout BreakLabel(std::string_view text, int width, int line_height, LabelKind kind) {
  LabelLayout layout;
  const std::size_t length = Utf8Length(text);
  const auto w = static_cast<std::size_t>(width > 0 ? width : 1);
  if (length <= w) {
    layout.lines.emplace_back(text);
    layout.text = std::string(text);
    return layout;
  }

  layout.wrapped = true;
  std::string_view rest = text;
  const auto cut = [&] {
    const std::string_view piece = Utf8Prefix(rest, w);
    rest.remove_prefix(piece.size());
    layout.lines.emplace_back(piece);
  };
  std::size_t steps = 0;
  if (kind == LabelKind::kAnswer) {
    cut();
    // The number of cuts is the rounded quotient plus one, and cuts past the text's end add empty
    // lines the height skips: 35 characters at width 10 outside answers gives round(3.5) = 4, so
    // five cuts.
    steps = RoundHalfEven(length - w, w) + 1;
  } else {
    steps = RoundHalfEven(length, w) + 1;
  }
  for (std::size_t i = 0; i < steps; ++i) {
    cut();
  }

  int filled = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    filled += line.empty() ? 0 : 1;
    if (kind == LabelKind::kAnswer) {
      // Answer lines get a CR between them; other labels end every line, empty ones too, with CR.
      layout.text += (i == 0 ? "" : "\r") + line;
    } else {
      layout.text += line + "\r";
    }
  }
  layout.height = filled * line_height;
  return layout;
}

int AnswerBreakWidth(int answer, bool other_column_filled, int width_beside) {
  if (answer >= 3) {
    return label_metrics::kAnswerWidthBeside;
  }
  return other_column_filled ? width_beside : label_metrics::kAnswerWidthAlone;
}

}  // namespace gamedata
