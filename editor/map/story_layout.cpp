#include "editor/map/story_layout.h"

#include <graphviz/gvc.h>

#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace editor {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kLongestShapingSpan = 2;

// Graphviz takes names and values as `char*` but never writes to them.
char* Text(const char* text) {
  return const_cast<char*>(text);
}

struct ContextCloser {
  void operator()(GVC_t* context) const { gvFreeContext(context); }
};
struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

// How far each card is from the first (or, for cards it does not reach, from
// the first card of their own part of the story), in links.
std::vector<int> Depths(const LayoutRequest& request) {
  std::vector<std::vector<int>> next(static_cast<std::size_t>(request.card_count));
  for (const auto& [from, to] : request.links) {
    if (from >= 0 && to >= 0 && from < request.card_count && to < request.card_count) {
      next[static_cast<std::size_t>(from)].push_back(to);
    }
  }
  std::vector<int> depth(next.size(), -1);
  std::deque<int> queue;
  for (int root = 0; root < request.card_count; ++root) {
    if (depth[static_cast<std::size_t>(root)] >= 0) {
      continue;
    }
    depth[static_cast<std::size_t>(root)] = 0;
    queue.push_back(root);
    while (!queue.empty()) {
      const int card = queue.front();
      queue.pop_front();
      for (const int to : next[static_cast<std::size_t>(card)]) {
        if (depth[static_cast<std::size_t>(to)] < 0) {
          depth[static_cast<std::size_t>(to)] = depth[static_cast<std::size_t>(card)] + 1;
          queue.push_back(to);
        }
      }
    }
  }
  return depth;
}

// The links that shape the layout: those between cards as far from the start
// or a few steps onwards. A link back or far ahead is still drawn, but left to "dot" it would be
// routed through every layer it spans, which costs minutes on a large story and tangles the rest.
std::set<std::pair<int, int>> ShapingLinks(const LayoutRequest& request) {
  const std::vector<int> depth = Depths(request);
  std::set<std::pair<int, int>> shaping;
  for (const auto& [from, to] : request.links) {
    if (from < 0 || to < 0 || from >= request.card_count || to >= request.card_count) {
      continue;
    }
    const int span = depth[static_cast<std::size_t>(to)] - depth[static_cast<std::size_t>(from)];
    if (from != to && span >= 0 && span <= kLongestShapingSpan) {
      shaping.insert({from, to});
    }
  }
  return shaping;
}

void SetGraphAttributes(Agraph_t* graph, const LayoutRequest& request) {
  const std::string width = std::to_string(request.card_width / kPointsPerInch);
  const std::string height = std::to_string(request.card_height / kPointsPerInch);
  const std::pair<const char*, std::string> graph_attributes[] = {
      {"rankdir", "LR"},
      // The map draws its own arrows: routing them here would only cost time.
      {"splines", "false"},
      {"nodesep", "0.35"},
      {"ranksep", "1.1"},
      // Fewer passes of crossing reduction and of network simplex keep large
      // stories quick, at little cost to the picture.
      {"mclimit", "0.5"},
      {"nslimit", "2"},
      {"nslimit1", "2"},
  };
  for (const auto& [name, value] : graph_attributes) {
    agattr(graph, AGRAPH, Text(name), Text(value.c_str()));
  }
  const std::pair<const char*, std::string> node_attributes[] = {
      {"shape", "box"}, {"fixedsize", "true"}, {"width", width}, {"height", height}, {"label", ""}};
  for (const auto& [name, value] : node_attributes) {
    agattr(graph, AGNODE, Text(name), Text(value.c_str()));
  }
}

}  // namespace

gamedata::Result<std::vector<MapPoint>> LayOutStory(const LayoutRequest& request) {
  if (request.card_count <= 0) {
    return std::vector<MapPoint>();
  }
  // Graphviz keeps global state of its own, so layouts take turns.
  static std::mutex graphviz_turn;
  const std::lock_guard<std::mutex> turn(graphviz_turn);

  const std::unique_ptr<GVC_t, ContextCloser> context(gvContext());
  if (!context) {
    return gamedata::Status::Error("Не удалось запустить раскладку карты (Graphviz)");
  }
  const std::unique_ptr<Agraph_t, GraphCloser> graph(agopen(Text("story"), Agdirected, nullptr));
  SetGraphAttributes(graph.get(), request);
  std::vector<Agnode_t*> nodes;
  nodes.reserve(static_cast<std::size_t>(request.card_count));
  for (int card = 0; card < request.card_count; ++card) {
    nodes.push_back(agnode(graph.get(), Text(std::to_string(card).c_str()), 1));
  }
  // The first card alone in the leftmost layer, where reading starts.
  Agraph_t* first = agsubg(graph.get(), Text("first"), 1);
  agsafeset(first, Text("rank"), Text("source"), Text(""));
  agsubnode(first, nodes.front(), 1);
  for (const auto& [from, to] : ShapingLinks(request)) {
    agedge(graph.get(), nodes[static_cast<std::size_t>(from)], nodes[static_cast<std::size_t>(to)],
           nullptr, 1);
  }
  if (gvLayout(context.get(), graph.get(), "dot") != 0) {
    return gamedata::Status::Error("Не удалось разложить карту (Graphviz)");
  }
  std::vector<MapPoint> corners;
  corners.reserve(nodes.size());
  for (Agnode_t* node : nodes) {
    // Graphviz gives centres with y upwards; the map's y grows downwards.
    corners.push_back(
        {ND_coord(node).x - request.card_width / 2, -ND_coord(node).y - request.card_height / 2});
  }
  gvFreeLayout(context.get(), graph.get());
  return corners;
}

}  // namespace editor
