/*
 * Provides a tool window that converts a picture file into a JPEG for a caller's target. Open
 * loads the target's presets into the fields and stores the callback. Открыть reads a source and
 * shows it on the left. Применить checks the fields and then either resamples the source or, with
 * Не изменять, reads the source file again, showing the result on the right. Выбрать checks
 * quality and smoothing, encodes the result, hides and hands the bytes to the callback. Each step
 * needs the one before it, and each failure is emitted as problem and leaves the pictures as they
 * were.
 */
#include "editor/widgets/picture_manager_window.h"

#include "editor/io/file_helpers.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <string>

#include "editor/widgets/window_helpers.h"
#include "gamedata/ini_file.h"
#include "imaging/jpeg_writer.h"
#include "imaging/picture_formats.h"
#include "imaging/picture_resampling.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

constexpr QSize kClientSize(793, 283);
constexpr QSize kPreviewSize(200, 200);
// The largest side a JPEG file can have.
constexpr int kLargestSide = 65500;

// The open dialog, with a preview of the file under the cursor.
QString ChoosePictureFile(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QStringLiteral("Открыть картинку"), folder);
  // Only the non-native dialog has a Qt layout that the preview label can be added to.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(imaging::PictureFileFilters());
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("PicturePreview"));
  preview->setFixedSize(kPreviewSize);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // If the layout is not a grid, the dialog works without a preview.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // The preview takes a new column at the right that spans every row.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
      // Decodes at most 200 by 200 and never larger than the file: 1000 by 500 loads as 200 by
      // 100, while 100 by 50 stays 100 by 50.
      reader.setScaledSize(size.scaled(kPreviewSize, Qt::KeepAspectRatio).boundedTo(size));
    }
    const QImage picture = reader.read();
    // A folder or an unreadable file gives a null image, which clears the preview.
    preview->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
  });
  // Cancel, or no selected file, returns an empty string, which ChooseSourceFile ignores.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().constFirst();
}

QLineEdit* AddField(QWidget* parent, const char* name, const char* caption, int top,
                    const QString& text) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setGeometry(324, top, 148, 14);
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(324, top + 14, 148, 20);
  label->setBuddy(edit);
  return edit;
}

}  // namespace

// A black picture area that shows a picture at its own size, or shrunk to
// fit when larger, centred.
class FittedPictureView : public QWidget {
 public:
  using QWidget::QWidget;

  void SetPicture(const QImage& picture) {
    // A picture that fits keeps its size; a larger one is scaled to fit with its aspect ratio
    // kept. In the 320 by 240 view, 640 by 480 becomes 320 by 240, and 800 by 200 becomes 320 by
    // 80.
    const QSize fitted = picture.size().boundedTo(size()) == picture.size()
                             ? picture.size()
                             : picture.size().scaled(size(), Qt::KeepAspectRatio);
    // A null picture is stored as it is, which leaves only the black fill; scaling happens only
    // when the size changes.
    shown_ = picture.isNull() || fitted == picture.size()
                 ? picture
                 : picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!shown_.isNull()) {
      // Centred by halving the spare room: a 320 by 80 picture in a 320 by 240 view is drawn at
      // (0, 80).
      painter.drawImage((width() - shown_.width()) / 2, (height() - shown_.height()) / 2, shown_);
    }
  }

 private:
  QImage shown_;
};

PictureManagerWindow::PictureManagerWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("PictureManagerWindow"));
  setWindowTitle(QStringLiteral("Менеджер картинок"));
  setFixedSize(kClientSize);
  BuildControls();
}

PictureManagerWindow::~PictureManagerWindow() = default;

