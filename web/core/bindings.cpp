// The page's view of the web session: plain JavaScript objects built from the
// session's state, and its commands by name. Only the WebAssembly build
// compiles this file.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "player/core/frame_files.h"
#include "web/core/web_session.h"

namespace web {
namespace {

using emscripten::val;

// An absent path becomes JavaScript null rather than an empty string, so the page can test for "no
// picture".
val PathOrNull(const std::optional<std::filesystem::path>& path) {
  return path ? val(path->string()) : val::null();
}

template <typename Item, typename Convert>
val ArrayOf(const Item& items, Convert&& convert) {
  val array = val::array();
  for (const auto& item : items) {
    array.call<void>("push", convert(item));
  }
  return array;
}

val Label(const gamedata::LabelLayout& layout) {
  val label = val::object();
  label.set("lines", ArrayOf(layout.lines, [](const std::string& line) { return val(line); }));
  label.set("wrapped", layout.wrapped);
  label.set("height", layout.height);
  return label;
}

// Wraps WebSession for the page under JavaScript-style method names. Each getter builds a new
// JavaScript object from the session's current state, and nothing is cached between calls.
class Session {
 public:
  Session(const std::string& folder, const std::string& decimal_separator, double seed)
      : web_(folder, Options(decimal_separator, seed)) {}

  bool start() { return web_.Start(); }
  bool run(const std::string& name, int argument) { return web_.Run(name, argument); }

  // Until Start succeeds the object carries only "started", and every other field is left out.
  val state() const {
    val state = val::object();
    state.set("started", web_.started());
    if (!web_.started()) {
      return state;
    }
    const player::GameSession& s = web_.session();
    state.set("screen", s.screen() == player::Screen::kMenu ? "menu" : "frame");
    state.set("exited", s.exited());
    state.set("continueVisible", s.continue_visible());
    state.set("pointsText", s.points_text());
    // The presentation count rises even when the same frame is shown again, so the page can spot a
    // fresh presentation that leaves the frame number unchanged.
    state.set("presentation", s.presentation_count());
    state.set("savedGamePath", web_.saved_game_path().string());
    return state;
  }

  val settings() const {
    const gamedata::GameSettings& settings = web_.session().settings();
    val result = val::object();
    // Colours leave as CSS "#rrggbb" strings, so the page never sees the format's integers.
    result.set("pointsColour", web_.CssColour(settings.points_colour));
    result.set("pointsInMenu", settings.points_in_menu);
    result.set("pointsInFrames", settings.points_in_frames);
    result.set("backgroundColour", web_.CssColour(settings.background_colour));
    return result;
  }

  // In menu order: continue, new game, save, load, exit.
  val menu() const {
    const player::MenuPictures& pictures = web_.menu_pictures();
    val menu = val::object();
    menu.set("background", PathOrNull(pictures.background));
    val items = val::array();
    // The five entries are always pushed, each as a path or null, so the page can rely on their
    // positions.
    for (const auto* item : {&pictures.continue_game, &pictures.new_game, &pictures.save,
                             &pictures.load, &pictures.exit}) {
      items.call<void>("push", PathOrNull(*item));
    }
    menu.set("items", items);
    return menu;
  }

