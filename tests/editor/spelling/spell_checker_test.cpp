/*
 * Tests the spell checker against the system's dictionary folders, with the author's word list in
 * a temporary folder. It checks that Russian and English words are known and misspellings are not,
 * that suggestions are limited, unique and Russian first for a Russian word, that added words
 * reach the list file and come back in a new checker, and that a checker without usable
 * dictionaries lets every word through. The first two tests need Russian and English dictionaries
 * on the machine and stop with a message otherwise.
 */
#include "editor/spelling/spell_checker.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace editor {
namespace {

using testing_support::TempFolder;

class SpellCheckerTest : public testing::Test {
 protected:
  // Each call builds a new checker on the same word-list path, so a later checker sees what an
  // earlier one saved.
  SpellChecker Checker() const {
    return SpellChecker(SpellChecker::SystemDictionaryFolders(), dir / "словарь.txt");
  }
  TempFolder dir;
};

TEST_F(SpellCheckerTest, KnowsRussianAndEnglishWords) {
  const SpellChecker checker = Checker();
  ASSERT_TRUE(checker.available()) << "the Russian and English dictionaries are installed";
  EXPECT_TRUE(checker.IsCorrect(QStringLiteral("мельница")));
  // Capitalised forms are accepted as well.
  EXPECT_TRUE(checker.IsCorrect(QStringLiteral("Мельница")));
  EXPECT_TRUE(checker.IsCorrect(QStringLiteral("river")));
  EXPECT_FALSE(checker.IsCorrect(QStringLiteral("мельнеца")));
  EXPECT_FALSE(checker.IsCorrect(QStringLiteral("rivr")));
}

TEST_F(SpellCheckerTest, SuggestsTheRussianWordForAMisspeltOne) {
  const SpellChecker checker = Checker();
  ASSERT_TRUE(checker.available());
  const QStringList suggestions = checker.Suggestions(QStringLiteral("малоко"));
  EXPECT_TRUE(suggestions.contains(QStringLiteral("молоко")))
      << suggestions.join(", ").toStdString();
  // Without a limit, at most 8 suggestions come back.
  EXPECT_LE(suggestions.size(), 8);
  EXPECT_EQ(checker.Suggestions(QStringLiteral("малоко"), 1).size(), 1);
  // removeDuplicates returns how many it removed, so 0 means the three suggestions are all
  // different.
  EXPECT_EQ(checker.Suggestions(QStringLiteral("малоко"), 3).removeDuplicates(), 0);
  // Russian corrections come before English ones for a Russian word.
  EXPECT_EQ(suggestions.value(0).front().script(), QChar::Script_Cyrillic);
}

TEST_F(SpellCheckerTest, TheAuthorsWordsAreKeptInTheInstallation) {
  {
    // The inner block ends this checker before the list file is read below.
    SpellChecker checker = Checker();
    ASSERT_FALSE(checker.IsCorrect(QStringLiteral("Развилкин")));
    ASSERT_TRUE(checker.AddWord(QStringLiteral("Развилкин")).ok());
    EXPECT_TRUE(checker.IsCorrect(QStringLiteral("Развилкин")));
  }
  // The file holds exactly the word and one newline.
  EXPECT_EQ(dir.ReadBytes("словарь.txt"), "Развилкин\n");
  EXPECT_TRUE(Checker().IsCorrect(QStringLiteral("Развилкин")));
}

TEST_F(SpellCheckerTest, AWordThatCannotBeKeptSaysWhy) {
  // The folder "нет" does not exist, so the word list cannot be written.
  SpellChecker checker(SpellChecker::SystemDictionaryFolders(), dir / "нет" / "словарь.txt");
  const gamedata::Status added = checker.AddWord(QStringLiteral("Развилкин"));
  ASSERT_FALSE(added.ok());
  EXPECT_NE(added.message().find("Unable to write to"), std::string::npos);
  // A word that failed to save is not accepted for the session either.
  EXPECT_FALSE(checker.IsCorrect(QStringLiteral("Развилкин")));
}

TEST_F(SpellCheckerTest, WithoutDictionariesEveryWordPasses) {
  // Half a dictionary is none.
  dir.WriteBytes("ru_RU.aff", "SET UTF-8\n");
  // Only this folder is searched, and it has an .aff file but no .dic file beside it.
  const SpellChecker checker({dir.path()}, dir / "словарь.txt");
  EXPECT_FALSE(checker.available());
  EXPECT_TRUE(checker.IsCorrect(QStringLiteral("мельнеца")));
  EXPECT_TRUE(checker.Suggestions(QStringLiteral("мельнеца")).isEmpty());
}

}  // namespace
}  // namespace editor
