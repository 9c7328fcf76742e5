/*
 * Checks a game's frame graph the way the player walks it. StoryChecker visits every frame in list
 * order. For each it reads the dialog record, random lists, scene objects and pictures, and
 * reports what is broken. It also records in ways_ each frame that an answer, the dialog click or
 * an object can lead to. Only after all frames are visited does ReportUnreachable walk ways_
 * breadth-first from frame 0, so reachability sees every link. Findings are then stable-sorted by
 * frame.
 */
#include "editor/check/story_check.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <system_error>

#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/scene_objects.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;

namespace {

std::string Quoted(std::string_view text) {
  return "«" + std::string(text) + "»";
}

std::string PictureProblem(std::string_view file_name, std::int64_t size) {
  // A negative size means no file, zero an empty one; callers report only sizes of 0 or below.
  return (size < 0 ? "нет картинки " : "пустой файл картинки ") + Quoted(file_name);
}

// Reads and checks the frames one by one, collecting where each leads.
class StoryChecker {
 public:
  // ways_ starts with one empty set per frame, indexed like lines_.
  StoryChecker(const gamedata::GameFolder& game, const std::vector<std::string>& lines)
      : game_(game), lines_(lines), ways_(lines.size()) {}

  std::vector<StoryFinding> Run() {
    // An empty list yields this single finding; the walk in ReportUnreachable starts at frame 0
    // and needs at least one frame.
    if (lines_.empty()) {
      Report(FindingKind::kNoFrames, -1, "в игре нет ни одного кадра");
      return std::move(findings_);
    }
    for (int frame = 0; frame < static_cast<int>(lines_.size()); ++frame) {
      CheckFrame(frame);
    }
    ReportUnreachable();
    // Stable, so findings of one frame keep the order they were reported in, e.g. a broken list
    // line before the dead action it causes.
    std::stable_sort(
        findings_.begin(), findings_.end(),
        [](const StoryFinding& a, const StoryFinding& b) { return a.frame < b.frame; });
    return std::move(findings_);
  }

 private:
  // A random list of the frame being checked, with the frames its lines name.
  struct RandomList {
    bool exists = false;
    std::set<int> targets;
  };

  bool NamesFrame(std::int32_t action) const {
    // An action names a frame only when it is a valid index into the frame list; anything else
    // falls back to the random list.
    return action >= 0 && action < static_cast<std::int32_t>(lines_.size());
  }

  void Report(FindingKind kind, int frame, std::string text) {
    StoryFinding finding;
    finding.kind = kind;
    finding.frame = frame;
    if (frame >= 0) {
      finding.frame_name = gamedata::FrameName(lines_[static_cast<std::size_t>(frame)]);
    }
    finding.text = std::move(text);
    findings_.push_back(std::move(finding));
  }

  RandomList ReadRandomList(int frame, const std::optional<fs::path>& folder,
                            const std::string& target) {
    RandomList list;
    // With no folder, or no readable list file, the list counts as absent and has no targets.
    if (!folder) {
      return list;
    }
    const std::string file_name = gamedata::RandomListFileName(target);
    const auto lines = gamedata::ReadTextList(gamedata::FindEntry(*folder, file_name));
    if (!lines) {
      return list;
    }
    list.exists = true;
    // Lines that name a frame become targets; every other line is reported but does not make the
    // list absent, so a list whose lines are all broken still exists with no targets.
    for (const std::string& line : *lines) {
      if (const auto target_frame = gamedata::FindFrameByName(lines_, line)) {
        list.targets.insert(*target_frame);
      } else {
        Report(FindingKind::kBrokenListLine, frame,
               "строка " + Quoted(line) + " списка " + Quoted(file_name) +
                   " не называет ни одного кадра");
      }
    }
    return list;
  }

  // Where an action leads: its frame, else the frames its random list
  // names. Nothing when it leads nowhere.
  std::set<int> Targets(std::int32_t action, const RandomList& list) const {
    // A valid action wins and the list is ignored, e.g. action 3 in a ten-frame game leads only to
    // frame 3.
    if (NamesFrame(action)) {
      return {action};
    }
    return list.targets;
  }

