/*
 * Turns the text of a recording into a Replay, throwing ReplayError with the line number when a
 * line is malformed. readReplay pulls lines through readLine, parses them as JSON and sorts them
 * by the members they have; readStart, inputs and reply then build the pieces from small checked
 * readers such as whole, text and single. The position in the recording lives in readReplay's
 * locals, so calls share no changing state. The base64 pair at the end serves reply here and the
 * recorder's writing side.
 */
#include "app/Replay.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "core/Widgets.h"
#include "harness/Quote.h"
#include "harness/Script.h"

namespace velquor {

using nlohmann::json;

namespace {
// A replay of a long session is a few megabytes; pictures make it larger. Anything far
// beyond is not a replay.
constexpr size_t kMaxReplayLineBytes = 256 * 1024 * 1024;
// Bounds both frame numbers and the steps a run line may add. At 60 frames a second, 2^40 frames
// last about 580 years.
constexpr int64_t kMaxFramesInARun = int64_t{1} << 40;

[[noreturn]] void fail(int line, const std::string& why) {
  throw ReplayError("replay line " + std::to_string(line) + ": " + why);
}

// On a value that isn't an object, find gives end() as well, so a list or a number here is
// reported as a missing member. The reference points into j and is good as long as j is.
const json& member(const json& j, const char* name, int line) {
  auto it = j.find(name);
  if (it == j.end()) fail(line, "missing " + jsonQuoted(name));
  return *it;
}

std::string text(const json& j, const char* name, int line) {
  const json& v = member(j, name, line);
  if (!v.is_string()) fail(line, jsonQuoted(name) + " must be text");
  return v.get<std::string>();
}

// Checks the range before the cast, so a number too large for T is refused and not wrapped. The
// parser stores 7 as unsigned and -7 as signed, hence two branches; 7.0 is stored as floating
// point and fails. std::cmp_* compares by value across signedness: with T = uint64_t and low = 0,
// -1 counts as below 0, where a plain comparison would turn it into a huge number.
template <class T>
T whole(const json& v, T low, T high, const char* name, int line) {
  if (v.is_number_unsigned()) {
    const uint64_t n = v.get<uint64_t>();
    if (std::cmp_greater_equal(n, low) && std::cmp_less_equal(n, high)) return static_cast<T>(n);
  } else if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    if (std::cmp_greater_equal(n, low) && std::cmp_less_equal(n, high)) return static_cast<T>(n);
  }
  fail(line, jsonQuoted(name) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
}

// A time step or a coordinate, written as the double of a float: read back exactly.
float single(const json& v, const char* name, int line) {
  if (!v.is_number() || !std::isfinite(v.get<double>())) fail(line, jsonQuoted(name) + " must be a number");
  return static_cast<float>(v.get<double>());
}

vq::UtcSeconds utc(const json& v, const char* name, int line) {
  const std::optional<vq::UtcSeconds> at = v.is_string() ? vq::parseUtc(v.get<std::string>()) : std::nullopt;
  if (!at) fail(line, jsonQuoted(name) + " must be a UTC time like 2026-12-23T09:00:00Z");
  return *at;
}

vq::Screen screen(const json& v, int line) {
  if (!v.is_array() || v.size() != 2) fail(line, "\"screen\" must be [width, height]");
  return {whole<int>(v[0], 1, kMaxScreenPixels, "screen", line), whole<int>(v[1], 1, kMaxScreenPixels, "screen", line)};
}

// The saved game: tables of keys holding whole numbers (of 32 bits) or text.
void checkStore(const json& store, int line) {
  if (!store.is_object()) fail(line, "\"store\" must be an object of tables");
  for (const auto& [table, rows] : store.items()) {
    if (!rows.is_object()) fail(line, "the stored table " + jsonQuoted(table) + " must be an object");
    // whole is called for its check and the result is dropped; the values stay JSON in the store.
    // 2147483648 fails, being one past the 32-bit maximum.
    for (const auto& [key, value] : rows.items())
      if (!value.is_string())
        whole<int>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "store", line);
  }
}

// The kind of file and the version are checked before the other members, so a recording of another
// version gets the message about versions and not one about a member it lacks.
ReplayStart readStart(const json& j, int line) {
  if (!j.is_object() || j.value("replay", "") != "velquor") fail(line, "not a velquor replay");
  const int version = whole<int>(member(j, "version", line), 0, std::numeric_limits<int>::max(), "version", line);
  if (version != kReplayVersion)
    fail(line, "a replay of version " + std::to_string(version) + "; this game plays version " +
                   std::to_string(kReplayVersion));
  ReplayStart s;
  s.seed = whole<uint64_t>(member(j, "seed", line), 0, std::numeric_limits<uint64_t>::max(), "seed", line);
  s.fps = whole<int>(member(j, "fps", line), 1, 1000, "fps", line);
  s.screen = screen(member(j, "screen", line), line);
  const std::string ads = text(j, "ads", line);
  if (ads != "available" && ads != "none") fail(line, "\"ads\" must be available or none");
  s.adsAvailable = ads == "available";
  s.configUrl = text(j, "config-url", line);
  s.configFallback = text(j, "config-fallback", line);
  s.promoUrl = text(j, "promo-url", line);
  s.clock = utc(member(j, "clock", line), "clock", line);
  s.store = member(j, "store", line);
  checkStore(s.store, line);
  return s;
}

// The letters may come in any order, and an empty text leaves the flags false. "uw" gives released
// and onWidget.
RecordedPointer pointer(const json& v, int line) {
  if (!v.is_array() || v.size() != 3 || !v[2].is_string()) fail(line, "\"ptr\" must be [x, y, state]");
  RecordedPointer p;
  p.at = {single(v[0], "ptr", line), single(v[1], "ptr", line)};
  for (char c : v[2].get<std::string>()) {
    if (c == 'd')
      p.wentDown = true;
    else if (c == 'u')
      p.released = true;
    else if (c == 'h')
      p.held = true;
    else if (c == 'w')
      p.onWidget = true;
    else
      fail(line, "the pointer's state is made of the letters d, u, h and w");
  }
  return p;
}

// Maps one member, such as {"app": "pause"}, to a kind and its fields. A value that isn't text
// becomes an empty word, which the press, call, app and ad branches refuse by their own
// conditions. The note branch has to test the type itself, because an empty note is valid.
RecordedAction action(const json& v, int line) {
  if (!v.is_object() || v.size() != 1) fail(line, "each action is an object of one member");
  using K = RecordedAction::Kind;
  RecordedAction a;
  const std::string& kind = v.begin().key();
  const json& value = v.begin().value();
  const std::string word = value.is_string() ? value.get<std::string>() : std::string();
  if (kind == "press" && !word.empty()) {
    a.kind = K::Press;
    a.name = word;
  } else if (kind == "call" && word.find('.') != std::string::npos) {
    a.kind = K::Call;
    // The first dot splits the word, so "A.b.c" gives the component "A" and the operation "b.c".
    a.name = word.substr(0, word.find('.'));
    a.operation = word.substr(word.find('.') + 1);
  } else if (kind == "app" && (word == "pause" || word == "resume")) {
    a.kind = K::App;
    a.flag = word == "pause";
  } else if (kind == "ad" && (word == "complete" || word == "close")) {
    a.kind = K::Ad;
    a.flag = word == "complete";
  } else if (kind == "note" && value.is_string()) {
    a.kind = K::Note;
    a.name = word;
  } else {
    fail(line, "unknown action " + v.dump());
  }
  return a;
}

// Starts from a frame without input and fills in what the line has. A missing "keys" therefore
// means that neither key is down, while a missing "ptr", "screen" or "clock" stays an empty
// optional, which the player takes as unchanged. An unknown member fails, since a dropped input
// would let the replay drift from the recorded run.
RecordedFrame inputs(const json& j, int64_t frame, int line) {
  RecordedFrame f;
  f.frame = frame;
  for (const auto& [key, value] : j.items()) {
    if (key == "f") continue;
    if (key == "ptr") {
      f.pointer = pointer(value, line);
    } else if (key == "keys") {
      if (!value.is_array()) fail(line, "\"keys\" must be a list");
      for (const json& k : value) {
        if (k == "back")
          f.back = true;
        else if (k == "confirm")
          f.confirm = true;
        else
          fail(line, "the keys are back and confirm");
      }
    } else if (key == "screen") {
      f.screen = screen(value, line);
    } else if (key == "do") {
      if (!value.is_array()) fail(line, "\"do\" must be a list");
      for (const json& a : value) f.actions.push_back(action(a, line));
    } else if (key == "clock") {
      f.clock = utc(value, "clock", line);
    } else {
      fail(line, "unknown member " + jsonQuoted(key));
    }
  }
  return f;
}

RecordedReply reply(const json& h, int64_t frame, int line) {
  if (!h.is_object()) fail(line, "\"http\" must be an object");
  RecordedReply r;
  r.frame = frame;
  r.request = whole<size_t>(member(h, "n", line), 0, std::numeric_limits<uint32_t>::max(), "n", line);
  r.url = text(h, "url", line);
  const json& ok = member(h, "ok", line);
  if (!ok.is_boolean()) fail(line, "\"ok\" must be true or false");
  const int status = whole<int>(member(h, "status", line), 0, 999, "status", line);
  const std::string error = text(h, "error", line);
  // The presence of "image" decides the kind of reply. A null image is a reply that brought no
  // picture, and the body is then left as constructed.
  if (h.contains("image")) {
    const json& image = h["image"];
    r.image = true;
    r.picture.ok = ok.get<bool>();
    r.picture.status = status;
    r.picture.error = error;
    if (!image.is_null()) {
      auto picture = std::make_shared<vq::Picture>();
      // At the limit of 4096 by 4096 the pixels take 67,108,864 bytes, or 89,478,488 base64
      // characters, which fits in the 268,435,456 bytes a line may have.
      picture->width = whole<int>(member(image, "w", line), 1, 4096, "w", line);
      picture->height = whole<int>(member(image, "h", line), 1, 4096, "h", line);
      const std::optional<std::string> rgba = fromBase64(text(image, "rgba", line));
      // Ties the pixel data to the size before it is stored: 2 by 3 needs 24 bytes, which are 32
      // base64 characters.
      if (!rgba || rgba->size() != size_t(picture->width) * size_t(picture->height) * 4)
        fail(line, "\"rgba\" must be base64 of width × height × 4 bytes");
      picture->rgba.assign(rgba->begin(), rgba->end());
      r.picture.body = std::move(picture);
    }
  } else {
    r.text.ok = ok.get<bool>();
    r.text.status = status;
    r.text.error = error;
    if (h.contains("body64")) {
      const std::optional<std::string> body = fromBase64(text(h, "body64", line));
      if (!body) fail(line, "\"body64\" must be base64");
      r.text.body = *body;
    } else {
      r.text.body = text(h, "body", line);
    }
  }
  return r;
}

// Reads up to '\n' and drops it; false means that nothing was left. A last line without '\n' still
// counts, and a blank line returns true, so it doesn't end the reading. Going by character lets it
// stop at the size limit without storing the whole line first.
bool readLine(std::istream& in, std::string& line, int number) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    if (c == '\n') return true;
    if (line.size() == kMaxReplayLineBytes)
      fail(number, "longer than " + std::to_string(kMaxReplayLineBytes) + " bytes");
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}
}  // namespace

