/*
 * Checks the text list helpers: splitting Windows-1251 bytes into lines whatever their line ends,
 * the compact TextLines form that must agree with SplitLines, and reading and writing list files
 * with their encoding and error message. Inputs are written in UTF-8 and converted with
 * Utf8ToCp1251 before splitting, and the lines must come back as UTF-8 equal to the expected text.
 */
#include "gamedata/text_list.h"

#include <gtest/gtest.h>

#include "gamedata/cp1251.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;
using Lines = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Lines expected;

  friend std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
    return out << testing::PrintToString(c.text);
  }
};

class TextListSplit : public testing::TestWithParam<SplitCase> {};

// Each case runs through both SplitLines and TextLines::Split, and the compact form is checked by
// index as well as through ToVector.
TEST_P(TextListSplit, AcceptsEveryLineEnd) {
  EXPECT_EQ(SplitLines(Utf8ToCp1251(GetParam().text)), GetParam().expected);
  const TextLines compact = TextLines::Split(Utf8ToCp1251(GetParam().text));
  EXPECT_EQ(compact.ToVector(), GetParam().expected);
  ASSERT_EQ(compact.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < compact.size(); ++i) {
    EXPECT_EQ(compact[i], GetParam().expected[i]);
  }
}

// A final line end adds no empty line, and "\r\n" alone is one empty line. "\r\n" counts as one
// line end, but "\n\r" counts as two, leaving an empty line between a and b. A leading tab is
// kept.
INSTANTIATE_TEST_SUITE_P(Cases, TextListSplit,
                         testing::Values(SplitCase{"", {}}, SplitCase{"a\r\nb\r\n", {"a", "b"}},
                                         SplitCase{"a\nb", {"a", "b"}},
                                         SplitCase{"a\rb\r", {"a", "b"}},
                                         SplitCase{"a\r\n\r\nb", {"a", "", "b"}},
                                         SplitCase{"\r\n", {""}},
                                         SplitCase{"a\n\rb", {"a", "", "b"}},
                                         SplitCase{"\tПодкадр\r\n", {"\tПодкадр"}}));

TEST(TextList, ConvertsFromWindows1251) {
  TempFolder dir;
  dir.WriteBytes("list.txt", "\xCF\xF0\xEE\xEB\xEE\xE3\r\n\t\xC2\r\n");
  EXPECT_EQ(ReadTextList(dir / "list.txt"), (Lines{"Пролог", "\tВ"}));
}

TEST(TextList, CompactLinesComeBackAsWritten) {
  const Lines lines = {"Пролог", "", "\tВстреча", ""};
  EXPECT_EQ(TextLines(lines).ToVector(), lines);
  EXPECT_TRUE(TextLines().empty());
}

// An existing empty file gives an empty list and a missing file gives nullopt, so callers can tell
// the two apart.
TEST(TextList, ZeroBytesIsAnEmptyListAndMissingIsNothing) {
  TempFolder dir;
  dir.WriteBytes("empty.txt", "");
  EXPECT_EQ(ReadTextList(dir / "empty.txt"), Lines{});
  EXPECT_EQ(ReadTextList(dir / "missing.txt"), std::nullopt);
}

// Every line, the last and an empty one included, is followed by CRLF, and an empty list writes a
// zero-byte file.
TEST(TextList, WritesWindows1251WithCrLfAfterEveryLine) {
  TempFolder dir;
  ASSERT_TRUE(WriteTextList(dir / "Кадры.txt", {"Пролог", "\tВстреча", ""}).ok());
  EXPECT_EQ(dir.ReadBytes("Кадры.txt"), Utf8ToCp1251("Пролог\r\n\tВстреча\r\n\r\n"));
  ASSERT_TRUE(WriteTextList(dir / "Кадры.txt", {}).ok());
  EXPECT_EQ(dir.ReadBytes("Кадры.txt"), "");
}

// The message must be exact: the quoted path, then the system's reason text.
TEST(TextList, FailedWriteNamesThePathAndTheReason) {
  TempFolder dir;
  const auto path = dir / "missing folder" / "list.txt";
  const Status status = WriteTextList(path, {"a"});
  EXPECT_EQ(status.message(),
            "Cannot create file \"" + path.string() + "\". No such file or directory");
}

}  // namespace
}  // namespace gamedata