  // Why an action with `list` leads nowhere, for an action called `what`.
  std::string DeadActionText(const std::string& what, std::int32_t action, const RandomList& list,
                             const std::string& target) const {
    // Three cases, in order: a list exists but none of its lines match; the action is
    // kRandomAction; a frame number out of range.
    if (list.exists) {
      return what + ": ни одна строка списка " + Quoted(gamedata::RandomListFileName(target)) +
             " не называет кадр";
    }
    if (action == gamedata::kRandomAction) {
      return what + " не ведёт ни к одному кадру: нет ни кадра, ни списка рандома";
    }
    return what + " ведёт к кадру номер " + std::to_string(action) +
           ", которого нет, а списка рандома нет";
  }

  void Lead(int frame, const std::set<int>& targets) {
    ways_[static_cast<std::size_t>(frame)].insert(targets.begin(), targets.end());
  }

  void CheckFrame(int frame) {
    const std::string& line = lines_[static_cast<std::size_t>(frame)];
    std::optional<fs::path> folder = game_.FrameFolder(line);
    std::error_code error;
    // A missing folder is reported once; the frame is still checked against a default dialog
    // record, while the object and picture checks are skipped.
    if (!folder || !fs::is_directory(*folder, error)) {
      Report(FindingKind::kMissingFolder, frame,
             "нет папки кадра " + Quoted(gamedata::FrameFolderPath(line)));
      folder.reset();
    }
    const gamedata::DialogRecord record =
        folder ? gamedata::DialogRecord::Load(gamedata::FindEntry(*folder, names::kDialogRecord))
               : gamedata::DialogRecord();
    CheckAnswers(frame, folder, record);
    CheckDialog(frame, folder, record);
    if (folder) {
      CheckObjects(frame, *folder);
      CheckPictures(frame, *folder, record);
    }
    const auto& ways = ways_[static_cast<std::size_t>(frame)];
    // A way back to the frame itself does not count, so a frame whose only links loop to itself is
    // reported unless it is the last.
    const bool leads_on =
        std::any_of(ways.begin(), ways.end(), [frame](int to) { return to != frame; });
    if (!leads_on && frame + 1 < static_cast<int>(lines_.size())) {
      Report(FindingKind::kNoWayOn, frame,
             "из кадра нет пути дальше: ни ответ, ни диалог, ни объект не ведут к другому кадру");
    }
  }

  void CheckAnswers(int frame, const std::optional<fs::path>& folder,
                    const gamedata::DialogRecord& record) {
    // Four answer slots; their random-list targets are numbered from 1.
    for (int answer = 0; answer < 4; ++answer) {
      const std::string target = gamedata::AnswerRandomTarget(answer + 1);
      // The list is read before the visibility check, so its broken lines are reported even when
      // the dialog is hidden.
      const RandomList list = ReadRandomList(frame, folder, target);
      if (!record.shows_dialog()) {
        continue;  // neither shown nor clickable
      }
      const std::int32_t action = record.answer_actions[static_cast<std::size_t>(answer)];
      const std::set<int> targets = Targets(action, list);
      // An answer's targets count as ways even when its text is empty; only the report requires
      // text.
      Lead(frame, targets);
      const std::string& text = record.answers[static_cast<std::size_t>(answer)];
      if (targets.empty() && !text.empty()) {
        Report(FindingKind::kDeadAction, frame,
               DeadActionText("ответ " + std::to_string(answer + 1) + " " + Quoted(text), action,
                              list, target));
      }
    }
  }

  void CheckDialog(int frame, const std::optional<fs::path>& folder,
                   const gamedata::DialogRecord& record) {
    const std::string target(gamedata::kDialogRandomTarget);
    const RandomList list = ReadRandomList(frame, folder, target);
    if (!record.shows_dialog()) {
      return;
    }
    const std::int32_t action = record.dialog_action;
    if (NamesFrame(action) || list.exists) {
      const std::set<int> targets = Targets(action, list);
      Lead(frame, targets);
      if (targets.empty()) {
        Report(FindingKind::kDeadAction, frame,
               DeadActionText("щелчок по диалогу", action, list, target));
      }
      return;
    }
    // Without a frame and a list the click moves on to the next line.
    const bool last = frame + 1 == static_cast<int>(lines_.size());
    // E.g. with five frames, a dialog on frame 2 with neither gives the way 2 to 3; on frame 4,
    // the last, it gives none.
    if (!last) {
      Lead(frame, {frame + 1});
    }
    // Only an action other than kRandomAction is reported, as a frame number that does not exist.
    if (action != gamedata::kRandomAction) {
      Report(FindingKind::kDeadAction, frame,
             "действие диалога ведёт к кадру номер " + std::to_string(action) +
                 ", которого нет, а списка рандома нет" +
                 (last ? "" : ": щелчок ведёт к следующему кадру списка"));
    }
  }

