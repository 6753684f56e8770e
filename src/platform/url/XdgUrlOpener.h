#pragma once
// Opens addresses with the desktop's xdg-open, started directly (no shell) with the address
// as its one argument, so that nothing in a link is read as a command. The game does not
// wait for it; finished children are collected at the next open and when the opener goes.
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "core/UrlOpener.h"

namespace vq {

class XdgUrlOpener : public UrlOpener {
 public:
  // program is looked up in PATH; tests give one of their own.
  explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~XdgUrlOpener() override;
  XdgUrlOpener(const XdgUrlOpener&) = delete;
  XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

  // The process of the last address handed on; 0 before the first.
  pid_t lastChild() const { return lastChild_; }

 protected:
  bool launch(std::string_view url) override;

 private:
  void collectFinished();

  std::string program_;
  std::vector<pid_t> children_;
  pid_t lastChild_ = 0;
};

}  // namespace vq
