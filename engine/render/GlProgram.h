#pragma once
// Builds a GL program from a vertex and a fragment shader written in GLSL ES 3.00, converting
// them for a desktop GL 3.3 context. Only for code that already holds a current GL context.
#include <string>

#include <epoxy/gl.h>

namespace tw {

/// The linked program, or 0 with the compiler's and linker's messages in `log`.
GLuint buildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, bool gles, std::string& log);

}  // namespace tw
