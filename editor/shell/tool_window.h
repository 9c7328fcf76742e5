#pragma once

class QWidget;

namespace editor {

// Shows a tool window afresh, centred over `over`: hidden first when it is
// open already, so that it comes to the front and is activated again.
void ShowAgainOver(QWidget& window, const QWidget& over);

}  // namespace editor
