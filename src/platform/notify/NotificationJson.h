#pragma once
// A pending notification as one JSON object, the fields in the request's order with the
// due time as UTC text ("2026-12-23T10:00:00Z"): how the desktop keeps them and how
// `velquor --notifications` prints them.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/Notifications.h"

namespace vq {

using NotificationJson = nlohmann::ordered_json;

NotificationJson toJson(const PendingNotification& pending);
// Nothing when a member is missing or of another type; `why` says which.
std::optional<PendingNotification> pendingFromJson(const NotificationJson& json, std::string& why);

// "2026-12-23T10:00:00Z"; the years 0 to 9999.
std::string formatUtc(UtcSeconds at);

}  // namespace vq
