#pragma once
// The HTTP client of a recorded run and of its replay. Replies come in real time, so the
// frame each arrives in is an input of the run: the recording client hands the requests
// to the real one and writes each reply with its frame before it passes it on; the
// replaying one answers the run's n-th request with the recording's n-th reply, in the
// frame it arrived in then. A request cancelled before its reply came has none, in
// either.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "core/Http.h"
#include "core/Time.h"

namespace velquor {

class ReplayRecorder;

class RecordingHttp : public vq::Http {
 public:
  RecordingHttp(std::unique_ptr<vq::Http> client, const vq::Time& time, ReplayRecorder& recorder);

  vq::HttpRequest<vq::HttpText> getText(std::string url) override;
  vq::HttpRequest<vq::HttpPicture> getImage(std::string url) override;
  void pump() override;

 private:
  struct Pending {
    size_t request;
    std::string url;
    std::optional<vq::HttpRequest<vq::HttpText>> text;
    std::optional<vq::HttpRequest<vq::HttpPicture>> picture;
    vq::Outcome<vq::HttpText> textReply;
    vq::Outcome<vq::HttpPicture> pictureReply;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    bool answered = false;
  };

  std::unique_ptr<vq::Http> client_;
  const vq::Time& time_;
  ReplayRecorder& recorder_;
  std::vector<Pending> pending_;
  size_t requests_ = 0;
};

class ReplayedHttp : public vq::Http {
 public:
  ReplayedHttp(std::vector<RecordedReply> replies, const vq::Time& time);

  vq::HttpRequest<vq::HttpText> getText(std::string url) override;
  vq::HttpRequest<vq::HttpPicture> getImage(std::string url) override;
  void pump() override;

 private:
  struct Pending {
    const RecordedReply* reply;  // null: the recording has none
    vq::Outcome<vq::HttpText> textReply;
    vq::Outcome<vq::HttpPicture> pictureReply;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    bool answered = false;
  };
  Pending& enqueue(const std::string& url, bool image);

  std::vector<RecordedReply> replies_;  // by request
  const vq::Time& time_;
  std::vector<Pending> pending_;
  size_t requests_ = 0;
};

}  // namespace velquor
