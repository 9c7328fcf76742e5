#pragma once

#include <QHash>
#include <QSyntaxHighlighter>

#include <vector>

namespace editor {

class SpellChecker;

// A word of a text: where it starts and how long it is.
struct WordSpan {
  int start = 0;
  int length = 0;
};

// The words of a text that are checked: runs of letters, with inner
// apostrophes and hyphens, outside variable tokens "?имя?".
std::vector<WordSpan> FindWords(const QString& text);

// Underlines misspelt words with a red wavy line as the author types.
class SpellingHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  SpellingHighlighter(QTextDocument* document, const SpellChecker& checker);

  const SpellChecker& checker() const { return checker_; }
  bool IsMisspelt(const QString& word) const;
  // Checks everything again, as after a word was added to the dictionary.
  void Recheck();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const SpellChecker& checker_;
  mutable QHash<QString, bool> known_;  // word -> misspelt
};

}  // namespace editor
