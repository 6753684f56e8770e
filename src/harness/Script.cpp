/*
 * Reads a script of JSON lines and plays it against the world as time passes. parseScript checks
 * the whole input before anything runs: readLine cuts it into lines of limited length, parseLine
 * turns one into a ScriptLine, and a bad line throws a ScriptError that names it. ScriptPlayer
 * then walks the lines with two indexes. beforeFrame starts those that are due and feeds the
 * gesture queue; afterFrame, called once the frame has run, handles the dumps and quits among
 * them. An action that finds no target while playing is noted and the script goes on.
 */
#include "harness/Script.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "core/World.h"
#include "harness/Quote.h"
#include "harness/WorldActions.h"

namespace velquor {

using nlohmann::json;

namespace {
// Real seconds of slack, so that rounding in a frame's end time does not push a line due exactly
// then into the next frame.
constexpr double kFrameTolerance = 1e-6;

[[noreturn]] void fail(int line, const std::string& why) {
  throw ScriptError("script line " + std::to_string(line) + ": " + why);
}

const json& field(const json& j, const char* name, int line) {
  auto it = j.find(name);
  if (it == j.end()) fail(line, "missing " + jsonQuoted(name));
  return *it;
}

// One line of the script without its newline; false at the end of the input.
bool readLine(std::istream& in, std::string& text, int number, size_t& total) {
  // Both limits are checked before a byte is stored, so input without a newline cannot grow the
  // text past one line's limit. A line of exactly kMaxScriptLineBytes passes, and its newline
  // counts towards the total alone.
  text.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    if (++total > kMaxScriptBytes)
      throw ScriptError("the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
    if (c == '\n') return true;
    if (text.size() == kMaxScriptLineBytes)
      fail(number, "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    text.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts. Empty text here means the input has ended, as an
  // empty line with a newline has already returned true.
  return !text.empty();
}

// A screen side in whole pixels, 1 to kMaxScreenPixels; 0 for anything else (JSON keeps
// a whole number of 0 or more as unsigned).
int screenPixels(const json& v) {
  if (!v.is_number_unsigned()) return 0;
  // Compared at 64 bits before narrowing to int, so a huge number cannot wrap round into the
  // allowed range.
  const uint64_t pixels = v.get<uint64_t>();
  return pixels <= kMaxScreenPixels ? static_cast<int>(pixels) : 0;
}

// Returns the word that matches. A value that is not a string ends in the same error as a wrong
// word, which lists the choices.
std::string oneOf(const json& value, std::initializer_list<const char*> words, const char* what, int line) {
  if (value.is_string())
    for (const char* w : words)
      if (value.get<std::string>() == w) return w;
  std::string list;
  for (const char* w : words) list += std::string(list.empty() ? "" : ", ") + w;
  fail(line, std::string(what) + " must be one of " + list);
}

float coordinate(const json& j, const char* name, int line) {
  const json& v = field(j, name, line);
  // Tested as a float: 1e300 is finite as a double but not as a float, and is refused.
  if (!v.is_number() || !std::isfinite(v.get<float>())) fail(line, jsonQuoted(name) + " must be a number of pixels");
  return v.get<float>();
}

// A step of the calendar's clock: a sign, a whole number and one of d, h, m, s.
std::optional<int64_t> clockStep(std::string_view text) {
  int64_t sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  // What is left needs at least one digit and the unit letter.
  if (text.size() < 2) return std::nullopt;
  constexpr std::pair<char, int64_t> kUnits[] = {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
  int64_t unit = 0;
  for (const auto& [letter, seconds] : kUnits)
    if (text.back() == letter) unit = seconds;
  if (!unit) return std::nullopt;
  // At most a few thousand years either way.
  constexpr int64_t kMaxSeconds = int64_t{1} << 40;
  int64_t count = 0;
  const char* end = text.data() + text.size() - 1;
  const auto [ptr, ec] = std::from_chars(text.data(), end, count);
  // from_chars accepts a minus sign itself, so the second sign of "--5m" has to be refused here.
  // Dividing the limit by the unit keeps the multiplication below from overflowing.
  if (ec != std::errc() || ptr != end || text.front() == '-' || count > kMaxSeconds / unit) return std::nullopt;
  // For "-30m" this is -1 * 30 * 60, or -1800 seconds.
  return sign * count * unit;
}

ScriptLine parseLine(const json& j, int number) {
  if (!j.is_object()) fail(number, "each line must be a JSON object");
  ScriptLine line;
  line.lineNumber = number;
  const json& t = field(j, "t", number);
  if (!t.is_number() || t.get<double>() < 0) fail(number, "\"t\" must be a number of seconds, 0 or more");
  line.t = t.get<double>();

  static constexpr const char* kActions[] = {"pointer", "swipe", "doubletap", "press", "call", "app",
                                             "screen",  "dump",  "quit",      "clock", "ad"};
  int actions = 0;
  // Refusing unknown keys makes a misspelt field fail by name instead of being ignored. The
  // branches below rely on the count of exactly one action: the last else takes quit for granted.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool isAction = false;
    for (const char* a : kActions) isAction |= key == a;
    if (isAction)
      actions++;
    else if (key != "t" && key != "x" && key != "y")
      fail(number, "unknown field " + jsonQuoted(key));
  }
  if (actions != 1)
    fail(number,
         "needs exactly one action (pointer, swipe, doubletap, press, call, app, screen, dump, quit, clock, ad)");

  using A = ScriptLine::Action;
  // On a const json, [] with an absent key is undefined, so contains is asked first.
  if (j.contains("pointer")) {
    line.action = A::Pointer;
    line.word = oneOf(j["pointer"], {"down", "move", "up"}, "\"pointer\"", number);
    line.at = {coordinate(j, "x", number), coordinate(j, "y", number)};
  } else if (j.contains("swipe")) {
    line.action = A::Swipe;
    line.word = oneOf(j["swipe"], {"left", "right", "up", "down"}, "\"swipe\"", number);
  } else if (j.contains("doubletap")) {
    line.action = A::DoubleTap;
    if (j["doubletap"] != true) fail(number, "\"doubletap\" must be true");
  } else if (j.contains("press")) {
    line.action = A::Press;
    if (!j["press"].is_string() || j["press"].get<std::string>().empty()) fail(number, "\"press\" must name a button");
    line.word = j["press"].get<std::string>();
  } else if (j.contains("call")) {
    line.action = A::Call;
    const json& call = j["call"];
    const std::string text = call.is_string() ? call.get<std::string>() : std::string();
    const size_t dot = text.find('.');
    // Exactly one dot, with text on both sides. A value that is not a string became empty text
    // above and fails here too.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size() || text.find('.', dot + 1) != std::string::npos)
      fail(number, "\"call\" must be \"Component.operation\"");
    line.word = text.substr(0, dot);
    line.operation = text.substr(dot + 1);
  } else if (j.contains("app")) {
    line.action = A::App;
    line.word = oneOf(j["app"], {"pause", "resume"}, "\"app\"", number);
  } else if (j.contains("screen")) {
    line.action = A::Screen;
    const json& s = j["screen"];
    // The array and its size are checked before the sides are indexed; screenPixels gives 0 for a
    // bad side.
    if (!s.is_array() || s.size() != 2 || !screenPixels(s[0]) || !screenPixels(s[1]))
      fail(number, "\"screen\" must be [width, height] in whole pixels, 1 to " + std::to_string(kMaxScreenPixels));
    line.width = screenPixels(s[0]);
    line.height = screenPixels(s[1]);
  } else if (j.contains("clock")) {
    line.action = A::Clock;
    const std::optional<int64_t> step =
        j["clock"].is_string() ? clockStep(j["clock"].get<std::string>()) : std::nullopt;
    if (!step) fail(number, "\"clock\" must be a step like \"+25h\", \"-30m\", \"90s\" or \"2d\"");
    line.clockStep = *step;
  } else if (j.contains("ad")) {
    line.action = A::Ad;
    line.word = oneOf(j["ad"], {"complete", "close"}, "\"ad\"", number);
  } else if (j.contains("dump")) {
    line.action = A::Dump;
    // Called for its check alone: with one word allowed, there is nothing to keep.
    oneOf(j["dump"], {"scene"}, "\"dump\"", number);
  } else {
    line.action = A::Quit;
    if (j["quit"] != true) fail(number, "\"quit\" must be true");
  }
  // The key check above lets x and y through for any action, so they are refused here.
  if (line.action != A::Pointer && (j.contains("x") || j.contains("y")))
    fail(number, "\"x\" and \"y\" belong to pointer lines");
  return line;
}
// What the game logs about a script line it could not carry out.
std::string scriptNote(const ScriptLine& line, const std::string& what) {
  return "Script line " + std::to_string(line.lineNumber) + ": " + what;
}
}  // namespace

std::vector<ScriptLine> parseScript(std::istream& in) {
  std::vector<ScriptLine> lines;
  std::string text;
  int number = 0;
  size_t total = 0;
  // The number of the line about to be read goes in, so that a line too long is reported under its
  // own number. Blank lines are counted before they are skipped, which keeps the numbers those of
  // the script's text.
  while (readLine(in, text, number + 1, total)) {
    number++;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, a syntax error comes back as a discarded value, and the failure
    // can name the line.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) fail(number, "not valid JSON");
    ScriptLine line = parseLine(j, number);
    // beforeFrame stops at the first line not yet due, so an earlier time behind a later one would
    // start late. Equal times are fine and keep their order.
    if (!lines.empty() && line.t < lines.back().t) fail(number, "\"t\" goes backwards");
    lines.push_back(std::move(line));
  }
  return lines;
}

// Pointer, swipe and double-tap lines only join the gesture queue and play out over the coming
// frames; the others act at once. Dump and quit wait for afterFrame.
void ScriptPlayer::start(vq::World& world, const ScriptLine& line) {
  using A = ScriptLine::Action;
  using Kind = GestureQueue::Kind;
  switch (line.action) {
    case A::Pointer:
      if (line.word == "down") gestures_.pointer(Kind::Down, line.at);
      if (line.word == "move") gestures_.pointer(Kind::Move, line.at);
      if (line.word == "up") gestures_.pointer(Kind::Up, line.at);
      break;
    case A::Swipe:
      if (line.word == "left") gestures_.swipe(world, SwipeWay::left);
      if (line.word == "right") gestures_.swipe(world, SwipeWay::right);
      if (line.word == "up") gestures_.swipe(world, SwipeWay::up);
      if (line.word == "down") gestures_.swipe(world, SwipeWay::down);
      break;
    case A::DoubleTap:
      gestures_.doubleTap(world);
      break;
    case A::Press:
      if (!pressButton(world, line.word))
        noteAction(world, scriptNote(line, "no active button " + jsonQuoted(line.word)));
      break;
    case A::Call:
      call(world, line);
      break;
    case A::App:
      notifyAppPause(world, line.word == "pause");
      break;
    case A::Screen:
      world.input().screen = {line.width, line.height};
      break;
    case A::Clock:
      // The cast gives null for a clock that cannot be set, and for no clock at all.
      if (auto* clock = dynamic_cast<vq::SettableClock*>(world.services().clock)) {
        clock->move(std::chrono::seconds(line.clockStep));
      } else {
        noteAction(world, scriptNote(line, "the calendar's clock cannot be moved in this game"));
      }
      break;
    case A::Ad:
      if (!finishAd(world, line.word == "complete")) noteAction(world, scriptNote(line, "no advertisement on screen"));
      break;
    case A::Dump:
    case A::Quit:
      break;
  }
}

void ScriptPlayer::call(vq::World& world, const ScriptLine& line) {
  const CallOutcome outcome = callOperation(world, line.word, line.operation);
  if (outcome == CallOutcome::NoComponent) {
    noteAction(world, scriptNote(line, "no live component " + jsonQuoted(line.word)));
  } else if (outcome == CallOutcome::NoOperation) {
    noteAction(world, scriptNote(line, jsonQuoted(line.word) + " has no operation " + jsonQuoted(line.operation)));
  }
}

// Starts the lines due by the frame's end, several if need be, before feeding: a swipe started on
// an empty queue thus presses in this same frame.
void ScriptPlayer::beforeFrame(vq::World& world, double frameEnd) {
  while (next_ < lines_.size() && lines_[next_].t <= frameEnd + kFrameTolerance) start(world, lines_[next_++]);
  gestures_.feed(world, frameEnd);
}

// afterNext_ catches up with next_, so a line is looked at once, after the frame it started in. A
// dump therefore shows the scene with that frame's effects.
void ScriptPlayer::afterFrame(vq::World& world, vq::Trace* trace) {
  while (afterNext_ < next_) {
    const ScriptLine& line = lines_[afterNext_++];
    // Sets a flag and carries on, so a dump that shares the frame with a quit is still written.
    if (line.action == ScriptLine::Action::Quit) quit_ = true;
    if (line.action != ScriptLine::Action::Dump) continue;
    using Json = vq::Trace::Json;
    Json objects = Json::array();
    world.forEachObject([&](const vq::SceneObject& o) {
      const vq::Vec3 p = o.position();
      objects.push_back({{"name", o.name()},
                         {"tag", o.tag()},
                         {"active", o.activeInHierarchy()},
                         {"pos", {p.x, p.y, p.z}},
                         {"parent", o.parent() ? Json(o.parent()->name()) : Json(nullptr)}});
    });
    // The object list is moved into the dump, not copied, and is not used again.
    const Json dump = {{"dump", "scene"}, {"frame", world.time().frameCount()}, {"objects", std::move(objects)}};
    if (trace) {
      trace->writeLine(dump);
    } else {
      vq::log("Script line ", line.lineNumber, ": a scene dump needs --trace");
    }
  }
}

}  // namespace velquor
