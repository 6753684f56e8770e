#pragma once
// Fixed measures of the track that every subsystem shares, in world units.
#include <array>

namespace vq::track {

inline constexpr std::array<float, 3> kLaneCentres{-2.5f, 0.0f, 2.5f};
inline constexpr float kLaneWidth = 2.5f;
inline constexpr float kGroundCoinY = 0.5f;
inline constexpr float kRoofCoinY = 3.6f;
inline constexpr float kFlightY = 14.9f;
inline constexpr float kFlightCoinY = 14.5f;
// Distance the scenery cycle advances for each recycled slot.
inline constexpr float kSlotAdvance = 80.0f;

}  // namespace vq::track
