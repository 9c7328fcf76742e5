/*
 * Checks the frame outline: a flat list of named items, each with a depth starting at 1, read from
 * and written to Windows-1251 text in which leading tabs or blanks give the depth. Reading stops
 * at the first line it cannot accept and keeps the items read before it. Shape queries, placement
 * of new frames and subframes, and the selection chosen after a removal all work on indices into
 * that list.
 */
#include "editor/model/frame_tree.h"

#include <gtest/gtest.h>

#include "gamedata/cp1251.h"

namespace editor {
namespace {

FrameTree::ReadResult Parse(std::string_view utf8) {
  // The literals are UTF-8 source text, while Parse takes Windows-1251 bytes, hence the
  // conversion.
  return FrameTree::Parse(gamedata::Utf8ToCp1251(utf8));
}

TEST(FrameTreeReading, TabsAndBlanksAreLevels) {
  // Each leading tab or blank adds one level: "\tA1" has depth 2 and "  A1x", with two blanks,
  // depth 3.
  const auto read = Parse("A\r\n\tA1\r\n  A1x\r\n\tA2\r\nB\r\n");
  ASSERT_TRUE(read.stopped.ok());
  EXPECT_EQ(read.tree.items(),
            (std::vector<FrameTreeItem>{{"A", 1}, {"A1", 2}, {"A1x", 3}, {"A2", 2}, {"B", 1}}));
}

TEST(FrameTreeReading, LineEndsAtCrLoneLfOrByte26) {
  // The literal is split so that \x1a is not read together with the following D as one longer hex
  // escape. CR, a lone LF and byte 26 each end a line, while CR LF ends only one, giving five
  // lines.
  const auto read = Parse(
      "A\rB\nC\x1a"
      "D\r\nE");
  EXPECT_EQ(read.tree.Lines(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST(FrameTreeReading, ADeeperJumpStopsWithTheItemsReadSoFar) {
  // A11 at depth 3 skips depth 2, so reading stops there and B is lost as well; a first line
  // deeper than 1 stops reading at once.
  const auto read = Parse("A\r\n\t\tA11\r\nB\r\n");
  EXPECT_FALSE(read.stopped.ok());
  EXPECT_EQ(read.tree.Lines(), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(Parse("\tfirst\r\n").stopped.ok());
}

TEST(FrameTreeReading, AnOverLongLineStopsTheReading) {
  // A 4097-byte line is one byte too long, while 4096 bytes still read.
  const std::string bytes = "A\r\n" + std::string(4097, 'x') + "\r\nB\r\n";
  const auto read = FrameTree::Parse(bytes);
  EXPECT_FALSE(read.stopped.ok());
  EXPECT_EQ(read.tree.size(), 1);
  EXPECT_TRUE(FrameTree::Parse("A\r\n" + std::string(4096, 'x') + "\r\n").stopped.ok());
}

TEST(FrameTreeWriting, TabIndentedCrLfLines) {
  const FrameTree tree({{"A", 1}, {"A1", 2}, {"B", 1}});
  EXPECT_EQ(gamedata::Cp1251ToUtf8(tree.Serialize()), "A\r\n\tA1\r\nB\r\n");
  // An empty tree serialises to no bytes at all.
  EXPECT_EQ(FrameTree().Serialize(), "");
}

TEST(FrameTreeShape, SubtreesAndParents) {
  const FrameTree tree({{"A", 1}, {"A1", 2}, {"A11", 3}, {"A2", 2}, {"B", 1}});
  // SubtreeEnd gives the index just past the last descendant: A's subtree spans rows 0 to 3, and
  // B's ends at 5, the list size.
  EXPECT_EQ(tree.SubtreeEnd(0), 4);
  EXPECT_EQ(tree.SubtreeEnd(1), 3);
  EXPECT_EQ(tree.SubtreeEnd(4), 5);
  EXPECT_EQ(tree.Parent(2), 1);
  EXPECT_EQ(tree.Parent(3), 0);
  // Top-level items have no parent, and Find compares names case-sensitively.
  EXPECT_FALSE(tree.Parent(4).has_value());
  EXPECT_EQ(tree.Find("A2"), 3);
  EXPECT_FALSE(tree.Find("a2").has_value());
}

FrameTree Outline(std::initializer_list<std::pair<const char*, int>> items) {
  std::vector<FrameTreeItem> list;
  for (const auto& [name, depth] : items) {
    list.push_back({name, depth});
  }
  return FrameTree(std::move(list));
}

// A, A1 and A2 under A, then B.
const FrameTree kExample = Outline({{"A", 1}, {"A1", 2}, {"A2", 2}, {"B", 1}});

// Each Place is compared as the {index, depth} of the row to be inserted.
struct PlaceCase {
  const char* what;
  FrameTree tree;
  int selected;
  FrameTree::Place frame;     // "Новый кадр"
  FrameTree::Place subframe;  // "Новый подкадр" (unused with nothing selected)
};

TEST(FrameTreePlacement, NewFramesLandAfterTheSelectedSubtreeAndSubframesUnderIt) {
  // Worked case: with A1 (row 1) selected, the new frame is its sibling at row 2 with depth 2, and
  // the subframe its first child at row 2 with depth 3.
  const std::vector<PlaceCase> cases = {
      {"the first frame of an empty tree", FrameTree(), -1, {0, 1}, {}},
      {"a second frame after the first", Outline({{"A", 1}}), 0, {1, 1}, {1, 2}},
      {"after A and its subframes", kExample, 0, {3, 1}, {3, 2}},
      {"a subframe of A between A1 and A2", kExample, 1, {2, 2}, {2, 3}},
      {"after the last child", kExample, 2, {3, 2}, {3, 3}},
      {"after the last item", kExample, 3, {4, 1}, {4, 2}},
      {"nothing selected: the end of the top level", kExample, -1, {4, 1}, {}},
      // A1 is the last child of A and has its own subframe: the new frame
      // stays under A rather than joining B's subframes.
      {"after a deeper subtree, under the same parent",
       Outline({{"A", 1}, {"A1", 2}, {"A1a", 3}, {"B", 1}, {"B1", 2}}),
       1,
       {3, 2},
       {3, 3}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.tree.NewFramePlace(c.selected), c.frame);
    if (c.selected >= 0) {
      EXPECT_EQ(c.tree.NewSubframePlace(c.selected), c.subframe);
    }
  }
}

TEST(FrameTreePlacement, InsertAndRemoveSubtree) {
  FrameTree tree = kExample;
  // NewFramePlace(0) is {3, 1}, after A's children, so C lands before B.
  tree.Insert(tree.NewFramePlace(0), "C");
  EXPECT_EQ(tree.Lines(), (std::vector<std::string>{"A", "\tA1", "\tA2", "C", "B"}));
  // Removing row 0 takes A together with A1 and A2.
  tree.RemoveSubtree(0);
  EXPECT_EQ(tree.Lines(), (std::vector<std::string>{"C", "B"}));
}

TEST(FrameTreePlacement, SelectionAfterRemovingFollowsTheOutline) {
  struct Case {
    const char* what;
    FrameTree tree;
    int removed;
    int selected;  // index in the tree after the removal
  };
  const std::vector<Case> cases = {
      {"the next sibling moves into the row", kExample, 1, 1},
      {"the new last child", kExample, 2, 1},
      {"a top-level frame with subframes: the next frame", kExample, 0, 0},
      {"the last top-level frame: the one before", kExample, 3, 0},
      {"an only child: its parent", Outline({{"A", 1}, {"A1", 2}, {"B", 1}}), 1, 0},
      {"the only frame: nothing", Outline({{"A", 1}, {"A1", 2}}), 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For example, removing A (row 0) leaves B at row 0, and removing B (row 3) selects A at row
    // 0.
    EXPECT_EQ(c.tree.SelectionAfterRemoving(c.removed), c.selected);
  }
}

}  // namespace
}  // namespace editor
