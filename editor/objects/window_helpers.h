#pragma once

class QWidget;

namespace editor {

// Places a top-level window at the centre of the desktop's free area.
void CentreOnDesktop(QWidget& window);

// Shows a tool window centred on the desktop, in front and active.
void PresentCentred(QWidget& window);

}  // namespace editor
