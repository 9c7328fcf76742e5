/*
 * Tests the picture manager window. It loads a source picture, resamples it to a target size in
 * one of three modes, and hands the result as JPEG bytes to a callback instead of writing a file.
 * The fixture writes two pictures into a temporary folder and opens the window for a target
 * through Open, with a callback that records each hand-over. It finds controls by object name or
 * caption. Tests call OpenSource, Apply and Choose in that order, or click the matching buttons,
 * and watch the problem signal for refused input.
 */
#include "editor/widgets/picture_manager_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

class PictureManagerTest : public testing::Test {
 protected:
  // A 1024×768 landscape PNG and a 600×800 portrait BMP, so the proportional mode can be seen to
  // fit either side.
  PictureManagerTest() {
    Picture(1024, 768, "пейзаж.png");
    Picture(600, 800, "портрет.bmp");
  }
  // Also overwrites an existing file, which the keep-size test uses to change the picture after it
  // was opened.
  void Picture(int width, int height, const std::string& name) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 220));
    ASSERT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }
  QLineEdit& Field(const char* name) {
    return *window.findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  // Finds a mode by its shown caption and throws if none matches, so a renamed caption fails the
  // test at once.
  QRadioButton& Mode(const char* caption) {
    for (QRadioButton* button : window.findChildren<QRadioButton*>()) {
      if (button->text() == QString::fromUtf8(caption)) {
        return *button;
      }
    }
    throw std::runtime_error(caption);
  }
  // The callback copies what it is given into handed, so tests can check the output path, the
  // bytes and the size after Choose.
  void OpenFor(int width, int height, bool keep = false) {
    PictureTarget target;
    target.output = dir / "выход.jpg";
    target.width = width;
    target.height = height;
    target.smoothing = 50;
    // keep true selects the mode that leaves the size unchanged, false the exact X and Y mode, as
    // the next test checks.
    target.keep_size = keep;
    window.Open(target,
                [this](const PictureTarget& for_target, const QByteArray& jpeg, const QSize& size) {
                  handed.push_back({for_target.output, jpeg, size});
                });
  }

  struct Handed {
    fs::path output;
    QByteArray jpeg;
    QSize size;
  };
  TempFolder dir;
  PictureManagerWindow window;
  std::vector<Handed> handed;
};

TEST_F(PictureManagerTest, LaysOutItsControls) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Менеджер картинок"));
  EXPECT_EQ(window.size(), QSize(793, 283));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Image"))->geometry(), QRect(0, 0, 320, 240));
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Image1"))->geometry(),
            QRect(476, 0, 320, 240));
  // Before any Open the fields hold their defaults: 50, 100, and 800 by 600 for X and Y.
  EXPECT_EQ(Field("Edit1").text(), QStringLiteral("50"));
  EXPECT_EQ(Field("Edit2").text(), QStringLiteral("100"));
  EXPECT_EQ(Field("Edit3").text(), QStringLiteral("800"));
  EXPECT_EQ(Field("Edit4").text(), QStringLiteral("600"));
  EXPECT_TRUE(Mode("Точно по X и Y").isChecked());
  const auto button = [this](const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
  };
  EXPECT_EQ(button("OpenButton")->geometry(), QRect(8, 240, 305, 41));
  EXPECT_EQ(button("ApplyButton")->geometry(), QRect(320, 240, 145, 41));
  EXPECT_EQ(button("ChooseButton")->geometry(), QRect(472, 240, 313, 41));
  EXPECT_EQ(button("ChooseButton")->text(), QStringLiteral("Выбрать"));
  EXPECT_EQ(window.findChild<QCheckBox*>()->text(), QStringLiteral("Прозрачный"));
}

