/*
 * Lays out an editor installation in a temporary folder: system templates, template pictures made
 * as real JPEG files, a help page, an empty project list and a games folder. AddProject adds a
 * project folder with one subfolder per frame, each with a dialog record, pictures and empty sound
 * files, and appends the project's name to the list.
 */
#include "tests/editor/support/installation_fixture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/text_list.h"

namespace editor_testing {

// Fills one colour and encodes it as JPEG at quality 90 into an in-memory buffer, returning the
// raw bytes.
std::string JpegBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(90, 120, 60));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes.toStdString();
}

InstallationFixture::InstallationFixture() {
  folder.WriteBytes("Системная/0.txt", "");
  folder.WriteText("Системная/диалог.ini",
                   "[фон]\r\nтекст=\r\nпоказывать=1\r\n[диалог]\r\nдиалог=\r\nпоказывать=1\r\n");
  // A shell script that exits with 0.
  folder.WriteBytes("Системная/исполнительный.exe", "#!/bin/sh\nexit 0\n");
  folder.WriteBytes("Изображения/фон.jpg", JpegBytes(800, 600));
  folder.WriteBytes("Изображения/диалог.jpg", JpegBytes(800, 121));
  // Five menu pictures, each 177 by 25 pixels.
  for (const char* item : {"новая игра", "продолжить", "сохранить", "загрузить", "выход"}) {
    folder.WriteBytes(std::string("Изображения/") + item + ".jpg", JpegBytes(177, 25));
  }
  folder.WriteText("Справка/index.html", "<html><body>Справка</body></html>");
  folder.WriteBytes("Проекты.txt", "");
  // An empty file, so the folder "Игры" exists before any project is added.
  folder.WriteBytes("Игры/.keep", "");
}

void InstallationFixture::AddProject(const std::string& name,
                                     const std::vector<std::string>& frame_lines) {
  const std::string root = "Игры/" + name + "/";
  folder.WriteLines(root + "Кадры.txt", frame_lines);
  folder.WriteBytes(root + "Переменные.txt", "");
  for (const std::string& line : frame_lines) {
    // FrameName takes the name from a frame-list line, so "\tВстреча" gets the folder
    // "Кадры/Встреча", as the tests' paths show.
    const std::string frame = root + "Кадры/" + gamedata::FrameName(line) + "/";
    // Each frame's dialog text is its own name.
    folder.WriteText(frame + "диалог.ini",
                     "[диалог]\r\nдиалог=" + gamedata::FrameName(line) + "\r\n");
    folder.WriteBytes(frame + "фон.jpg", JpegBytes(800, 600));
    folder.WriteBytes(frame + "диалог.jpg", JpegBytes(800, 121));
    folder.WriteBytes(frame + "фон.mp3", "");
    folder.WriteBytes(frame + "звук.mp3", "");
  }
  // A missing list reads as empty; the name is appended to what is there, so two AddProject calls
  // list both projects, as OpeningAnotherProjectPutsTheProjectsWindowsAway needs.
  auto list = gamedata::ReadTextList(folder / "Проекты.txt").value_or(std::vector<std::string>());
  list.push_back(name);
  (void)gamedata::WriteTextList(folder / "Проекты.txt", list);
}

}  // namespace editor_testing
