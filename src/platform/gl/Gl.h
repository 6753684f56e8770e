#pragma once
// OpenGL 3.3 core without a loader (Mesa exports every entry point), and the shader
// helpers the passes share. Shader bodies are written once for GL 3.3 and GLES 3.0: the
// version line is added here.
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace vq::gl {

// Compiles and links a program; throws std::runtime_error with the driver's message.
GLuint buildProgram(const char* name, const char* vertexBody, const char* fragmentBody);

}  // namespace vq::gl
