/*
 * Builds the story map's model from the frame list, with one card per line. Each card holds the
 * frame's name, an excerpt of its dialog message, its background path, its four answer texts and
 * its outgoing links. A LinkReader collects the links of one frame in the order answers, dialog,
 * objects. It resolves each action either to a frame index within the list or to the lines of a
 * random list file in the frame folder, each line looked up by frame name. AttachFindings later
 * clears the cards' flags and fills them from the check's results. MessageExcerpt flattens
 * whitespace and shortens text by UTF-8 characters.
 */
#include "editor/map/story_graph.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/scene_objects.h"
#include "gamedata/text_list.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;

namespace {

// Reads the links of one frame in the order the card lists them.
class LinkReader {
 public:
  // `lines` is held by reference, so the list must outlive the reader. An empty `folder` means no
  // random list can be read, and every action without a frame becomes broken.
  LinkReader(const std::vector<std::string>& lines, int frame, std::optional<fs::path> folder)
      : lines_(lines), frame_(frame), folder_(std::move(folder)) {}

  // An action leads to its frame, else to every line of its random list; an
  // action with neither is one broken link.
  void Action(LinkKind kind, int slot, std::int32_t action, const std::string& label,
              const std::string& random_target) {
    // Any index inside the frame list is a direct link; -1 or anything past the end falls through
    // to the random list.
    if (action >= 0 && action < static_cast<std::int32_t>(lines_.size())) {
      Add(kind, slot, action, false, label);
      return;
    }
    const auto list = RandomList(random_target);
    if (!list) {
      // A single link with target -1, which StoryLink::broken() reports.
      Add(kind, slot, -1, false, label);
      return;
    }
    for (const std::string& line : *list) {
      // Each list line becomes its own random link, labelled with the line itself. A line that
      // names no frame gets target -1.
      Add(kind, slot, gamedata::FindFrameByName(lines_, line).value_or(-1), true, line);
    }
  }

  // A click on a dialog with neither a frame nor a list moves on to the next
  // line; the last frame's leads nowhere and is no fault.
  void Dialog(std::int32_t action) {
    const std::string target(gamedata::kDialogRandomTarget);
    const bool names_frame = action >= 0 && action < static_cast<std::int32_t>(lines_.size());
    // When a list exists it is read twice, once here and again inside Action.
    if (names_frame || RandomList(target)) {
      Action(LinkKind::kDialog, 4, action, "Диалог", target);
    } else if (frame_ + 1 < static_cast<int>(lines_.size())) {
      Add(LinkKind::kNextLine, 4, frame_ + 1, false, "Следующий кадр");
    }
  }

  // Moves the links out, so a second call returns nothing useful.
  std::vector<StoryLink> Take() { return std::move(links_); }

 private:
  std::optional<std::vector<std::string>> RandomList(const std::string& target) const {
    if (!folder_) {
      return std::nullopt;
    }
    return gamedata::ReadTextList(
        gamedata::FindEntry(*folder_, gamedata::RandomListFileName(target)));
  }

  void Add(LinkKind kind, int slot, int to, bool random, std::string label) {
    links_.push_back(StoryLink{frame_, to, kind, slot, random, std::move(label)});
  }

  const std::vector<std::string>& lines_;
  int frame_;
  std::optional<fs::path> folder_;
  std::vector<StoryLink> links_;
};

std::string ObjectLabel(const gamedata::SceneObject& object) {
  if (object.kind == gamedata::ObjectKind::kText) {
    return "Текст " + std::to_string(object.number) + " «" + MessageExcerpt(object.text, 30) + "»";
  }
  return "Изображение " + std::to_string(object.number);
}

std::size_t Utf8Length(unsigned char lead) {
  // The lead byte decides the length. Below 0x80 is one byte, and 110xxxxx is two (0xD0 >> 5 is
  // 6). 1110xxxx is three. Anything else counts as four, including continuation bytes, which is
  // why the caller clamps at the string's end.
  return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
}

}  // namespace

int StoryGraph::link_count() const {
  int count = 0;
  for (const StoryCard& card : cards) {
    count += static_cast<int>(card.links.size());
  }
  return count;
}

