/*
 * Sends each line to up to three places, standard error, the log file and a collected list, all
 * governed by one shared state.
 */
#include "core/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace vq::logsink {

namespace {
struct Sink {
  std::ofstream file;
  bool echo = true;
  bool collecting = false;
  int outsideTrace = 0;
  std::vector<std::string> collected;
};
Sink& sink() {
  static Sink s;
  return s;
}
}  // namespace

void write(std::string_view line) {
  Sink& s = sink();
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    // Flushed per line, so what was written survives a crash of the process.
    s.file.flush();
  }
  if (s.collecting && !s.outsideTrace) s.collected.emplace_back(line);
}

void openFile(const std::filesystem::path& path) {
  Sink& s = sink();
  // open fails on a stream that already has a file, so the old one is closed first.
  s.file.close();
  s.file.open(path, std::ios::app);
}

void closeFile() {
  sink().file.close();
}
void setEcho(bool toStandardError) {
  sink().echo = toStandardError;
}

void setCollecting(bool on) {
  sink().collecting = on;
  if (!on) sink().collected.clear();
}

std::vector<std::string> takeCollected() {
  return std::exchange(sink().collected, {});
}

OutsideTrace::OutsideTrace() {
  // A count rather than a flag, so that these objects may nest.
  ++sink().outsideTrace;
}
OutsideTrace::~OutsideTrace() {
  --sink().outsideTrace;
}

}  // namespace vq::logsink
