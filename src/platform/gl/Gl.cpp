#include "platform/gl/Gl.h"

#include <stdexcept>
#include <string>

namespace vq::gl {

namespace {
constexpr const char* kVersion = "#version 330 core\nprecision highp float;\n";

GLuint compile(const char* name, GLenum kind, const char* body) {
  const GLuint shader = glCreateShader(kind);
  const char* parts[] = {kVersion, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[2048];
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader ") + name + ": " + message);
  }
  return shader;
}
}  // namespace

GLuint buildProgram(const char* name, const char* vertexBody, const char* fragmentBody) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexBody);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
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
