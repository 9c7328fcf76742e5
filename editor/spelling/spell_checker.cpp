/*
 * Spell checking through Hunspell. The constructor loads one dictionary per language from the
 * first folder that holds both of its files, keeps it only if it is UTF-8, and then reads the
 * author's word list and adds every word to each dictionary. IsCorrect accepts the author's words
 * and anything a dictionary knows. Suggestions asks the dictionaries of the word's own script
 * first. AddWord rewrites the whole word file atomically and updates memory only after that write
 * succeeds.
 */
#include "editor/spelling/spell_checker.h"

#include <hunspell.hxx>

#include <algorithm>
#include <array>

#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

// Pairs a Hunspell instance with its script; Suggestions uses the flag to choose the order in
// which dictionaries are asked.
struct SpellChecker::Dictionary {
  Hunspell hunspell;
  bool cyrillic;
  Dictionary(const fs::path& aff, const fs::path& dic, bool is_cyrillic)
      : hunspell(aff.c_str(), dic.c_str()), cyrillic(is_cyrillic) {}
};

namespace {

struct Language {
  const char* name;
  bool cyrillic;
};
// The order here sets the order of dictionaries_: Russian comes before English when both are
// found.
constexpr std::array<Language, 2> kLanguages = {{{"ru_RU", true}, {"en_US", false}}};

// True when at least one character is Cyrillic, so a mixed word such as "Qt-окно" counts as
// Cyrillic.
bool HasCyrillic(const QString& word) {
  return std::any_of(word.begin(), word.end(),
                     [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

bool IsUtf8(const std::string& encoding) {
  return encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8";
}

}  // namespace

std::vector<fs::path> SpellChecker::SystemDictionaryFolders() {
  return {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"};
}

SpellChecker::SpellChecker(const std::vector<fs::path>& dictionary_folders, fs::path user_words)
    : user_words_(std::move(user_words)) {
  // For each language the search stops at the first folder that has both files. The break also
  // applies when that dictionary is dropped for its encoding, so later folders are not tried for
  // that language.
  for (const Language& language : kLanguages) {
    for (const fs::path& folder : dictionary_folders) {
      const fs::path aff = folder / (std::string(language.name) + ".aff");
      const fs::path dic = folder / (std::string(language.name) + ".dic");
      std::error_code error;
      // The error_code overloads report a missing or unreadable path as not a regular file instead
      // of throwing.
      if (!fs::is_regular_file(aff, error) || !fs::is_regular_file(dic, error)) {
        continue;
      }
      auto dictionary = std::make_unique<Dictionary>(aff, dic, language.cyrillic);
      // Words go to Hunspell in UTF-8; a dictionary in another encoding
      // would misread them.
      if (IsUtf8(dictionary->hunspell.get_dict_encoding())) {
        dictionaries_.push_back(std::move(dictionary));
      }
      break;
    }
  }
  // If the word file cannot be read, the author's word list simply starts empty.
  const auto bytes = gamedata::ReadFileBytes(user_words_);
  if (bytes) {
    for (const QString& line : QString::fromUtf8(*bytes).split(QLatin1Char('\n'))) {
      // Trimming removes a trailing '\r' from CRLF lines; blank lines are skipped.
      const QString word = line.trimmed();
      if (!word.isEmpty()) {
        own_words_ << word;
      }
    }
  }
  // Each of the author's words is also added to every Hunspell instance, so the dictionaries know
  // it too.
  for (const QString& word : own_words_) {
    for (auto& dictionary : dictionaries_) {
      dictionary->hunspell.add(word.toStdString());
    }
  }
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsCorrect(const QString& word) const {
  // With no dictionaries every word passes, as does an empty word or an exact, case-sensitive
  // match in the author's words.
  if (dictionaries_.empty() || word.isEmpty() || own_words_.contains(word)) {
    return true;
  }
  const std::string utf8 = word.toStdString();
  return std::any_of(dictionaries_.begin(), dictionaries_.end(),
                     [&utf8](const auto& dictionary) { return dictionary->hunspell.spell(utf8); });
}

QStringList SpellChecker::Suggestions(const QString& word, int limit) const {
  QStringList suggestions;
  const bool cyrillic = HasCyrillic(word);
  const std::string utf8 = word.toStdString();
  // Two passes: the first asks only dictionaries whose script matches the word, the second asks
  // the rest. For "превед" with both dictionaries loaded, ru_RU fills the list first and en_US
  // adds to it up to the limit.
  for (const bool own_script : {true, false}) {
    for (const auto& dictionary : dictionaries_) {
      if ((dictionary->cyrillic == cyrillic) != own_script) {
        continue;
      }
      for (const std::string& suggestion : dictionary->hunspell.suggest(utf8)) {
        const QString text = QString::fromStdString(suggestion);
        // Suggestions past the limit, and repeats from another dictionary, are skipped; a limit of
        // 0 yields an empty list.
        if (suggestions.size() < limit && !suggestions.contains(text)) {
          suggestions << text;
        }
      }
    }
  }
  return suggestions;
}

Status SpellChecker::AddWord(const QString& word) {
  const QString trimmed = word.trimmed();
  // An empty word or one already known returns Ok without touching the file.
  if (trimmed.isEmpty() || own_words_.contains(trimmed)) {
    return Status::Ok();
  }
  // The write is built from a copy, so a failed write leaves own_words_ and the dictionaries
  // unchanged.
  QStringList words = own_words_;
  words << trimmed;
  // One word per line with a final newline, which is the format the constructor reads back.
  const QByteArray bytes = (words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  if (!gamedata::WriteFileAtomically(
           user_words_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
           .ok()) {
    // The write's own status is replaced by a message that names the file.
    return Status::Error(gamedata::UnableToWriteMessage(user_words_));
  }
  own_words_ = words;
  for (auto& dictionary : dictionaries_) {
    dictionary->hunspell.add(trimmed.toStdString());
  }
  return Status::Ok();
}

}  // namespace editor
