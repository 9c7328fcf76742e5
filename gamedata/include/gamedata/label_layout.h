#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

// Break widths (characters) and line heights (pixels) of the frame's labels.
namespace label_metrics {
inline constexpr int kBackgroundTextWidth = 80;
inline constexpr int kMessageWidth = 100;
inline constexpr int kAnswerWidthAlone = 90;
inline constexpr int kAnswerWidthBeside = 40;        // the player's
inline constexpr int kEditorAnswerWidthBeside = 44;  // the editor's preview
inline constexpr int kBackgroundTextLineHeight = 20;
inline constexpr int kDialogLineHeight = 16;
}  // namespace label_metrics

enum class LabelKind {
  kText,    // background text and message: a break follows every piece
  kAnswer,  // answers: a break stands between pieces
};

struct LabelLayout {
  // One line when the text fits; otherwise the pieces as cut, including the
  // empty trailing piece that the cutting can leave.
  std::vector<std::string> lines;
  bool wrapped = false;  // false: the label sizes itself to its one line
  int height = 0;        // line height times the non-empty pieces, when wrapped
  // The label's text as the format joins it: pieces and CR characters.
  std::string text;
};

// Breaks a label's text of L characters at width W. Up to W characters stay
// on one line. Longer texts are cut into pieces of W characters; the number
// of cutting steps is round(L / W) + 1, halves to even (for answers
// round((L - W) / W) + 1 after the first piece), and a step that finds nothing
// left gives an empty piece.
LabelLayout BreakLabel(std::string_view text, int width, int line_height, LabelKind kind);

// Width of answer `answer` (1 to 4): answers 1 and 2 are narrow only beside a
// non-empty answer 3 or 4 in the other column.
int AnswerBreakWidth(int answer, bool other_column_filled, int width_beside);

}  // namespace gamedata
