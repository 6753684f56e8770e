// What the HTTP client's pump costs a frame: with nothing in flight, and with transfers
// held open by a server that takes the connections and never answers (a stalled
// configuration server). Time and allocations of each pump.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/net/CurlHttp.h"

namespace {

// A socket on 127.0.0.1 that is listened on and never read: connections complete in its
// backlog, requests are sent and no byte comes back.
class SilentServer {
 public:
  SilentServer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    listen(fd_, 64);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

 private:
  int fd_;
  int port_ = 0;
};

void BM_HttpPump(benchmark::State& state) {
  const int stalled = static_cast<int>(state.range(0));
  SilentServer server;
  vq::HttpLimits limits;
  limits.totalTimeoutMs = 600000;  // longer than the benchmark: the transfers stay open
  vq::CurlHttp http(limits);
  std::vector<vq::HttpRequest<vq::HttpText>> requests;
  for (int i = 0; i < stalled; ++i) requests.push_back(http.getText(server.url()));
  // Connected and sent: from here on each pump only finds nothing to read.
  for (int i = 0; i < 20; ++i) http.pump();

  benchsupport::HandTimed timer(state);
  for (auto _ : state) timer.time([&http] { http.pump(); });
  timer.report("allocs/pump");
  state.counters["open"] = static_cast<double>(http.transfers());
}

BENCHMARK(BM_HttpPump)->Arg(0)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3600);

}  // namespace
