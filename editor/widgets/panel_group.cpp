#include "editor/widgets/panel_group.h"

#include <QGroupBox>

namespace editor {

QGroupBox* MakePanelGroup(QWidget* panel, const char* caption, int top, int height) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), panel);
  group->setGeometry(3, top, 179, height);
  // A caption of its own colour needs the whole frame drawn by the style sheet.
  group->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; color: navy; }"));
  return group;
}

}  // namespace editor
