#pragma once
// The tags of the track's surfaces and trigger volumes, as the character reads them.
#include <string_view>

namespace tags {

// Solid surfaces.
inline constexpr std::string_view kWall = "wall";  // the ground and the walls: standing on it allows a jump
inline constexpr std::string_view kMai = "mai";    // a roof: landing on it ends the jetpack
inline constexpr std::string_view kDie = "die";    // a deadly face
inline constexpr std::string_view kShip = "ship";  // the side of a train
inline constexpr std::string_view kShipnotdie = "shipnotdie";
inline constexpr std::string_view kThanhchan = "thanhchan";  // a barrier
inline constexpr std::string_view kCau = "cau";              // a bridge
inline constexpr std::string_view kHeadship = "headship";    // a train's top
inline constexpr std::string_view kTaungang = "taungang";    // a crosswise train part
inline constexpr std::string_view kUpcamera = "upcamera";    // a ramp up to a roof

// Trigger volumes.
inline constexpr std::string_view kBackmap = "backmap";  // the quiet tunnel
inline constexpr std::string_view kDowleft = "dowleft";  // the tunnel's low part
inline constexpr std::string_view kDown = "down";        // the start of a fall
inline constexpr std::string_view kCoin = "coin";

}  // namespace tags
