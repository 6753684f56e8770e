#pragma once
// The debug log: plain text lines without levels, to standard error, to the log file
// in the data directory and into the trace of the frame that wrote them.
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

namespace logsink {
void write(std::string_view line);
// Opens (appending) the log file; lines written before stay only on standard error.
void openFile(const std::filesystem::path& path);
void closeFile();
void setEcho(bool toStandardError);
// While collecting, lines are also kept until the trace takes them for its frame.
void setCollecting(bool on);
std::vector<std::string> takeCollected();
// While one lives, lines go to standard error and the file but are not collected: the
// machine's own news (its window, devices, how long the start took), which is not the
// world's and which a replay of the run, without them, could not write again.
struct OutsideTrace {
  OutsideTrace();
  ~OutsideTrace();
  OutsideTrace(const OutsideTrace&) = delete;
  OutsideTrace& operator=(const OutsideTrace&) = delete;
};
}  // namespace logsink

// log("Error .. ", error) writes one line made of its parts.
template <class... Parts>
void log(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  logsink::write(out.str());
}

}  // namespace vq
