#pragma once

#include <QIcon>

namespace editor {

// The editor's icon: a road that forks, drawn at every size it is asked for.
QIcon ProgramIcon();

}  // namespace editor
