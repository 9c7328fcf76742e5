#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QPlainTextEdit;
class QTextCursor;

namespace editor {

class SpellChecker;
class SpellingHighlighter;
class SpellingMemo;

// `TextEditorWindow` ("Редактор текста"): a larger editor for one text of
// the "Текст" panel, with spelling. Every change of its text goes to the
// field at once. A text is one line in the game, so a line break typed or
// pasted here becomes a blank as it is typed, and characters the game's
// files cannot hold are left out: the window shows what is stored.
class TextEditorWindow : public QWidget {
  Q_OBJECT

 public:
  using SpellCheckerFactory = std::function<std::unique_ptr<SpellChecker>()>;

  // The dictionaries are read when the window is first opened.
  explicit TextEditorWindow(SpellCheckerFactory spell_checker, QWidget* parent = nullptr);
  ~TextEditorWindow() override;

  // Opens for field 1 to 6 with that field's text, centred over the main window.
  void Open(int field, const QString& text);
  // The field's text changed elsewhere (typed in the panel, another frame
  // loaded): shows it without reporting a change.
  void ShowText(const QString& text);

  int field() const { return field_; }
  QPlainTextEdit& memo() const;
  // Nothing until the window was first opened.
  SpellChecker* spell_checker() const { return checker_.get(); }
  SpellingHighlighter* highlighter() const { return highlighter_; }
  // The memo's right-click menu at a place of it: over a misspelt word, its
  // corrections and "Добавить в словарь" come first.
  QMenu* ContextMenu(const QPoint& position);

 signals:
  void textChanged(int field, const QString& text);
  // The author turned to this window: typing here starts a new undo step.
  void editingStarted(int field);
  void problem(const QString& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnMemoChanged();
  void AddSpellingItems(QMenu& menu, const QTextCursor& place);
  void AddToDictionary(const QString& word);

  SpellCheckerFactory make_checker_;
  std::unique_ptr<SpellChecker> checker_;
  SpellingMemo* memo_ = nullptr;
  SpellingHighlighter* highlighter_ = nullptr;
  int field_ = 0;
  bool showing_ = false;  // the text is being shown, not typed
};

}  // namespace editor
