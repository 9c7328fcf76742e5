#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <optional>
#include <string>
#include <vector>

#include "editor/map/card_places.h"
#include "editor/map/story_graph.h"
#include "editor/map/story_layout.h"

namespace editor {

class Workspace;

// The story map of the open project, kept up to date: the graph of cards and
// links, the story check's findings on them, the small background pictures
// and where each card stands. It follows the workspace's change notifications
// while active: a change of one frame reads that frame's card again, a change
// of the tree reads the whole graph. The layout, the check and the pictures
// are made on other threads and arrive by signal.
class StoryMapModel : public QObject {
  Q_OBJECT

 public:
  static constexpr double kCardWidth = 220;
  static constexpr double kCardHeight = 128;

  explicit StoryMapModel(Workspace& workspace, QObject* parent = nullptr);
  ~StoryMapModel() override;

  // Reads the open project and follows it (true), or lets it be (false).
  void SetActive(bool active);
  bool active() const { return active_; }

  const StoryGraph& graph() const { return graph_; }
  const CardPlaces& places() const { return places_; }
  // The card's top-left corner: where the author put it, else where the
  // layout put it, else a place in a provisional grid.
  MapPoint Place(int frame) const;
  bool PlacedByHand(int frame) const;
  QImage Thumbnail(int frame) const;
  // The frame of a name, as the tree has it.
  std::optional<int> FrameOf(const std::string& name) const;

  // Lays the map out again from the links.
  void LayOut();
  // Whether a layout, a check or pictures are still being made.
  bool busy() const;

 signals:
  // Everything was read again.
  void graphReset();
  // One card's content or links changed.
  void cardChanged(int frame);
  void findingsChanged();
  void placesChanged();
  void thumbnailsChanged();
  void problem(const QString& message);

 private:
  void Rebuild();
  void RebuildCard(int frame);
  void ReloadPlaces();
  void OnStackIndexChanged(int index);
  void CheckAgain();
  void LoadThumbnails(std::vector<int> frames);
  void Clear();

  Workspace& workspace_;
  bool active_ = false;
  StoryGraph graph_;
  CardPlaces places_;
  std::vector<MapPoint> laid_out_;
  std::vector<QImage> thumbnails_;
  int stack_index_ = 0;
  // Each kind of background work carries the generation it was started in;
  // a result of an older one is dropped.
  int generation_ = 0;
  int layout_generation_ = 0;
  QThreadPool pool_;
  struct LayoutResult {
    int generation = 0;
    gamedata::Result<std::vector<MapPoint>> corners = std::vector<MapPoint>();
  };
  struct CheckResult {
    int generation = 0;
    std::vector<StoryFinding> findings;
  };
  struct ThumbnailResult {
    int generation = 0;
    std::vector<std::pair<int, QImage>> pictures;
  };
  QFutureWatcher<LayoutResult> layout_;
  QFutureWatcher<CheckResult> check_;
  QFutureWatcher<ThumbnailResult> thumbnails_watcher_;
  bool layout_pending_ = false;
  bool check_pending_ = false;
  bool thumbnails_pending_ = false;
  bool check_again_ = false;
};

}  // namespace editor
