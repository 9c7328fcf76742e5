/*
 * Keeps the scene's card and arrow items in step with the model. cards_ holds one item per frame
 * at its frame index, and edges_ holds one list per frame of the arrows leaving it. Reset rebuilds
 * both, while the Update methods change existing items after the model's narrower signals. Each
 * arrow is attached to its source card and to a distinct target card, and RemoveEdges detaches it
 * from both before deleting it.
 */
#include "editor/mapview/story_map_scene.h"

#include "editor/map/story_map_model.h"
#include "editor/mapview/map_card_item.h"
#include "editor/mapview/map_edge_item.h"

namespace editor {

namespace {

constexpr double kMargin = 80;

}  // namespace

StoryMapScene::StoryMapScene(const StoryMapModel& model, QObject* parent)
    : QGraphicsScene(parent), model_(model) {
  // Thousands of cards and arrows: the index finds the visible ones quickly.
  setItemIndexMethod(BspTreeIndex);
}

MapCardItem* StoryMapScene::card(int frame) const {
  // An out-of-range frame gives null, which makes MakeEdges build a stub arrow for that link.
  return frame >= 0 && frame < card_count() ? cards_[static_cast<std::size_t>(frame)] : nullptr;
}

const std::vector<MapEdgeItem*>& StoryMapScene::edges_from(int frame) const {
  // Unlike card, this throws std::out_of_range for a frame outside the lists.
  return edges_.at(static_cast<std::size_t>(frame));
}

int StoryMapScene::edge_count() const {
  int count = 0;
  for (const auto& edges : edges_) {
    count += static_cast<int>(edges.size());
  }
  return count;
}

MapCardItem* StoryMapScene::CardAt(QPointF scene_point) const {
  // items() lists in descending stacking order, and cards sit above arrows, so a card under an
  // arrow is still found.
  for (QGraphicsItem* item : items(scene_point)) {
    if (auto* found = dynamic_cast<MapCardItem*>(item)) {
      return found;
    }
  }
  return nullptr;
}

void StoryMapScene::Reset() {
  // Arrows first: they point at the cards.
  for (int frame = 0; frame < card_count(); ++frame) {
    RemoveEdges(frame);
  }
  for (MapCardItem* old : cards_) {
    delete old;
  }
  cards_.clear();
  edges_.clear();
  const auto& cards = model_.graph().cards;
  cards_.reserve(cards.size());
  // edges_ is sized before MakeEdges indexes it by frame, and every card item exists first, so
  // links to later frames find their target.
  edges_.resize(cards.size());
  for (int frame = 0; frame < static_cast<int>(cards.size()); ++frame) {
    auto* item =
        new MapCardItem(frame, QSizeF(StoryMapModel::kCardWidth, StoryMapModel::kCardHeight));
    item->SetCard(cards[static_cast<std::size_t>(frame)]);
    item->SetThumbnail(model_.Thumbnail(frame));
    const MapPoint place = model_.Place(frame);
    item->setPos(place.x, place.y);
    // The item callbacks are re-emitted as scene signals carrying the frame.
    item->moved = [this](int moved, QPointF corner) { emit cardMoved(moved, corner); };
    item->opened = [this](int opened) { emit cardOpened(opened); };
    addItem(item);
    cards_.push_back(item);
  }
  for (int frame = 0; frame < card_count(); ++frame) {
    MakeEdges(frame);
  }
  setSceneRect(itemsBoundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

void StoryMapScene::UpdateCard(int frame) {
  MapCardItem* item = card(frame);
  if (item == nullptr) {
    return;
  }
  // Only this card's outgoing arrows are rebuilt; arrows coming in from other cards stay as they
  // are.
  item->SetCard(model_.graph().cards[static_cast<std::size_t>(frame)]);
  RemoveEdges(frame);
  MakeEdges(frame);
}

void StoryMapScene::UpdateFindings() {
  for (MapCardItem* item : cards_) {
    // Findings are carried inside StoryCard, so the whole card is set again.
    item->SetCard(model_.graph().cards[static_cast<std::size_t>(item->frame())]);
  }
}

void StoryMapScene::UpdatePlaces() {
  for (MapCardItem* item : cards_) {
    const MapPoint place = model_.Place(item->frame());
    item->setPos(place.x, place.y);
  }
  setSceneRect(itemsBoundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

void StoryMapScene::UpdateThumbnails() {
  for (MapCardItem* item : cards_) {
    item->SetThumbnail(model_.Thumbnail(item->frame()));
  }
}

void StoryMapScene::MakeEdges(int frame) {
  MapCardItem* from = card(frame);
  auto& edges = edges_[static_cast<std::size_t>(frame)];
  for (const StoryLink& link : model_.graph().cards[static_cast<std::size_t>(frame)].links) {
    MapCardItem* to = card(link.to);
    auto* edge = new MapEdgeItem(link, from, to);
    from->Attach(edge);
    // A link to its own card is attached only once, so one Detach removes it.
    if (to != nullptr && to != from) {
      to->Attach(edge);
    }
    addItem(edge);
    edges.push_back(edge);
  }
}

void StoryMapScene::RemoveEdges(int frame) {
  auto& edges = edges_[static_cast<std::size_t>(frame)];
  for (MapEdgeItem* edge : edges) {
    card(frame)->Detach(edge);
    // For a link to its own card this second Detach finds nothing left to remove.
    if (MapCardItem* to = card(edge->link().to)) {
      to->Detach(edge);
    }
    delete edge;
  }
  edges.clear();
}

}  // namespace editor
