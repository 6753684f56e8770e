#pragma once
// The platform's HTTP client: GET of a text document, or of an image decoded to RGBA
// pixels, without blocking a frame. A routine awaits the request and goes on in the frame
// pass after the reply arrived, on the main thread:
//
//   vq::HttpText reply = co_await http.getText(url);
//   if (reply.ok) parse(reply.body); else log(reply.error);
//
// The world pumps the client once a frame, before the routines resume. A request is
// cancelled when its HttpRequest is destroyed unanswered: a routine stopped while it
// waits, or its object destroyed, takes the transfer with it. A client that goes first
// drops what it has in flight and the waiting routines stay waiting until they are
// stopped. Every reply comes as a value: a network error, a time-out, a broken limit or
// an HTTP error is `ok` false with the error text, never an exception.
#include <atomic>
#include <coroutine>
#include <memory>
#include <string>
#include <utility>

#include "core/Outcome.h"

namespace vq {

struct Picture;
class Trace;

template <class Body>
struct HttpResult {
  // A 2xx answer whose body arrived whole within the limits (and, for an image, decoded).
  bool ok = false;
  // The HTTP status of the last answer; 0 when none came.
  int status = 0;
  Body body{};
  // What went wrong, for the log; empty when ok.
  std::string error;
};

using HttpText = HttpResult<std::string>;
// The body is null unless ok; the renderer takes a Picture as an Image's picture.
using HttpPicture = HttpResult<std::shared_ptr<const Picture>>;

// One request in flight, awaitable once. Move-only; destroying it before its reply
// arrived cancels the request.
template <class Result>
class HttpRequest {
 public:
  HttpRequest(Outcome<Result> reply, std::shared_ptr<std::atomic<bool>> cancelled)
      : reply_(std::move(reply)), cancelled_(std::move(cancelled)) {}
  HttpRequest(HttpRequest&& other) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
      cancel();
      reply_ = std::move(other.reply_);
      cancelled_ = std::move(other.cancelled_);
    }
    return *this;
  }
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest() { cancel(); }

  // Whether the reply has arrived.
  bool done() const { return reply_.await_ready(); }

  bool await_ready() const { return reply_.await_ready(); }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) const {
    return reply_.await_suspend(h);
  }
  Result await_resume() const { return reply_.await_resume(); }

 private:
  void cancel() {
    if (cancelled_) cancelled_->store(true, std::memory_order_relaxed);
  }

  Outcome<Result> reply_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

class Http {
 public:
  virtual ~Http() = default;

  virtual HttpRequest<HttpText> getText(std::string url) = 0;
  virtual HttpRequest<HttpPicture> getImage(std::string url) = 0;

  // Moves the transfers on and hands the finished replies to their routines. Main thread,
  // once a frame; never waits.
  virtual void pump() = 0;

  // Where each request that ends writes {"ev":"http","url":U,"ok":bool,"status":S}; a
  // cancelled request writes nothing.
  void setTrace(Trace* trace) { trace_ = trace; }

 protected:
  void traceEnd(const std::string& url, bool ok, int status) const;

 private:
  Trace* trace_ = nullptr;
};

}  // namespace vq
