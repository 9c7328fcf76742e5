#pragma once

namespace editor::audio_slots {

// The editor's preview slots on its one audio output; each window that plays
// sounds takes numbers of its own here.
inline constexpr int kFrameMusic = 1;  // "Музыка фона" of the "Кадр" panel, looped
inline constexpr int kFrameSound = 2;  // "Проиграть звук" of the "Кадр" panel, once
// The project settings' five interface sounds, in their window's order.
inline constexpr int kFirstInterfaceSound = 10;

}  // namespace editor::audio_slots
