/*
 * Answers requests from a table of scripts without touching the network. A request copies its
 * script into a pending entry when it is made; pump counts the entries down, posts the replies
 * that have come due and then removes the answered and cancelled ones. A script must therefore be
 * set before the request it is meant for, as a later change reaches only later requests.
 */
#include "platform/net/ScriptedHttp.h"

#include <algorithm>
#include <utility>

#include "core/Widgets.h"

namespace vq {

namespace {

// The part both kinds of answer share: 204 is ok, 404 fails with "HTTP 404".
template <class Result>
Result fromStatus(int status) {
  Result r;
  r.status = status;
  r.ok = status >= 200 && status <= 299;
  if (!r.ok) r.error = "HTTP " + std::to_string(status);
  return r;
}

}  // namespace

HttpText ScriptedHttp::answer(int status, std::string body) {
  HttpText r = fromStatus<HttpText>(status);
  r.body = std::move(body);
  return r;
}

HttpPicture ScriptedHttp::answerImage(int status, std::shared_ptr<const Picture> picture) {
  HttpPicture r = fromStatus<HttpPicture>(status);
  // A 2xx status without a picture stands for bytes that do not decode: it fails but keeps its
  // status.
  if (r.ok && !picture) {
    r.ok = false;
    r.error = "not an image";
  }
  if (r.ok) r.body = std::move(picture);
  return r;
}

HttpText ScriptedHttp::networkError(std::string error) {
  HttpText r;
  r.error = std::move(error);
  return r;
}

void ScriptedHttp::reply(const std::string& url, HttpText reply, int afterPumps) {
  // Text and picture replies for one address share this entry, so the delay set last counts for
  // both. A new reply also lifts a stall.
  Script& s = scripts_[url];
  s.text = std::move(reply);
  s.afterPumps = afterPumps;
  s.stalls = false;
}

void ScriptedHttp::replyImage(const std::string& url, HttpPicture reply, int afterPumps) {
  Script& s = scripts_[url];
  s.picture = std::move(reply);
  s.afterPumps = afterPumps;
  s.stalls = false;
}

void ScriptedHttp::stall(const std::string& url) {
  scripts_[url].stalls = true;
}

// The reference points into a vector and holds only until the next request is added; the callers
// use it at once.
ScriptedHttp::Pending& ScriptedHttp::enqueue(std::string url, bool image) {
  requested_.push_back(url);
  Pending p;
  p.image = image;
  p.cancelled = std::make_shared<std::atomic<bool>>(false);
  if (auto s = scripts_.find(url); s != scripts_.end()) {
    p.pumpsLeft = s->second.afterPumps;
    p.stalls = s->second.stalls;
    p.text = s->second.text;
    p.picture = s->second.picture;
  } else {
    p.pumpsLeft = 1;
    p.text = networkError();
    p.picture.error = p.text.error;
  }
  p.url = std::move(url);
  return pending_.emplace_back(std::move(p));
}

HttpRequest<HttpText> ScriptedHttp::getText(std::string url) {
  Pending& p = enqueue(std::move(url), false);
  return HttpRequest<HttpText>(p.textReply, p.cancelled);
}

HttpRequest<HttpPicture> ScriptedHttp::getImage(std::string url) {
  Pending& p = enqueue(std::move(url), true);
  return HttpRequest<HttpPicture>(p.pictureReply, p.cancelled);
}

void ScriptedHttp::pump() {
  for (Pending& p : pending_) {
    // The order matters: cancelled and stalled requests are not counted down. With afterPumps 3
    // the count goes 2, 1, 0 and the third pump answers; 0 answers at the first pump, like 1.
    if (p.cancelled->load(std::memory_order_relaxed) || p.stalls || --p.pumpsLeft > 0) continue;
    if (p.image) {
      traceEnd(p.url, p.picture.ok, p.picture.status);
      p.pictureReply.post(std::move(p.picture));
    } else {
      traceEnd(p.url, p.text.ok, p.text.status);
      p.textReply.post(std::move(p.text));
    }
    p.answered = true;
  }
  // Removed after the loop, since erasing inside it would shift the entries being walked.
  std::erase_if(pending_, [](const Pending& p) { return p.answered || p.cancelled->load(std::memory_order_relaxed); });
}

size_t ScriptedHttp::pending() const {
  // Requests cancelled since the last pump are still in the list and are skipped here; stalled
  // ones count.
  return size_t(std::count_if(pending_.begin(), pending_.end(),
                              [](const Pending& p) { return !p.cancelled->load(std::memory_order_relaxed); }));
}

}  // namespace vq