StoryCard ReadStoryCard(const gamedata::GameFolder& folder, const std::vector<std::string>& lines,
                        int frame) {
  StoryCard card;
  // An out-of-range frame gives a card with no name and no answer slots.
  if (frame < 0 || frame >= static_cast<int>(lines.size())) {
    return card;
  }
  const std::string& line = lines[static_cast<std::size_t>(frame)];
  card.name = gamedata::FrameName(line);
  // Sized before any later return, so every in-range card has exactly four answer entries.
  card.answers.resize(4);
  std::optional<fs::path> frame_folder = folder.FrameFolder(line);
  std::error_code error;
  // The error_code overload keeps filesystem errors from throwing; they count as no folder.
  if (!frame_folder || !fs::is_directory(*frame_folder, error)) {
    return card;
  }
  const gamedata::DialogRecord record =
      gamedata::DialogRecord::Load(gamedata::FindEntry(*frame_folder, names::kDialogRecord));
  card.excerpt = MessageExcerpt(record.message);
  if (record.shows_background()) {
    card.background = folder.Readable(gamedata::FindEntry(*frame_folder, names::kBackgroundPicture))
                          .value_or(fs::path());
  }
  LinkReader reader(lines, frame, frame_folder);
  // A hidden dialog box is neither shown nor clicked, and an answer without
  // text is not offered.
  if (record.shows_dialog()) {
    for (std::size_t answer = 0; answer < record.answers.size(); ++answer) {
      const std::string& text = record.answers[answer];
      card.answers[answer] = text;
      if (!text.empty()) {
        // Slots are 0-based but AnswerRandomTarget takes 1-based numbers, so slot 0 uses target 1.
        reader.Action(LinkKind::kAnswer, static_cast<int>(answer), record.answer_actions[answer],
                      text, gamedata::AnswerRandomTarget(static_cast<int>(answer) + 1));
      }
    }
    // Runs after the answers, which keeps links in the order answers, dialog, objects.
    reader.Dialog(record.dialog_action);
  }
  gamedata::LoadSceneObjects(*frame_folder, [&](const gamedata::SceneObject& object) {
    // The player shows no picture object without its picture, so it leads
    // nowhere either.
    if (object.kind == gamedata::ObjectKind::kImage &&
        gamedata::MediaFileSize(gamedata::FindEntry(
            *frame_folder, gamedata::ObjectPictureFileName(object.number))) < 0) {
      return;
    }
    reader.Action(LinkKind::kObject, object.number, object.action, ObjectLabel(object),
                  gamedata::ObjectRandomTarget(object.kind, object.number));
  });
  card.links = reader.Take();
  return card;
}

StoryGraph ReadStoryGraph(const gamedata::GameFolder& folder,
                          const std::vector<std::string>& lines) {
  StoryGraph graph;
  graph.cards.reserve(lines.size());
  for (int frame = 0; frame < static_cast<int>(lines.size()); ++frame) {
    graph.cards.push_back(ReadStoryCard(folder, lines, frame));
  }
  return graph;
}

void AttachFindings(StoryGraph& graph, const std::vector<StoryFinding>& findings) {
  for (StoryCard& card : graph.cards) {
    // Every card is reset first, so findings from an earlier check never linger. Findings for
    // frames outside the graph are dropped.
    card.findings = CardFindings();
  }
  for (const StoryFinding& finding : findings) {
    if (finding.frame < 0 || finding.frame >= static_cast<int>(graph.cards.size())) {
      continue;
    }
    CardFindings& card = graph.cards[static_cast<std::size_t>(finding.frame)].findings;
    switch (finding.kind) {
      case FindingKind::kMissingFolder:
      case FindingKind::kDeadAction:
      case FindingKind::kBrokenListLine:
        card.broken = true;
        break;
      case FindingKind::kMissingMedia:
        card.missing_media = true;
        break;
      case FindingKind::kNoWayOn:
        card.no_way_on = true;
        break;
      case FindingKind::kUnreachable:
        card.unreachable = true;
        break;
      // No flag is set, but the finding's text is still added below.
      case FindingKind::kNoFrames:
        break;
    }
    card.texts.push_back(finding.text);
  }
}

// Counts characters, not bytes. Leading blanks are dropped, and each run of spaces, tabs or line
// breaks becomes one space. With limit 8, "Hello   world again" reaches "Hello wo" at 8
// characters. It is then cut back at the break at 5, giving "Hello…".
std::string MessageExcerpt(const std::string& message, std::size_t limit) {
  std::string excerpt;
  std::size_t characters = 0;
  std::size_t last_break = std::string::npos;
  for (std::size_t at = 0; at < message.size();) {
    const std::size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(message[at])), message.size() - at);
    const bool blank = length == 1 && (message[at] == ' ' || message[at] == '\r' ||
                                       message[at] == '\n' || message[at] == '\t');
    if (blank) {
      if (!excerpt.empty() && excerpt.back() != ' ') {
        // Remembers where the space goes, so a cut can drop the partial word after it.
        last_break = excerpt.size();
        excerpt += ' ';
        ++characters;
      }
    } else {
      excerpt.append(message, at, length);
      ++characters;
    }
    at += length;
    // Cuts only when text remains; a message of exactly `limit` characters is returned whole.
    if (characters >= limit && at < message.size()) {
      // Cut at the last word break when there is one, and say it goes on.
      if (last_break != std::string::npos) {
        excerpt.resize(last_break);
      }
      return excerpt + "…";
    }
  }
  // Only a trailing blank run can leave a space here, since leading ones are never added.
  while (!excerpt.empty() && excerpt.back() == ' ') {
    excerpt.pop_back();
  }
  return excerpt;
}

}  // namespace editor
