/*
 * Passes replies to the game from either a live client or a recording. Both clients number their
 * requests in one sequence across texts and pictures, give the caller an outcome with a shared
 * cancel flag, and post to that outcome from pump. Both take the frame from the world's frame
 * count during pump, so recorded frames compare directly with replayed ones, provided the run
 * makes its requests in the same order.
 */
#include "app/ReplayHttp.h"

#include <algorithm>
#include <utility>

#include "app/ReplayRecorder.h"
#include "core/Log.h"
#include "harness/Quote.h"

namespace velquor {

namespace {
bool isCancelled(const std::shared_ptr<std::atomic<bool>>& flag) {
  return flag->load(std::memory_order_relaxed);
}
}  // namespace

RecordingHttp::RecordingHttp(std::unique_ptr<vq::Http> client, const vq::Time& time, ReplayRecorder& recorder)
    : client_(std::move(client)), time_(time), recorder_(recorder) {
  pending_.reserve(16);
}

vq::HttpRequest<vq::HttpText> RecordingHttp::getText(std::string url) {
  // The entry needs its own copy of the URL for the recording, since the original is moved into
  // the real client.
  Pending& p = pending_.emplace_back(Pending{requests_++, url});
  p.text.emplace(client_->getText(std::move(url)));
  return {p.textReply, p.cancelled};
}

vq::HttpRequest<vq::HttpPicture> RecordingHttp::getImage(std::string url) {
  Pending& p = pending_.emplace_back(Pending{requests_++, url});
  p.picture.emplace(client_->getImage(std::move(url)));
  return {p.pictureReply, p.cancelled};
}

void RecordingHttp::pump() {
  // Dropping a cancelled request's own request cancels that too, before it can answer.
  std::erase_if(pending_, [](const Pending& p) { return isCancelled(p.cancelled); });
  client_->pump();
  const int64_t frame = time_.frameCount();
  for (Pending& p : pending_) {
    if (p.text && p.text->done()) {
      vq::HttpText reply = p.text->await_resume();
      // Recording and tracing have to come before post, because the reply is moved into it.
      recorder_.replied(frame, p.request, p.url, reply);
      traceEnd(p.url, reply.ok, reply.status);
      p.textReply.post(std::move(reply));
      p.answered = true;
    } else if (p.picture && p.picture->done()) {
      vq::HttpPicture reply = p.picture->await_resume();
      recorder_.replied(frame, p.request, p.url, reply);
      traceEnd(p.url, reply.ok, reply.status);
      p.pictureReply.post(std::move(reply));
      p.answered = true;
    }
  }
  std::erase_if(pending_, [](const Pending& p) { return p.answered; });
}

ReplayedHttp::ReplayedHttp(std::vector<RecordedReply> replies, const vq::Time& time) : time_(time) {
  for (RecordedReply& r : replies) {
    // Numbers without a reply, such as those of cancelled requests, leave default entries, whose
    // empty URL enqueue takes as no reply. With replies to 0 and 3, entries 1 and 2 stay empty.
    if (r.request >= replies_.size()) replies_.resize(r.request + 1);
    replies_[r.request] = std::move(r);
  }
  pending_.reserve(16);
}

ReplayedHttp::Pending& ReplayedHttp::enqueue(const std::string& url, bool image) {
  const size_t n = requests_++;
  // Pending entries keep this pointer into replies_, so the vector must not be resized after the
  // constructor.
  const RecordedReply* reply = n < replies_.size() && !replies_[n].url.empty() ? &replies_[n] : nullptr;
  if (reply && (reply->url != url || reply->image != image)) {
    vq::log("Replay: request ", n, " is for ", jsonQuoted(url), ", the recording's was for ", jsonQuoted(reply->url),
            "; it stays unanswered");
    reply = nullptr;
  }
  return pending_.emplace_back(Pending{reply});
}

vq::HttpRequest<vq::HttpText> ReplayedHttp::getText(std::string url) {
  Pending& p = enqueue(url, false);
  return {p.textReply, p.cancelled};
}

vq::HttpRequest<vq::HttpPicture> ReplayedHttp::getImage(std::string url) {
  Pending& p = enqueue(url, true);
  return {p.pictureReply, p.cancelled};
}

void ReplayedHttp::pump() {
  const int64_t frame = time_.frameCount();
  for (Pending& p : pending_) {
    // An entry without a reply waits here until it is cancelled. A reply recorded in frame 120 is
    // held back at 118 and posted at 120, or at the next pump if the request was made later than
    // that.
    if (isCancelled(p.cancelled) || !p.reply || p.reply->frame > frame) continue;
    const RecordedReply& r = *p.reply;
    if (r.image) {
      traceEnd(r.url, r.picture.ok, r.picture.status);
      p.pictureReply.post(r.picture);
    } else {
      traceEnd(r.url, r.text.ok, r.text.status);
      p.textReply.post(r.text);
    }
    p.answered = true;
  }
  std::erase_if(pending_, [](const Pending& p) { return p.answered || isCancelled(p.cancelled); });
}

}  // namespace velquor
