#pragma once

namespace player {

// The player's sound slots: the player window's two and the menu's five.
enum AudioSlot : int {
  kFrameMusicSlot,
  kFrameSoundSlot,
  kMenuMusicSlot,
  kMenuHoverSlot,
  kMenuClickSlot,
  kDialogHoverSlot,
  kDialogClickSlot,
};

}  // namespace player
