#pragma once

#include <QString>
#include <Qt>

class QPushButton;
class QRect;
class QWidget;

namespace editor {

// A small window that stays above the main window, with only a close box.
inline constexpr Qt::WindowFlags kToolWindowFlags = Qt::Tool | Qt::WindowStaysOnTopHint |
                                                    Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowCloseButtonHint;

// Places a top-level window at the centre of the desktop's free area.
void CentreOnDesktop(QWidget& window);

// Shows a tool window centred on the desktop, in front and active.
void PresentCentred(QWidget& window);

// Places a window centred over its parent window, or on the desktop when it
// has none.
void CentreOverParent(QWidget& window);

// Shows a tool window in front and active; the first time, centred over its
// parent.
void BringToFront(QWidget& window);

// A push button of `parent` with its caption, object name and place.
QPushButton* PlaceButton(QWidget* parent, const QString& caption, const QString& object_name,
                         const QRect& geometry);

}  // namespace editor
