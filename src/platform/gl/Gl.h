#pragma once
// The GL entry points without a loader, and the shader helpers the passes share: OpenGL
// 3.3 core on the desktop (Mesa exports every entry point), OpenGL ES 3.0 where VQ_GLES
// is defined. The passes use only what both have; the build compiles this layer for both
// (vq_gl_es in CMakeLists.txt).
#ifdef VQ_GLES
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#endif

#include "platform/gl/Shaders.h"

namespace vq::gl {

// Compiles and links one of the game's programs; throws std::runtime_error with the
// driver's message.
GLuint buildProgram(ShaderProgram program);

}  // namespace vq::gl
