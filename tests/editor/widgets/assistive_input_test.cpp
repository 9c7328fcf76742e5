/*
 * Checks that the assistive-input helpers make changes done through Qt's accessibility interfaces
 * look like the author's own input, while changes the editor makes stay silent. Each test installs
 * one helper on a widget and spies on the signal the editor listens to. It then drives the widget
 * through its QAccessibleInterface by text, action or table row, and counts the emissions. Finally
 * it drives the same widget by keyboard, click or a Quietly setter, to check that these add
 * nothing extra.
 */
#include "editor/widgets/assistive_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace editor {
namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// What an assistive tool does with a button: its one toggle or press action.
void DoFirstAction(QObject* object) {
  QAccessibleActionInterface* actions = Accessible(object)->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(actions->actionNames().first());
  // Lets the event loop run briefly so that whatever the action posted is handled before the
  // caller counts signals.
  QTest::qWait(10);
}

TEST(AssistiveInput, TextSetThroughTheInterfaceIsReportedAsTyping) {
  QLineEdit edit;
  // Text set through the accessible interface must then yield exactly one textEdited carrying the
  // new text, as typing would.
  TreatSetTextAsTyping(edit);
  QSignalSpy edited(&edit, &QLineEdit::textEdited);
  Accessible(&edit)->setText(QAccessible::Value, QStringLiteral("Привет"));
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited.front().front().toString(), QStringLiteral("Привет"));
  // Typing is told once, not twice.
  edit.setFocus();
  QTest::keyClicks(&edit, QStringLiteral("!"));
  EXPECT_EQ(edited.count(), 2);
  // What the editor shows is no edit.
  SetTextQuietly(edit, QStringLiteral("кадр"));
  // A quiet set changes the shown text without adding to the two edits already counted.
  EXPECT_EQ(edited.count(), 2);
  EXPECT_EQ(edit.text(), QStringLiteral("кадр"));
}

TEST(AssistiveInput, AToggledCheckBoxIsClicked) {
  QCheckBox box;
  box.setChecked(true);
  // The box starts checked, so the toggle below must report clicked(false) and leave it unchecked.
  TreatToggleAsClick(box);
  QSignalSpy clicked(&box, &QAbstractButton::clicked);
  DoFirstAction(&box);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_FALSE(clicked.front().front().toBool());
  EXPECT_FALSE(box.isChecked());
  // A real click is one click.
  box.click();
  // A direct click must add exactly one clicked, not a second one from the toggle handling.
  QTest::qWait(10);
  EXPECT_EQ(clicked.count(), 2);
  EXPECT_TRUE(box.isChecked());
  // A quiet change of state is no author action and must emit nothing.
  SetCheckedQuietly(box, false);
  QTest::qWait(10);
  EXPECT_EQ(clicked.count(), 2);
}

TEST(AssistiveInput, AToggledRadioButtonIsClickedInItsGroup) {
  QWidget parent;
  // The group has no parent, and the buttons belong to parent; ids 1 and 2 let idClicked name the
  // button that was chosen.
  QButtonGroup group;
  auto* first = new QRadioButton(QStringLiteral("1"), &parent);
  auto* second = new QRadioButton(QStringLiteral("2"), &parent);
  group.addButton(first, 1);
  group.addButton(second, 2);
  first->setChecked(true);
  TreatToggleAsClick(*first);
  // Both buttons get the helper, and the action is done on the second, unchecked one.
  TreatToggleAsClick(*second);
  QSignalSpy chosen(&group, &QButtonGroup::idClicked);
  DoFirstAction(second);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.front().front().toInt(), 2);
  EXPECT_TRUE(second->isChecked());
  // Checking the first button quietly unchecks the second in the exclusive group, but it must not
  // emit idClicked.
  SetCheckedQuietly(*first, true);
  QTest::qWait(10);
  EXPECT_EQ(chosen.count(), 1);
}

TEST(AssistiveInput, AnEntrySelectedInTheListIsChosen) {
  QComboBox combo;
  combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  // Choosing an entry in the open list through its accessible action must emit activated with that
  // entry's index, as a mouse choice would.
  TreatSelectionAsChoice(combo);
  QSignalSpy activated(&combo, &QComboBox::activated);
  combo.show();
  combo.showPopup();
  // The combo's first accessible child is the popup list, and its child 2 is the third entry, so
  // activated must carry index 2.
  QAccessibleInterface* list = Accessible(&combo)->child(0);
  ASSERT_NE(list, nullptr);
  QAccessibleInterface* entry = list->child(2);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->actionInterface(), nullptr);
  entry->actionInterface()->doAction(entry->actionInterface()->actionNames().first());
  QTest::qWait(10);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.front().front().toInt(), 2);
  EXPECT_EQ(combo.currentIndex(), 2);
  // Moving through the open list with the keys chooses nothing by itself.
  combo.showPopup();
  // Moving the view's current index, as the arrow keys do, must not emit activated.
  combo.view()->setCurrentIndex(combo.model()->index(0, 0));
  QTest::qWait(10);
  EXPECT_EQ(activated.count(), 1);
}

TEST(AssistiveInput, ASelectedTreeRowBecomesCurrent) {
  QTreeWidget tree;
  for (const char* name : {"a", "b", "c"}) {
    new QTreeWidgetItem(&tree, QStringList{QString::fromLatin1(name)});
  }
  // Selecting a row through the table interface must make that row the tree's current item and
  // emit currentItemChanged exactly once.
  TreatSelectionAsCurrent(tree);
  QSignalSpy current(&tree, &QTreeWidget::currentItemChanged);
  tree.show();
  QAccessibleTableInterface* table = Accessible(&tree)->tableInterface();
  ASSERT_NE(table, nullptr);
  table->selectRow(1);
  QTest::qWait(10);
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
  EXPECT_EQ(current.count(), 1);
}

}  // namespace
}  // namespace editor
