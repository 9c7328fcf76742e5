#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace imaging {
enum class ResizeMode;
}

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

class FittedPictureView;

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

  // The buttons' work once their file is known. Each refuses a field that
  // is not a whole number in its range, saying so through `problem`, and
  // then changes nothing.
  // "Открыть": reads a picture file as the source.
  bool OpenSource(const std::filesystem::path& file);
  // "Применить": resamples the source into the result.
  bool Apply();
  // "Выбрать": encodes the result and hands it to the caller; hides.
  bool Choose();

  const QImage& source() const { return source_; }
  const QImage& result() const { return result_; }
  const PictureTarget& target() const { return target_; }

 signals:
  // Why a button could not do its work, for the message window.
  void problem(const QString& message);

 private:
  void BuildControls();
  void ChooseSourceFile();
  imaging::ResizeMode Mode() const;
  // A field's whole number within [low, high], or nothing after saying why.
  std::optional<int> ReadNumber(const QLineEdit& edit, const QString& caption, int low, int high);
  // "Качество (0-100)" and "Смазанность (0-100)", in this order.
  std::optional<std::pair<int, int>> ReadJpegSettings();

  QLineEdit* smoothing_ = nullptr;  // Edit1
  QLineEdit* quality_ = nullptr;    // Edit2
  QLineEdit* width_ = nullptr;      // Edit3
  QLineEdit* height_ = nullptr;     // Edit4
  QRadioButton* exact_ = nullptr;
  QRadioButton* proportional_ = nullptr;
  QRadioButton* keep_ = nullptr;
  QCheckBox* transparent_ = nullptr;
  FittedPictureView* source_view_ = nullptr;  // Image
  FittedPictureView* result_view_ = nullptr;  // Image1

  QImage source_;
  std::filesystem::path source_file_;
  QImage result_;
  QString last_folder_;
  PictureTarget target_;
  Chosen chosen_;
};

}  // namespace editor
