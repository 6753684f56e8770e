#pragma once
// The game's shader programs as source text. The passes compile programs only from this
// list (buildProgram takes a ShaderProgram), and the tests validate every entry as GLSL
// ES 3.00, so a new shader cannot miss that check. A body is written once for GL 3.3 core
// and GLES 3.0: only the header put before it differs.
#include <span>

namespace vq::gl {

enum class ShaderProgram { Lit, Shadow, Sky, Ui };

struct ShaderSource {
  ShaderProgram program;
  const char* name;  // as the driver's messages give it
  const char* vertex;
  const char* fragment;
};

// Every program, in the order of ShaderProgram.
std::span<const ShaderSource> shaderSources();
const ShaderSource& shaderSource(ShaderProgram program);

// The desktop's OpenGL 3.3 core profile, or the OpenGL ES 3.0 of phones.
enum class ShaderDialect { Desktop, Es };
// The version line and default precision put before every body.
const char* shaderHeader(ShaderDialect dialect);

}  // namespace vq::gl
