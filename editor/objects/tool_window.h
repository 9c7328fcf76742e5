#pragma once

#include <Qt>

class QWidget;

namespace editor {

// A small window that stays above the main window, with only a close box.
inline constexpr Qt::WindowFlags kToolWindowFlags = Qt::Tool | Qt::WindowStaysOnTopHint |
                                                    Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowCloseButtonHint;

// Places a window centred over its parent window, or over the screen when
// it has none.
void CentreOverParent(QWidget& window);

// Shows a tool window in front and active; the first time, centred over its
// parent.
void BringToFront(QWidget& window);

}  // namespace editor
