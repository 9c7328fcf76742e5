#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace gamedata {

// SDL2_mixer and the parts of SDL2 that the audio output calls, opened at run
// time instead of linked. The mixer brings some forty codec and sound-server
// libraries with it; linked, they would all be loaded and relocated before
// the program's first line, doubling the player's start-up, while opened on
// the audio worker they load beside the drawing of the menu.
struct MixerLibrary {
  decltype(&::SDL_SetHint) SetHint = nullptr;
  decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&::SDL_RWFromFP) RWFromFP = nullptr;
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_MusicDuration) MusicDuration = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
};

// The library, opened on the first call and kept for the rest of the
// program: SDL and the sound servers' libraries start threads and register
// exit handlers, and are not made to be unloaded. Null when it cannot be
// opened or lacks a function.
const MixerLibrary* OpenMixerLibrary();

}  // namespace gamedata
