#pragma once

#include <array>
#include <string>
#include <vector>

#include "gamedata/frame_record.h"
#include "gamedata/label_layout.h"
#include "gamedata/variables.h"

namespace gamedata {

// The six texts of a frame, each laid out for its label.
struct FrameTexts {
  LabelLayout background_text;
  LabelLayout message;
  std::array<LabelLayout, 4> answers;
};

// How a program lays a frame's texts out: the player replaces the variable
// tokens and breaks answers 1 and 2 at 40 beside a filled answer 3 or 4; the
// editor's preview shows the texts as written and breaks them at 44.
struct TextLayoutRules {
  const std::vector<std::string>* variable_names = nullptr;  // none: tokens stay as written
  const VariableValues* values = nullptr;
  int answer_width_beside = label_metrics::kAnswerWidthBeside;
};

// Lays out every text of a frame record. The widths of answers 1 and 2 are
// decided on the stored texts of answers 3 and 4, before any token is
// replaced.
FrameTexts LayOutFrameTexts(const DialogRecord& record, const TextLayoutRules& rules);

// One text of the six: field 1 background text, 2 message, 3 to 6 answers
// 1 to 4. `other_column_filled` matters for fields 3 and 4 only.
LabelLayout LayOutFrameText(int field, std::string_view text, bool other_column_filled,
                            int answer_width_beside);

}  // namespace gamedata
