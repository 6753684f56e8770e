/*
 * Checks when a trace with an interval of four frames writes its lines and which events each line
 * carries. The tests run frames that emit one event apiece into a string stream, finish the trace,
 * and parse what was written.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "core/World.h"

namespace {

using Json = vq::Trace::Json;

// The lines written so far, parsed.
std::vector<Json> lines(const std::ostringstream& out) {
  // Works on a copy of the text, so reading does not disturb the stream the trace writes to.
  std::vector<Json> parsed;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) parsed.push_back(Json::parse(line));
  return parsed;
}

// Runs `frames` frames, each with one event naming its frame, tracing every fourth.
void runTraced(vq::World& world, vq::Trace& trace, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.frame(1.0f / 60.0f);
    // The event has to come before endFrame, which closes the frame it belongs to.
    trace.event({{"ev", "mark"}, {"frame", world.time().frameCount()}});
    trace.endFrame(world);
  }
}

TEST(Trace, TheLastLineKeepsTheEventsOfTheFramesSinceTheLastTracedOne) {
  vq::World world;
  std::ostringstream out;
  vq::Trace trace(out, 4);
  runTraced(world, trace, 6);
  trace.finish(world);
  trace.finish(world);  // a second stop writes nothing more

  const std::vector<Json> written = lines(out);
  ASSERT_EQ(written.size(), 2u);
  // Frames count from 1: the first line, at frame 4, holds events 1 to 4, and finish writes the
  // second with 5 and 6.
  EXPECT_EQ(written[0]["frame"], 4);
  EXPECT_EQ(written[0]["ev"].size(), 4u);
  EXPECT_EQ(written[1]["frame"], 6);
  ASSERT_EQ(written[1]["ev"].size(), 2u);
  EXPECT_EQ(written[1]["ev"][1]["frame"], 6);
}

TEST(Trace, StoppingOnATracedFrameOrBeforeAnyFrameWritesNoExtraLine) {
  vq::World world;
  std::ostringstream out;
  vq::Trace trace(out, 4);
  trace.finish(world);
  EXPECT_TRUE(out.str().empty());
  // A finish before the first frame does not end the trace: these 8 frames still give lines at 4
  // and 8.
  runTraced(world, trace, 8);
  trace.finish(world);
  EXPECT_EQ(lines(out).size(), 2u);
}

}  // namespace
