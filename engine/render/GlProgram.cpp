/*
 * Compiles the two stages one after the other and links them, adding the driver's messages from
 * whichever step fails to one log. The log is appended to and not cleared, so the sign of failure
 * is the returned 0, not the text.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/Shader.h"

namespace tw {
namespace {

GLuint compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
        log += buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint buildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, bool gles, std::string& log) {
    const GLuint v = compile(GL_VERTEX_SHADER, gles ? vertexSource : toDesktopGlsl(vertexSource), log);
    // A failed vertex stage skips the fragment stage, so the log then holds the vertex messages
    // alone.
    const GLuint f = v ? compile(GL_FRAGMENT_SHADER, gles ? fragmentSource : toDesktopGlsl(fragmentSource), log) : 0;
    GLuint program = 0;
    if (v && f) {
        program = glCreateProgram();
        glAttachShader(program, v);
        glAttachShader(program, f);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buffer[2048] = {};
            glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
            log += buffer;
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL keeps an attached shader until its program is deleted, so both handles can be dropped
    // here after a successful link too.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return program;
}

}  // namespace tw
