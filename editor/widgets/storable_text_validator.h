#pragma once

#include <QValidator>

class QLineEdit;

namespace editor {

// Keeps a field to what the format can store, so the field shows what the
// file will hold: line breaks become blanks, characters outside
// Windows-1251 are left out as they are typed or pasted.
class StorableTextValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override;
};

// Puts a `StorableTextValidator`, owned by the field, on `edit`.
void KeepStorable(QLineEdit& edit);

}  // namespace editor
