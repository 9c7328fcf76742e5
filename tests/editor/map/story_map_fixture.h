/*
 * Gives story-map tests a project with four frames and helpers that write a frame's dialog, a
 * random list or a text object, so each test sets up exactly the links it checks.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gamedata/frame_record.h"
#include "gamedata/text_list.h"
#include "tests/editor/support/project_test.h"

namespace editor_testing {

// The project "Сказка" with four frames whose links the tests write:
// "Начало", "Лес", "Река", "Конец".
class StoryMapTest : public ProjectTest {
 protected:
  // This frame order fixes the card indices 0 to 3 the tests use.
  StoryMapTest() : ProjectTest({"Начало", "Лес", "Река", "Конец"}) {}

  // Full path of a file in a frame's folder within the game.
  std::filesystem::path FrameFile(const std::string& frame, const std::string& name) const {
    return GamePath("Кадры/" + frame + "/" + name);
  }
  // Gives a frame its message, answers with their actions, and dialog action.
  void WriteDialog(const std::string& frame, const std::string& message,
                   const std::array<std::string, 4>& answers,
                   const std::array<std::int32_t, 4>& actions, std::int32_t dialog_action,
                   std::int32_t dialog_shown = 1) const {
    gamedata::DialogRecord record;
    record.message = message;
    record.answers = answers;
    record.answer_actions = actions;
    record.dialog_action = dialog_action;
    record.dialog_shown = dialog_shown;
    // ASSERT in a void helper ends only the helper, and the calling test goes on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(record.Save(FrameFile(frame, "диалог.ini")).ok());
  }
  void WriteRandomList(const std::string& frame, const std::string& target,
                       const std::vector<std::string>& lines) const {
    // The list file is Рандом_ plus the target, for example "Рандом_Ответ 4.txt" for an answer or
    // "Рандом_Диалог.txt" for the dialog.
    ASSERT_TRUE(gamedata::WriteTextList(FrameFile(frame, "Рандом_" + target + ".txt"), lines).ok());
  }
  // One text object, number 0, whose action is `action`.
  void WriteTextObject(const std::string& frame, const std::string& text,
                       std::int32_t action) const {
    // Writes raw INI text with CRLF lines, and a depth list with one entry, through the fixture
    // folder.
    fixture.folder.WriteText(
        GameFile(frame, "Текстовые_объекты.ini"),
        "[0]\r\nактив=1\r\nдействие=" + std::to_string(action) + "\r\nтекст=" + text + "\r\n");
    fixture.folder.WriteText(GameFile(frame, "Глубина объектов.ini"),
                             "[Глубина объектов]\r\n1=label\r\n");
  }
  // Unlike FrameFile, this path is relative to the fixture folder, as WriteText takes it.
  std::string GameFile(const std::string& frame, const std::string& name) const {
    return "Игры/Сказка/Кадры/" + frame + "/" + name;
  }
};

}  // namespace editor_testing