  void CheckObjects(int frame, const fs::path& folder) {
    gamedata::LoadSceneObjects(folder, [&](const gamedata::SceneObject& object) {
      const bool text = object.kind == gamedata::ObjectKind::kText;
      const std::string target = gamedata::ObjectRandomTarget(object.kind, object.number);
      const RandomList list = ReadRandomList(frame, folder, target);
      const std::string what = (text ? "текстовый объект " : "графический объект ") +
                               std::to_string(object.number) +
                               (text ? " " + Quoted(object.text) : std::string());
      if (!text) {
        const std::string picture = gamedata::ObjectPictureFileName(object.number);
        const std::int64_t size = gamedata::MediaFileSize(gamedata::FindEntry(folder, picture));
        // An empty picture is reported, yet the object still counts and its action is checked;
        // only a missing file stops here.
        if (size <= 0) {
          Report(FindingKind::kMissingMedia, frame,
                 PictureProblem(picture, size) + " у графического объекта " +
                     std::to_string(object.number));
        }
        if (size < 0) {
          return;  // the player does not show it, so it leads nowhere either
        }
      }
      const std::set<int> targets = Targets(object.action, list);
      Lead(frame, targets);
      if (targets.empty()) {
        Report(FindingKind::kDeadAction, frame, DeadActionText(what, object.action, list, target));
      }
    });
  }

  void CheckPictures(int frame, const fs::path& folder, const gamedata::DialogRecord& record) {
    const auto check = [&](bool shown, std::string_view file_name) {
      const std::int64_t size = gamedata::MediaFileSize(gamedata::FindEntry(folder, file_name));
      // A picture the record hides is not required, even if it is missing.
      if (shown && size <= 0) {
        Report(FindingKind::kMissingMedia, frame, PictureProblem(file_name, size));
      }
    };
    check(record.shows_background(), names::kBackgroundPicture);
    check(record.shows_dialog(), names::kDialogPicture);
  }

  void ReportUnreachable() {
    // Breadth-first walk over ways_ from frame 0, marking each frame the first time a way reaches
    // it.
    std::vector<bool> reached(lines_.size(), false);
    std::deque<int> next{0};
    reached[0] = true;
    while (!next.empty()) {
      const int frame = next.front();
      next.pop_front();
      for (const int to : ways_[static_cast<std::size_t>(frame)]) {
        if (!reached[static_cast<std::size_t>(to)]) {
          reached[static_cast<std::size_t>(to)] = true;
          next.push_back(to);
        }
      }
    }
    for (std::size_t frame = 0; frame < reached.size(); ++frame) {
      if (!reached[frame]) {
        Report(FindingKind::kUnreachable, static_cast<int>(frame),
               "до кадра не дойти от первого кадра: к нему не ведёт ни одно действие и ни один "
               "список рандома");
      }
    }
  }

  // References to the caller's game and frame list, so the checker must not outlive them;
  // CheckStory builds and runs it in one expression.
  const gamedata::GameFolder& game_;
  const std::vector<std::string>& lines_;
  // ways_[i] holds every frame some action of frame i can lead to; Lead fills it while frames are
  // checked, and ReportUnreachable reads it afterwards.
  std::vector<std::set<int>> ways_;
  std::vector<StoryFinding> findings_;
};

}  // namespace

std::vector<StoryFinding> CheckStory(const gamedata::GameFolder& folder,
                                     const std::vector<std::string>& frame_lines) {
  return StoryChecker(folder, frame_lines).Run();
}

std::vector<StoryFinding> CheckStory(const gamedata::GameFolder& folder) {
  // The loaded frame list is a temporary that lives to the end of this full expression, so the
  // reference the checker keeps stays valid through Run.
  return CheckStory(folder, gamedata::FrameList::Load(folder).lines());
}

std::string FormatFinding(const StoryFinding& finding) {
  // Findings with no frame print their text alone.
  return finding.frame_name.empty() ? finding.text : finding.frame_name + ": " + finding.text;
}

}  // namespace editor
