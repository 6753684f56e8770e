/*
 * Runs an httplib server on a thread of its own for the lifetime of the object. Tests register
 * handlers by path; these run on the server's threads, record each request under the mutex, and
 * then answer or wait on the condition variable. The destructor sets the stop flag, wakes the
 * waiting handlers, stops the server and joins the thread, in that order.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {
constexpr auto kLongestHold = std::chrono::seconds(30);
}

// Binding before the thread starts makes the port known here, where a failure can still throw; the
// wait at the end means that a test can connect as soon as the constructor returns.
LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server: no free port on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // The flag changes under the mutex, so a handler that has just tested it and is about to sleep
    // cannot miss the notification.
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::serve(const std::string& path, std::string body, int status, std::string contentType) {
  server_->Get(path, [this, path, body = std::move(body), status, contentType = std::move(contentType)](
                         const httplib::Request&, httplib::Response& res) {
    count(path);
    res.status = status;
    res.set_content(body, contentType.c_str());
  });
}

void LoopbackServer::serveChunked(const std::string& path, size_t size) {
  server_->Get(path, [this, path, size](const httplib::Request&, httplib::Response& res) {
    count(path);
    res.set_chunked_content_provider("application/json", [size](size_t offset, httplib::DataSink& sink) {
      // At most 65536 bytes a call, and the rest in the last one: a size of 100000 gives 65536 and
      // then 34464.
      const std::string chunk(std::min<size_t>(64 << 10, size - offset), 'x');
      if (!sink.write(chunk.data(), chunk.size())) return false;
      if (offset + chunk.size() == size) sink.done();
      return true;
    });
  });
}

void LoopbackServer::redirect(const std::string& path, std::string location) {
  server_->Get(path, [this, path, location = std::move(location)](const httplib::Request&, httplib::Response& res) {
    count(path);
    res.set_redirect(location);
  });
}

void LoopbackServer::stall(const std::string& path) {
  server_->Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
    count(path);
    hold();
    res.status = 503;
  });
}

void LoopbackServer::stallMidBody(const std::string& path) {
  server_->Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
    count(path);
    // The headers promise 1000 bytes and the first call sends 7, so the client goes on waiting for
    // the other 993.
    res.set_content_provider(1000, "application/json", [this](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) return sink.write("{\"game_", 7);
      hold();
      return false;
    });
  });
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

void LoopbackServer::count(const std::string& path) {
  std::lock_guard lock(mutex_);
  ++hits_[path];
}

void LoopbackServer::hold() {
  std::unique_lock lock(mutex_);
  // Waiting releases the mutex, so count and hits still work on other threads; if stopped_ is
  // already set, it returns at once.
  stopping_.wait_for(lock, kLongestHold, [this] { return stopped_; });
}

}  // namespace testsupport
