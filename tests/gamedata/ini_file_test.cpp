/*
 * Checks IniDocument, which parses bytes (Cp1251 for Cyrillic) into sections and keys matched
 * without regard to case. It reads trimmed, unquoted strings and strict decimal int32 values, each
 * with a default. A write changes a key in place, adds a new key at the end of its section, or
 * adds a new section at the end, leaving every other byte as it was and ending added lines the way
 * the file does. The path helpers IniReadString, IniReadInt, IniWriteString and IniWriteInt wrap
 * this around files on disk. On disk, a failed or refused write keeps the old file, its
 * permissions, and no temporaries.
 */
#include "gamedata/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;

TEST(IniDocument, SectionsAndKeysIgnoreCaseCyrillicIncluded) {
  // The bytes are Cp1251, so the case folding has to cover Cyrillic letters in that encoding.
  const auto ini = IniDocument::Parse(Utf8ToCp1251("[ДЕЙСТВИЯ]\r\nОтвет1=3\r\n"));
  EXPECT_EQ(ini.ReadInt("действия", "ответ1", -1), 3);
  EXPECT_EQ(ini.ReadInt("Действия", "ОТВЕТ1", -1), 3);
}

struct ValueCase {
  const char* line;
  const char* expected;

  friend std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.line; }
};

class IniTextValue : public testing::TestWithParam<ValueCase> {};

TEST_P(IniTextValue, IsTrimmedAndUnquoted) {
  const auto ini = IniDocument::Parse(Utf8ToCp1251(std::string("[s]\r\n") + GetParam().line));
  // Each case sits in section s under key k, and "default" shows when the key is missing.
  EXPECT_EQ(ini.ReadString("s", "k", "default"), GetParam().expected);
}

// Spaces and tabs around the key and value are trimmed, and one matching pair of double or single
// quotes is removed. Doubled quotes therefore leave one pair, and an unbalanced quote is kept. A
// value may hold '=', and key lookup ignores case.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniTextValue,
    testing::Values(ValueCase{"k=plain", "plain"}, ValueCase{"k =  spaced  ", "spaced"},
                    ValueCase{"k=\t\"quoted text\" ", "quoted text"},
                    ValueCase{"k='single'", "single"}, ValueCase{"k=\"\"inner\"\"", "\"inner\""},
                    ValueCase{"k=\"unbalanced", "\"unbalanced"}, ValueCase{"k=", ""},
                    ValueCase{"k=a=b", "a=b"}, ValueCase{"K=Текст", "Текст"},
                    ValueCase{"other=1", "default"}));

TEST(IniDocument, LongValuesComeBackCutTo2047Characters) {
  std::string value;
  // The value is 3000 copies of "я", which is two bytes each in UTF-8.
  for (int i = 0; i < 3000; ++i) {
    value += "я";
  }
  IniDocument ini;
  ini.WriteString("s", "k", value);
  const auto back = IniDocument::Parse(ini.Serialize()).ReadString("s", "k");
  // Utf8Length counts characters, so the value read back holds 2047 of the 3000 written.
  EXPECT_EQ(Utf8Length(back), 2047u);
}

struct IntCase {
  const char* value;
  std::int32_t expected;

  friend std::ostream& operator<<(std::ostream& out, const IntCase& c) { return out << c.value; }
};

class IniIntValue : public testing::TestWithParam<IntCase> {};

TEST_P(IniIntValue, IsDecimalOrTheDefault) {
  // The values are ASCII, so the text is parsed without Cp1251 conversion.
  const auto ini = IniDocument::Parse(std::string("[s]\r\nk=") + GetParam().value + "\r\n");
  EXPECT_EQ(ini.ReadInt("s", "k", 77), GetParam().expected);
}

// Accepted are an optional single sign, surrounding spaces, decimal digits and the full int32
// range. Overflow, trailing text, empty, fractions, hex and doubled signs all give the default 77.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniIntValue,
    testing::Values(IntCase{"12", 12}, IntCase{"-16777188", -16777188}, IntCase{" 5 ", 5},
                    IntCase{"+4", 4}, IntCase{"2147483647", 2147483647},
                    IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", 77},
                    IntCase{"12abc", 77}, IntCase{"abc", 77}, IntCase{"", 77}, IntCase{"1.5", 77},
                    IntCase{"0x10", 77}, IntCase{"--1", 77}, IntCase{"+-1", 77}));

TEST(IniDocument, FirstOfDuplicateSectionsAndKeysWins) {
  // The first k in the first [s] is read. The later k and the second [s] section are ignored.
  const auto ini = IniDocument::Parse("[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n");
  EXPECT_EQ(ini.ReadInt("s", "k", 0), 1);
}

