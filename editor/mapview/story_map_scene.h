#pragma once

#include <QGraphicsScene>

#include <vector>

namespace editor {

class MapCardItem;
class MapEdgeItem;
class StoryMapModel;

// The story map's cards and arrows, kept in step with the model: a reset
// makes them all again, a changed card makes only its outgoing arrows again.
class StoryMapScene : public QGraphicsScene {
  Q_OBJECT

 public:
  explicit StoryMapScene(const StoryMapModel& model, QObject* parent = nullptr);

  int card_count() const { return static_cast<int>(cards_.size()); }
  MapCardItem* card(int frame) const;
  const std::vector<MapEdgeItem*>& edges_from(int frame) const;
  int edge_count() const;
  MapCardItem* CardAt(QPointF scene_point) const;

  void Reset();
  void UpdateCard(int frame);
  void UpdateFindings();
  void UpdatePlaces();
  void UpdateThumbnails();

 signals:
  void cardMoved(int frame, QPointF corner);
  void cardOpened(int frame);

 private:
  void MakeEdges(int frame);
  void RemoveEdges(int frame);

  const StoryMapModel& model_;
  std::vector<MapCardItem*> cards_;
  std::vector<std::vector<MapEdgeItem*>> edges_;
};

}  // namespace editor
