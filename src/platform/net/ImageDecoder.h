#pragma once
// Decodes downloaded images to RGBA on a worker thread of its own, so that a large or slow
// icon never stalls a frame. Jobs are handed in and finished ones taken out on the main
// thread; the worker starts with the first job and stops with the decoder.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Http.h"

namespace vq {

class ImageDecoder {
 public:
  struct Job {
    std::string url;
    int status = 0;
    std::string bytes;
    Outcome<HttpPicture> reply;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };
  struct Done {
    std::string url;
    HttpPicture result;
    Outcome<HttpPicture> reply;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };

  explicit ImageDecoder(int maxSide) : maxSide_(maxSide) {}
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  void add(Job job);
  // Moves the finished jobs into `done`.
  void takeFinished(std::vector<Done>& done);
  // Jobs handed in and not yet taken out.
  bool busy() const { return unfinished_ > 0; }

  // Pixels from PNG, JPEG or other stb_image formats; `ok` false with the reason when the
  // bytes are no image or it is wider or taller than maxSide.
  static HttpPicture decode(const std::string& bytes, int status, int maxSide);

 private:
  void work();

  const int maxSide_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Done> finished_;
  bool stopping_ = false;
  size_t unfinished_ = 0;  // main thread only
  std::thread worker_;
};

}  // namespace vq