TEST(IniDocument, WritesLeaveOtherLinesByteForByte) {
  const std::string original = "; comment\n[a]\r\nx = 1\r\n\r\n[b]\ny=2\r\n";
  auto ini = IniDocument::Parse(original);
  // "new" goes after x, ahead of the blank line, so it joins the end of section a's key lines.
  ini.WriteString("a", "new", "v");
  // "Y" updates the existing "y" line and keeps both its spelling and its CR LF end. The "[b]"
  // line before it keeps its lone LF.
  ini.WriteInt("B", "Y", 5);
  // The missing section c is added at the end with CR LF ends.
  ini.WriteString("c", "z", "last");
  EXPECT_EQ(ini.Serialize(),
            "; comment\n[a]\r\nx = 1\r\nnew=v\r\n\r\n[b]\ny=5\r\n[c]\r\nz=last\r\n");
}

TEST(IniDocument, ANulByteEndsAValue) {
  const auto ini = IniDocument::Parse(
      std::string("[s]\r\nk=ab\0cd\r\nq=\"ab\0cd\"\r\nn=12\0 7\r\nz=\0tail\r\nafter=1\r\n", 52));
  EXPECT_EQ(ini.ReadString("s", "k"), "ab");
  EXPECT_EQ(ini.ReadString("s", "q"), "ab");  // quotes are dropped before the cut
  // Digits before the NUL are read, so "12\0 7" gives 12.
  EXPECT_EQ(ini.ReadInt("s", "n", 0), 12);
  // The key exists but its value is cut to nothing, so the result is the empty string, not the
  // default.
  EXPECT_EQ(ini.ReadString("s", "z", "default"), "");
  // A NUL cuts only the value, not the line, so the keys after it still parse.
  EXPECT_EQ(ini.ReadInt("s", "after", 0), 1);
}

TEST(IniDocument, AWriteOverAKeyKeepsItsSpelling) {
  auto ini = IniDocument::Parse(Utf8ToCp1251("[Действия]\r\nОтвет1 = 1\r\na=2\r\n"));
  ini.WriteInt("действия", "ответ1", 5);
  ini.WriteString("ДЕЙСТВИЯ", "A", "x");
  // The existing spelling "Ответ1" is kept, and the line is rewritten without the spaces around
  // '='.
  EXPECT_EQ(Cp1251ToUtf8(ini.Serialize()), "[Действия]\r\nОтвет1=5\r\na=x\r\n");
}

struct LineEndCase {
  const char* original;
  const char* expected;

  friend std::ostream& operator<<(std::ostream& out, const LineEndCase& c) {
    // Printing through PrintToString shows the CR and LF bytes escaped, so failing cases stay
    // readable.
    return out << testing::PrintToString(std::string(c.original));
  }
};

class IniAddedLines : public testing::TestWithParam<LineEndCase> {};

// The lines a write adds follow the file: LF where every line ends in LF,
// CR LF otherwise, so that no file ends up with mixed line ends.
TEST_P(IniAddedLines, EndLikeTheFile) {
  auto ini = IniDocument::Parse(GetParam().original);
  ini.WriteInt("a", "y", 2);
  ini.WriteInt("b", "z", 3);
  EXPECT_EQ(ini.Serialize(), GetParam().expected);
}

// "[a]\nx=1" has an unterminated last line but otherwise only LF ends, so LF is added.
// "[a]\rx=1\r" has no LF line, so the lines it gains end in CR LF while its own CR ends stay.
// Empty or one-line files with no ends get CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniAddedLines,
    testing::Values(LineEndCase{"[a]\nx=1\n", "[a]\nx=1\ny=2\n[b]\nz=3\n"},
                    LineEndCase{"[a]\nx=1", "[a]\nx=1\ny=2\n[b]\nz=3\n"},
                    LineEndCase{"[a]\r\nx=1\r\n", "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"},
                    LineEndCase{"[a]\nx=1\r\n", "[a]\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"},
                    LineEndCase{"[a]\rx=1\r", "[a]\rx=1\ry=2\r\n[b]\r\nz=3\r\n"},
                    LineEndCase{"x=1", "x=1\r\n[a]\r\ny=2\r\n[b]\r\nz=3\r\n"},
                    LineEndCase{"", "[a]\r\ny=2\r\n[b]\r\nz=3\r\n"}));

TEST(IniDocument, AddsALineEndBeforeAppendingToAnUnterminatedFile) {
  auto ini = IniDocument::Parse("[a]\r\nx=1");
  ini.WriteInt("a", "y", 2);
  // A CR LF is put after the unterminated "x=1" so that "y=2" starts its own line.
  EXPECT_EQ(ini.Serialize(), "[a]\r\nx=1\r\ny=2\r\n");
}

TEST(IniDocument, LineBreaksInAValueDoNotSplitTheLine) {
  IniDocument ini;
  ini.WriteString("s", "k", "one\r\ntwo\nthree");
  const auto back = IniDocument::Parse(ini.Serialize());
  // Each CR and each LF in the value becomes a space, so "\r\n" turns into two spaces.
  EXPECT_EQ(back.ReadString("s", "k"), "one  two three");
}

