/*
 * Runs HTTP downloads on curl's multi interface without blocking, and hands replies back through
 * Outcome objects. getText and getImage set up a transfer and return at once; repeated calls to
 * pump move the data, and finish posts the result or passes a good image body to the decoder,
 * whose results a later pump posts. A flag shared between request, transfer and decoder job
 * cancels at any stage, after which no reply is posted.
 */
#include "platform/net/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/Widgets.h"

namespace vq {

// One transfer in flight; curl's handle points back at it.
struct CurlTransfer {
  // Null once the handle has been cleaned up; pump and dropCancelled erase transfers by that mark.
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  size_t maxBody = 0;
  bool overCap = false;
  bool image = false;
  Outcome<HttpText> text;
  Outcome<HttpPicture> picture;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  // curl writes here while the transfer runs, so the buffer has to live as long as the handle.
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

// curl's write callback; returning anything but n aborts the transfer. With a limit of 1000 and
// 900 bytes held, a chunk of 200 is refused whole, and overCap tells finish the real reason.
size_t append(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlTransfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBody) {
    t->overCap = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttp::CurlHttp(HttpLimits limits) : limits_(limits), decoder_(limits.maxImageSide) {
  initCurlOnce();
  multi_ = curl_multi_init();
}

// Handles leave the multi handle before it is cleaned up. Requests still in flight get no reply.
CurlHttp::~CurlHttp() {
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
  }
  curl_multi_cleanup(multi_);
}

HttpRequest<HttpText> CurlHttp::getText(std::string url) {
  auto transfer = std::make_unique<CurlTransfer>();
  Outcome<HttpText> reply = transfer->text;
  auto cancelled = start(std::move(url), *transfer);
  // The transfer lives behind a unique_ptr, so its address holds when the vector grows; curl keeps
  // raw pointers to it from start onwards.
  transfers_.push_back(std::move(transfer));
  return HttpRequest<HttpText>(std::move(reply), std::move(cancelled));
}

HttpRequest<HttpPicture> CurlHttp::getImage(std::string url) {
  auto transfer = std::make_unique<CurlTransfer>();
  transfer->image = true;
  Outcome<HttpPicture> reply = transfer->picture;
  auto cancelled = start(std::move(url), *transfer);
  transfers_.push_back(std::move(transfer));
  return HttpRequest<HttpPicture>(std::move(reply), std::move(cancelled));
}

std::shared_ptr<std::atomic<bool>> CurlHttp::start(std::string url, CurlTransfer& t) {
  t.url = std::move(url);
  t.maxBody = limits_.maxBodyBytes;
  t.easy = curl_easy_init();
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, append);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  // Keeps curl from using signals for timeouts, which is unsafe in a program with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have a setting of their own, so a server can't send the client on to another scheme.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  // Stops early when the server announces too large a body; append covers those that announce no
  // length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Velquor");
  curl_multi_add_handle(multi_, e);
  return t.cancelled;
}

void CurlHttp::pump() {
  if (!transfers_.empty()) {
    // Before the transfers advance, so that a cancelled one isn't finished and answered.
    dropCancelled();
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CurlTransfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // finish removes the handle, which invalidates msg, so the result is passed by value and msg
      // isn't touched afterwards.
      finish(*t, msg->data.result);
    }
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
  }
  // Outside the check above, because images may still be decoding when no transfer is left.
  if (decoder_.busy()) {
    decoder_.takeFinished(decoded_);
    for (ImageDecoder::Done& d : decoded_) {
      if (d.cancelled->load(std::memory_order_relaxed)) continue;
      traceEnd(d.url, d.result.ok, d.result.status);
      d.reply.post(std::move(d.result));
    }
    decoded_.clear();
  }
}

void CurlHttp::dropCancelled() {
  for (auto& t : transfers_) {
    if (!t->cancelled->load(std::memory_order_relaxed)) continue;
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }
  std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

void CurlHttp::finish(CurlTransfer& t, int curlCode) {
  long status = 0;
  // The status must be read before the handle is cleaned up.
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi_, t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;

  const auto code = static_cast<CURLcode>(curlCode);
  std::string error;
  // Tested first, since a body refused by append reaches here as a mere write error. A finished
  // transfer with status 404 becomes "HTTP 404".
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED)
    error = "body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
  else if (code != CURLE_OK)
    error = t.error[0] ? t.error : curl_easy_strerror(code);
  else if (status < 200 || status > 299)
    error = "HTTP " + std::to_string(status);
  const bool ok = error.empty();

  // The decoder takes over the url, body and cancel flag; pump traces and posts this reply once
  // decoding is done.
  if (t.image && ok) {
    decoder_.add(ImageDecoder::Job{std::move(t.url), int(status), std::move(t.body), t.picture, t.cancelled});
    return;
  }
  traceEnd(t.url, ok, int(status));
  if (t.image) {
    HttpPicture reply;
    reply.status = int(status);
    reply.error = std::move(error);
    t.picture.post(std::move(reply));
  } else {
    HttpText reply;
    reply.ok = ok;
    reply.status = int(status);
    if (ok) reply.body = std::move(t.body);
    reply.error = std::move(error);
    t.text.post(std::move(reply));
  }
}

}  // namespace vq
