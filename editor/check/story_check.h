#pragma once

#include <string>
#include <vector>

namespace gamedata {
class GameFolder;
}

namespace editor {

// What the story check finds in a game: the links a player would find broken.
enum class FindingKind {
  kNoFrames,        // the frame list is empty or missing
  kMissingFolder,   // a frame without its folder
  kDeadAction,      // an answer, dialog or object action that leads to no frame
  kBrokenListLine,  // a random-list line that names no frame
  kMissingMedia,    // a picture that a frame shows is missing or empty
  kNoWayOn,         // a frame, not the last, that nothing leads on from
  kUnreachable,     // a frame that nothing reaches from the first frame
};

struct StoryFinding {
  FindingKind kind = FindingKind::kNoFrames;
  int frame = -1;          // the frame's line in the frame list, or -1
  std::string frame_name;  // empty when no frame
  std::string text;        // what is wrong, for the author
};

// Checks the game in `folder` whose frame list has `frame_lines` (TABs
// kept), as the player would play it: a new game starts at the first frame;
// an answer or object leads to its frame, or, when its action names no
// frame, to a line of its random list; a click on the dialog does likewise
// and, with neither, moves on to the next line. Answers without text are
// unused and not checked, and a hidden dialog box leads nowhere. Findings come
// in frame order.
std::vector<StoryFinding> CheckStory(const gamedata::GameFolder& folder,
                                     const std::vector<std::string>& frame_lines);
// Checks the game with the frame list that its "Кадры.txt" holds.
std::vector<StoryFinding> CheckStory(const gamedata::GameFolder& folder);

// "Frame: what is wrong", one line.
std::string FormatFinding(const StoryFinding& finding);

}  // namespace editor
