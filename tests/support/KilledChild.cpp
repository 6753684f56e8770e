/*
 * Forks a child that reports values through a pipe, and reads them in the parent in two passes,
 * one before the kill and one after it. The child's end by signal and the last value reached are
 * checked as test expectations.
 */
#include "support/KilledChild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {
// Loops because read may return fewer bytes than asked. End of file or an error gives false, and
// value may then be partly overwritten.
bool readValue(int fd, int& value) {
  char* at = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    const ssize_t n = read(fd, at + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

void acknowledge(int acknowledgements, int value) {
  if (write(acknowledgements, &value, sizeof value) != sizeof value) _exit(1);
}

int killAfterAcknowledgements(int acknowledgedBeforeKill, const std::function<void(int)>& loop) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(pipeEnds[0]);
    loop(pipeEnds[1]);
    // A loop that returns ends the child normally, which fails the WIFSIGNALED check below; _exit
    // skips the exit handlers inherited from the test process.
    _exit(1);
  }
  // While the parent holds a write end, the second read loop would never reach end of file.
  close(pipeEnds[1]);

  // The loop compares the value told, not a count, so the two agree only when the child tells 1,
  // 2, 3 and so on.
  int last = 0;
  int value = 0;
  while (last < acknowledgedBeforeKill && readValue(pipeEnds[0], value)) last = value;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  // Acknowledgements already in the pipe count too.
  while (readValue(pipeEnds[0], value)) last = value;
  close(pipeEnds[0]);
  EXPECT_GE(last, acknowledgedBeforeKill);
  return last;
}

}  // namespace testsupport
