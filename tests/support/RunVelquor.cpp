/*
 * Runs shell commands and collects their output and exit status, and gives tests a temporary
 * directory and a way to read files back whole.
 */
#include "support/RunVelquor.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "velquor-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failure there instead of throwing it out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

RunResult runVelquor(const std::string& arguments) {
  return runCommand(std::string(VELQUOR_BINARY) + " " + arguments);
}

RunResult runCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  RunResult result;
  char buffer[4096];
  // Reading to the end before pclose keeps a command with much output from blocking on a full
  // pipe.
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  // -1 stands for a shell that did not exit normally.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace testsupport