// The first line that isn't blank must be the start; steps, frames and replies follow in mixed
// order until "end". Blank lines still raise number, which keeps the line numbers in messages true
// to the input.
Replay readReplay(std::istream& in) {
  Replay replay;
  std::string line;
  int number = 0;
  bool started = false;
  std::optional<int64_t> end;
  int64_t lastFrame = 0;
  int lastFrameLine = 0;
  while (readLine(in, line, number + 1)) {
    number++;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const json j = json::parse(line, nullptr, false);
    if (j.is_discarded()) fail(number, "not valid JSON");
    if (!started) {
      replay.start = readStart(j, number);
      started = true;
      continue;
    }
    if (!j.is_object()) fail(number, "each line must be a JSON object");
    if (end) fail(number, "after the recording's end");
    const auto frames = static_cast<int64_t>(replay.dts.size());
    if (j.contains("dt")) {
      const float dt = single(j["dt"], "dt", number);
      // The bound shrinks by the steps already read: after 100 steps, n may be at most 2^40 - 100.
      const int64_t n = whole<int64_t>(member(j, "n", number), 1, kMaxFramesInARun - frames, "n", number);
      if (dt < 0) fail(number, "\"dt\" must be 0 or more");
      replay.dts.insert(replay.dts.end(), size_t(n), dt);
    } else if (j.contains("dts")) {
      if (!j["dts"].is_array()) fail(number, "\"dts\" must be a list");
      for (const json& v : j["dts"]) {
        const float dt = single(v, "dts", number);
        if (dt < 0) fail(number, "\"dts\" must be 0 or more");
        replay.dts.push_back(dt);
      }
    } else if (j.contains("end")) {
      // The end can't lie beyond the steps read so far, so the steps have to be written before it.
      // It may lie earlier, and 0 is a run without frames.
      end = whole<int64_t>(j["end"], 0, frames, "end", number);
    } else if (j.contains("f")) {
      // A run of steps is written when it ends: the frames' lines may come before it.
      const int64_t frame = whole<int64_t>(j["f"], std::max<int64_t>(lastFrame, 1), kMaxFramesInARun, "f", number);
      // Frame numbers start at 1 and may repeat but not fall, because a frame's replies and its
      // inputs sit on separate lines. After frame 40, another 40 passes and 39 fails.
      lastFrame = frame;
      lastFrameLine = number;
      if (j.contains("http")) {
        if (j.size() != 2) fail(number, "an HTTP reply has a line of its own");
        replay.replies.push_back(reply(j["http"], frame, number));
      } else {
        replay.frames.push_back(inputs(j, frame, number));
      }
    } else {
      fail(number, "not a line of a replay");
    }
  }
  if (!started) throw ReplayError("the replay is empty");
  // As the numbers don't fall, checking the last one covers the rest. The check has to wait for
  // the whole input, and the remembered line lets the message still point at the right place.
  if (lastFrame > static_cast<int64_t>(replay.dts.size()))
    fail(lastFrameLine, "frame " + std::to_string(lastFrame) + " is beyond the recorded time steps");
  // Steps past the end stay in dts, but frameCount stops the player before it reaches them.
  replay.frameCount = end ? *end : static_cast<int64_t>(replay.dts.size());
  return replay;
}

