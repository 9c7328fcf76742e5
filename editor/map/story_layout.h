#pragma once

#include <utility>
#include <vector>

#include "gamedata/result.h"

namespace editor {

struct MapPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const MapPoint& a, const MapPoint& b) { return a.x == b.x && a.y == b.y; }
};

// What the layout needs of the map: how many cards, how large each is, and
// which card leads to which. Plain data, so that it can be laid out on
// another thread.
struct LayoutRequest {
  int card_count = 0;
  double card_width = 0;
  double card_height = 0;
  std::vector<std::pair<int, int>> links;  // from, to; both cards of the map
};

// A layered layout that reads left to right from the first card, with few
// crossings (Graphviz's "dot"): the top-left corner of every card, in scene
// units, the first card in the leftmost layer. Runs one layout at a time in
// the process, since Graphviz keeps global state.
gamedata::Result<std::vector<MapPoint>> LayOutStory(const LayoutRequest& request);

}  // namespace editor
