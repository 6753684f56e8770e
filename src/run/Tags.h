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
inline constexpr std::string_view kTaucat = "taucat";        // an obstacle part the character ignores

// Trigger volumes.
inline constexpr std::string_view kBackmap = "backmap";  // the quiet tunnel
inline constexpr std::string_view kDowleft = "dowleft";  // the tunnel's low part
inline constexpr std::string_view kDown = "down";        // the start of a fall
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kHidecoin = "hidecoin";  // decoration woken and hidden by the sensor volumes
inline constexpr std::string_view kSensor = "sensor";      // the track's own sensors, which never set each other off

// Pick-ups, trigger volumes the character takes.
inline constexpr std::string_view kIteamgiay = "iteamgiay";  // super sneakers
inline constexpr std::string_view kX2coin = "x2coin";        // double coins
inline constexpr std::string_view kNamcham = "namcham";      // the coin magnet
inline constexpr std::string_view kBay = "bay";              // the jetpack
inline constexpr std::string_view kHopqua = "hopqua";        // a mystery box
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kBaycao = "baycao";  // the long flight
inline constexpr std::string_view kVan = "van";        // a hoverboard

// Names of the last coins of the flights' trails: passing one ends its flight.
inline constexpr std::string_view kCoinend = "coinend";          // the jetpack's
inline constexpr std::string_view kCoinendtem2 = "coinendtem2";  // the long flight's

}  // namespace tags
