#pragma once
// The platform's way of opening an address outside the game: the browser for a web page,
// the store for the game's own page. Links come from the scene and from remote documents,
// so an opener refuses what it does not know how to open safely, with one log line.
//
// Each call writes {"ev":"openurl","url":U,"ok":bool} to the trace, U as it was asked.
#include <string_view>

namespace vq {

class Trace;

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // True when the address was handed on; false when it was refused or could not be.
  bool open(std::string_view url);

  void setTrace(Trace* trace) { trace_ = trace; }

 protected:
  virtual bool launch(std::string_view url) = 0;

 private:
  Trace* trace_ = nullptr;
};

}  // namespace vq
