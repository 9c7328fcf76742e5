/*
 * Tests the story check on a game built to hold one of each fault, on the same game repaired, on
 * edge cases and on the demo game, and runs the stand-alone check tool as a process. BrokenGame
 * writes a six-line frame list and, for each frame, a dialog record and two pictures. Tests may
 * rewrite frames through Frame before calling CheckStory. Findings are compared as (kind, frame
 * name) pairs in the order CheckStory returns them, and FormatFinding's Russian lines are checked
 * word for word.
 */
#include "editor/check/story_check.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "gamedata/game_folder.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A game of six frames with one of each fault the check knows.
class BrokenGame {
 public:
  // Frames take their numbers from the list lines: Начало 0, Путь 1, Тупик 2, Остров 3, Конец 4
  // and Пропажа 5. The tab-indented Путь still takes a number, and Пропажа is given no folder.
  BrokenGame() {
    dir.WriteLines("Кадры.txt", {"Начало", "\tПуть", "Тупик", "Остров", "Конец", "Пропажа"});
    // Answer 1 goes to Путь, while answers 2 and 4 lead to -1. Only answer 4 has a random list,
    // and that list names no frame. The empty answer 3 gives no finding.
    Frame("Начало",
          "[диалог]\r\nответ1=Вперёд\r\nответ2=В никуда\r\nответ3=\r\nответ4=Наугад\r\n"
          "[действия]\r\nответ1=1\r\nответ2=-1\r\nответ3=-1\r\nответ4=-1\r\nдиалог=-1\r\n");
    dir.WriteLines("Кадры/Начало/Рандом_Ответ 4.txt", {"Призрак"});
    // A text object that leads nowhere.
    dir.WriteText("Кадры/Начало/Глубина объектов.ini", "[Глубина объектов]\r\n1=label\r\n");
    dir.WriteText("Кадры/Начало/Текстовые_объекты.ini",
                  "[0]\r\nактив=1\r\nтекст=Ключ\r\nдействие=-1\r\n");
    // Answer 2 goes to Пропажа and the dialog action to Конец, so Конец is reached. No frame leads
    // to Остров, number 3, so it is reported unreachable.
    Frame("Путь",
          "[диалог]\r\nответ1=Дальше\r\nответ2=Сквозь стену\r\n"
          "[действия]\r\nответ1=2\r\nответ2=5\r\nдиалог=4\r\n");
    // A picture object whose picture is missing.
    dir.WriteText("Кадры/Путь/Глубина объектов.ini", "[Глубина объектов]\r\n1=image\r\n");
    dir.WriteText("Кадры/Путь/Графические_объекты.ini", "[0]\r\nактив=1\r\nдействие=0\r\n");
    // The dialog box is hidden, so its answers lead nowhere.
    Frame("Тупик",
          "[диалог]\r\nпоказывать=0\r\nответ1=Назад\r\n[действия]\r\nответ1=0\r\nдиалог=0\r\n");
    // Action 42 lies past the six frames, and the removed background is reported as missing media.
    Frame("Остров", "[действия]\r\nдиалог=42\r\n");
    fs::remove(dir / "Кадры/Остров/фон.jpg");
    Frame("Конец", "");
  }

  // Writes the record as given, plus a background and a dialog picture. Calling it again for a
  // frame replaces that frame's record.
  void Frame(const std::string& name, const std::string& record) {
    dir.WriteText("Кадры/" + name + "/диалог.ini", record);
    dir.WriteBytes("Кадры/" + name + "/фон.jpg", "jpeg");
    dir.WriteBytes("Кадры/" + name + "/диалог.jpg", "jpeg");
  }

  TempFolder dir;
};

using Found = std::pair<FindingKind, std::string>;

// Keeps only kind and frame name, so a whole list of findings compares in one EXPECT_EQ.
std::vector<Found> KindsAndFrames(const std::vector<StoryFinding>& findings) {
  std::vector<Found> found;
  for (const StoryFinding& finding : findings) {
    found.emplace_back(finding.kind, finding.frame_name);
  }
  return found;
}

