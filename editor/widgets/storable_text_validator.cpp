/*
 * The validator never rejects; it rewrites unstorable input in place.
 */
#include "editor/widgets/storable_text_validator.h"

#include <QLineEdit>

#include "editor/model/storable_text.h"

namespace editor {

QValidator::State StorableTextValidator::validate(QString& input, int& position) const {
  if (!IsStorableText(input)) {
    // The caret goes to the converted length of the text before it, so it stays after the same
    // characters.
    const auto before = static_cast<int>(StorableText(input.left(position)).size());
    input = StorableText(input);
    position = before;
  }
  return Acceptable;
}

void KeepStorable(QLineEdit& edit) {
  edit.setValidator(new StorableTextValidator(&edit));
}

}  // namespace editor
