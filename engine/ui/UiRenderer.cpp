/*
 * Streams the whole mesh into one vertex and one index buffer on each draw, then goes through the
 * batches in order, setting the scissor and binding the texture for each. Texture copies are keyed
 * by resource id and stamped with a frame counter, which draw advances and the eviction pass at
 * its end reads. The constructor, draw and destructor all make GL calls, so they need the same
 * context current. If the program does not build, no buffers are made and draw does nothing but
 * count the frame.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiMesh.h"

namespace tw::ui {
namespace {

// Counted in draw calls, so the 5 s hold at 60 draws a second.
constexpr uint64_t kEvictAfterFrames = 300;  // a sprite not drawn for ~5 s leaves the GPU

// Maps canvas pixels to clip space: on a 1920 wide target x = 480 gives 480 / 1920 * 2 - 1 = -0.5.
// Both spaces have y up, so nothing is flipped.
constexpr const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_target;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_target * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace

UiRenderer::UiRenderer(bool gles) {
    std::string log;
    program_ = buildGlProgram(kVertex, kFragment, gles, log);
    if (!program_) Log::error("UiRenderer: the interface program does not build; the interface is not drawn: " + log);
    if (!program_) return;
    targetLocation_ = glGetUniformLocation(program_, "u_target");
    textureLocation_ = glGetUniformLocation(program_, "u_texture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    // Normalised bytes: 255 reaches the shader as 1.0. They are read in memory order, so red, in
    // the lowest byte, comes first on a little-endian machine.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Leaves the texture bound for the draw call that follows and stamps it as used this frame. The
// pixels are sent only when the stored version differs from the texture's.
unsigned UiRenderer::bind(const Texture& texture) {
    GpuTexture& t = textures_[texture.resourceId()];
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    t.lastFrame = frame_;
    if (t.version != texture.version()) {
        if (texture.format() != TextureFormat::RGBA8) {
            Log::warning("UiRenderer: float textures cannot be drawn in the interface; drawn white");
            const uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        } else {
            // RGBA8 rows are always a multiple of 4 bytes, so this reads them without padding. A
            // leftover alignment of 8 would read a 3 pixel row, 12 bytes, as 16.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            if (t.width == texture.width() && t.height == texture.height() && t.version != 0)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                                texture.bytes().data());
            else
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, texture.bytes().data());
        }
        // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's
        // default expects them and would leave the texture incomplete.
        const GLint filter = texture.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.version = texture.version();
        t.width = texture.width();
        t.height = texture.height();
    }
    return t.name;
}

void UiRenderer::evictUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // lastFrame is never ahead of frame_, so the unsigned difference cannot wrap. A texture
        // last drawn in frame 100 is kept through frame 400 and freed in 401.
        if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::draw(const UiMesh& mesh, glm::ivec2 targetSize) {
    // Counted before the early return, so textures age even through frames that draw nothing; they
    // are freed at the next draw that runs to its end.
    ++frame_;
    if (!program_ || mesh.indices().empty() || targetSize.x <= 0 || targetSize.y <= 0) return;

    glViewport(0, 0, targetSize.x, targetSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha over the picture; the destination keeps its alpha opaque-ish for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(program_);
    glUniform2f(targetLocation_, float(targetSize.x), float(targetSize.y));
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    const size_t vbytes = mesh.vertices().size() * sizeof(UiVertex);
    const size_t ibytes = mesh.indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vbytes > vboBytes_) {  // grow with room, so a growing interface does not reallocate every frame
        // A mesh of 1000 bytes reserves 2000, and the next allocation waits for one above 2000.
        // The buffers never shrink.
        vboBytes_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), mesh.vertices().data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (ibytes > iboBytes_) {
        iboBytes_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), mesh.indices().data());

    for (const UiBatch& b : mesh.batches()) {
        if (b.indexCount == 0 || !b.texture) continue;
        if (b.clipped) {
            // Rounded outwards so that partly covered edge pixels stay: a clip from 10.4 to 20.2
            // becomes 10 to 21, 11 pixels wide. The size is held at 0 or more because glScissor
            // rejects a negative one. Scissor and canvas both start at the bottom-left.
            const glm::ivec2 lo = glm::ivec2(glm::floor(b.clip.min));
            const glm::ivec2 hi = glm::ivec2(glm::ceil(b.clip.max));
            glEnable(GL_SCISSOR_TEST);
            glScissor(lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        bind(*b.texture);
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
    }

    // A scissor or depth mask left as it was would also limit later glClear calls. The depth test
    // and face culling stay off, so code that needs them must enable them again.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    evictUnused();
}

}  // namespace tw::ui
