/*
 * Creates a group box with a navy title at the panels' common left edge and width, using the
 * caller's top and height.
 */
#include "content_style.h"

#include <QGroupBox>

namespace editor {

QGroupBox* MakePanelGroup(QWidget* panel, const char* caption, int top, int height) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), panel);
  group->setGeometry(3, top, 179, height);
  group->setStyleSheet(QStringLiteral("QGroupBox::title { color: navy; }"));
  return group;
}

}  // namespace editor