TEST(StoryCheck, FindsOneOfEachFault) {
  BrokenGame game;
  const auto findings = CheckStory(gamedata::GameFolder(game.dir.path()));
  EXPECT_EQ(KindsAndFrames(findings), (std::vector<Found>{
                                          {FindingKind::kDeadAction, "Начало"},
                                          {FindingKind::kBrokenListLine, "Начало"},
                                          {FindingKind::kDeadAction, "Начало"},
                                          {FindingKind::kDeadAction, "Начало"},
                                          {FindingKind::kMissingMedia, "Путь"},
                                          {FindingKind::kNoWayOn, "Тупик"},
                                          {FindingKind::kDeadAction, "Остров"},
                                          {FindingKind::kMissingMedia, "Остров"},
                                          {FindingKind::kUnreachable, "Остров"},
                                          {FindingKind::kMissingFolder, "Пропажа"},
                                      }));
  std::vector<std::string> lines;
  for (const StoryFinding& finding : findings) {
    lines.push_back(FormatFinding(finding));
  }
  EXPECT_EQ(lines[0],
            "Начало: ответ 2 «В никуда» не ведёт ни к одному кадру: нет ни кадра, ни "
            "списка рандома");
  EXPECT_EQ(lines[1],
            "Начало: строка «Призрак» списка «Рандом_Ответ 4.txt» не называет ни одного "
            "кадра");
  EXPECT_EQ(lines[2],
            "Начало: ответ 4 «Наугад»: ни одна строка списка «Рандом_Ответ 4.txt» не "
            "называет кадр");
  EXPECT_EQ(lines[3],
            "Начало: текстовый объект 0 «Ключ» не ведёт ни к одному кадру: нет ни "
            "кадра, ни списка рандома");
  EXPECT_EQ(lines[4], "Путь: нет картинки «Изображение_0.jpg» у графического объекта 0");
  // Остров is not the last frame, so a click falls through to the next frame in the list. For the
  // last frame, the message below lacks this clause.
  EXPECT_EQ(lines[6],
            "Остров: действие диалога ведёт к кадру номер 42, которого нет, а списка "
            "рандома нет: щелчок ведёт к следующему кадру списка");
  EXPECT_EQ(lines[7], "Остров: нет картинки «фон.jpg»");
  EXPECT_EQ(lines[9], "Пропажа: нет папки кадра «Кадры\\Пропажа»");
  // frame holds the list number, which is 1 for the tab-indented Путь.
  EXPECT_EQ(findings[4].frame, 1);
}

TEST(StoryCheck, RepairedLinksComeOutClean) {
  BrokenGame game;
  // Answer 2 now goes to Остров, which makes it reachable. Answer 4's list names two real frames,
  // one of them written with its tab.
  game.Frame("Начало",
             "[диалог]\r\nответ1=Вперёд\r\nответ2=В никуда\r\nответ4=Наугад\r\n"
             "[действия]\r\nответ1=1\r\nответ2=3\r\nответ4=-1\r\n");
  game.dir.WriteLines("Кадры/Начало/Рандом_Ответ 4.txt", {"\tПуть", "Конец"});
  game.dir.WriteText("Кадры/Начало/Текстовые_объекты.ini",
                     "[0]\r\nактив=1\r\nтекст=Ключ\r\nдействие=-1\r\n");
  // The text object keeps action -1 but gains a random list, and that list is enough to clear the
  // finding.
  game.dir.WriteLines("Кадры/Начало/Рандом_Текст 0.txt", {"Конец"});
  game.dir.WriteBytes("Кадры/Путь/Изображение_0.jpg", "jpeg");
  game.Frame("Тупик", "[диалог]\r\nпоказывать=0\r\n");
  game.dir.WriteText("Кадры/Тупик/Глубина объектов.ini", "[Глубина объектов]\r\n1=label\r\n");
  // Тупик's dialog stays hidden, and a text object leading to Остров gives it a way on.
  game.dir.WriteText("Кадры/Тупик/Текстовые_объекты.ini", "[0]\r\nактив=1\r\nдействие=3\r\n");
  game.Frame("Остров", "");
  // Empty records written with both pictures clear Остров's missing background and give Пропажа
  // its folder.
  game.Frame("Пропажа", "");
  EXPECT_EQ(KindsAndFrames(CheckStory(gamedata::GameFolder(game.dir.path()))),
            std::vector<Found>{});
}

