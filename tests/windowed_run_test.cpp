// velquor in its window mode as a player or CI runs it: a picture of a chosen frame on
// SDL's offscreen driver, the log's line on how the start went, and one clear line when
// there is no display at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/RunVelquor.h"

namespace {

// Sets an environment variable (or removes it, for null) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The GL driver keeps memory until exit; that is not the game's leak.
const ScopedEnv kDriverLeaks{"LSAN_OPTIONS", "detect_leaks=0"};

uint32_t bigEndian(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

TEST(WindowedRun, WritesAPictureOfTheChosenFrameAndQuits) {
  testsupport::TempDir dir;
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  const auto r = testsupport::runVelquor("--data-dir " + dir.path().string() + " --skip-menu --seed 3 --frames 30 " +
                                         "--screenshot " + (dir / "s.png").string());
  if (r.status == 1 && r.output.find("no display") != std::string::npos) GTEST_SKIP() << r.output;
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string png = testsupport::readFile(dir / "s.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The portrait window of a phone.
  EXPECT_EQ(bigEndian(png, 16), 540u);
  EXPECT_EQ(bigEndian(png, 20), 960u);
}

TEST(WindowedRun, LogsItsStartAndKeepsTheFontAtlasForTheNext) {
  testsupport::TempDir dir;
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  const auto r = testsupport::runVelquor("--data-dir " + dir.path().string() + " --frames 2");
  if (r.status == 1 && r.output.find("no display") != std::string::npos) GTEST_SKIP() << r.output;
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string log = testsupport::readFile(dir / "velquor.log");
  const size_t line = log.find("Start ");
  ASSERT_NE(line, std::string::npos) << log;
  const std::string start = log.substr(line, log.find('\n', line) - line);
  for (const char* phase : {" store ", " world ", " scene ", " window ", " font ", " shaders ", " first frame "})
    EXPECT_NE(start.find(phase), std::string::npos) << phase << " in " << start;
  EXPECT_GT(std::filesystem::file_size(dir / "font-atlas.bin"), 1u << 19);
}

TEST(WindowedRun, SaysInOneLineWhenThereIsNoDisplay) {
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  testsupport::TempDir dir;
  const auto r = testsupport::runVelquor("--data-dir " + dir.path().string() + " --frames 5");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("velquor: no display; run it with --headless, or under xvfb-run -a\n"), std::string::npos)
      << r.output;
}

}  // namespace