TEST_F(PictureManagerTest, OpeningPresetsTheFieldsAndKeepsTheRest) {
  Field("Edit2").setText(QStringLiteral("70"));
  window.findChild<QCheckBox*>()->setChecked(true);
  Mode("Пропорционально").setChecked(true);
  // Open writes only X and Y into Edit3 and Edit4 and picks the mode from keep_size; Edit2 and the
  // checkbox keep the values the author set.
  OpenFor(177, 25, true);
  EXPECT_EQ(Field("Edit3").text(), QStringLiteral("177"));
  EXPECT_EQ(Field("Edit4").text(), QStringLiteral("25"));
  EXPECT_EQ(Field("Edit1").text(), QStringLiteral("50"));
  EXPECT_EQ(Field("Edit2").text(), QStringLiteral("70"));
  EXPECT_TRUE(window.findChild<QCheckBox*>()->isChecked());
  EXPECT_TRUE(Mode("Не изменять").isChecked());
  // Opening again without keep_size switches back to the exact mode, even though the author had
  // chosen another before.
  OpenFor(800, 121);
  EXPECT_TRUE(Mode("Точно по X и Y").isChecked());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(PictureManagerTest, ResamplesInEachMode) {
  struct Case {
    const char* source;
    int x;
    int y;
    const char* mode;
    QSize result;
  };
  // Proportional fits inside X by Y: 1024×768 into 100×100 scales by 100/1024, giving 100×75, and
  // 600×800 into 800×600 scales by 600/800, giving 450×600. Exact takes 177×25 as given, and
  // unchanged keeps the source's 600×800.
  const Case cases[] = {
      {"пейзаж.png", 100, 100, "Пропорционально", {100, 75}},
      {"портрет.bmp", 800, 600, "Пропорционально", {450, 600}},
      {"пейзаж.png", 177, 25, "Точно по X и Y", {177, 25}},
      {"портрет.bmp", 177, 25, "Не изменять", {600, 800}},
  };
  for (const Case& c : cases) {
    OpenFor(c.x, c.y);
    Mode(c.mode).setChecked(true);
    // The source must be loaded before Apply, and result() holds the image from the last
    // successful Apply.
    ASSERT_TRUE(window.OpenSource(dir / c.source));
    ASSERT_TRUE(window.Apply());
    EXPECT_EQ(window.result().size(), c.result) << c.source << " " << c.mode;
  }
}

TEST_F(PictureManagerTest, ChooseHandsTheJpegToTheCallerAndWritesNothing) {
  OpenFor(177, 25);
  ASSERT_TRUE(window.OpenSource(dir / "пейзаж.png"));
  // Clicking the buttons runs the same steps as calling Apply and Choose.
  window.findChild<QPushButton*>(QStringLiteral("ApplyButton"))->click();
  EXPECT_EQ(window.result().size(), QSize(177, 25));
  window.findChild<QPushButton*>(QStringLiteral("ChooseButton"))->click();
  EXPECT_FALSE(window.isVisible());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].output, dir / "выход.jpg");
  EXPECT_EQ(handed[0].size, QSize(177, 25));
  EXPECT_EQ(QImage::fromData(handed[0].jpeg, "JPEG").size(), QSize(177, 25));
  // Choose hands over bytes only; the output path is just passed back to the caller.
  EXPECT_FALSE(fs::exists(dir / "выход.jpg"));
  // A second caller at once gets the same result for its own file.
  PictureTarget other;
  other.output = dir / "другой.jpg";
  // A new Open does not clear the last result, so Choose at once hands it over again with the new
  // target's path.
  window.Open(other,
              [this](const PictureTarget& target, const QByteArray& jpeg, const QSize& size) {
                handed.push_back({target.output, jpeg, size});
              });
  ASSERT_TRUE(window.Choose());
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1].output, dir / "другой.jpg");
  EXPECT_EQ(handed[1].size, QSize(177, 25));
}

TEST_F(PictureManagerTest, QualityAndSmoothingGoToTheEncoder) {
  OpenFor(320, 240);
  ASSERT_TRUE(window.OpenSource(dir / "пейзаж.png"));
  ASSERT_TRUE(window.Apply());
  // Each Choose encodes the current result again with the fields as they are then; Edit2 sets the
  // JPEG quality that the table check below reads.
  Field("Edit2").setText(QStringLiteral("100"));
  Field("Edit1").setText(QStringLiteral("0"));
  ASSERT_TRUE(window.Choose());
  // Spaces around a number are accepted.
  Field("Edit2").setText(QStringLiteral(" 10 "));
  ASSERT_TRUE(window.Choose());
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_LT(handed[1].jpeg.size(), handed[0].jpeg.size());
  // The luminance table's first entry: 1 at quality 100, 80 at quality 10.
  const auto first_entry = [](const QByteArray& jpeg) {
    const qsizetype table = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    return static_cast<int>(static_cast<unsigned char>(jpeg.at(table + 5)));
  };
  EXPECT_EQ(first_entry(handed[0].jpeg), 1);
  EXPECT_EQ(first_entry(handed[1].jpeg), 80);
}

