/*
 * Jobs pass from a queue to one worker, which decodes them in the order they came and leaves the
 * results in a second list until takeFinished collects them. One mutex guards both lists and the
 * stop flag, while the count of unfinished jobs stays outside it with the calling thread. A
 * cancelled job still comes out, with an empty result, so that the count can return to zero.
 */
#include "platform/net/ImageDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <utility>

#include "core/Widgets.h"

namespace vq {

// Jobs still queued are dropped, but one being decoded is finished first: the worker looks at the
// flag only between jobs.
ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void ImageDecoder::add(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ++unfinished_;
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_one();
}

void ImageDecoder::takeFinished(std::vector<Done>& done) {
  std::lock_guard lock(mutex_);
  // Cannot fall below zero, as add counted each of these jobs.
  unfinished_ -= finished_.size();
  for (Done& d : finished_) done.push_back(std::move(d));
  finished_.clear();
}

void ImageDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Decoding runs unlocked, so that add and takeFinished never wait for it.
    lock.unlock();
    HttpPicture result;
    // A request given up while it waited here is not worth its pixels.
    if (!job.cancelled->load(std::memory_order_relaxed)) result = decode(job.bytes, job.status, maxSide_);
    lock.lock();
    finished_.push_back(Done{std::move(job.url), std::move(result), std::move(job.reply), std::move(job.cancelled)});
  }
}

HttpPicture ImageDecoder::decode(const std::string& bytes, int status, int maxSide) {
  HttpPicture result;
  result.status = status;
  // stb_image takes the length as an int.
  if (bytes.size() > INT_MAX) {
    result.error = "image too large";
    return result;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads only the image's header, so that the size is checked before the pixels are decoded.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    result.error = std::string("not an image: ") + stbi_failure_reason();
    return result;
  }
  if (width > maxSide || height > maxSide) {
    result.error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
    return result;
  }
  // The 4 asks for RGBA whatever the file holds, so a 2x3 image gives 24 bytes; `channels` still
  // gets the file's own number.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) {
    result.error = std::string("not an image: ") + stbi_failure_reason();
    return result;
  }
  auto picture = std::make_shared<Picture>();
  picture->width = width;
  picture->height = height;
  picture->rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
  stbi_image_free(pixels);
  result.ok = true;
  result.body = std::move(picture);
  return result;
}

}  // namespace vq
