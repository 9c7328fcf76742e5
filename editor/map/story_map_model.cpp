/*
 * Keeps the story map's state for the open project and refreshes it as the workspace changes.
 * Rebuild reads the whole graph and the hand placements again. It then queues a layout, a story
 * check and thumbnail loading on a one-thread pool. Each queued result carries a generation number
 * and is dropped on arrival if a rebuild or clear has since moved the counter on. Undo-stack moves
 * rebuild only the cards the commands name, or reload the placements. Place chooses a hand
 * position first, then the layout's, then a grid slot.
 */
#include "editor/map/story_map_model.h"

#include <QtConcurrent/QtConcurrentRun>

#include "editor/session/workspace.h"
#include "imaging/picture_file.h"

namespace editor {

namespace {

// Columns of the fallback grid used by Place for cards with no position yet.
constexpr int kGridColumns = 12;
const QSize kThumbnailSize(96, 72);

// Links with target -1 are passed as they are; LayOutStory's helpers skip pairs with an end
// outside the card range.
LayoutRequest MakeLayoutRequest(const StoryGraph& graph) {
  LayoutRequest request;
  request.card_count = static_cast<int>(graph.cards.size());
  request.card_width = StoryMapModel::kCardWidth;
  request.card_height = StoryMapModel::kCardHeight;
  for (const StoryCard& card : graph.cards) {
    for (const StoryLink& link : card.links) {
      request.links.emplace_back(link.from, link.to);
    }
  }
  return request;
}

}  // namespace

StoryMapModel::StoryMapModel(Workspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {
  // One thread, taking the work in the order it comes: the layout first,
  // then the check and the pictures, so that none slows the layout down and
  // the rest of the machine stays free for the author.
  pool_.setMaxThreadCount(1);
  connect(&workspace_, &Workspace::projectOpened, this, &StoryMapModel::Rebuild);
  connect(&workspace_, &Workspace::projectClosed, this, &StoryMapModel::Rebuild);
  connect(&workspace_, &Workspace::frameTreeChanged, this, &StoryMapModel::Rebuild);
  connect(&workspace_.undo_stack(), &QUndoStack::indexChanged, this,
          &StoryMapModel::OnStackIndexChanged);
  // Checked against layout_generation_, so a result is dropped once a later LayOut or Clear has
  // started.
  connect(&layout_, &QFutureWatcher<LayoutResult>::finished, this, [this] {
    layout_pending_ = false;
    LayoutResult result = layout_.result();
    if (result.generation != layout_generation_) {
      return;
    }
    // A failed layout leaves laid_out_ as it was, so cards keep their kept corners or fall back to
    // the grid.
    if (!result.corners.ok()) {
      emit problem(QString::fromStdString(result.corners.message()));
      return;
    }
    laid_out_ = std::move(*result.corners);
    emit placesChanged();
  });
  connect(&check_, &QFutureWatcher<CheckResult>::finished, this, [this] {
    check_pending_ = false;
    const CheckResult result = check_.result();
    // A check asked for while this one ran read the files too early; its result is discarded and a
    // fresh check starts.
    if (check_again_) {
      CheckAgain();
      return;
    }
    if (result.generation == generation_) {
      AttachFindings(graph_, result.findings);
      emit findingsChanged();
    }
  });
  connect(&thumbnails_watcher_, &QFutureWatcher<ThumbnailResult>::finished, this, [this] {
    thumbnails_pending_ = false;
    ThumbnailResult result = thumbnails_watcher_.result();
    if (result.generation != generation_) {
      return;
    }
    for (auto& [frame, picture] : result.pictures) {
      // Guards the index in case the card list is shorter than when the pictures were requested.
      if (frame < static_cast<int>(thumbnails_.size())) {
        thumbnails_[static_cast<std::size_t>(frame)] = std::move(picture);
      }
    }
    emit thumbnailsChanged();
  });
}

StoryMapModel::~StoryMapModel() {
  // The watchers' tasks hold copies of what they need; wait so that none
  // outlives the pool.
  pool_.waitForDone();
}

void StoryMapModel::SetActive(bool active) {
  if (active == active_) {
    return;
  }
  active_ = active;
  if (active_) {
    Rebuild();
  } else {
    Clear();
  }
}

void StoryMapModel::Clear() {
  // Both counters move, so any result still in flight is dropped when it arrives.
  ++generation_;
  ++layout_generation_;
  graph_ = StoryGraph();
  places_.clear();
  laid_out_.clear();
  thumbnails_.clear();
  emit graphReset();
}

void StoryMapModel::Rebuild() {
  // Recorded even when inactive, so OnStackIndexChanged measures its range from the current index.
  stack_index_ = workspace_.undo_stack().index();
  if (!active_ || !workspace_.has_project()) {
    if (!graph_.cards.empty()) {
      Clear();
    }
    return;
  }
  ++generation_;
  const Project& project = workspace_.project();
  const std::vector<std::string> lines = project.tree().Lines();
  // Cards that stay keep their place until the new layout arrives.
  std::map<std::string, MapPoint> before;
  // Keyed by name; with duplicate names only the first one's corner is kept.
  for (std::size_t frame = 0; frame < laid_out_.size() && frame < graph_.cards.size(); ++frame) {
    before.emplace(graph_.cards[frame].name, laid_out_[frame]);
  }
  graph_ = ReadStoryGraph(project.game_folder(), lines);
  // -1e9 marks "no layout yet": Place requires x above -1e8, so these cards use kept corners or
  // the grid.
  laid_out_.assign(graph_.cards.size(), MapPoint{-1e9, -1e9});
  for (std::size_t frame = 0; frame < graph_.cards.size(); ++frame) {
    if (const auto kept = before.find(graph_.cards[frame].name); kept != before.end()) {
      laid_out_[frame] = kept->second;
    }
  }
  places_ = LoadCardPlaces(project.game_folder());
  thumbnails_.assign(graph_.cards.size(), QImage());
  emit graphReset();
  // The pool has one thread, so the layout, then the check, then the thumbnails run in this order.
  LayOut();
  CheckAgain();
  std::vector<int> frames(graph_.cards.size());
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    frames[frame] = static_cast<int>(frame);
  }
  LoadThumbnails(std::move(frames));
}

void StoryMapModel::RebuildCard(int frame) {
  if (frame < 0 || frame >= static_cast<int>(graph_.cards.size())) {
    return;
  }
  const Project& project = workspace_.project();
  StoryCard card = ReadStoryCard(project.game_folder(), project.tree().Lines(), frame);
  StoryCard& old = graph_.cards[static_cast<std::size_t>(frame)];
  // The old findings stay on the card until the check started below replaces them.
  card.findings = std::move(old.findings);
  old = std::move(card);
  emit cardChanged(frame);
  CheckAgain();
  // The background may have been replaced under the same name.
  LoadThumbnails({frame});
}

void StoryMapModel::ReloadPlaces() {
  CardPlaces places = LoadCardPlaces(workspace_.project().game_folder());
  // Emits only on a real change, so redraws are skipped when the file holds the same places.
  if (places != places_) {
    places_ = std::move(places);
    emit placesChanged();
  }
}

void StoryMapModel::OnStackIndexChanged(int index) {
  const int before = stack_index_;
  stack_index_ = index;
  if (!active_ || !workspace_.has_project()) {
    return;
  }
  // The commands between the two indexes were done or undone; the same index
  // again means the last command took in a merged edit.
  const QUndoStack& stack = workspace_.undo_stack();
  // From 3 to 5, commands 3 and 4 were redone; from 5 to 3 they were undone. The same index 4
  // means command 3 absorbed a merge.
  const int first = before == index ? index - 1 : std::min(before, index);
  const int end = before == index ? index : std::max(before, index);
  // Clamped to 0 and to the stack's size, so a merge at index 0 visits nothing.
  for (int at = std::max(first, 0); at < end && at < stack.count(); ++at) {
    const auto* command = dynamic_cast<const EditorCommand*>(stack.command(at));
    if (command == nullptr || command->scope().frame_tree) {
      continue;  // the tree's own signal reads everything again
    }
    if (!command->scope().frame.empty()) {
      // A frame no longer in the tree is skipped.
      if (const auto frame = workspace_.project().tree().Find(command->scope().frame)) {
        RebuildCard(*frame);
      }
    } else if (!command->scope().project) {
      ReloadPlaces();
    }
  }
}

void StoryMapModel::LayOut() {
  ++layout_generation_;
  layout_pending_ = true;
  layout_.setFuture(QtConcurrent::run(
      &pool_, [request = MakeLayoutRequest(graph_), generation = layout_generation_] {
        return LayoutResult{generation, LayOutStory(request)};
      }));
}

void StoryMapModel::CheckAgain() {
  // At most one check runs at a time; repeated requests while one runs collapse into a single
  // rerun.
  if (check_pending_) {
    check_again_ = true;
    return;
  }
  check_again_ = false;
  check_pending_ = true;
  const Project& project = workspace_.project();
  check_.setFuture(QtConcurrent::run(
      &pool_,
      [folder = project.game_folder(), lines = project.tree().Lines(), generation = generation_] {
        return CheckResult{generation, CheckStory(folder, lines)};
      }));
}

void StoryMapModel::LoadThumbnails(std::vector<int> frames) {
  std::vector<std::pair<int, std::filesystem::path>> files;
  for (const int frame : frames) {
    // Every frame must index graph_.cards; both callers pass in-range frames.
    files.emplace_back(frame, graph_.cards[static_cast<std::size_t>(frame)].background);
  }
  // A single picture while a batch is loading is read on this thread at once instead of waiting
  // for the pool.
  if (thumbnails_pending_ && frames.size() == 1) {
    // A whole set is on its way; one picture more is quick enough here.
    thumbnails_[static_cast<std::size_t>(frames.front())] =
        imaging::LoadPicture(files.front().second, imaging::PictureFit{kThumbnailSize, true});
    emit thumbnailsChanged();
    return;
  }
  thumbnails_pending_ = true;
  thumbnails_watcher_.setFuture(
      QtConcurrent::run(&pool_, [files = std::move(files), generation = generation_] {
        ThumbnailResult result{generation, {}};
        for (const auto& [frame, file] : files) {
          result.pictures.emplace_back(
              frame, file.empty()
                         ? QImage()
                         : imaging::LoadPicture(file, imaging::PictureFit{kThumbnailSize, true}));
        }
        return result;
      }));
}

MapPoint StoryMapModel::Place(int frame) const {
  const auto index = static_cast<std::size_t>(frame);
  // A negative frame casts to a huge index and also lands here, giving the origin.
  if (index >= graph_.cards.size()) {
    return {};
  }
  if (const auto placed = places_.find(graph_.cards[index].name); placed != places_.end()) {
    return placed->second;
  }
  if (index < laid_out_.size() && laid_out_[index].x > -1e8) {
    return laid_out_[index];
  }
  // Frame 14 with 12 columns lands in column 2 and row 1, at x = 3 card widths and y = 1.5 card
  // heights.
  return {static_cast<double>(frame % kGridColumns) * (kCardWidth * 1.5),
          static_cast<double>(frame / kGridColumns) * (kCardHeight * 1.5)};
}

bool StoryMapModel::PlacedByHand(int frame) const {
  const auto index = static_cast<std::size_t>(frame);
  return index < graph_.cards.size() && places_.count(graph_.cards[index].name) > 0;
}

QImage StoryMapModel::Thumbnail(int frame) const {
  const auto index = static_cast<std::size_t>(frame);
  return index < thumbnails_.size() ? thumbnails_[index] : QImage();
}

// A linear search; with duplicate names the first frame wins.
std::optional<int> StoryMapModel::FrameOf(const std::string& name) const {
  for (std::size_t frame = 0; frame < graph_.cards.size(); ++frame) {
    if (graph_.cards[frame].name == name) {
      return static_cast<int>(frame);
    }
  }
  return std::nullopt;
}

bool StoryMapModel::busy() const {
  // True while any of the three background tasks has not yet reported back.
  return layout_pending_ || check_pending_ || thumbnails_pending_;
}

}  // namespace editor