TEST(StoryCheck, EmptyListsAndTheEndOfTheList) {
  TempFolder dir;
  dir.WriteLines("Кадры.txt", {"Один", "Два"});
  for (const char* frame : {"Один", "Два"}) {
    dir.WriteBytes(std::string("Кадры/") + frame + "/фон.jpg", "j");
    dir.WriteBytes(std::string("Кадры/") + frame + "/диалог.jpg", "j");
  }
  // An empty dialog list stops the click: the first frame cannot go on.
  dir.WriteBytes("Кадры/Один/Рандом_Диалог.txt", "");
  // The last frame may end the game; a stale dialog action there says so.
  dir.WriteText("Кадры/Два/диалог.ini", "[действия]\r\nдиалог=7\r\n");
  const auto findings = CheckStory(gamedata::GameFolder(dir.path()));
  EXPECT_EQ(KindsAndFrames(findings), (std::vector<Found>{
                                          {FindingKind::kDeadAction, "Один"},
                                          {FindingKind::kNoWayOn, "Один"},
                                          {FindingKind::kDeadAction, "Два"},
                                          {FindingKind::kUnreachable, "Два"},
                                      }));
  // Два is the last frame, so its message ends without the fall-through clause.
  EXPECT_EQ(FormatFinding(findings[2]),
            "Два: действие диалога ведёт к кадру номер 7, которого нет, а списка рандома нет");
}

TEST(StoryCheck, AGameWithoutFramesAndTheEditorsOwnTree) {
  TempFolder dir;
  const auto none = CheckStory(gamedata::GameFolder(dir.path()));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].kind, FindingKind::kNoFrames);
  EXPECT_EQ(FormatFinding(none[0]), "в игре нет ни одного кадра");
  // The editor checks the tree it shows, which "Кадры.txt" may not hold yet.
  dir.WriteBytes("Кадры/Один/фон.jpg", "j");
  dir.WriteBytes("Кадры/Один/диалог.jpg", "j");
  // Given an explicit frame list, the check needs no Кадры.txt, and one frame with both pictures
  // yields nothing.
  EXPECT_TRUE(CheckStory(gamedata::GameFolder(dir.path()), {"Один"}).empty());
}

TEST(StoryCheck, TheDemoGameIsClean) {
  const auto findings = CheckStory(gamedata::GameFolder(RAZVILKA_DEMO_GAME_DIR));
  std::string listed;
  for (const StoryFinding& finding : findings) {
    listed += FormatFinding(finding) + "\n";
  }
  EXPECT_TRUE(findings.empty()) << listed;
}

// Starts the check tool named by RAZVILKA_CHECK_TOOL and waits up to 30 seconds. It optionally
// keeps the tool's standard output, decoded as UTF-8, and returns the exit code.
int RunTool(const QStringList& arguments, QString* output = nullptr) {
  QProcess tool;
  tool.start(QStringLiteral(RAZVILKA_CHECK_TOOL), arguments);
  EXPECT_TRUE(tool.waitForFinished(30000));
  if (output != nullptr) {
    *output = QString::fromUtf8(tool.readAllStandardOutput());
  }
  return tool.exitCode();
}

TEST(StoryCheckTool, ExitStatusTellsTheOutcome) {
  EXPECT_EQ(RunTool({QStringLiteral(RAZVILKA_DEMO_GAME_DIR)}), 0);
  BrokenGame game;
  QString output;
  EXPECT_EQ(RunTool({QString::fromStdString(game.dir.path().string())}, &output), 1);
  // The output has one line per finding, matching the broken game's ten findings.
  EXPECT_EQ(output.count(QLatin1Char('\n')), 10);
  EXPECT_TRUE(output.startsWith(QStringLiteral("Начало: ответ 2 «В никуда»")));
  // Exit code 2 covers no argument, two arguments and a folder that does not exist.
  EXPECT_EQ(RunTool({}), 2);
  EXPECT_EQ(RunTool({QStringLiteral("a"), QStringLiteral("b")}), 2);
  EXPECT_EQ(RunTool({QString::fromStdString((game.dir / "нет такой").string())}), 2);
}

}  // namespace
}  // namespace editor
