// Every shader program the renderer compiles, checked offline by glslangValidator as a
// phone's OpenGL ES 3.0 would take it (GLSL ES 3.00) and as the desktop's GLSL 3.30: each
// stage compiled with the header its build puts first, and the two stages linked, so that
// what the vertex stage hands on is what the fragment stage reads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/gl/Shaders.h"
#include "support/RunVelquor.h"

namespace {

using vq::gl::ShaderDialect;

const char* dialectName(ShaderDialect d) {
  return d == ShaderDialect::Es ? "GLSL ES 3.00" : "GLSL 3.30";
}

class ShaderValidation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testsupport::runCommand("command -v glslangValidator").status, 0)
        << "glslangValidator is missing: scripts/install-deps installs glslang-tools";
  }

  // Writes the two stages as NAME.vert and NAME.frag behind the dialect's header and
  // validates them as one program: the validator's status and messages.
  testsupport::RunResult validate(const std::string& name, ShaderDialect dialect, const char* vertex,
                                  const char* fragment) {
    const auto write = [&](const std::string& file, const char* body) {
      std::ofstream(dir_ / file) << vq::gl::shaderHeader(dialect) << body;
      return "'" + (dir_ / file).string() + "'";
    };
    const std::string vert = write(name + ".vert", vertex), frag = write(name + ".frag", fragment);
    return testsupport::runCommand("glslangValidator -l " + vert + " " + frag);
  }

 private:
  testsupport::TempDir dir_;
};

TEST_F(ShaderValidation, EveryProgramCompilesAndLinksInBothDialects) {
  for (const vq::gl::ShaderSource& s : vq::gl::shaderSources())
    for (const ShaderDialect dialect : {ShaderDialect::Es, ShaderDialect::Desktop}) {
      const testsupport::RunResult r = validate(s.name, dialect, s.vertex, s.fragment);
      EXPECT_EQ(r.status, 0) << "\"" << s.name << "\" as " << dialectName(dialect) << ":\n" << r.output;
    }
}

// What the desktop's drivers let through and a phone's refuses: the check fails on each,
// with the validator's message naming the fault.
TEST_F(ShaderValidation, RefusesWhatOnlyTheDesktopAccepts) {
  constexpr const char* kVertex = "out vec2 v_uv;\nvoid main() { v_uv = vec2(0.0); gl_Position = vec4(0.0); }\n";
  const struct {
    const char* fault;
    const char* fragment;
    const char* message;
  } cases[] = {
      {"an int constant given to a float",
       "in vec2 v_uv;\nout vec4 o;\nvoid main() { float a = 1; o = vec4(v_uv, a, a); }\n", "cannot convert"},
      {"an int times a float", "in vec2 v_uv;\nout vec4 o;\nvoid main() { int n = 2; o = vec4(v_uv * n, 0.0, 1.0); }\n",
       "wrong operand types"},
      {"the old texture lookup",
       "in vec2 v_uv;\nuniform sampler2D u_picture;\nout vec4 o;\nvoid main() { o = texture2D(u_picture, v_uv); }\n",
       "texture2D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(validate("desktop", ShaderDialect::Desktop, kVertex, c.fragment).status, 0);
    const testsupport::RunResult es = validate("es", ShaderDialect::Es, kVertex, c.fragment);
    EXPECT_NE(es.status, 0);
    EXPECT_NE(es.output.find(c.message), std::string::npos) << es.output;
  }
}

TEST_F(ShaderValidation, RefusesStagesThatDisagree) {
  const testsupport::RunResult r = validate(
      "mismatch", ShaderDialect::Es, "out vec3 v_uv;\nvoid main() { v_uv = vec3(0.0); gl_Position = vec4(0.0); }\n",
      "in vec2 v_uv;\nout vec4 o;\nvoid main() { o = vec4(v_uv, 0.0, 1.0); }\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("Types must match"), std::string::npos) << r.output;
}

}  // namespace