  val frame() const {
    const player::FrameView& view = web_.session().view();
    val frame = val::object();
    frame.set("frame", view.frame);
    frame.set("background", PathOrNull(view.background_picture));
    frame.set("dialogVisible", view.dialog_visible);
    frame.set("dialogPicture", PathOrNull(view.dialog_picture));
    frame.set("backgroundText", Label(view.texts.background_text));
    frame.set("message", Label(view.texts.message));
    // Label is passed as the converter itself, so each answer gets the same lines, wrapped and
    // height shape as the other texts.
    frame.set("answers", ArrayOf(view.texts.answers, Label));
    frame.set("textColour", web_.CssColour(view.text_colour));
    frame.set("highlightColour", web_.CssColour(view.highlight_colour));
    frame.set("backgroundTextColour", web_.CssColour(view.background_text_colour));
    frame.set("backgroundColour", web_.CssColour(view.background_colour));
    // Text objects show in the window-text colour until the pointer enters
    // them; then they take the answers' colours.
    const std::string window_text = web_.CssColour(gamedata::colours::kWindowText);
    frame.set("objects", ArrayOf(view.objects, [&](const player::ObjectView& shown) {
                const gamedata::SceneObject& o = shown.object;
                const bool picture = o.kind == gamedata::ObjectKind::kImage;
                val object = val::object();
                object.set("kind", picture ? "image" : "text");
                object.set("number", o.number);
                object.set("x", o.x);
                object.set("y", o.y);
                object.set("width", o.width);
                object.set("height", o.height);
                // Only images carry a picture path; text objects get null there.
                object.set("picture", picture ? val(shown.picture.string()) : val::null());
                object.set("text", o.text);
                object.set("colour", window_text);
                object.set("hoverColour", web_.CssColour(view.highlight_colour));
                // After the pointer leaves, an object takes the frame's text colour, not the
                // window-text colour it started with.
                object.set("leaveColour", web_.CssColour(view.text_colour));
                return object;
              }));
    return frame;
  }

  // The pictures of the frames one click away, for the page to decode while
  // the player reads, as the desktop player does.
  val reachablePictures() const {
    const player::GameSession& s = web_.session();
    val pictures = val::array();
    for (const int frame : s.ReachableFrames()) {
      // Each reachable frame's pictures are found from its line in the frame list without
      // presenting it. The array is not deduplicated, so frames that share a picture list it more
      // than once.
      const player::FrameView view = player::PicturesOfFrame(s.folder(), s.frames().Line(frame));
      for (const auto* picture : {&view.background_picture, &view.dialog_picture}) {
        if (*picture) {
          pictures.call<void>("push", (*picture)->string());
        }
      }
      for (const player::ObjectView& object : view.objects) {
        // Text objects have no picture, so only images add paths.
        if (object.object.kind == gamedata::ObjectKind::kImage) {
          pictures.call<void>("push", object.picture.string());
        }
      }
    }
    return pictures;
  }

  // Hands over the queue and empties it, so each sound reaches the page once, in the order it was
  // asked for.
  val takeSounds() {
    return ArrayOf(web_.output().TakeSounds(), [](const SoundRequest& request) {
      val sound = val::object();
      sound.set("slot", request.slot);
      sound.set("stop", request.stop);
      sound.set("file", request.file);
      sound.set("loop", request.loop);
      return sound;
    });
  }

  val takeMessages() {
    return ArrayOf(web_.output().TakeMessages(), [](const std::string& text) { return val(text); });
  }

 private:
  // A separator string that is not exactly one character leaves the default separator. A negative
  // seed leaves the default seed. The seed comes in as a JavaScript number and the cast truncates
  // it, so 7.9 becomes 7.
  static player::GameSession::Options Options(const std::string& decimal_separator, double seed) {
    player::GameSession::Options options;
    if (decimal_separator.size() == 1) {
      options.decimal_separator = decimal_separator[0];
    }
    if (seed >= 0) {
      options.random_seed = static_cast<std::uint32_t>(seed);
    }
    return options;
  }

  WebSession web_;
};

}  // namespace
}  // namespace web

// Only the constructor and the methods listed here are visible to the page.
EMSCRIPTEN_BINDINGS(razvilka_core) {
  emscripten::class_<web::Session>("Session")
      .constructor<const std::string&, const std::string&, double>()
      .function("start", &web::Session::start)
      .function("run", &web::Session::run)
      .function("state", &web::Session::state)
      .function("settings", &web::Session::settings)
      .function("menu", &web::Session::menu)
      .function("frame", &web::Session::frame)
      .function("reachablePictures", &web::Session::reachablePictures)
      .function("takeSounds", &web::Session::takeSounds)
      .function("takeMessages", &web::Session::takeMessages);
}
