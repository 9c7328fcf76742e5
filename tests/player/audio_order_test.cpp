// Every command stops and starts the sound slots in the order the player's
// rules give; a missing Stop would leave a sound going on beside the next.
#include <gtest/gtest.h>

#include <functional>

#include "player/core/audio_slot.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using Log = std::vector<std::string>;

// Each case runs before to put the session into a state, then the audio log is cleared and run is
// called; expected is the exact sequence of stop and play calls that run makes.
struct OrderCase {
  const char* command;
  std::function<void(GameSession&)> before;
  std::function<void(GameSession&)> run;
  Log expected;

  // Lets gtest print the command name for a failing parameter.
  friend std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
    return out << c.command;
  }
};

// The sound calls of a presentation that finds music in the frame (frame 0)
// or none (frame 1), after the three menu slots it stops first.
Log Presentation(bool music) {
  Log log = {"stop 3", "stop 2", "stop 4"};
  if (music) {
    log.insert(log.end(), {"stop 0", "play 0 фон.mp3 looped"});
  }
  // The frame sound on slot 1 is always stopped and replayed, and slot 4 is stopped again at the
  // end.
  log.insert(log.end(), {"stop 1", "play 1 звук.mp3", "stop 4"});
  return log;
}

// first is taken by value so it can be extended and returned without touching the caller's list.
Log Join(Log first, const Log& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const auto kNothing = [](GameSession&) {};
// Leaves a game in progress, so that continue and save have something to act on.
const auto kPlayAndReturn = [](GameSession& s) {
  s.NewGame();
  s.ReturnToMenu();
};

// In these logs, slot 2 plays the menu music, 3 the menu hover sound, 4 the menu click, 0 the
// frame music, 1 the frame sound, 5 the dialog hover and 6 the dialog click; every play is
// preceded by a stop on its slot.
std::vector<OrderCase> OrderCases() {
  return {
      {"new game", kNothing, [](GameSession& s) { s.NewGame(); },
       Join({"stop 3", "stop 2", "play 4 нажатие меню.mp3"}, Presentation(true))},
      {"continue", kPlayAndReturn, [](GameSession& s) { s.Continue(); },
       Join({"stop 3", "stop 4", "stop 2", "play 4 нажатие меню.mp3"}, Presentation(true))},
      {"load",
       [](GameSession& s) {
         // Load needs a saved game, so one is played, left and saved first.
         s.NewGame();
         s.ReturnToMenu();
         s.Save();
       },
       [](GameSession& s) { s.Load(); },
       Join({"stop 3", "stop 2", "play 4 нажатие меню.mp3"}, Presentation(true))},
      {"save",
       kPlayAndReturn,
       [](GameSession& s) { s.Save(); },
       {"stop 3", "play 4 нажатие меню.mp3", "stop 4"}},
      {"exit",
       kNothing,
       [](GameSession& s) { s.Exit(); },
       {"stop 3", "play 4 нажатие меню.mp3", "stop 2"}},
      {"escape in the frame",
       [](GameSession& s) { s.NewGame(); },
       [](GameSession& s) { s.ReturnToMenu(); },
       {"stop 0", "stop 1", "stop 5", "stop 6", "play 2 фон.mp3 looped"}},
      {"answer", [](GameSession& s) { s.NewGame(); }, [](GameSession& s) { s.ClickAnswer(1); },
       Join({"stop 6", "play 6 нажатие диалога.mp3"}, Presentation(false))},
      {"dialog", [](GameSession& s) { s.NewGame(); }, [](GameSession& s) { s.ClickDialog(); },
       Join({"stop 6", "play 6 нажатие диалога.mp3"}, Presentation(false))},
      {"hover in the frame",
       [](GameSession& s) { s.NewGame(); },
       [](GameSession& s) { s.HoverEnter(); },
       {"stop 5", "play 5 выбор диалога.mp3"}},
      {"hover in the menu",
       kNothing,
       [](GameSession& s) { s.MenuHover(); },
       {"stop 3", "play 3 выбор меню.mp3"}},
      {"menu activated", kNothing, [](GameSession& s) { (void)s.MenuActivated(); }, {"stop 4"}},
  };
}

// SessionTest's TearDown also fails a case if any play started over a sound still on its slot.
class AudioOrder : public player_testing::SessionTest,
                   public testing::WithParamInterface<OrderCase> {};

TEST_P(AudioOrder, FollowsTheRules) {
  // Only the first frame gets non-empty music and a dialog with one answer, which is why
  // presentations after an answer or a dialog click find no music.
  game.SetFrames({"Начало", "Дальше"});
  game.SetDialog("Начало", "[действия]\nответ1=1\n");
  game.WriteFrameBytes("Начало", "фон.mp3", "music");
  GameSession& s = game.Start();
  GetParam().before(s);
  // Clearing here leaves only the calls made by run in the log.
  game.audio.Clear();
  GetParam().run(s);
  EXPECT_EQ(game.audio.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, AudioOrder, testing::ValuesIn(OrderCases()));

TEST(AudioStartUp, KeepsTheInterfaceSoundsDecodedAndStartsTheMenuMusic) {
  player_testing::GameFixture game;
  game.SetFrames({"А"});
  game.Start();
  std::vector<std::string> kept;
  for (const auto& file : game.audio.kept) {
    kept.push_back(file.filename().string());
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"выбор меню.mp3", "нажатие меню.mp3",
                                            "выбор диалога.mp3", "нажатие диалога.mp3"}));
  // Start-up keeps the four interface sounds decoded in that order, leaves the music undecoded,
  // and plays only the looped menu music on slot 2.
  EXPECT_EQ(game.audio.log, (std::vector<std::string>{"play 2 фон.mp3 looped"}));
}

}  // namespace
}  // namespace player
