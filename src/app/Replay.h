#pragma once
// A replay: JSON Lines that hold how a run started and what each of its frames received,
// so that the run can be played again headless, frame for frame (docs/harness.md,
// "Replays"). The first line holds the start; then, in frame order, the frames' time
// steps, the inputs of the frames that had any and the HTTP replies with the frame they
// arrived in; last, the frame the recording ended at.
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/Http.h"
#include "core/Input.h"

namespace velquor {

inline constexpr int kReplayVersion = 1;

// A file that is not a replay this build can play; the message is one line.
struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the run started from: the options that shape it and the saved game.
struct ReplayStart {
  uint64_t seed = 0;
  int fps = 60;
  vq::Screen screen;
  bool adsAvailable = true;
  std::string configUrl, configFallback, promoUrl;
  vq::UtcSeconds clock{};
  // The saved game's tables ("prefs" and the others) as objects of keys and values.
  nlohmann::json store = nlohmann::json::object();
};

// An action the world received besides its input state, as WorldActions does it.
struct RecordedAction {
  enum class Kind { Press, Call, App, Ad, Note };
  Kind kind = Kind::Press;
  std::string name;       // the button, the component of a call, or a note's line
  std::string operation;  // of a call
  bool flag = false;      // app: paused; ad: watched to the end
};

// The pointer as the world found it at a frame's start.
struct RecordedPointer {
  vq::Vec2 at{0.0f};
  bool wentDown = false, released = false, held = false, onWidget = false;
};

struct RecordedFrame {
  int64_t frame = 0;
  std::optional<RecordedPointer> pointer;
  bool back = false, confirm = false;
  std::optional<vq::Screen> screen;
  std::vector<RecordedAction> actions;
  std::optional<vq::UtcSeconds> clock;
};

// A reply to the request-th request of the run (from 0), handed over in the frame's pump.
struct RecordedReply {
  int64_t frame = 0;
  size_t request = 0;
  std::string url;
  bool image = false;
  vq::HttpText text;
  vq::HttpPicture picture;
};

struct Replay {
  ReplayStart start;
  std::vector<float> dts;  // one a frame, the first frame's first
  std::vector<RecordedFrame> frames;
  std::vector<RecordedReply> replies;
  // Frames the recorded run ran: its last line's, or every frame with a time step.
  int64_t frameCount = 0;
};

// Reads a whole replay; throws ReplayError naming the first bad line.
Replay readReplay(std::istream& in);

// Base64 of bytes, for the bodies that are not text and the pictures.
std::string toBase64(const std::string& bytes);
std::optional<std::string> fromBase64(const std::string& text);

}  // namespace velquor