void PictureManagerWindow::BuildControls() {
  source_view_ = new FittedPictureView(this);
  source_view_->setObjectName(QStringLiteral("Image"));
  source_view_->setGeometry(0, 0, 320, 240);
  result_view_ = new FittedPictureView(this);
  result_view_->setObjectName(QStringLiteral("Image1"));
  result_view_->setGeometry(476, 0, 320, 240);

  // Presets before any Open: smoothing 50, quality 100, X 800, Y 600, with Точно по X и Y checked.
  smoothing_ = AddField(this, "Edit1", "Смазанность (0-100)", 0, QStringLiteral("50"));
  quality_ = AddField(this, "Edit2", "Качество (0-100)", 36, QStringLiteral("100"));

  auto* proportions = new QGroupBox(QStringLiteral("Пропорции"), this);
  proportions->setGeometry(322, 72, 152, 44);
  auto* x_label = new QLabel(QStringLiteral("X:"), proportions);
  x_label->setGeometry(6, 20, 14, 16);
  width_ = new QLineEdit(QStringLiteral("800"), proportions);
  width_->setObjectName(QStringLiteral("Edit3"));
  width_->setGeometry(20, 18, 50, 20);
  auto* y_label = new QLabel(QStringLiteral("Y:"), proportions);
  y_label->setGeometry(80, 20, 14, 16);
  height_ = new QLineEdit(QStringLiteral("600"), proportions);
  height_->setObjectName(QStringLiteral("Edit4"));
  height_->setGeometry(94, 18, 50, 20);

  auto* mode = new QGroupBox(QStringLiteral("Изменение пропорций"), this);
  mode->setGeometry(322, 118, 152, 120);
  exact_ = new QRadioButton(QStringLiteral("Точно по X и Y"), mode);
  exact_->setGeometry(6, 18, 142, 20);
  exact_->setChecked(true);
  proportional_ = new QRadioButton(QStringLiteral("Пропорционально"), mode);
  proportional_->setGeometry(6, 40, 142, 20);
  keep_ = new QRadioButton(QStringLiteral("Не изменять"), mode);
  keep_->setGeometry(6, 62, 142, 20);
  transparent_ = new QCheckBox(QStringLiteral("Прозрачный"), mode);
  transparent_->setGeometry(6, 90, 142, 20);

  auto* open = PlaceButton(this, QStringLiteral("Открыть"), QStringLiteral("OpenButton"),
                           QRect(8, 240, 305, 41));
  connect(open, &QPushButton::clicked, this, &PictureManagerWindow::ChooseSourceFile);
  auto* apply = PlaceButton(this, QStringLiteral("Применить"), QStringLiteral("ApplyButton"),
                            QRect(320, 240, 145, 41));
  // The returned flag is dropped here; failures reach the author through problem.
  connect(apply, &QPushButton::clicked, this, [this] { (void)Apply(); });
  auto* choose = PlaceButton(this, QStringLiteral("Выбрать"), QStringLiteral("ChooseButton"),
                             QRect(472, 240, 313, 41));
  connect(choose, &QPushButton::clicked, this, [this] { (void)Choose(); });
}

void PictureManagerWindow::Open(const PictureTarget& target, Chosen chosen) {
  target_ = target;
  chosen_ = std::move(chosen);
  smoothing_->setText(QString::number(target.smoothing));
  width_->setText(QString::number(target.width));
  height_->setText(QString::number(target.height));
  (target.keep_size ? keep_ : exact_)->setChecked(true);
  // Centred on the primary screen only while the window is hidden, so an open window stays where
  // the author put it.
  if (!isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect desktop = screen->availableGeometry();
      move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
  }
  show();
  raise();
  activateWindow();
}

void PictureManagerWindow::ChooseSourceFile() {
  const QString file = ChoosePictureFile(this, last_folder_);
  if (!file.isEmpty()) {
    (void)OpenSource(stage::ToPath(file));
  }
}

bool PictureManagerWindow::OpenSource(const std::filesystem::path& file) {
  gamedata::Result<QImage> picture = imaging::ReadAnyPicture(file);
  // On failure the previous source, file and folder stay in place.
  if (!picture) {
    emit problem(QStringLiteral("Не удалось открыть картинку %1: %2")
                     .arg(QString::fromStdString(QuotedPath(file)),
                          QString::fromStdString(picture.message())));
    return false;
  }
  source_ = std::move(*picture);
  source_file_ = file;
  // The next Открыть dialog starts in this file's folder.
  last_folder_ = stage::ToQString(file.parent_path());
  source_view_->SetPicture(source_);
  return true;
}

