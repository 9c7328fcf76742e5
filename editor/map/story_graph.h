#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/check/story_check.h"

namespace gamedata {
class GameFolder;
}

namespace editor {

// What a link of the story map starts from.
enum class LinkKind {
  kAnswer,    // answers 1 to 4 (slot 0 to 3)
  kDialog,    // a click on the dialog (slot 4)
  kNextLine,  // a click on a dialog without a target: the next line of the list
  kObject,    // a scene object's action (slot: the object's number)
};

// One way on from a frame, as the player would take it.
struct StoryLink {
  int from = -1;
  int to = -1;  // -1: the link names no frame
  LinkKind kind = LinkKind::kAnswer;
  int slot = 0;
  bool random = false;  // a line of the action's random list
  std::string label;    // the answer's text, the object, or the list line

  bool broken() const { return to < 0; }
  friend bool operator==(const StoryLink& a, const StoryLink& b) {
    return a.from == b.from && a.to == b.to && a.kind == b.kind && a.slot == b.slot &&
           a.random == b.random && a.label == b.label;
  }
};

// What the story check found about one frame, in the form the map draws.
struct CardFindings {
  bool broken = false;         // a link or list line that names no frame, or no folder
  bool unreachable = false;    // nothing reaches it from the first frame
  bool no_way_on = false;      // a dead end, not the last frame
  bool missing_media = false;  // a picture it shows is missing
  std::vector<std::string> texts;
};

// One frame as a card of the map.
struct StoryCard {
  std::string name;
  std::string excerpt;               // the first words of the dialog message
  std::filesystem::path background;  // "фон.jpg", empty when the frame has none
  std::vector<std::string> answers;  // the four answers' texts, empty when unused
  std::vector<StoryLink> links;      // in order: answers, dialog, objects
  CardFindings findings;
};

// The whole game as the story map shows it: one card per line of the frame
// list, in the list's order.
struct StoryGraph {
  std::vector<StoryCard> cards;
  int link_count() const;
};

// Reads the card of `frame` with its links. A missing folder or record gives a
// card with the name alone; unreadable files count as missing.
StoryCard ReadStoryCard(const gamedata::GameFolder& folder, const std::vector<std::string>& lines,
                        int frame);
// Reads every card; findings are left empty.
StoryGraph ReadStoryGraph(const gamedata::GameFolder& folder,
                          const std::vector<std::string>& lines);
// Puts the story check's findings on the cards they are about, replacing
// what the cards held.
void AttachFindings(StoryGraph& graph, const std::vector<StoryFinding>& findings);

// The first words of `message`, on one line, at most about `limit` characters.
std::string MessageExcerpt(const std::string& message, std::size_t limit = 60);

}  // namespace editor
