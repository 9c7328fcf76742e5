/*
 * Tests WebSession by driving a two-frame game with page command names and checking the session's
 * state and the queued sounds and messages. It also checks that commands are refused when unknown
 * or sent before Start, that a game with no frame list still starts, and how format colours turn
 * into CSS. The fixture writes the game into a temporary folder. Each session uses random seed 1,
 * so draws repeat from run to run.
 */
#include "web/core/web_session.h"

#include <gtest/gtest.h>

#include "tests/player/game_fixture.h"

namespace {

using player_testing::GameFixture;
using web::SoundRequest;
using web::WebSession;

// Answer 1's action is 1, so the "answer" command with argument 1 moves from Начало to Конец.
constexpr std::string_view kTwoFrames =
    "[диалог]\r\nдиалог=Первый\r\nответ1=Дальше\r\n[действия]\r\nответ1=1\r\nочки=0\r\n";

class WebSessionTest : public testing::Test {
 protected:
  WebSessionTest() {
    game.SetFrames({"Начало", "Конец"});
    game.SetDialog("Начало", std::string(kTwoFrames));
  }

  WebSession Session() {
    player::GameSession::Options options;
    options.random_seed = 1;
    return WebSession(game.folder.path(), options);
  }

  GameFixture game;
};

TEST_F(WebSessionTest, CommandsByNameDriveTheSessionAsTheDesktopWindowsDo) {
  WebSession web = Session();
  ASSERT_TRUE(web.Start());
  EXPECT_EQ(web.session().screen(), player::Screen::kMenu);
  ASSERT_TRUE(web.Run("newGame", 0));
  EXPECT_EQ(web.session().current_frame(), 0);
  EXPECT_EQ(web.session().points(), 1);  // "очки=0" adds one
  ASSERT_TRUE(web.Run("answer", 1));
  EXPECT_EQ(web.session().current_frame(), 1);
  ASSERT_TRUE(web.Run("escape", 0));
  EXPECT_EQ(web.session().screen(), player::Screen::kMenu);
  EXPECT_TRUE(web.session().continue_visible());
  ASSERT_TRUE(web.Run("save", 0));
  EXPECT_EQ(web.output().TakeMessages(),
            std::vector<std::string>{std::string(player::messages::kGameSaved)});
  EXPECT_TRUE(std::filesystem::exists(web.saved_game_path()));
}

TEST_F(WebSessionTest, AnUnknownCommandOrOneBeforeStartIsRefused) {
  WebSession web = Session();
  // Before Start there is no session, so even a known command is refused.
  EXPECT_FALSE(web.Run("newGame", 0));
  ASSERT_TRUE(web.Start());
  // An unknown name is refused without touching the session: the screen stays on the menu.
  EXPECT_FALSE(web.Run("format the disk", 0));
  EXPECT_EQ(web.session().screen(), player::Screen::kMenu);
}

TEST_F(WebSessionTest, SoundsWaitInOrderUntilThePageTakesThem) {
  WebSession web = Session();
  ASSERT_TRUE(web.Start());
  // Start itself queues the menu music, so sounds are waiting before any command is run.
  const std::vector<SoundRequest> sounds = web.output().TakeSounds();
  ASSERT_FALSE(sounds.empty());
  const SoundRequest& music = sounds.front();
  EXPECT_EQ(music.slot, 2);  // the menu music's slot
  EXPECT_FALSE(music.stop);
  EXPECT_TRUE(music.loop);
  EXPECT_NE(music.file.find("фон.mp3"), std::string::npos);
  // TakeSounds empties the queue, so a second call right away gets nothing.
  EXPECT_TRUE(web.output().TakeSounds().empty());
  ASSERT_TRUE(web.Run("exit", 0));
  EXPECT_TRUE(web.session().exited());
  const std::vector<SoundRequest> after_exit = web.output().TakeSounds();
  // Exit queues a stop for the menu music's slot 2, with no file and no loop.
  EXPECT_NE(std::find(after_exit.begin(), after_exit.end(), SoundRequest{2, true, {}, false}),
            after_exit.end());
}

TEST_F(WebSessionTest, AGameWithoutFramesStartsAndSaysSo) {
  // Without Кадры.txt, Start still succeeds and only reports the missing list. newGame then
  // reports that the frame is missing and stays in the menu.
  std::filesystem::remove(game.folder / "Кадры.txt");
  WebSession web = Session();
  ASSERT_TRUE(web.Start());
  EXPECT_EQ(web.output().TakeMessages(),
            std::vector<std::string>{std::string(player::messages::kNoFrameList)});
  ASSERT_TRUE(web.Run("newGame", 0));
  EXPECT_EQ(web.output().TakeMessages(),
            std::vector<std::string>{std::string(player::messages::kNoSuchFrame)});
  EXPECT_EQ(web.session().screen(), player::Screen::kMenu);
}

struct ColourCase {
  std::int32_t value;
  const char* css;
};

class CssColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(CssColourTest, FormatColoursBecomeCssHexColours) {
  // No Start is needed here: CssColour works before any session exists.
  const WebSession web(std::filesystem::temp_directory_path(), {});
  EXPECT_EQ(web.CssColour(GetParam().value), GetParam().css);
}

// The low byte is red, so 255 gives #ff0000. 0x00FF8000 splits into red 00, green 80 and blue FF,
// giving #0080ff. 3029680 is 0x2E3AB0, which gives #b03a2e. The negative value is resolved by the
// colour table and comes out white.
INSTANTIATE_TEST_SUITE_P(Colours, CssColourTest,
                         testing::Values(ColourCase{0, "#000000"}, ColourCase{255, "#ff0000"},
                                         ColourCase{0x00FF8000, "#0080ff"},
                                         ColourCase{3029680, "#b03a2e"},
                                         ColourCase{-16777211, "#ffffff"}));

}  // namespace
