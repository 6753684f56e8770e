#pragma once
// The first line of a replay: what the run started from.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "core/Clock.h"

namespace vq {
class World;
}

namespace velquor {

// The options that shape the run, its seed, the world's screen and the calendar clock's
// reading at the start, and the saved game it started from. The harness's flags are
// written too, for the reader: what they did is in the frames.
std::string replayStart(const Options& options, uint64_t seed, vq::World& world, vq::UtcSeconds clock,
                        const nlohmann::json& savedGame);

}  // namespace velquor
