#pragma once

#include <QByteArray>
#include <QSize>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace editor {

// What a caller asks the picture manager for: the file a game needs, with
// the presets of "X:", "Y:", "Смазанность (0-100)" and the resampling mode.
struct PictureTarget {
  std::filesystem::path output;  // the JPEG file to write
  int width = 800;               // "X:"
  int height = 600;              // "Y:"
  int smoothing = 50;            // "Смазанность (0-100)"
  bool keep_size = false;        // "Не изменять" rather than "Точно по X и Y"
};

// `PictureManagerWindow`: turns a picture file of any common format into the
// JPEG a game needs, in a chosen size, quality and smoothing. It is not
// modal. It writes nothing itself: "Выбрать" hands the encoded picture to the
// caller that opened it last, which writes it through a command and updates
// its view.
class PictureManagerWindow : public QWidget {
  Q_OBJECT

 public:
  // The encoded JPEG and the picture's size.
  using Chosen =
      std::function<void(const PictureTarget& target, const QByteArray& jpeg, const QSize& size)>;

  explicit PictureManagerWindow(QWidget* parent = nullptr);
  ~PictureManagerWindow() override;

  // `OpenForView` and `OpenForControl`: shows the window for one target. The
  // source and result pictures, the quality and "Прозрачный" stay as they
  // were; the target and `chosen` replace the previous caller's.
  void Open(const PictureTarget& target, Chosen chosen);

 private:
  PictureTarget target_;
  Chosen chosen_;
};

}  // namespace editor
