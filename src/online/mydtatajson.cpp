/*
 * Reads the first record of a JSON settings document into a struct, driven by a table that pairs
 * each JSON name with a struct member. For each name found, std::visit picks the Assign overload
 * for the member's type, which checks the value before writing it. The work is done on a local
 * record, so a failure midway leaves the caller's settings whole.
 */
#include "online/mydtatajson.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <variant>

namespace {

using nlohmann::json;
using Member = std::variant<bool mydtatajson::*, int mydtatajson::*, std::string mydtatajson::*>;

struct Field {
  const char* name;
  Member member;
};

// A member without a row here is never read and keeps its default. The row's pointer type also
// decides which JSON type is accepted.
constexpr Field kFields[] = {
    {"is_pub_inapp", &mydtatajson::is_pub_inapp},
    {"canshow_inter", &mydtatajson::canshow_inter},
    {"canshowads", &mydtatajson::canshowads},
    {"canshowbanner", &mydtatajson::canshowbanner},
    {"canshow_rewardvideo", &mydtatajson::canshow_rewardvideo},
    {"canshow_openads", &mydtatajson::canshow_openads},
    {"canshow_openads_instart", &mydtatajson::canshow_openads_instart},
    {"isadmobads", &mydtatajson::isadmobads},
    {"isironsrc_ads", &mydtatajson::isironsrc_ads},
    {"isbanner_ironsrc", &mydtatajson::isbanner_ironsrc},
    {"isfromgplay", &mydtatajson::isfromgplay},
    {"open_ads_id", &mydtatajson::open_ads_id},
    {"banner_ads_id", &mydtatajson::banner_ads_id},
    {"interstital_ads_id", &mydtatajson::interstital_ads_id},
    {"video_ads_id", &mydtatajson::video_ads_id},
    {"ironsource_id", &mydtatajson::ironsource_id},
    {"update_message", &mydtatajson::update_message},
    {"dropbox_adsapisharelink", &mydtatajson::dropbox_adsapisharelink},
    {"ironsource_idBanner", &mydtatajson::ironsource_idBanner},
    {"ironsource_idInterstitial", &mydtatajson::ironsource_idInterstitial},
    {"ironsource_idRewarded", &mydtatajson::ironsource_idRewarded},
    {"adorder_link_v7", &mydtatajson::adorder_link_v7},
    {"notificationcounthoure", &mydtatajson::notificationcounthoure},
    {"count_showinterstitial", &mydtatajson::count_showinterstitial},
    {"app_version", &mydtatajson::app_version},
    {"banner_Type", &mydtatajson::banner_Type},
};

// Writes `value` into the record's member, when it has the member's type.
struct Assign {
  const json& value;
  mydtatajson& record;

  // No conversion is made: 0, 1 or "true" is refused.
  bool operator()(bool mydtatajson::*member) const {
    if (!value.is_boolean()) return false;
    record.*member = value.get<bool>();
    return true;
  }
  bool operator()(int mydtatajson::*member) const {
    // A whole number that fits; 2.5, 1e3 and numbers beyond an int are of the wrong type.
    if (value.is_number_unsigned()) {
      // Unsigned values are tested first and in their own type. Read as signed,
      // 18446744073709551615 would turn into -1 and pass the range check; negative numbers such as
      // -5 take the branch below.
      if (value.get<json::number_unsigned_t>() > static_cast<json::number_unsigned_t>(INT_MAX)) return false;
    } else if (!value.is_number_integer() || value.get<json::number_integer_t>() < INT_MIN ||
               value.get<json::number_integer_t>() > INT_MAX) {
      return false;
    }
    record.*member = value.get<int>();
    return true;
  }
  bool operator()(std::string mydtatajson::*member) const {
    if (!value.is_string()) return false;
    record.*member = value.get<std::string>();
    return true;
  }
};

// The result is always false, so a caller can give the reason and leave in one statement.
bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

}  // namespace

bool readGameSettings(std::string_view document, mydtatajson& out, std::string& error) {
  // With exceptions off, malformed text gives a discarded value, which has to be tested before
  // anything else is asked of it.
  const json root = json::parse(document, nullptr, false);
  if (root.is_discarded()) return fail(error, "malformed JSON");
  if (!root.is_object()) return fail(error, "the document is not an object");
  const auto list = root.find("game_settings");
  if (list == root.end()) return fail(error, "no \"game_settings\"");
  if (!list->is_array()) return fail(error, "\"game_settings\" is not a list");
  if (list->empty()) return fail(error, "\"game_settings\" is empty");
  // Valid only because the empty list was turned away above; front() needs an element.
  const json& first = list->front();
  if (!first.is_object()) return fail(error, "the first of \"game_settings\" is not an object");

  mydtatajson record;
  // Walks the table, not the document, so unknown names are never looked at, and of several bad
  // members the one earliest in the table is reported.
  for (const Field& field : kFields) {
    const auto value = first.find(field.name);
    if (value == first.end()) continue;
    // One bad value refuses the whole record: "app_version": "12" fails as a string, even if every
    // other member was good.
    if (!std::visit(Assign{*value, record}, field.member))
      return fail(error, std::string("\"") + field.name + "\" has the wrong type (" + value->type_name() + ")");
  }
  // Reached only when every member present has passed; error is not cleared on success, so the
  // return value is what tells the outcome.
  out = std::move(record);
  return true;
}
