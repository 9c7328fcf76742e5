/*
 * Tests FrameTree's reading, writing and shape queries. Parse and Serialize work on bytes in the
 * single-byte encoding, so literals are converted to it from UTF-8 before parsing, and output is
 * converted back for comparison. On a bad line, reading stops and sets problem, keeping the items
 * read before that line.
 */
#include "frame_tree.h"

#include <gtest/gtest.h>

#include "gamedata/cp1251.h"

namespace editor {
namespace {

// Converts a UTF-8 literal with Utf8ToCp1251 so tests can write frame names as plain text.
FrameTree::ReadResult Parse(std::string_view utf8) {
  return FrameTree::Parse(gamedata::Utf8ToCp1251(utf8));
}

// Each tab or blank adds one level, so two blanks after a level-1 line give level 3 for "A1x".
TEST(FrameTreeReading, TabsAndBlanksAreLevels) {
  const auto read = Parse("A\r\n\tA1\r\n  A1x\r\n\tA2\r\nB\r\n");
  ASSERT_TRUE(read.problem.empty());
  EXPECT_EQ(read.tree.items(),
            (std::vector<FrameTreeItem>{{"A", 1}, {"A1", 2}, {"A1x", 3}, {"A2", 2}, {"B", 1}}));
}

// A lone CR, a lone LF and byte 26 each end a line, while CR LF counts as one end.
TEST(FrameTreeReading, LineEndsAtCrLoneLfOrByte26) {
  const auto read = Parse(
      "A\rB\nC\x1a"
      "D\r\nE");
  EXPECT_EQ(read.tree.Lines(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

// A jump from level 1 to 3 stops reading with only "A" kept. An indented first line is also a
// problem.
TEST(FrameTreeReading, ADeeperJumpStopsWithTheItemsReadSoFar) {
  const auto read = Parse("A\r\n\t\tA11\r\nB\r\n");
  EXPECT_FALSE(read.problem.empty());
  EXPECT_EQ(read.tree.Lines(), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(Parse("\tfirst\r\n").problem.empty());
}

// A line of 4096 bytes is accepted and one of 4097 stops the reading.
TEST(FrameTreeReading, AnOverLongLineStopsTheReading) {
  const std::string bytes = "A\r\n" + std::string(4097, 'x') + "\r\nB\r\n";
  const auto read = FrameTree::Parse(bytes);
  EXPECT_FALSE(read.problem.empty());
  EXPECT_EQ(read.tree.size(), 1);
  EXPECT_TRUE(FrameTree::Parse("A\r\n" + std::string(4096, 'x') + "\r\n").problem.empty());
}

TEST(FrameTreeWriting, TabIndentedCrLfLines) {
  const FrameTree tree({{"A", 1}, {"A1", 2}, {"B", 1}});
  EXPECT_EQ(gamedata::Cp1251ToUtf8(tree.Serialize()), "A\r\n\tA1\r\nB\r\n");
  EXPECT_EQ(FrameTree().Serialize(), "");
}

// SubtreeEnd is one past the last descendant: "A" at 0 covers rows 0 to 3, giving 4.
TEST(FrameTreeShape, SubtreesAndParents) {
  const FrameTree tree({{"A", 1}, {"A1", 2}, {"A11", 3}, {"A2", 2}, {"B", 1}});
  EXPECT_EQ(tree.SubtreeEnd(0), 4);
  EXPECT_EQ(tree.SubtreeEnd(1), 3);
  EXPECT_EQ(tree.SubtreeEnd(4), 5);
  EXPECT_EQ(tree.Parent(2), 1);
  EXPECT_EQ(tree.Parent(3), 0);
  EXPECT_FALSE(tree.Parent(4).has_value());
  EXPECT_EQ(tree.Find("A2"), 3);
  EXPECT_FALSE(tree.Find("a2").has_value());
}

}  // namespace
}  // namespace editor
