/*
 * Turns the command-line arguments into an Options value and holds the help text. parseOptions
 * walks the arguments once from left to right, and an option that takes a value consumes the
 * argument after it. Numbers go through whole or seconds, which accept a text only if all of it
 * parses and lies in range. A bad argument ends the parse with an OptionError whose message names
 * the option or quotes the text. Whether the given options make sense together is not checked
 * here.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/Clock.h"
#include "harness/Quote.h"

namespace velquor {

namespace {
// A whole number from low to high, all of the text; anything else (a fraction, a sign
// where none belongs, a number beyond the range) is rejected, never cut to fit.
template <class T>
T whole(const std::string& option, const std::string& text, T low, T high) {
  // T comes from the bounds, so the parse itself already fails on a number that T cannot hold,
  // before the range is compared.
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr stops at the first character that is not part of the number: "60x" parses as 60 but leaves
  // ptr at the x, so it is refused. An empty text or a leading plus sign fails through ec.
  if (ec != std::errc() || ptr != end || value < low || value > high)
    throw OptionError(option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                      ", got " + jsonQuoted(text));
  return value;
}

// The built-in player seldom dies by itself: runs that are to end are let go after this.
constexpr double kRunSecondsOfAutoplayRuns = 30;

// Reads a finite, non-negative decimal number. Fractions and exponents are accepted, so "1.5"
// gives 1.5 and "1e1" gives 10, and zero is allowed.
double seconds(const std::string& option, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan" as valid doubles. A NaN would pass the test for values
  // below zero, so isfinite has to refuse it.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0)
    throw OptionError(option + " needs a number of seconds, 0 or more, got " + jsonQuoted(text));
  return value;
}
}  // namespace

// The text is kept by hand apart from parseOptions: an option added, renamed or given another
// default there has to be changed here too.
const char* usageText() {
  return R"(usage: velquor [options]
  --headless          run without a window or audio device, at a fixed frame time
  --fps N             frames per second of the headless clock (default 60)
  --seed N            seed of the random source (default: chosen, and written to the log)
  --seconds S         stop after S seconds of real time
  --frames N          stop after N frames
  --script FILE       input script, JSON Lines (see docs/harness.md)
  --trace FILE        write a JSON Lines trace of the run
  --trace-every K     trace every K-th frame only (default 1)
  --record FILE       write a replay of the run to FILE (see docs/harness.md)
  --replay FILE       play the replay FILE headless from the start it holds, with
                      a saved game of its own; takes --trace, --trace-every, --frames,
                      --data-dir (one without a saved game) and --profile
  --data-dir DIR      where saved progress and the log live
                      (default $XDG_DATA_HOME/velquor, or ~/.local/share/velquor)
  --skip-menu         wait for the main menu and press play
  --autoplay          let the built-in player run (implies --skip-menu), and play again
                      after each death
  --autoplay-runs N   stop once N autoplayed runs have ended (implies --autoplay)
  --autoplay-run-seconds S
                      steer each run for S seconds, then let it end at the next
                      obstacle (implies --autoplay; default: to the end, but 30 with
                      --autoplay-runs, as the built-in player seldom dies)
  --screenshot FILE   write a PNG of frame N (with --frames N, else the first) and quit
  --clock TIME        the calendar's clock stands at TIME, like 2026-12-23T09:00:00Z,
                      until a script moves it (default: the device's clock)
  --ads available|none
                      whether the simulated advertisement networks have fill
                      (default available; the configuration decides what shows)
  --notifications     print the reminders waiting to show, one JSON object a line,
                      and quit
  --config-url URL    fetch the remote configuration from URL at start-up
                      (default none: the game stays offline)
  --config-fallback URL
                      the address tried once when the configuration's fails
  --promo-url URL     fetch the promoted app's text file from URL at start-up
                      (default none)
  --profile           at exit, print the frame times, the time of each part of a frame
                      and the heap allocations of steady frames (see docs/harness.md)
  --help              show this text
)";
}

// When an option that takes a value is repeated, the last one wins. --help does not end the parse,
// so a bad argument after it still throws.
Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i on to the option's value and returns it, so the loop's own increment then lands on
    // the next option. Call it once per value. The reference a stays bound to the option's name,
    // which the error messages need after i has moved. The next argument is taken as it stands,
    // even if it begins with dashes.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw OptionError(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--fps") {
      o.fps = whole(a, value(), 1, 1000);
    } else if (a == "--seed") {
      // The type is spelled out because the literal 0 and the uint64_t maximum would otherwise
      // deduce two different types for T. Being unsigned, it also makes from_chars refuse a minus
      // sign.
      o.seed = whole<uint64_t>(a, value(), 0, std::numeric_limits<uint64_t>::max());
    } else if (a == "--seconds") {
      o.seconds = seconds(a, value());
    } else if (a == "--frames") {
      o.frames = whole<int64_t>(a, value(), 0, std::numeric_limits<int64_t>::max());
    } else if (a == "--script") {
      o.scriptPath = value();
    } else if (a == "--trace") {
      o.tracePath = value();
    } else if (a == "--trace-every") {
      o.traceEvery = whole(a, value(), 1, std::numeric_limits<int>::max());
    } else if (a == "--record") {
      o.recordPath = value();
    } else if (a == "--replay") {
      o.replayPath = value();
    } else if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--skip-menu") {
      o.skipMenu = true;
    } else if (a == "--autoplay") {
      // The autoplay options switch on skipMenu here as well, so that later code can test each
      // flag by itself.
      o.autoplay = o.skipMenu = true;
    } else if (a == "--autoplay-runs") {
      o.autoplayRuns = whole(a, value(), 1, std::numeric_limits<int>::max());
      o.autoplay = o.skipMenu = true;
    } else if (a == "--autoplay-run-seconds") {
      o.autoplayRunSeconds = seconds(a, value());
      o.autoplay = o.skipMenu = true;
    } else if (a == "--screenshot") {
      o.screenshotPath = value();
    } else if (a == "--notifications") {
      o.notifications = true;
    } else if (a == "--clock") {
      o.clock = vq::parseUtc(value());
      // value() has already moved i, so args[i] is now the time that was given and not the
      // option's name.
      if (!o.clock) throw OptionError(a + " needs a UTC time like 2026-12-23T09:00:00Z, got " + jsonQuoted(args[i]));
    } else if (a == "--ads") {
      const std::string& fill = value();
      // Checked before the comparison below, which would otherwise turn a misspelt word into
      // "none".
      if (fill != "available" && fill != "none")
        throw OptionError(a + " takes available or none, got " + jsonQuoted(fill));
      o.adsAvailable = fill == "available";
    } else if (a == "--config-url") {
      o.configUrl = value();
    } else if (a == "--config-fallback") {
      o.configFallback = value();
    } else if (a == "--promo-url") {
      o.promoUrl = value();
    } else if (a == "--profile") {
      o.profile = true;
    } else {
      throw OptionError("unknown option " + jsonQuoted(a) + " (see --help)");
    }
  }
  // Done after the loop so that the order of the two options does not matter. The test is for
  // presence, not for zero: --autoplay-runs 3 alone gives 30 seconds a run, while adding
  // --autoplay-run-seconds 0 keeps the 0.
  if (o.autoplayRuns && !o.autoplayRunSeconds) o.autoplayRunSeconds = kRunSecondsOfAutoplayRuns;
  return o;
}

}  // namespace velquor
