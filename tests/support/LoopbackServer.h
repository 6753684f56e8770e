#pragma once
// An HTTP server on 127.0.0.1 and a free port for the tests, serving what a test puts at
// each path: documents with any status, redirects, and stalls that answer nothing until
// the server stops (or after 30 s at most). It stops when it goes out of scope.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port>" followed by path.
  std::string url(std::string_view path) const;
  int port() const { return port_; }

  void serve(const std::string& path, std::string body, int status = 200, std::string contentType = "application/json");
  // `size` bytes of 'x' in chunks, with no Content-Length to check beforehand.
  void serveChunked(const std::string& path, size_t size);
  // Answers 302 with this Location.
  void redirect(const std::string& path, std::string location);
  // Sends no headers at all.
  void stall(const std::string& path);
  // Sends the headers and the first bytes of a body, then nothing more.
  void stallMidBody(const std::string& path);
  // Requests that reached path.
  int hits(const std::string& path) const;

 private:
  void count(const std::string& path);
  // Holds a handler until the server stops; bounded so that a test can never hang on it.
  void hold();

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, int> hits_;
};

}  // namespace testsupport
