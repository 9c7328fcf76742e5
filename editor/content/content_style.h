#pragma once

// The panels' groups are drawn by the lowest widget layer, which the objects
// panel shares.
#include "panel_group.h"