TEST(IniFile, WriteThenReadThroughTheDisk) {
  TempFolder dir;
  const auto path = dir / "диалог.ini";
  // The first write creates the file. The second adds a new section after the first one.
  ASSERT_TRUE(IniWriteString(path, "диалог", "диалог", "Привет").ok());
  ASSERT_TRUE(IniWriteInt(path, "действия", "ответ1", -1).ok());
  // What reaches the disk is Cp1251 bytes, not UTF-8.
  EXPECT_EQ(dir.ReadBytes("диалог.ini"),
            Utf8ToCp1251("[диалог]\r\nдиалог=Привет\r\n[действия]\r\nответ1=-1\r\n"));
  EXPECT_EQ(IniReadString(path, "ДИАЛОГ", "Диалог"), "Привет");
  EXPECT_EQ(IniReadInt(path, "действия", "ответ1", 5), -1);
}

TEST(IniFile, MissingFileGivesDefaults) {
  TempFolder dir;
  EXPECT_EQ(IniReadString(dir / "none.ini", "s", "k", "def"), "def");
  EXPECT_EQ(IniReadInt(dir / "none.ini", "s", "k", 9), 9);
}

TEST(IniFile, FailedWriteReportsThePathAndKeepsTheFile) {
  TempFolder dir;
  dir.WriteText("ro.ini", "[s]\r\nk=old\r\n");
  ::chmod((dir / "ro.ini").c_str(), 0444);
  const Status status = IniWriteString(dir / "ro.ini", "s", "k", "new");
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Unable to write to " + (dir / "ro.ini").string());
  // Writing to a read-only file fails with the path in the message, and the old content stays.
  EXPECT_EQ(dir.ReadText("ro.ini"), "[s]\r\nk=old\r\n");

  const auto missing_folder = dir / "no such folder" / "x.ini";
  // A parent folder that does not exist gives the same message.
  const Status no_folder = IniWriteInt(missing_folder, "s", "k", 1);
  EXPECT_EQ(no_folder.message(), "Unable to write to " + missing_folder.string());
}

TEST(IniFile, WriteLeavesNoTemporaryFilesBehind) {
  TempFolder dir;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(IniWriteInt(dir / "a.ini", "s", std::to_string(i), i).ok());
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
  }
  // Five writes to the same file leave only a.ini in the folder.
  EXPECT_EQ(entries, 1);
}

// A file past the size limit (here a sparse one of 64 GB, which costs no
// disk) is unreadable: reads give the defaults at once, and a write refuses
// to replace what it could not read.
TEST(IniFile, AFilePastTheSizeLimitIsUnreadable) {
  TempFolder dir;
  dir.WriteText("huge.ini", "[s]\r\nk=7\r\n");
  // Truncating to 64 GiB makes the file sparse and far past the limit.
  ASSERT_EQ(::truncate((dir / "huge.ini").c_str(), std::int64_t{64} << 30), 0);
  EXPECT_EQ(IniReadInt(dir / "huge.ini", "s", "k", -1), -1);
  // LoadForUpdate returns no document, and the write after it fails.
  EXPECT_FALSE(IniDocument::LoadForUpdate(dir / "huge.ini").has_value());
  EXPECT_FALSE(IniWriteInt(dir / "huge.ini", "s", "k", 1).ok());
  // The huge file keeps its size, so it was never replaced.
  EXPECT_EQ(std::filesystem::file_size(dir / "huge.ini"), std::uintmax_t{64} << 30);

  // "[s]\r\nk=7\r\n" is 10 bytes, so adding kTextFileByteLimit - 10 bytes makes the file exactly
  // the limit, and it still reads 7.
  dir.WriteBytes("limit.ini", "[s]\r\nk=7\r\n" + std::string(kTextFileByteLimit - 10, ';'));
  EXPECT_EQ(IniReadInt(dir / "limit.ini", "s", "k", -1), 7);  // exactly at the limit
  // One byte more than the limit makes the file unreadable, so the default -1 comes back.
  dir.WriteBytes("over.ini", "[s]\r\nk=7\r\n" + std::string(kTextFileByteLimit - 9, ';'));
  EXPECT_EQ(IniReadInt(dir / "over.ini", "s", "k", -1), -1);
}

TEST(IniFile, KeepsTheFilePermissions) {
  TempFolder dir;
  dir.WriteText("a.ini", "");
  ::chmod((dir / "a.ini").c_str(), 0600);
  ASSERT_TRUE(IniWriteInt(dir / "a.ini", "s", "k", 1).ok());
  struct stat info {};
  ASSERT_EQ(::stat((dir / "a.ini").c_str(), &info), 0);
  // After the write, the permission bits are still 0600.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace gamedata