TEST_F(PictureManagerTest, ANumberThatIsNoNumberIsRefusedAndNothingChanges) {
  OpenFor(100, 100);
  ASSERT_TRUE(window.OpenSource(dir / "пейзаж.png"));
  ASSERT_TRUE(window.Apply());
  QSignalSpy problems(&window, &PictureManagerWindow::problem);
  struct Case {
    const char* field;
    const char* text;
    bool apply;  // the field is read by "Применить"; every field by "Выбрать" but X and Y
  };
  // Each case holds one bad value: a word, a fraction, zero, too large, empty, above 100 or
  // negative.
  const Case cases[] = {{"Edit3", "сто", true},   {"Edit4", "1.5", true}, {"Edit4", "0", true},
                        {"Edit3", "70000", true}, {"Edit2", "", true},    {"Edit2", "101", false},
                        {"Edit1", "x", false},    {"Edit1", "-1", true}};
  for (const Case& c : cases) {
    QLineEdit& field = Field(c.field);
    const QString kept = field.text();
    field.setText(QString::fromUtf8(c.text));
    const int before = static_cast<int>(problems.count());
    if (c.apply) {
      EXPECT_FALSE(window.Apply()) << c.field << " " << c.text;
      // A refused Apply leaves the earlier 100×100 result in place.
      EXPECT_EQ(window.result().size(), QSize(100, 100));
    }
    if (std::string(c.field) != "Edit3" && std::string(c.field) != "Edit4") {
      EXPECT_FALSE(window.Choose()) << c.field << " " << c.text;
    }
    EXPECT_GT(problems.count(), before);
    // The problem message must quote the refused text itself.
    EXPECT_TRUE(problems.last().at(0).toString().contains(QString::fromUtf8(c.text)));
    // Restoring the field keeps each case down to a single bad value.
    field.setText(kept);
  }
  EXPECT_TRUE(handed.empty());
  EXPECT_TRUE(problems.last().at(0).toString().startsWith(QStringLiteral("В поле «")));
}

TEST_F(PictureManagerTest, NothingToApplyOrChooseIsSaid) {
  QSignalSpy problems(&window, &PictureManagerWindow::problem);
  OpenFor(100, 100);
  // With no source loaded, Choose and Apply each emit one problem, and a file that is not an image
  // adds a third.
  EXPECT_FALSE(window.Choose());
  EXPECT_FALSE(window.Apply());
  dir.WriteBytes("сломано.png", "not a png");
  EXPECT_FALSE(window.OpenSource(dir / "сломано.png"));
  EXPECT_EQ(problems.count(), 3);
  EXPECT_TRUE(handed.empty());
  // A failed OpenSource leaves no source behind.
  EXPECT_TRUE(window.source().isNull());
}

TEST_F(PictureManagerTest, KeepingTheSizeReadsThePickedFileAgain) {
  OpenFor(10, 10, true);
  ASSERT_TRUE(window.OpenSource(dir / "пейзаж.png"));
  Picture(64, 48, "пейзаж.png");  // changed on disk since
  ASSERT_TRUE(window.Apply());
  // With keep_size the file is read from disk again on Apply, so the 64×48 version is used and not
  // the 1024×768 one loaded before.
  EXPECT_EQ(window.result().size(), QSize(64, 48));
  fs::remove(dir / "пейзаж.png");
  QSignalSpy problems(&window, &PictureManagerWindow::problem);
  // Once the file is gone, Apply fails with one problem and keeps the previous result.
  EXPECT_FALSE(window.Apply());
  EXPECT_EQ(problems.count(), 1);
  EXPECT_EQ(window.result().size(), QSize(64, 48));
}

TEST_F(PictureManagerTest, TransparentKeepsTheSourcesTransparency) {
  QImage clear(40, 40, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  ASSERT_TRUE(clear.save(QString::fromStdString((dir / "пусто.png").string())));
  OpenFor(20, 20);
  ASSERT_TRUE(window.OpenSource(dir / "пусто.png"));
  window.findChild<QCheckBox*>()->setChecked(true);
  ASSERT_TRUE(window.Apply());
  // With the checkbox on, the transparent source stays fully transparent.
  EXPECT_EQ(qAlpha(window.result().pixel(5, 5)), 0);
  window.findChild<QCheckBox*>()->setChecked(false);
  ASSERT_TRUE(window.Apply());
  // With it off, transparent pixels come out opaque white, 0xFFFFFFFF in ARGB.
  EXPECT_EQ(window.result().pixel(5, 5), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace editor
