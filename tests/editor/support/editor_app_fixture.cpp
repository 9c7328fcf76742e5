/*
 * Builds the whole editor on a temporary installation with the project "Сказка", and types text
 * into widgets as key events sent straight to them.
 */
#include "tests/editor/support/editor_app_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace editor_testing {

EditorAppTest::EditorAppTest() {
  fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
  // The workspace comes first because the application is given a reference to it.
  workspace = std::make_unique<editor::Workspace>(fixture.installation());
  app = std::make_unique<editor::EditorApplication>(*workspace, audio);
}

EditorAppTest::~EditorAppTest() = default;

void EditorAppTest::OpenProject() {
  ASSERT_TRUE(workspace->OpenProject("Сказка").ok());
}

void EditorAppTest::SelectFrame(int index) {
  workspace->SelectFrame(index);
}

void EditorAppTest::Type(QLineEdit& edit, const QString& text) {
  edit.setFocus();
  // Moves the cursor to the end without selecting, so typed text is appended, not put over a
  // selection.
  edit.end(false);
  SendKeys(edit, text);
}

void EditorAppTest::SendKeys(QWidget& widget, const QString& text) {
  // Key by key with the character as its text, Cyrillic too.
  for (const QChar c : text) {
    // Key_unknown with the character as the event's text; sendEvent delivers it at once, before
    // the next character.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&widget, &release);
  }
}

}  // namespace editor_testing
