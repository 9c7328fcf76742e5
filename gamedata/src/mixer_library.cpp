/*
 * Opens SDL2_mixer by its soname at run time and looks up each function the audio code uses into
 * one MixerLibrary table. The first call to OpenMixerLibrary does the open; the result, table or
 * null, is kept in a function-local static and returned to every later call without trying again,
 * and the handle is never closed.
 */
#include "mixer_library.h"

#include <dlfcn.h>

#include <memory>

namespace gamedata {
namespace {

// SDL2_mixer's soname, which stays the same across the SDL2 series.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Bind(void* library, const char* name, Function& slot) {
  // dlsym's untyped address is cast to the exact pointer type the slot was declared with from the
  // SDL headers.
  slot = reinterpret_cast<Function>(::dlsym(library, name));
  return slot != nullptr;
}

struct OpenedLibrary {
  void* handle = nullptr;
  MixerLibrary functions;
};

// Local binding keeps the forty libraries out of the program's own symbol
// lookups; dlsym on the mixer's handle still finds SDL2, which it links.
std::unique_ptr<const OpenedLibrary> Open() {
  auto opened = std::make_unique<OpenedLibrary>();
  // RTLD_NOW resolves every symbol at open, so a missing dependency fails here instead of at a
  // first call.
  opened->handle = ::dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
  if (opened->handle == nullptr) {
    return nullptr;
  }
  void* const h = opened->handle;
  MixerLibrary& f = opened->functions;
  // The chain stops at the first name not found, and the whole library then counts as unavailable.
  const bool bound =
      Bind(h, "SDL_SetHint", f.SetHint) && Bind(h, "SDL_InitSubSystem", f.InitSubSystem) &&
      Bind(h, "SDL_QuitSubSystem", f.QuitSubSystem) && Bind(h, "SDL_RWFromFP", f.RWFromFP) &&
      Bind(h, "Mix_Init", f.Init) && Bind(h, "Mix_Quit", f.Quit) &&
      Bind(h, "Mix_OpenAudio", f.OpenAudio) && Bind(h, "Mix_CloseAudio", f.CloseAudio) &&
      Bind(h, "Mix_AllocateChannels", f.AllocateChannels) &&
      Bind(h, "Mix_LoadMUS_RW", f.LoadMUS_RW) && Bind(h, "Mix_FreeMusic", f.FreeMusic) &&
      Bind(h, "Mix_MusicDuration", f.MusicDuration) && Bind(h, "Mix_LoadWAV_RW", f.LoadWAV_RW) &&
      Bind(h, "Mix_FreeChunk", f.FreeChunk) &&
      Bind(h, "Mix_PlayChannelTimed", f.PlayChannelTimed) &&
      Bind(h, "Mix_PlayMusic", f.PlayMusic) && Bind(h, "Mix_HaltMusic", f.HaltMusic) &&
      Bind(h, "Mix_HaltChannel", f.HaltChannel) && Bind(h, "Mix_Playing", f.Playing) &&
      Bind(h, "Mix_PlayingMusic", f.PlayingMusic);
  return bound ? std::move(opened) : nullptr;
}

const OpenedLibrary* Opened() {
  // A function-local static is initialised once, even when called from several threads.
  static const std::unique_ptr<const OpenedLibrary> library = Open();
  return library.get();
}

}  // namespace

const MixerLibrary* OpenMixerLibrary() {
  const OpenedLibrary* const library = Opened();
  return library != nullptr ? &library->functions : nullptr;
}

}  // namespace gamedata
