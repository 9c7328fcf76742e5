#pragma once

class QGroupBox;
class QWidget;

namespace editor {

// A group of a property panel: 179 pixels wide at the left edge 3, with its
// caption in navy.
QGroupBox* MakePanelGroup(QWidget* panel, const char* caption, int top, int height);

}  // namespace editor
