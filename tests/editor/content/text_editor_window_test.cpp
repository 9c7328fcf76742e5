/*
 * Tests for TextEditorWindow, the larger editor for one text field, run inside the full editor app
 * fixture. The editor is opened from the TextPanel's textEditorRequested signal. Each test opens
 * it on frame 2 with the memo focused and the cursor at its end. The tests check that memo changes
 * reach the panel field, the frame's dialog file and the undo stack, that line breaks become
 * spaces, and that the memo follows the field and frame selection. They also cover spelling
 * underlines, the right-click menu and the user dictionary, and FindWords is tested on its own.
 */
#include "editor/content/text_editor_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "editor/content/spelling_highlighter.h"
#include "editor/content/text_panel.h"
#include "editor/shell/editor_main_window.h"
#include "editor/spelling/spell_checker.h"
#include "tests/editor/support/editor_app_fixture.h"

namespace editor {
namespace {

using editor_testing::EditorAppTest;

class TextEditorWindowTest : public EditorAppTest {
 protected:
  TextPanel& panel() { return app->main_window().text_panel(); }
  TextEditorWindow& window() { return app->text_editor(); }
  QPlainTextEdit& memo() { return window().memo(); }
  // The cursor is moved to the end so that typed keys append. Field 2 is written as the диалог key
  // and field 3 as ответ1, as the later tests read back.
  void Open(int field) {
    OpenProject();
    SelectFrame(2);
    emit panel().textEditorRequested(field);
    memo().setFocus();
    memo().moveCursor(QTextCursor::End);
  }
  // The words of the memo that are underlined as misspelt.
  QStringList Underlined() {
    // QSyntaxHighlighter applies its formats to the block layout, not to the document text, so
    // they are read from layout()->formats(). Only the first block is read, because breaks never
    // survive in the memo.
    QStringList words;
    const QTextBlock block = memo().document()->firstBlock();
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
        words << block.text().mid(range.start, range.length);
      }
    }
    return words;
  }
};

TEST_F(TextEditorWindowTest, OpensForOneFieldWithItsText) {
  // The spy exists before Open, which proves that opening loads the field without emitting
  // textChanged or pushing an undo step.
  QSignalSpy changed(&window(), &TextEditorWindow::textChanged);
  Open(2);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().windowTitle(), QStringLiteral("Редактор текста"));
  EXPECT_EQ(window().size(), QSize(677, 370));
  EXPECT_TRUE(window().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window().field(), 2);
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("Глава"));
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

// The appended text reaches panel field 2 and the диалог key, and field 3 stays empty. All the
// typed keys make one undo step.
TEST_F(TextEditorWindowTest, EveryChangeGoesToTheFieldAndTheFile) {
  Open(2);
  SendKeys(memo(), QStringLiteral(" у реки"));
  EXPECT_EQ(panel().text(2), QStringLiteral("Глава у реки"));
  EXPECT_NE(ReadDialog("Глава").find("диалог=Глава у реки\r\n"), std::string::npos);
  EXPECT_EQ(panel().text(3), QString());
  EXPECT_EQ(workspace->undo_stack().count(), 1);
}

// Each break becomes one blank, whether LF or CRLF. The paste of "\nтри\r\nчетыре" after "раз два"
// therefore yields "раз два три четыре", not two spaces before четыре.
TEST_F(TextEditorWindowTest, LineBreaksBecomeBlanksAsTheyAreTyped) {
  Open(3);
  SendKeys(memo(), QStringLiteral("раз"));
  QTest::keyClick(&memo(), Qt::Key_Return);
  SendKeys(memo(), QStringLiteral("два"));
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("раз два"));
  QGuiApplication::clipboard()->setText(QStringLiteral("\nтри\r\nчетыре"));
  memo().paste();
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("раз два три четыре"));
  EXPECT_EQ(panel().text(3), QStringLiteral("раз два три четыре"));
  EXPECT_NE(ReadDialog("Глава").find("ответ1=раз два три четыре\r\n"), std::string::npos);
}

