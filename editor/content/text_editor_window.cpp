/*
 * Provides a larger single-line text editor with spell checking for one field of the "Текст"
 * panel. Its memo, `SpellingMemo`, turns Enter into a blank and passes pasted text through
 * `StorableText`. `OnMemoChanged` repairs anything else before reporting it as `textChanged`. The
 * spell checker and highlighter are created only on the first `Open`. After that, the right-click
 * menu goes through `ContextMenu` and `AddSpellingItems` to offer corrections and dictionary
 * additions. `ShowText` sets `showing_` so that text pushed in from outside is not reported back.
 */
#include "editor/content/text_editor_window.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "editor/content/spelling_highlighter.h"
#include "editor/model/storable_text.h"
#include "editor/spelling/spell_checker.h"

namespace editor {

// The memo: one storable line; its right-click menu comes from the window.
class SpellingMemo : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  // This is set by the window's constructor, and each right-click calls it.
  std::function<QMenu*(const QPoint&)> context_menu;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      insertPlainText(QStringLiteral(" "));
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

  // Only the plain text of a drop or paste is used; rich text and other data are dropped.
  void insertFromMimeData(const QMimeData* source) override {
    if (source->hasText()) {
      insertPlainText(StorableText(source->text()));
    }
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    // The menu deletes itself on close, because `ContextMenu` sets `WA_DeleteOnClose`.
    context_menu(event->pos())->popup(event->globalPos());
  }
};

TextEditorWindow::TextEditorWindow(SpellCheckerFactory spell_checker, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      make_checker_(std::move(spell_checker)) {
  setObjectName(QStringLiteral("TextEditorWindow"));
  setWindowTitle(QStringLiteral("Редактор текста"));
  resize(677, 370);
  memo_ = new SpellingMemo(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo_->context_menu = [this](const QPoint& position) { return ContextMenu(position); };
  memo_->installEventFilter(this);
  connect(memo_, &QPlainTextEdit::textChanged, this, &TextEditorWindow::OnMemoChanged);
}

TextEditorWindow::~TextEditorWindow() = default;

QPlainTextEdit& TextEditorWindow::memo() const {
  return *memo_;
}

void TextEditorWindow::Open(int field, const QString& text) {
  // The factory runs at most once. A checker that is not available stays in `checker_`, but no
  // highlighter is made, so the menu gets no spelling items.
  if (!checker_ && make_checker_) {
    checker_ = make_checker_();
    if (checker_ && checker_->available()) {
      highlighter_ = new SpellingHighlighter(memo_->document(), *checker_);
    }
  }
  field_ = field;
  ShowText(text);
  if (const QWidget* over = parentWidget()) {
    // This centres the window over the parent: with the parent centred at (500, 400), the 677 by
    // 370 window moves to (162, 215).
    move(over->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
}

void TextEditorWindow::ShowText(const QString& text) {
  // Equal text is left alone, because `setPlainText` would reset the cursor and the memo's undo
  // history.
  if (memo_->toPlainText() == text) {
    return;
  }
  // `textChanged` fires during `setPlainText`, and the flag makes `OnMemoChanged` ignore it.
  showing_ = true;
  memo_->setPlainText(text);
  showing_ = false;
}

void TextEditorWindow::OnMemoChanged() {
  if (showing_) {
    return;
  }
  const QString typed = memo_->toPlainText();
  if (!IsStorableText(typed)) {
    // Anything that slipped past the keys and the paste: put in what the
    // game can hold, keeping the cursor where it was.
    QTextCursor cursor = memo_->textCursor();
    // The cursor goes after the storable form of what preceded it, so if two characters before it
    // are dropped, it moves back by two.
    const auto position = static_cast<int>(StorableText(typed.left(cursor.position())).size());
    cursor.select(QTextCursor::Document);
    cursor.insertText(StorableText(typed));  // comes back here, storable
    cursor.setPosition(position);
    memo_->setTextCursor(cursor);
    // This call reports nothing; the change is reported from the nested call caused by
    // `insertText`.
    return;
  }
  emit textChanged(field_, typed);
}

QMenu* TextEditorWindow::ContextMenu(const QPoint& position) {
  QMenu* menu = memo_->createStandardContextMenu(position);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (highlighter_ != nullptr) {
    AddSpellingItems(*menu, memo_->cursorForPosition(position));
  }
  return menu;
}

void TextEditorWindow::AddSpellingItems(QMenu& menu, const QTextCursor& place) {
  const QTextBlock block = place.block();
  const int offset = place.positionInBlock();
  for (const WordSpan& span : FindWords(block.text())) {
    // The end is inclusive, so a click just after a word's last letter still picks that word.
    if (offset < span.start || offset > span.start + span.length) {
      continue;
    }
    const QString word = block.text().mid(span.start, span.length);
    if (!highlighter_->IsMisspelt(word)) {
      // A correctly spelt word gets only the standard menu.
      return;
    }
    // Suggestions, "Добавить в словарь" and a separator all go before the standard items. A menu
    // with no actions gives null here, and they are appended instead.
    QAction* first = menu.actions().value(0);
    // This is a document position, captured now, from which the chosen suggestion replaces the
    // word's `span.length` characters.
    const int start = block.position() + span.start;
    const QStringList suggestions = checker_->Suggestions(word);
    for (const QString& suggestion : suggestions) {
      auto* action = new QAction(suggestion, &menu);
      QFont font = action->font();
      font.setBold(true);
      action->setFont(font);
      connect(action, &QAction::triggered, this, [this, start, span, suggestion] {
        QTextCursor cursor(memo_->document());
        cursor.setPosition(start);
        cursor.setPosition(start + span.length, QTextCursor::KeepAnchor);
        cursor.insertText(suggestion);
      });
      menu.insertAction(first, action);
    }
    if (suggestions.isEmpty()) {
      auto* none = new QAction(QStringLiteral("Нет вариантов"), &menu);
      none->setEnabled(false);
      menu.insertAction(first, none);
    }
    auto* add = new QAction(QStringLiteral("Добавить в словарь"), &menu);
    connect(add, &QAction::triggered, this, [this, word] { AddToDictionary(word); });
    menu.insertAction(first, add);
    menu.insertSeparator(first);
    return;
  }
}

void TextEditorWindow::AddToDictionary(const QString& word) {
  if (!checker_) {
    return;
  }
  // If the word cannot be added, the problem is reported and the underlines stay as they are.
  if (const gamedata::Status added = checker_->AddWord(word); !added.ok()) {
    emit problem(QString::fromStdString(added.message()));
    return;
  }
  if (highlighter_ != nullptr) {
    // Rechecking removes the underline from the word wherever it appears.
    highlighter_->Recheck();
  }
}

bool TextEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == memo_ && event->type() == QEvent::FocusIn) {
    // Focus entering the memo is reported, and the event is still passed on unchanged.
    emit editingStarted(field_);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace editor
