/*
 * Writes a run as JSON lines while it is played, to a file, to memory or to both. beforeFrame
 * notes the step and the input that differs from the end of the last frame, actions gather in
 * actions_, and afterFrame joins them into one line in lines_ and calls handOver. Steps wait
 * apart, as a run or as singles, so their lines may follow those of the frames they belong to.
 * finish and saveSession flush the steps and add the end.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "core/Widgets.h"
#include "core/World.h"

namespace velquor {

namespace {
// The lines kept grow by this much when full; a session of an hour takes a few blocks.
constexpr size_t kBlock = 1 << 20;
// Lines made for a file only wait there until the frame hands them over.
constexpr size_t kFileBlock = 64 << 10;
constexpr size_t kFrameLineBytes = 4096;

// Grows by at least kBlock beyond the present capacity, so small appends seldom reallocate. A full
// string of 1 MiB that needs 200 bytes more gets 2 MiB.
void reserveFor(std::string& s, size_t more) {
  if (s.capacity() - s.size() < more) s.reserve(s.capacity() + std::max(kBlock, more));
}

// A float written as its double: read back as a double and narrowed, it is the same float.
void appendNumber(std::string& s, double v) {
  // The shortest text that reads back as the same double has at most 24 characters, so it fits.
  // The float 0.1f comes out as 0.10000000149011612.
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  s.append(digits, ec == std::errc() ? end : digits);
}

void appendWhole(std::string& s, int64_t v) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  s.append(digits, ec == std::errc() ? end : digits);
}

void appendQuoted(std::string& s, std::string_view text) {
  s.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      s.push_back('\\');
      s.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      s.append("\\u00");
      s.push_back(kHex[(c >> 4) & 15]);
      s.push_back(kHex[c & 15]);
    } else {
      s.push_back(c);
    }
  }
  s.push_back('"');
}

void appendUtc(std::string& s, vq::UtcSeconds at) {
  const std::time_t t = at.time_since_epoch().count();
  std::tm parts{};
  char text[32];
  // If the time can't be converted, n is 0 and the result is an empty pair of quotes.
  const size_t n = gmtime_r(&t, &parts) ? std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) : 0;
  s.push_back('"');
  s.append(text, n);
  s.push_back('"');
}

bool samePointer(const vq::Pointer& a, const vq::Pointer& b) {
  return a.wentDown == b.wentDown && a.released == b.released && a.held == b.held && a.onWidget == b.onWidget &&
         a.position.x == b.position.x && a.position.y == b.position.y;
}

using Json = nlohmann::ordered_json;

// A reply's line; a body that is not UTF-8 text goes as base64.
std::string replyLine(int64_t frame, Json http, const std::string* body) {
  if (body) {
    http["body"] = *body;
    // dump throws type_error on bytes that aren't UTF-8. The failed line took a copy of http, so
    // http is still whole and can swap its body for base64.
    try {
      return Json{{"f", frame}, {"http", http}}.dump();
    } catch (const Json::type_error&) {
      http.erase("body");
      http["body64"] = toBase64(*body);
    }
  }
  // The URL or the error text may hold such bytes too; the replace handler puts U+FFFD in their
  // place, so they don't make this dump throw.
  return Json{{"f", frame}, {"http", std::move(http)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json replyMembers(size_t request, const std::string& url, bool ok, int status, const std::string& error) {
  return {{"n", request}, {"url", url}, {"ok", ok}, {"status", status}, {"error", error}};
}
}  // namespace

// The world's present pointer and screen and the given clock are the baseline for the first
// frame's differences, so the start line has to describe the same screen and clock. It goes to the
// file at once, and start_ is kept for saveSession.
ReplayRecorder::ReplayRecorder(std::string start, vq::World& world, vq::UtcSeconds clock, std::FILE* file,
                               bool keepSession)
    : start_(std::move(start)),
      file_(file),
      keepSession_(keepSession),
      pointer_(world.input().pointer),
      screen_(world.input().screen),
      clock_(clock) {
  lines_.reserve(keepSession_ ? kBlock : kFileBlock);
  frameLine_.reserve(kFrameLineBytes);
  actions_.reserve(kFrameLineBytes);
  if (file_) {
    std::fwrite(start_.data(), 1, start_.size(), file_);
    std::fputc('\n', file_);
  }
}

void ReplayRecorder::append(std::string_view text) {
  reserveFor(lines_, text.size());
  lines_.append(text);
}

void ReplayRecorder::beforeFrame(vq::World& world, float dt) {
  // runLength_ is 0 at the start and after a flush; runStep_ then belongs to no open run, and an
  // equal step must open a new one.
  if (runLength_ && dt == runStep_) {
    ++runLength_;
  } else {
    closeRun();
    runStep_ = dt;
    runLength_ = 1;
  }
  const vq::Input& in = world.input();
  // The parts in frameLine_ begin with a comma, because afterFrame puts the frame number in front
  // of them.
  if (!samePointer(in.pointer, pointer_)) {
    const vq::Pointer& p = in.pointer;
    frameLine_.append(",\"ptr\":[");
    appendNumber(frameLine_, p.position.x);
    frameLine_.push_back(',');
    appendNumber(frameLine_, p.position.y);
    frameLine_.append(",\"");
    if (p.wentDown) frameLine_.push_back('d');
    if (p.released) frameLine_.push_back('u');
    if (p.held) frameLine_.push_back('h');
    if (p.onWidget) frameLine_.push_back('w');
    frameLine_.append("\"]");
  }
  // Keys aren't compared with the frame before: they are written whenever set, and their absence
  // from a line means up.
  if (in.keys.back || in.keys.confirm) {
    frameLine_.append(",\"keys\":[");
    if (in.keys.back) frameLine_.append(in.keys.confirm ? "\"back\"," : "\"back\"");
    if (in.keys.confirm) frameLine_.append("\"confirm\"");
    frameLine_.push_back(']');
  }
  if (in.screen.width != screen_.width || in.screen.height != screen_.height) {
    frameLine_.append(",\"screen\":[");
    appendWhole(frameLine_, in.screen.width);
    frameLine_.push_back(',');
    appendWhole(frameLine_, in.screen.height);
    frameLine_.push_back(']');
  }
}

// Has to run after the world has counted the frame, since that count is the number written. The
// player looks for it as the count before the frame plus 1.
void ReplayRecorder::afterFrame(vq::World& world, std::optional<vq::UtcSeconds> clock) {
  if (clock && *clock != clock_) {
    frameLine_.append(",\"clock\":");
    appendUtc(frameLine_, *clock);
    clock_ = *clock;
  }
  if (!actions_.empty()) {
    frameLine_.append(",\"do\":[");
    frameLine_.append(actions_);
    frameLine_.push_back(']');
    actions_.clear();
  }
  if (!frameLine_.empty()) {
    // The 32 covers what surrounds frameLine_: 5 characters, up to 20 for the number and 2 to
    // close, 27 together.
    reserveFor(lines_, frameLine_.size() + 32);
    lines_.append("{\"f\":");
    appendWhole(lines_, world.time().frameCount());
    lines_.append(frameLine_);
    lines_.append("}\n");
    frameLine_.clear();
  }
  const vq::Input& in = world.input();
  // The baseline is taken after the frame, so changes the frame itself made to the input aren't
  // recorded as new input; playing the frame again makes them again.
  pointer_ = in.pointer;
  screen_ = in.screen;
  handOver();
}

// Goes into lines_ at once, while the frame's inputs wait for afterFrame, so a reply that arrives
// within a frame precedes that frame's input line.
void ReplayRecorder::replied(int64_t frame, size_t request, const std::string& url, const vq::HttpText& reply) {
  append(replyLine(frame, replyMembers(request, url, reply.ok, reply.status, reply.error), &reply.body) + "\n");
}

void ReplayRecorder::replied(int64_t frame, size_t request, const std::string& url, const vq::HttpPicture& reply) {
  Json http = replyMembers(request, url, reply.ok, reply.status, reply.error);
  if (const vq::Picture* p = reply.body.get()) {
    http["image"] = {
        {"w", p->width}, {"h", p->height}, {"rgba", toBase64(std::string(p->rgba.begin(), p->rgba.end()))}};
  } else {
    // The null tells the reader that this was a picture request; without the member it would look
    // for a text body.
    http["image"] = nullptr;
  }
  append(replyLine(frame, std::move(http), nullptr) + "\n");
}

// Actions are joined in the order they come, which is the order the player repeats them in, and
// they wait for the next afterFrame.
void ReplayRecorder::action(std::string_view kind, std::string_view word, std::string_view more) {
  if (!actions_.empty()) actions_.push_back(',');
  actions_.push_back('{');
  appendQuoted(actions_, kind);
  actions_.push_back(':');
  if (more.empty()) {
    appendQuoted(actions_, word);
  } else {
    // A call is written as the script writes it, "Component.operation".
    actions_.push_back('"');
    actions_.append(word);
    actions_.push_back('.');
    actions_.append(more);
    actions_.push_back('"');
  }
  actions_.push_back('}');
}

void ReplayRecorder::pressed(std::string_view button) {
  action("press", button);
}
void ReplayRecorder::called(std::string_view component, std::string_view operation) {
  action("call", component, operation);
}
void ReplayRecorder::appPaused(bool paused) {
  action("app", paused ? "pause" : "resume");
}
void ReplayRecorder::adFinished(bool complete) {
  action("ad", complete ? "complete" : "close");
}
void ReplayRecorder::noted(std::string_view line) {
  action("note", line);
}

// Singles are flushed before a longer run because steps are read back by position. For the steps
// a, b, b, b, c, the list with a is written first, then b with n 3, and c waits as a new single. A
// length of 0 writes nothing.
void ReplayRecorder::closeRun() {
  if (runLength_ >= 2) {
    flushSingles();
    reserveFor(lines_, 64);
    lines_.append("{\"dt\":");
    appendNumber(lines_, runStep_);
    lines_.append(",\"n\":");
    appendWhole(lines_, runLength_);
    lines_.append("}\n");
  } else if (runLength_ == 1) {
    singles_[singleCount_++] = runStep_;
    // Flushing as soon as singles_ is full keeps the next store within its bounds.
    if (singleCount_ == singles_.size()) flushSingles();
  }
  runLength_ = 0;
}

void ReplayRecorder::flushSingles() {
  if (!singleCount_) return;
  // A number takes up to 24 characters and its comma one, so 32 a step is enough, and 16 covers
  // the 11 characters around the list.
  reserveFor(lines_, 32 * singleCount_ + 16);
  lines_.append("{\"dts\":[");
  for (size_t i = 0; i < singleCount_; ++i) {
    if (i) lines_.push_back(',');
    appendNumber(lines_, singles_[i]);
  }
  lines_.append("]}\n");
  singleCount_ = 0;
}

// closeRun goes first, as it may add the last step to the singles.
void ReplayRecorder::flushSteps() {
  closeRun();
  flushSingles();
}

// handedOver_ marks how much of lines_ the file has been given. With the session kept, the text
// stays and the mark moves on; otherwise both start again from zero after the write. Without a
// file, the lines simply gather.
void ReplayRecorder::handOver() {
  if (!file_) return;
  std::fwrite(lines_.data() + handedOver_, 1, lines_.size() - handedOver_, file_);
  handedOver_ = lines_.size();
  if (!keepSession_) {
    lines_.clear();
    handedOver_ = 0;
  }
}

// Writes a complete copy of the run so far. The end line goes into the copy and not into lines_,
// so recording can go on afterwards. lines_ must still hold the session, which takes keepSession_
// or having no file.
bool ReplayRecorder::saveSession(const std::filesystem::path& path, int64_t lastFrame) {
  flushSteps();
  handOver();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::string end = "{\"end\":";
  appendWhole(end, lastFrame);
  end += "}\n";
  bool ok = std::fwrite(start_.data(), 1, start_.size(), out) == start_.size() && std::fputc('\n', out) != EOF &&
            std::fwrite(lines_.data(), 1, lines_.size(), out) == lines_.size() &&
            std::fwrite(end.data(), 1, end.size(), out) == end.size();
  // fclose stands first so that it runs after a failed write too, and its result also covers
  // buffered data that couldn't be written.
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

// Here the end line goes into lines_ itself, and readReplay refuses lines after it, so nothing may
// be recorded later. The steps are flushed first because the reader checks the end against the
// steps before it.
void ReplayRecorder::finish(int64_t lastFrame) {
  flushSteps();
  reserveFor(lines_, 32);
  lines_.append("{\"end\":");
  appendWhole(lines_, lastFrame);
  lines_.append("}\n");
  handOver();
  if (file_) std::fflush(file_);
}

}  // namespace velquor
