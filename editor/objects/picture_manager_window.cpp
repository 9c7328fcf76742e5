/*
 * Sets up the non-modal picture manager as a tool window kept on top. Open stores the latest
 * caller's target and callback, then shows and raises the window.
 */
#include "picture_manager_window.h"

namespace editor {

PictureManagerWindow::PictureManagerWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("PictureManagerWindow"));
  setWindowTitle(QStringLiteral("Менеджер картинок"));
}

PictureManagerWindow::~PictureManagerWindow() = default;

void PictureManagerWindow::Open(const PictureTarget& target, Chosen chosen) {
  target_ = target;
  chosen_ = std::move(chosen);
  show();
  raise();
}

}  // namespace editor
