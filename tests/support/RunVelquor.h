#pragma once
// Runs the velquor binary as a player or CI would, for end-to-end checks.
#include <filesystem>
#include <string>

namespace testsupport {

struct RunResult {
  int status = -1;     // exit status
  std::string output;  // standard output and standard error together
};

// Runs velquor with the arguments, one shell-quoted string.
RunResult runVelquor(const std::string& arguments);
// Runs a shell command line.
RunResult runCommand(const std::string& command);

// A temporary directory removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);

}  // namespace testsupport
