/*
 * Finds the words of a text block and underlines in red those the spell checker rejects.
 * `FindWords` matches runs of letters and skips any match that begins inside a "?name?" token. The
 * highlighter asks `IsMisspelt` for each word, which caches the checker's verdict per word until
 * `Recheck` clears the cache and reformats the whole document.
 */
#include "editor/content/spelling_highlighter.h"

#include <QRegularExpression>
#include <QTextCharFormat>

#include <algorithm>

#include "editor/spelling/spell_checker.h"

namespace editor {

std::vector<WordSpan> FindWords(const QString& text) {
  // Letters and combining marks, joined by an apostrophe, a typographic apostrophe or a hyphen.
  // "don't" and "well-known" count as one word each.
  static const QRegularExpression word(
      QStringLiteral("[\\p{L}\\p{M}]+(?:['’\\-][\\p{L}\\p{M}]+)*"));
  // A variable's name between two "?" is no word of the text; a question
  // mark that ends a sentence is followed by a blank before the next one.
  std::vector<std::pair<qsizetype, qsizetype>> tokens;
  // For "ok? yes ?x?", the first pair (2, 8) encloses " yes ", which has blanks, so it is no
  // token. The search then restarts at 8, and (8, 10) encloses "x", which becomes a token.
  for (qsizetype open = text.indexOf(QLatin1Char('?')); open >= 0;) {
    const qsizetype close = text.indexOf(QLatin1Char('?'), open + 1);
    if (close < 0) {
      break;
    }
    const QStringView inner = QStringView(text).mid(open + 1, close - open - 1);
    const bool name = !inner.isEmpty() &&
                      std::none_of(inner.begin(), inner.end(), [](QChar c) { return c.isSpace(); });
    if (name) {
      tokens.emplace_back(open, close);
      open = text.indexOf(QLatin1Char('?'), close + 1);
    } else {
      // The closing mark may open the next token, so the scan resumes from it rather than after
      // it.
      open = close;
    }
  }
  std::vector<WordSpan> words;
  auto matches = word.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const auto start = static_cast<int>(match.capturedStart());
    const bool in_token = std::any_of(tokens.begin(), tokens.end(), [start](const auto& token) {
      // The comparisons are strict, because a word can only start between the two question marks,
      // never on them.
      return start > token.first && start < token.second;
    });
    if (!in_token) {
      words.push_back({start, static_cast<int>(match.capturedLength())});
    }
  }
  return words;
}

SpellingHighlighter::SpellingHighlighter(QTextDocument* document, const SpellChecker& checker)
    : QSyntaxHighlighter(document), checker_(checker) {}

bool SpellingHighlighter::IsMisspelt(const QString& word) const {
  // A word is sent to the checker once. Later blocks with the same word reuse the cached answer,
  // whether it is misspelt or not.
  const auto known = known_.constFind(word);
  if (known != known_.constEnd()) {
    return *known;
  }
  const bool misspelt = !checker_.IsCorrect(word);
  known_.insert(word, misspelt);
  return misspelt;
}

void SpellingHighlighter::Recheck() {
  // Clearing first makes `rehighlight`, which runs `highlightBlock` over every block, ask the
  // checker again.
  known_.clear();
  rehighlight();
}

void SpellingHighlighter::highlightBlock(const QString& text) {
  QTextCharFormat misspelt;
  misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  misspelt.setUnderlineColor(Qt::red);
  for (const WordSpan& span : FindWords(text)) {
    if (IsMisspelt(text.mid(span.start, span.length))) {
      setFormat(span.start, span.length, misspelt);
    }
  }
}

}  // namespace editor
