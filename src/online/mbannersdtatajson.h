#pragma once
// One game of the cross-promotion list: its icon, an optional title and its store link.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vq {
struct Picture;
}

struct mbannersdtatajson {
  bool show_title_myads = false;
  std::string title_banner_myads;
  std::string link_banner_myads;
  std::string urlimage_banner_myads;
  // Filled once the icon has downloaded; none when it failed.
  std::shared_ptr<const vq::Picture> mbannersIcon;
};

// Reads a banner document, a JSON array of entries, the way the list has always been read:
// the text is wrapped as {"data": text} and the member "data" read as the list. Members are
// matched by their exact names, missing ones keep the fresh values and unknown ones are
// ignored. Malformed JSON, a "data" that is not a list, an entry that is not an object or
// a member of the wrong type fails the whole document: `out` is left as it was and `error`
// says why, in one line.
bool readBannerList(std::string_view text, std::vector<mbannersdtatajson>& out, std::string& error);
