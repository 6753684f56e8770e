/*
 * Turns a JSON text into a list of banner entries, all or nothing. Entries are built in a local
 * list, each member checked for its type, and the caller's list is replaced only when the last one
 * has passed.
 */
#include "online/mbannersdtatajson.h"

#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>

namespace {

using nlohmann::json;

bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// Reads the member `name` of `entry` into `value` when present; false when of another type.
template <class T>
bool readMember(const json& entry, const char* name, T& value, std::string& error) {
  const auto member = entry.find(name);
  if (member == entry.end()) return true;
  // The type must match exactly: null, 1 or "true" for a bool fails, whereas leaving the member
  // out is accepted.
  const bool typed = std::is_same_v<T, bool> ? member->is_boolean() : member->is_string();
  if (!typed) return fail(error, std::string("\"") + name + "\" has the wrong type (" + member->type_name() + ")");
  value = member->get<T>();
  return true;
}

}  // namespace

bool readBannerList(std::string_view text, std::vector<mbannersdtatajson>& out, std::string& error) {
  std::string wrapped = "{\"data\":";
  wrapped.append(text);
  wrapped += '}';
  // The false turns parse exceptions off, so bad input comes back as a discarded value. An empty
  // text becomes {"data":} and ends here.
  const json root = json::parse(wrapped, nullptr, false);
  if (root.is_discarded()) return fail(error, "malformed JSON");
  // Cannot throw: whatever parsed began with the "data" member added above.
  const json& list = root.at("data");
  if (!list.is_array()) return fail(error, "the banner list is not a list");

  std::vector<mbannersdtatajson> entries;
  entries.reserve(list.size());
  for (const json& item : list) {
    if (!item.is_object()) return fail(error, "a banner entry is not an object");
    mbannersdtatajson& entry = entries.emplace_back();
    if (!readMember(item, "show_title_myads", entry.show_title_myads, error) ||
        !readMember(item, "title_banner_myads", entry.title_banner_myads, error) ||
        !readMember(item, "link_banner_myads", entry.link_banner_myads, error) ||
        !readMember(item, "urlimage_banner_myads", entry.urlimage_banner_myads, error))
      return false;
  }
  out = std::move(entries);
  return true;
}
