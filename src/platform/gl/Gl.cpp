/*
 * Builds the linked GL programs the passes draw with: a program's source pair is looked up, each
 * half is compiled behind a header for the build's dialect, and the two are linked. A failed
 * compile or link ends in an exception that names the program and carries the driver's log.
 */
#include "platform/gl/Gl.h"

#include <stdexcept>
#include <string>

namespace vq::gl {

namespace {
#ifdef VQ_GLES
constexpr ShaderDialect kDialect = ShaderDialect::Es;
#else
constexpr ShaderDialect kDialect = ShaderDialect::Desktop;
#endif

GLuint compile(const char* name, GLenum kind, const char* body) {
  const GLuint shader = glCreateShader(kind);
  // Null lengths make GL read both strings up to their terminators.
  const char* parts[] = {shaderHeader(kDialect), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[2048];
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    // The log goes with the shader, so it is read before this.
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader ") + name + ": " + message);
  }
  return shader;
}
}  // namespace

GLuint buildProgram(ShaderProgram which) {
  const ShaderSource& source = shaderSource(which);
  const char* name = source.name;
  const GLuint vs = compile(name, GL_VERTEX_SHADER, source.vertex);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, source.fragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; GL frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048];
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("program ") + name + ": " + message);
  }
  return program;
}

}  // namespace vq::gl
