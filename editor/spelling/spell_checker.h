#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

namespace editor {

// Where the author's own words are kept, in the installation.
inline constexpr std::string_view kUserDictionary = "Системная\\словарь.txt";

// Spelling through Hunspell with the Russian and English dictionaries, plus
// the author's own words. A word is right when any dictionary knows it.
// Without any dictionary every word counts as right and nothing is offered.
class SpellChecker {
 public:
  struct Dictionary;

  // Looks for "ru_RU" and "en_US" (.aff and .dic) in the folders, in order,
  // and reads the author's words, one per line in UTF-8.
  SpellChecker(const std::vector<std::filesystem::path>& dictionary_folders,
               std::filesystem::path user_words);
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // The folders the system's dictionaries are installed in.
  static std::vector<std::filesystem::path> SystemDictionaryFolders();

  bool available() const { return !dictionaries_.empty(); }
  bool IsCorrect(const QString& word) const;
  // Up to `limit` corrections, the dictionary of the word's script first.
  QStringList Suggestions(const QString& word, int limit = 8) const;
  // Adds the word to the author's words, on disk at once.
  gamedata::Status AddWord(const QString& word);

 private:
  std::vector<std::unique_ptr<Dictionary>> dictionaries_;
  std::filesystem::path user_words_;
  QStringList own_words_;
};

}  // namespace editor