// Typing into field 2 is mirrored into the memo, while field 3 is not. After frame 0 is loaded,
// memo edits go to Пролог's file only, and Глава keeps "Глава!".
TEST_F(TextEditorWindowTest, TypingInTheFieldOrLoadingAnotherFrameRefreshesTheWindow) {
  Open(2);
  Type(*panel().edit(2), QStringLiteral("!"));
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("Глава!"));
  Type(*panel().edit(3), QStringLiteral("Да"));
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("Глава!"));
  SelectFrame(0);
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("Пролог"));
  memo().moveCursor(QTextCursor::End);
  SendKeys(memo(), QStringLiteral("?"));
  EXPECT_NE(ReadDialog("Пролог").find("диалог=Пролог?\r\n"), std::string::npos);
  EXPECT_NE(ReadDialog("Глава").find("диалог=Глава!\r\n"), std::string::npos);
}

// The test needs installed dictionaries. The word inside ?...? is skipped, but the bare "мельнеца"
// is underlined. After AddWord and Recheck, only Малоко remains.
TEST_F(TextEditorWindowTest, MisspeltWordsAreUnderlinedAsTheAuthorTypes) {
  Open(4);
  ASSERT_NE(window().highlighter(), nullptr) << "the dictionaries are installed";
  SendKeys(memo(), QStringLiteral("Малоко у ?Мельнеца? мельнеца"));
  EXPECT_EQ(Underlined(), (QStringList{"Малоко", "мельнеца"}));
  ASSERT_TRUE(window().spell_checker()->AddWord(QStringLiteral("мельнеца")).ok());
  window().highlighter()->Recheck();
  EXPECT_EQ(Underlined(), QStringList{"Малоко"});
  EXPECT_TRUE(window()
                  .spell_checker()
                  ->Suggestions(QStringLiteral("Малоко"))
                  .contains(QStringLiteral("Молоко")));
}

TEST_F(TextEditorWindowTest, ARightClickOffersCorrectionsAndTheDictionary) {
  Open(5);
  ASSERT_NE(window().highlighter(), nullptr);
  SendKeys(memo(), QStringLiteral("Малоко и мельнеца"));
  // Maps a character position to the centre of its cursor rectangle in memo coordinates.
  // ContextMenu returns a menu the caller owns, hence the unique_ptr.
  const auto menu_at = [this](int position) {
    QTextCursor place(memo().document());
    place.setPosition(position);
    return std::unique_ptr<QMenu>(window().ContextMenu(memo().cursorRect(place).center()));
  };
  // Position 2 lies inside Малоко. The first item of a misspelt word's menu is bold, and choosing
  // the correction rewrites both the memo and panel field 5.
  auto menu = menu_at(2);
  const QList<QAction*> items = menu->actions();
  ASSERT_GE(items.size(), 3);
  EXPECT_TRUE(items[0]->font().bold());
  QAction* add = nullptr;
  QAction* correction = nullptr;
  for (QAction* item : items) {
    if (item->text() == QStringLiteral("Молоко")) {
      correction = item;
    }
    if (item->text() == QStringLiteral("Добавить в словарь")) {
      add = item;
    }
  }
  ASSERT_NE(correction, nullptr);
  ASSERT_NE(add, nullptr);
  correction->trigger();
  EXPECT_EQ(memo().toPlainText(), QStringLiteral("Молоко и мельнеца"));
  EXPECT_EQ(panel().text(5), QStringLiteral("Молоко и мельнеца"));

  // In "Молоко и мельнеца", position 12 falls inside мельнеца. Adding it clears every underline
  // and writes the word with an LF to the user dictionary.
  menu = menu_at(12);
  for (QAction* item : menu->actions()) {
    if (item->text() == QStringLiteral("Добавить в словарь")) {
      item->trigger();
    }
  }
  EXPECT_TRUE(Underlined().isEmpty());
  EXPECT_EQ(fixture.folder.ReadBytes("Системная/словарь.txt"), "мельнеца\n");
  // A word spelt right has no spelling items.
  menu = menu_at(8);
  EXPECT_FALSE(menu->actions().value(0)->font().bold());
}

TEST(SpellingWords, AreLettersOutsideVariableTokens) {
  const QString text = QStringLiteral("Ты где? Вот ?деньги? и ?зло, чьё-то l'eau 42");
  QStringList words;
  for (const WordSpan& span : FindWords(text)) {
    words << text.mid(span.start, span.length);
  }
  // A ?...? token is skipped, but a lone ?зло still yields зло. Hyphens and apostrophes inside a
  // word are kept, while punctuation splits words and digits are not words.
  EXPECT_EQ(words, (QStringList{"Ты", "где", "Вот", "и", "зло", "чьё-то", "l'eau"}));
}

}  // namespace
}  // namespace editor