imaging::ResizeMode PictureManagerWindow::Mode() const {
  if (keep_->isChecked()) {
    return imaging::ResizeMode::kKeep;
  }
  return proportional_->isChecked() ? imaging::ResizeMode::kProportional
                                    : imaging::ResizeMode::kExact;
}

std::optional<int> PictureManagerWindow::ReadNumber(const QLineEdit& edit, const QString& caption,
                                                    int low, int high) {
  // The text is trimmed before parsing, while the message quotes it as typed.
  const auto number = gamedata::ParseDecimalInt32(edit.text().trimmed().toStdString());
  if (number && *number >= low && *number <= high) {
    return *number;
  }
  emit problem(QStringLiteral("В поле «%1» нужно целое число от %2 до %3, а не «%4».")
                   .arg(caption)
                   .arg(low)
                   .arg(high)
                   .arg(edit.text()));
  return std::nullopt;
}

bool PictureManagerWindow::Apply() {
  const auto x = ReadNumber(*width_, QStringLiteral("X:"), 1, kLargestSide);
  // Y is read only when X is valid, and the JPEG fields only after both, so one press reports at
  // most one bad field.
  const auto y = x ? ReadNumber(*height_, QStringLiteral("Y:"), 1, kLargestSide) : std::nullopt;
  if (!y || !ReadJpegSettings()) {
    return false;
  }
  // Field checks come before the source check, so bad fields are reported even when no picture is
  // open.
  if (source_.isNull()) {
    emit problem(QStringLiteral("Сначала откройте картинку кнопкой «Открыть»."));
    return false;
  }
  QImage result;
  const imaging::ResizeMode mode = Mode();
  // With Не изменять, the checked X and Y are not used, Прозрачный has no effect and the source
  // file is read again from disk.
  if (mode == imaging::ResizeMode::kKeep) {
    // The file as it is now, unchanged.
    gamedata::Result<QImage> read = imaging::ReadAnyPicture(source_file_);
    if (!read) {
      emit problem(QStringLiteral("Не удалось открыть картинку %1: %2")
                       .arg(QString::fromStdString(QuotedPath(source_file_)),
                            QString::fromStdString(read.message())));
      return false;
    }
    result = std::move(*read);
  } else {
    const QSize size = imaging::ResampledSize(source_.size(), *x, *y, mode);
    result = imaging::Resample(source_, size, transparent_->isChecked());
    // A null result from resampling is reported as a lack of memory for the target size.
    if (result.isNull()) {
      emit problem(QStringLiteral("Не хватает памяти для картинки %1 x %2.")
                       .arg(size.width())
                       .arg(size.height()));
      return false;
    }
  }
  // The result changes only when every check above has passed.
  result_ = std::move(result);
  result_view_->SetPicture(result_);
  return true;
}

std::optional<std::pair<int, int>> PictureManagerWindow::ReadJpegSettings() {
  const auto quality = ReadNumber(*quality_, QStringLiteral("Качество (0-100)"), 0, 100);
  const auto smoothing =
      quality ? ReadNumber(*smoothing_, QStringLiteral("Смазанность (0-100)"), 0, 100)
              : std::nullopt;
  if (!smoothing) {
    return std::nullopt;
  }
  return std::make_pair(*quality, *smoothing);
}

bool PictureManagerWindow::Choose() {
  const auto settings = ReadJpegSettings();
  if (!settings) {
    return false;
  }
  // Quality and smoothing are checked before the result, just as in Apply.
  if (result_.isNull()) {
    emit problem(QStringLiteral("Сначала откройте картинку и нажмите «Применить»."));
    return false;
  }
  const auto jpeg = imaging::EncodeJpeg(result_, settings->first, settings->second);
  if (!jpeg) {
    emit problem(QStringLiteral("Не удалось сжать картинку в JPEG: %1")
                     .arg(QString::fromStdString(jpeg.message())));
    return false;
  }
  // The window hides before the callback runs, and it hides even when no callback was given; the
  // callback gets the target set by the last Open.
  hide();
  if (chosen_) {
    chosen_(target_, *jpeg, result_.size());
  }
  return true;
}

}  // namespace editor