namespace {
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits. A short last group is
// filled with zero bits, and its n bytes give n + 1 digits before the '='. For "A", 0x41, v
// becomes 0x410000 and the digits 16 and 16 give "QQ==".
std::string toBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

// Strict reverse of toBase64: spaces and line breaks are refused, and the length must divide by 4.
// Empty text gives an empty string, a failure gives nullopt.
std::optional<std::string> fromBase64(const std::string& text) {
  if (text.size() % 4) return std::nullopt;
  std::array<int, 256> value;
  // -1 marks the characters that aren't digits, '=' among them, so a misplaced '=' ends in the
  // refusal below.
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kDigits[i])] = i;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const bool last = i + 4 == text.size();
      // Padding is accepted in the last group as its fourth character, or as its third when the
      // fourth is '=' too, so "QQ=A" fails.
      if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        pad++;
        v <<= 6;
        continue;
      }
      if (pad || value[static_cast<unsigned char>(c)] < 0) return std::nullopt;
      v = v << 6 | uint32_t(value[static_cast<unsigned char>(c)]);
    }
    // Each '=' takes one byte off the output: "QQ==" has pad 2 and v 0x410000, which gives the
    // single byte 0x41. Spare low bits of the last digit are dropped, so "QR==" gives the same
    // byte.
    for (int k = 0; k < 3 - pad; ++k) out.push_back(static_cast<char>((v >> (16 - 8 * k)) & 255));
  }
  return out;
}

}  // namespace velquor
