/*
 * Builds a replay's opening line as one JSON object. The top-level members are what playing the
 * replay reads back, while "run" holds the harness's flags. The ordered JSON type keeps the
 * members in the order written here.
 */
#include "app/ReplayStart.h"

#include "app/Replay.h"
#include "core/World.h"
#include "platform/notify/NotificationJson.h"

namespace velquor {

std::string replayStart(const Options& options, uint64_t seed, vq::World& world, vq::UtcSeconds clock,
                        const nlohmann::json& savedGame) {
  using Json = nlohmann::ordered_json;
  const vq::Screen screen = world.input().screen;
  Json run = {{"window", !options.headless}, {"skip-menu", options.skipMenu}, {"autoplay", options.autoplay}};
  // Optional settings are written only when given, so a missing member means that the flag was not
  // used.
  if (options.autoplayRuns) run["autoplay-runs"] = *options.autoplayRuns;
  if (options.autoplayRunSeconds) run["autoplay-run-seconds"] = *options.autoplayRunSeconds;
  if (!options.scriptPath.empty()) run["script"] = options.scriptPath;
  // This is the clock asked for on the command line; the top-level "clock" is the reading passed
  // in, which is there in every replay.
  if (options.clock) run["clock"] = vq::formatUtc(*options.clock);
  const Json start = {{"replay", "velquor"},
                      {"version", kReplayVersion},
                      {"seed", seed},
                      {"fps", options.fps},
                      {"screen", {screen.width, screen.height}},
                      {"ads", options.adsAvailable ? "available" : "none"},
                      {"config-url", options.configUrl},
                      {"config-fallback", options.configFallback},
                      {"promo-url", options.promoUrl},
                      {"clock", vq::formatUtc(clock)},
                      {"store", savedGame},
                      {"run", std::move(run)}};
  // An indent of -1 keeps the object on one line, as the line-based format needs. Bytes that are
  // not valid UTF-8 become replacement characters, where the default handler would throw.
  return start.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace velquor
