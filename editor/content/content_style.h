#pragma once

// The panels' groups are drawn by the lowest widget layer, which the objects
// panel shares.
#include "editor/widgets/panel_group.h"
