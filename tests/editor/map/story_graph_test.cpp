/*
 * Tests ReadStoryGraph, which turns each frame's dialog, random lists and text objects into a card
 * with links, and AttachFindings, which marks cards with what CheckStory found. The fixture's four
 * frames become cards 0 to 3 in line order, and links name cards by that index.
 */
#include "editor/map/story_graph.h"

#include <gtest/gtest.h>

#include "tests/editor/map/story_map_fixture.h"

namespace editor {
namespace {

class StoryGraphTest : public editor_testing::StoryMapTest {
 protected:
  // Reads the graph and attaches the findings from the open project's game folder and frame lines.
  StoryGraph Read() const {
    const Project& open = workspace->project();
    StoryGraph graph = ReadStoryGraph(open.game_folder(), open.tree().Lines());
    AttachFindings(graph, CheckStory(open.game_folder(), open.tree().Lines()));
    return graph;
  }
};

// Fields follow StoryLink's order: from card, to card, kind, slot, random flag, label.
StoryLink Link(int from, int to, LinkKind kind, int slot, bool random, std::string label) {
  return StoryLink{from, to, kind, slot, random, std::move(label)};
}

TEST_F(StoryGraphTest, EveryKindOfLinkIsAnEdgeWithItsLabel) {
  // Answers go to cards 1 and 2, the empty third answer would go to 3, and the fourth has no
  // action. The dialog action goes to card 3.
  WriteDialog("Начало", "Вы стоите у развилки дороги, налево лес, направо река",
              {"В лес", "К реке", "", "Куда глаза глядят"}, {1, 2, 3, -1}, 3);
  // The list for answer 4 gives two random links in slot 3, labelled with the target names rather
  // than the answer text.
  WriteRandomList("Начало", "Ответ 4", {"Лес", "Река"});
  WriteTextObject("Начало", "Карта", 3);
  WriteDialog("Лес", "Лес", {"", "", "", ""}, {-1, -1, -1, -1}, -1);
  WriteDialog("Река", "Река", {"", "", "", ""}, {-1, -1, -1, -1}, -1);
  WriteRandomList("Река", "Диалог", {"Конец", "Начало"});
  const StoryGraph graph = Read();
  ASSERT_EQ(graph.cards.size(), 4u);
  EXPECT_EQ(graph.cards[0].name, "Начало");
  EXPECT_EQ(graph.cards[0].excerpt, "Вы стоите у развилки дороги, налево лес, направо река");
  // Answer 3 has no text and is not offered, so it is no link.
  const std::vector<StoryLink> start = {
      Link(0, 1, LinkKind::kAnswer, 0, false, "В лес"),
      Link(0, 2, LinkKind::kAnswer, 1, false, "К реке"),
      Link(0, 1, LinkKind::kAnswer, 3, true, "Лес"),
      Link(0, 2, LinkKind::kAnswer, 3, true, "Река"),
      Link(0, 3, LinkKind::kDialog, 4, false, "Диалог"),
      Link(0, 3, LinkKind::kObject, 0, false, "Текст 0 «Карта»"),
  };
  // The dialog link and the text object link lead to card 3. Dialog links use slot 4, after the
  // answer slots 0 to 3, and the object link is labelled with its number and text.
  EXPECT_EQ(graph.cards[0].links, start);
  // A dialog without target or list moves on to the next line.
  EXPECT_EQ(graph.cards[1].links,
            std::vector<StoryLink>{Link(1, 2, LinkKind::kNextLine, 4, false, "Следующий кадр")});
  EXPECT_EQ(graph.cards[2].links,
            (std::vector<StoryLink>{Link(2, 3, LinkKind::kDialog, 4, true, "Конец"),
                                    Link(2, 0, LinkKind::kDialog, 4, true, "Начало")}));
  // The last frame's click leads nowhere, and that is no fault.
  EXPECT_TRUE(graph.cards[3].links.empty());
  // 6 links from card 0, 1 from card 1, 2 from card 2 and none from card 3 make 9.
  EXPECT_EQ(graph.link_count(), 9);
}

TEST_F(StoryGraphTest, BrokenLinksEndNowhereAndMarkTheirCard) {
  // Action 17 points past the last frame, so the link is broken but keeps its label. Dialog action
  // 1 adds a second, valid link.
  WriteDialog("Начало", "Начало", {"Никуда", "", "", ""}, {17, -1, -1, -1}, 1);
  WriteDialog("Лес", "Лес", {"", "", "", ""}, {-1, -1, -1, -1}, -1);
  // Пустошь is no frame, so this random link is broken too.
  WriteRandomList("Лес", "Диалог", {"Пустошь"});
  const StoryGraph graph = Read();
  ASSERT_EQ(graph.cards[0].links.size(), 2u);
  EXPECT_TRUE(graph.cards[0].links[0].broken());
  EXPECT_EQ(graph.cards[0].links[0].label, "Никуда");
  EXPECT_TRUE(graph.cards[0].findings.broken);
  ASSERT_EQ(graph.cards[1].links.size(), 1u);
  EXPECT_TRUE(graph.cards[1].links[0].random);
  EXPECT_TRUE(graph.cards[1].links[0].broken());
  EXPECT_TRUE(graph.cards[1].findings.broken);
  EXPECT_FALSE(graph.cards[2].findings.broken);
}

TEST_F(StoryGraphTest, FindingsMarkUnreachableAndDeadEndCards) {
  // "Начало" leads to "Конец" only; "Лес" leads nowhere and nothing reaches
  // "Лес" or "Река".
  WriteDialog("Начало", "Начало", {"Дальше", "", "", ""}, {3, -1, -1, -1}, 3);
  // The final 0 sets dialog_shown, so Лес offers neither answers nor a dialog and has no way on.
  WriteDialog("Лес", "Лес", {"", "", "", ""}, {-1, -1, -1, -1}, -1, 0);
  // Река has a way on through its dialog, yet nothing leads to it.
  WriteDialog("Река", "Река", {"", "", "", ""}, {-1, -1, -1, -1}, 3);
  const StoryGraph graph = Read();
  EXPECT_FALSE(graph.cards[0].findings.unreachable);
  EXPECT_TRUE(graph.cards[1].findings.unreachable);
  EXPECT_TRUE(graph.cards[1].findings.no_way_on);
  EXPECT_TRUE(graph.cards[2].findings.unreachable);
  EXPECT_FALSE(graph.cards[2].findings.no_way_on);
  EXPECT_FALSE(graph.cards[3].findings.unreachable);
  EXPECT_FALSE(graph.cards[3].findings.no_way_on);  // the last frame
  // The findings carry text that describes them.
  EXPECT_FALSE(graph.cards[1].findings.texts.empty());
}

TEST_F(StoryGraphTest, AMissingFolderGivesACardWithItsNameAlone) {
  // Without its folder the frame keeps a card, named from the frame list, with no links and marked
  // broken.
  std::filesystem::remove_all(GamePath("Кадры/Река"));
  const StoryGraph graph = Read();
  EXPECT_EQ(graph.cards[2].name, "Река");
  EXPECT_TRUE(graph.cards[2].links.empty());
  EXPECT_TRUE(graph.cards[2].findings.broken);
}

TEST(MessageExcerptTest, CutsAtAWordAndJoinsLines) {
  // Line breaks become spaces, runs of spaces collapse and the ends are trimmed.
  EXPECT_EQ(MessageExcerpt("Короткий\r\nтекст  здесь "), "Короткий текст здесь");
  // The limit counts characters. "раз два три" would be 11, over 10, so the cut falls after "два"
  // and an ellipsis follows.
  EXPECT_EQ(MessageExcerpt("раз два три четыре", 10), "раз два…");
  EXPECT_EQ(MessageExcerpt(""), "");
}

}  // namespace
}  // namespace editor
