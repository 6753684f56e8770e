#pragma once
// An HTTP client for tests: each address answers what the test scripted for it, a given
// number of pumps after the request, or never (a stall). An address without a script is
// unreachable, as offline. Requests are recorded in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Http.h"

namespace vq {

class ScriptedHttp : public Http {
 public:
  // A server's answer: ok for a 2xx status, else the error "HTTP <status>".
  static HttpText answer(int status, std::string body = "");
  static HttpPicture answerImage(int status, std::shared_ptr<const Picture> picture = nullptr);
  // No answer at all: status 0 and the error text.
  static HttpText networkError(std::string error = "Could not connect to server");

  // Every later request for url gets this reply at the pump `afterPumps` pumps on (1: the
  // next frame's).
  void reply(const std::string& url, HttpText reply, int afterPumps = 1);
  void replyImage(const std::string& url, HttpPicture reply, int afterPumps = 1);
  // Requests for url never answer.
  void stall(const std::string& url);

  HttpRequest<HttpText> getText(std::string url) override;
  HttpRequest<HttpPicture> getImage(std::string url) override;
  void pump() override;

  const std::vector<std::string>& requested() const { return requested_; }
  // Requests not yet answered whose awaiter is still there.
  size_t pending() const;

 private:
  struct Script {
    HttpText text;
    HttpPicture picture;
    int afterPumps = 1;
    bool stalls = false;
  };
  struct Pending {
    std::string url;
    int pumpsLeft = 0;
    bool stalls = false;
    bool image = false;
    bool answered = false;
    HttpText text;
    HttpPicture picture;
    Outcome<HttpText> textReply;
    Outcome<HttpPicture> pictureReply;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };

  Pending& enqueue(std::string url, bool image);

  std::map<std::string, Script, std::less<>> scripts_;
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;
};

}  // namespace vq
