/*
 * Turns meshes, materials and textures into GL objects on first use and draws frames with them.
 * The caches are keyed by resource id and compared by version, so a changed resource is uploaded
 * again at its next draw and a released one is dropped at the start of a frame. A frame runs
 * beginFrame, drawView for each camera, then endFrame, which leaves final_ pointing at the target
 * with the finished picture. Drawing over it, presenting and reading back all go through final_
 * and do nothing while it is null. GL binding state is shared by all of these methods, so several
 * steps depend on what an earlier one left bound.
 */
#include "engine/render/GlRenderer.h"
#include "engine/render/GlProgram.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace tw {

namespace {

// One vertex takes 64 bytes. The attribute sizes and the packing array in mesh() have to add up to
// the same 16 floats.
constexpr int floatsPerVertex = 16;  // position 3, normal 3, uv 2, tangent 4, colour 4

// Built-in uniforms, looked up once per program.
enum Builtin {
    ObjectToWorld, ObjectToWorldNormal, WorldToClip, CameraPosition, Time, SunDirection, SunColor, AmbientColor,
    FogColor, FogRange, Source, SourceTexelSize, BuiltinCount
};
// Indexed by Builtin, so both lists must keep the same order; a name out of place would send one
// value to another uniform.
constexpr const char* builtinNames[BuiltinCount] = {
    "tw_ObjectToWorld", "tw_ObjectToWorldNormal", "tw_WorldToClip", "tw_CameraPosition", "tw_Time",
    "tw_SunDirection", "tw_SunColor", "tw_AmbientColor", "tw_FogColor", "tw_FogRange", "tw_Source",
    "tw_SourceTexelSize"};

}  // namespace

struct GlRenderer::Program {
    GLuint program = 0;
    bool borrowed = false;  // the error program standing in; not deleted with this entry
    uint64_t version = 0;
    GLint builtin[BuiltinCount];
    struct Uniform {
        PropertyId id;
        GLenum type;
        GLint location;
        int unit;  // samplers only
    };
    // Active uniforms without the tw_ prefix, as build() found them after linking. A uniform the
    // shader declares but does not use is not active, so it costs nothing per draw.
    std::vector<Uniform> uniforms;
    const Shader* shader = nullptr;  // for its defaults; alive while its entry is
    uint64_t viewStamp = 0;          // the view whose uniforms were last set
};

struct GlRenderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei indexCount = 0;
};

// Size and version decide how pixels are uploaded; filter and wrap are tracked apart from them, so
// changing a sampling setting does not upload the pixels again.
struct GlRenderer::GpuTexture {
    GLuint name = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    bool parametersSet = false;
};

// Needs the context to be current already, since it creates GL objects and builds both error
// programs at once.
GlRenderer::GlRenderer(bool gles) : gles_(gles) {
    // Desktop GL filters 32-bit float textures as a core feature; on GLES it takes this extension,
    // and texture() falls back to nearest sampling without it.
    floatLinear_ = !gles_ || epoxy_has_gl_extension("GL_OES_texture_float_linear");
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. This texture has one level, so without this
    // line it would be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &emptyVao_);
    errorProgram_ = build(*shaders::error());
    errorPassProgram_ = build(*shaders::errorPass());
    if (!errorProgram_ || !errorPassProgram_) Log::error("GlRenderer: the error shaders do not build on this GPU");
}

GlRenderer::~GlRenderer() {
    if (previousFrameFence_) glDeleteSync(static_cast<GLsync>(previousFrameFence_));
    // Borrowed entries hold the same GL name as one of the error programs, which are deleted once,
    // just below.
    for (auto& [id, p] : programs_)
        if (!p->borrowed) glDeleteProgram(p->program);
    if (errorProgram_) glDeleteProgram(errorProgram_->program);
    if (errorPassProgram_) glDeleteProgram(errorPassProgram_->program);
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t->name);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (Target* t : {&scene_, &ping_, &pong_, &output_}) destroyTarget(*t);
}

// --- Resources -------------------------------------------------------------------------------

std::unique_ptr<GlRenderer::Program> GlRenderer::build(const Shader& shader) {
    std::string log;
    const GLuint program = buildGlProgram(shader.vertexSource(), shader.fragmentSource(), gles_, log);
    if (!program) {
        Log::error("Shader '" + shader.name() + "' does not build: " + log);
        return nullptr;
    }

    auto p = std::make_unique<Program>();
    p->program = program;
    p->version = shader.version();
    p->shader = &shader;
    // A built-in the shader does not use gets location -1, and GL silently ignores uniform calls
    // on -1. That is why drawView and endFrame can set built-ins without testing each one.
    for (int b = 0; b < BuiltinCount; ++b) p->builtin[b] = glGetUniformLocation(program, builtinNames[b]);
    // glUniform calls act on the current program, so it must be bound before the sampler units are
    // assigned. The units are stored in the program and need setting just this once.
    glUseProgram(program);
    if (p->builtin[Source] >= 0) glUniform1i(p->builtin[Source], 0);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 1;  // unit 0 is the pass source
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof name, &length, &size, &type, name);
        // Built-ins are set by drawView and endFrame. Listed here as well, they would be
        // overwritten with material values or fallbacks.
        if (std::strncmp(name, "tw_", 3) == 0) continue;
        Program::Uniform u{propertyId(std::string_view(name, size_t(length))), type,
                           glGetUniformLocation(program, name), -1};
        // Each sampler gets a unit of its own in the order GL lists them: a shader with two
        // textures uses units 1 and 2, leaving unit 0 to the source image.
        if (type == GL_SAMPLER_2D) {
            u.unit = nextUnit++;
            glUniform1i(u.location, u.unit);
        }
        p->uniforms.push_back(u);
    }
    return p;
}

// Returns an entry in every case, so callers need no null check. The reference stays good while
// other shaders are added, because the map holds pointers to the entries; a rebuild of the same
// shader replaces it.
GlRenderer::Program& GlRenderer::program(const Shader& shader) {
    auto& entry = programs_[shader.resourceId()];
    if (entry && entry->version == shader.version()) return *entry;
    if (entry && !entry->borrowed) glDeleteProgram(entry->program);
    entry = build(shader);
    if (!entry) {
        // Drawn in magenta from now on, without trying (and logging) again every frame.
        const auto& standIn = shader.kind() == ShaderKind::Fullscreen ? errorPassProgram_ : errorProgram_;
        if (standIn) {
            // The copy shares the error program's GL name and uniform locations but has its own
            // viewStamp. Recording the failed shader's version below means that only a version
            // change leads to another build.
            entry = std::make_unique<Program>(*standIn);
        } else {
            entry = std::make_unique<Program>();  // program 0: draws nothing
            std::fill(std::begin(entry->builtin), std::end(entry->builtin), -1);
        }
        entry->borrowed = true;
        entry->version = shader.version();
    }
    return *entry;
}

// The buffers and attribute layout are made once per mesh; the contents are replaced whenever the
// version differs. A new entry starts at version 0, so the first upload relies on the mesh's
// version being something else.
GlRenderer::GpuMesh& GlRenderer::mesh(const Mesh& m) {
    auto& entry = meshes_[m.resourceId()];
    if (!entry) {
        entry = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &entry->vao);
        glGenBuffers(1, &entry->vbo);
        glGenBuffers(1, &entry->ibo);
        glBindVertexArray(entry->vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry->vbo);
        // The index buffer binding is stored in the vertex array object, so binding the vao later
        // brings the ibo back with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->ibo);
        const GLsizei stride = floatsPerVertex * sizeof(float);
        const int sizes[5] = {3, 3, 2, 4, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            // The byte offsets come out as 0, 12, 24, 32 and 48, within a stride of 64.
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
            offset += size_t(sizes[a]) * sizeof(float);
        }
    }
    if (entry->version != m.version()) {
        const size_t n = m.vertexCount();
        vertexScratch_.resize(n * floatsPerVertex);
        for (size_t i = 0; i < n; ++i) {
            float* v = &vertexScratch_[i * floatsPerVertex];
            const glm::vec3 p = m.positions()[i];
            // Positions set the vertex count; the other arrays may be shorter or empty. Vertices
            // past their end get a normal pointing up, uv 0, a tangent along +X and white, so the
            // layout is the same for every mesh.
            const glm::vec3 nrm = i < m.normals().size() ? m.normals()[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < m.uvs().size() ? m.uvs()[i] : glm::vec2(0);
            const glm::vec4 t = i < m.tangents().size() ? m.tangents()[i] : glm::vec4(1, 0, 0, 1);
            const Color c = i < m.colors().size() ? m.colors()[i] : Color(1);
            const float all[floatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y,
                                                t.x, t.y, t.z, t.w, c.r, c.g, c.b, c.a};
            std::memcpy(v, all, sizeof all);
        }
        // Must come before the index upload: GL_ELEMENT_ARRAY_BUFFER belongs to the bound vertex
        // array, and with another mesh's vao bound the indices would overwrite that mesh's buffer.
        glBindVertexArray(entry->vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexScratch_.size() * sizeof(float)), vertexScratch_.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices().size() * sizeof(uint32_t)), m.indices().data(),
                     GL_STATIC_DRAW);
        entry->indexCount = GLsizei(m.indices().size());
        entry->version = m.version();
    }
    return *entry;
}

unsigned GlRenderer::texture(const Texture& t) {
    auto& entry = textures_[t.resourceId()];
    if (!entry) {
        entry = std::make_unique<GpuTexture>();
        glGenTextures(1, &entry->name);
    }
    // Bound even when nothing changed, because setMaterialUniforms relies on this call to put the
    // texture on the active unit.
    glBindTexture(GL_TEXTURE_2D, entry->name);
    const bool isFloat = t.format() == TextureFormat::RFloat;
    if (entry->version != t.version()) {
        const GLenum internal = isFloat ? GL_R32F : GL_RGBA8;
        const GLenum format = isFloat ? GL_RED : GL_RGBA;
        const GLenum type = isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // With an unchanged size the existing storage is refilled; a first upload or a new size
        // allocates it again.
        if (entry->width == t.width() && entry->height == t.height() && entry->version != 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), format, type, t.bytes().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), t.width(), t.height(), 0, format, type, t.bytes().data());
        if (t.mipmaps() && !isFloat) {
            glGenerateMipmap(GL_TEXTURE_2D);
        } else if (t.mipmaps()) {
            // GLES cannot generate levels for float textures; average 2 × 2 blocks here.
            const float* src = reinterpret_cast<const float*>(t.bytes().data());
            std::vector<float> level(src, src + size_t(t.width()) * size_t(t.height()));
            int w = t.width(), h = t.height();
            for (int l = 1; w > 1 || h > 1; ++l) {
                const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
                mipScratch_.assign(size_t(nw) * size_t(nh), 0.0f);
                for (int y = 0; y < nh; ++y)
                    for (int x = 0; x < nw; ++x) {
                        float sum = 0;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx)
                                sum += level[size_t(std::min(y * 2 + dy, h - 1)) * size_t(w) +
                                             size_t(std::min(x * 2 + dx, w - 1))];
                        mipScratch_[size_t(y) * size_t(nw) + size_t(x)] = sum * 0.25f;
                    }
                glTexImage2D(GL_TEXTURE_2D, l, GL_R32F, nw, nh, 0, GL_RED, GL_FLOAT, mipScratch_.data());
                // The level just made becomes the source of the next one, and the old buffer is
                // reused as scratch.
                level.swap(mipScratch_);
                w = nw;
                h = nh;
            }
        }
        entry->width = t.width();
        entry->height = t.height();
        entry->version = t.version();
    }
    if (!entry->parametersSet || entry->filter != t.filter || entry->wrap != t.wrap) {
        // Where float filtering is missing, a linear filter would make the texture incomplete, so
        // float data is sampled with nearest instead.
        const bool linear = t.filter == FilterMode::Bilinear && (!isFloat || floatLinear_);
        const GLint mag = linear ? GL_LINEAR : GL_NEAREST;
        // A mipmap filter is chosen only for textures with mipmaps; on a single-level texture it
        // would leave the texture incomplete.
        const GLint min = !t.mipmaps() ? mag : linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        const GLint wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        entry->filter = t.filter;
        entry->wrap = t.wrap;
        entry->parametersSet = true;
    }
    return entry->name;
}

void GlRenderer::releaseDeadResources() {
    releasedScratch_.clear();
    RenderResource::takeReleased(releasedScratch_);
    // An id does not say what kind of resource it was, so all three tables are searched. One that
    // was never drawn is in none of them and is passed over.
    for (uint64_t id : releasedScratch_) {
        if (auto it = programs_.find(id); it != programs_.end()) {
            if (!it->second->borrowed) glDeleteProgram(it->second->program);
            programs_.erase(it);
        }
        if (auto it = meshes_.find(id); it != meshes_.end()) {
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vbo);
            glDeleteBuffers(1, &it->second->ibo);
            meshes_.erase(it);
        }
        if (auto it = textures_.find(id); it != textures_.end()) {
            glDeleteTextures(1, &it->second->name);
            textures_.erase(it);
        }
    }
}

void GlRenderer::ensureTarget(Target& t, glm::ivec2 size, bool withDepth) {
    // withDepth matters only at creation, so a given target has to be requested with the same
    // value each time: true for scene_, false for the other three.
    if (t.fbo && t.size == size) return;
    destroyTarget(t);
    t.size = size;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("GlRenderer: a render target of " + std::to_string(size.x) + " × " + std::to_string(size.y) +
                   " is incomplete on this GPU");
}

void GlRenderer::destroyTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names make ensureTarget build the target afresh, and a second destroy finds nothing
    // to delete.
    t = Target{};
}

// --- Frame -----------------------------------------------------------------------------------

void GlRenderer::beginFrame(glm::ivec2 outputSize, float renderScale) {
    releaseDeadResources();
    outputSize_ = glm::max(outputSize, glm::ivec2(1));
    renderScale = std::clamp(renderScale, 0.1f, 1.0f);
    // At scale 0.5 an output of 1920 × 1080 gives a scene of 960 × 540. A 4 pixel side at 0.1
    // rounds to 0 and is raised to 1, since a target needs at least one pixel each way.
    sceneSize_ = glm::max(glm::ivec2(glm::round(glm::vec2(outputSize_) * renderScale)), glm::ivec2(1));
    ensureTarget(scene_, sceneSize_, true);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, sceneSize_.x, sceneSize_.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Until endFrame sets it again there is no finished picture, and the target it pointed to may
    // just have been recreated.
    final_ = nullptr;
}

// Writes to the current program, so the caller must have bound p first. Samplers are filled by
// binding textures to the units build() assigned.
void GlRenderer::setMaterialUniforms(Program& p, const Material& material, const MaterialProperties* block) {
    // An entry without a shader, the one with program 0, has no defaults; the material then serves
    // in their place to keep the reference valid.
    const MaterialProperties& defaults = p.shader ? p.shader->defaults : material;
    for (const Program::Uniform& u : p.uniforms) {
        const PropertyValue* v = resolveProperty(u.id, block, material, defaults);
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, !v ? 0.0f : v->type == PropertyType::Int ? float(v->i) : v->f);
                break;
            case GL_INT:
            case GL_BOOL:
                // A missing number becomes 0, and a float given to an integer uniform loses its
                // fraction: 2.9 is sent as 2.
                glUniform1i(u.location, !v ? 0 : v->type == PropertyType::Float ? int(v->f) : v->i);
                break;
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                // A missing value, or one that is not a colour, becomes all ones, which leaves a
                // product unchanged. The white texture below plays the same part for samplers.
                const Color c = v && v->type == PropertyType::Color ? v->color : Color(1.0f);
                if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, c.r, c.g);
                else if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, c.r, c.g, c.b);
                else glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_SAMPLER_2D: {
                glActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
                const bool has = v && v->type == PropertyType::Texture && v->texture;
                if (has)
                    texture(*v->texture);  // binds it
                else
                    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
                break;
            }
            default: break;  // matrices and arrays are not material properties
        }
    }
    // Later texture binds, such as those in ensureTarget, then land on unit 0 and not on a
    // material's unit.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::drawView(const ViewSetup& view, const Lighting& lighting, std::span<DrawItem> items,
                          FrameStatsCounter& stats) {
    view_ = view;
    lighting_ = lighting;
    // Makes the stamp of every program stale, so each one gets the new view's uniforms at its
    // first draw. It is at least 1 from here on, while new entries start at 0.
    ++viewStamp_;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, sceneSize_.x, sceneSize_.y);
    // glClear respects the depth mask, so writing must be on before either clear below.
    glDepthMask(GL_TRUE);
    if (view.clearColorBuffer) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // Opaque by queue and program (fewer switches), then blended from far to near.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // Every item needs a material with a shader, as the sort reads both; a null mesh is
        // tolerated and skipped later. Blending outranks the queue: an opaque item in queue 3000
        // still comes before a blended one in queue 2000. Blended items of one queue at distances
        // 4 and 10 are drawn 10 first. The shader pointers are compared just to bring equal ones
        // together.
        const bool ba = a.material->blend == BlendMode::Alpha, bb = b.material->blend == BlendMode::Alpha;
        if (ba != bb) return bb;
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        if (ba) return a.viewDistance > b.viewDistance;
        return a.material->shader().get() < b.material->shader().get();
    });

    GLuint current = 0;
    for (const DrawItem& item : items) {
        if (!item.mesh || item.mesh->indices().empty()) continue;
        Program& p = program(*item.material->shader());
        // A successful build inside program() also changes the bound program, but its name differs
        // from `current`, so the bind here is still issued.
        if (p.program != current) {
            glUseProgram(p.program);
            current = p.program;
        }
        // Uniform values stay with their program, so these eight are sent once per program and
        // view, however many items use it.
        if (p.viewStamp != viewStamp_) {
            p.viewStamp = viewStamp_;
            glUniformMatrix4fv(p.builtin[WorldToClip], 1, GL_FALSE, glm::value_ptr(view.worldToClip));
            glUniform3fv(p.builtin[CameraPosition], 1, glm::value_ptr(view.cameraPosition));
            glUniform1f(p.builtin[Time], lighting.time);
            glUniform3fv(p.builtin[SunDirection], 1, glm::value_ptr(lighting.sunDirection));
            glUniform3fv(p.builtin[SunColor], 1, glm::value_ptr(lighting.sunColor));
            glUniform3fv(p.builtin[AmbientColor], 1, glm::value_ptr(lighting.ambientColor));
            glUniform3fv(p.builtin[FogColor], 1, glm::value_ptr(lighting.fogColor));
            glUniform2fv(p.builtin[FogRange], 1, glm::value_ptr(lighting.fogRange));
        }
        // Keeps normals perpendicular to their surface under uneven scale. With scale (2, 1, 1),
        // the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0),
        // whose dot product is still 0; the plain matrix would give (2, 1, 0) and a product of 3.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.objectToWorld));
        glUniformMatrix4fv(p.builtin[ObjectToWorld], 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
        glUniformMatrix3fv(p.builtin[ObjectToWorldNormal], 1, GL_FALSE, glm::value_ptr(normalMatrix));
        setMaterialUniforms(p, *item.material, item.block);

        if (item.material->cull == CullMode::Back) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        if (item.material->blend == BlendMode::Alpha) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are still hidden by opaque ones in front, but leave no depth behind
            // that could block another blended surface.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        GpuMesh& m = mesh(*item.mesh);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        stats.countDraw(m.indexCount / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // beginFrame clears depth without setting the mask itself, so a view ending on a blended item
    // must not leave it off.
    glDepthMask(GL_TRUE);
}

void GlRenderer::endFrame(const PassList& passes, float time, FrameStatsCounter& stats) {
    const Target* current = &scene_;
    if (passes.anyActive()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // A core profile refuses to draw with no vertex array bound, even though the passes read
        // no attributes.
        glBindVertexArray(emptyVao_);
        for (const auto& pass : passes.passes()) {
            if (!pass->isActive()) continue;
            // The image being read must not also be the one written. Three active passes go scene_
            // to ping_, ping_ to pong_, then pong_ to ping_; this loop never writes to scene_.
            Target& next = current == &ping_ ? pong_ : ping_;
            ensureTarget(next, sceneSize_, false);
            glBindFramebuffer(GL_FRAMEBUFFER, next.fbo);
            glViewport(0, 0, sceneSize_.x, sceneSize_.y);
            Program& p = program(*pass->material().shader());
            glUseProgram(p.program);
            glUniform2f(p.builtin[SourceTexelSize], 1.0f / float(sceneSize_.x), 1.0f / float(sceneSize_.y));
            glUniform1f(p.builtin[Time], time);
            setMaterialUniforms(p, pass->material(), nullptr);
            // Bound after ensureTarget, which leaves a newly made target's texture on unit 0.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, current->color);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            stats.countDraw(1);
            current = &next;
        }
        glBindVertexArray(0);
    }
    // Scaling comes after the passes, so they run on the smaller image. At equal sizes there is no
    // copy, and the finished picture stays in whichever target was written last.
    if (sceneSize_ != outputSize_) {
        ensureTarget(output_, outputSize_, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, current->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_.fbo);
        glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, outputSize_.x, outputSize_.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        current = &output_;
    }
    final_ = current;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
        reportedGlError_ = true;  // once: a broken frame repeats every frame
        Log::error("GlRenderer: GL error " + std::to_string(error) + " during the frame");
    }
}

// Goes between endFrame and present or readFrame, so that what is drawn shows up in both. Only the
// framebuffer and viewport are set here; the depth test, for one, is off after a pass has run but
// still on from drawView otherwise.
void GlRenderer::bindFinalForDrawing() {
    if (!final_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, final_->fbo);
    glViewport(0, 0, final_->size.x, final_->size.y);
}

// Framebuffer 0 is the window's own. A window size that differs from the picture stretches it,
// without keeping its proportions.
void GlRenderer::present(glm::ivec2 windowSize) {
    if (!final_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, final_->size.x, final_->size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::finishOffscreenFrame() {
    // The fence goes in before the flush so that it is submitted together with the frame's
    // commands. The wait below is on the previous frame's fence, which lets the GPU work on this
    // frame while the CPU prepares the next; the first call has nothing to wait for.
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (auto* previous = static_cast<GLsync>(previousFrameFence_)) {
        // Two seconds. The result of the wait is not looked at, so after a timeout the old fence
        // is dropped and the run goes on.
        constexpr GLuint64 kTimeoutNs = 2'000'000'000;  // a lost device must not hang the run
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kTimeoutNs);
        glDeleteSync(previous);
    }
    previousFrameFence_ = frame;
}

// Waits for the GPU to finish the picture, since glReadPixels copies into client memory here. When
// it returns false, `out` is left as it was.
bool GlRenderer::readFrame(Image& out) {
    if (!final_) return false;
    const glm::ivec2 size = final_->size;
    out.width = size.x;
    out.height = size.y;
    out.rgba.resize(size_t(size.x) * size_t(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run from the bottom; images from the top.
    const size_t row = size_t(size.x) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in: with a height of 5, rows 0 and 4 trade places, then 1 and 3,
    // and the middle row stays.
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = out.rgba.data() + size_t(y) * row;
        uint8_t* b = out.rgba.data() + size_t(size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

}  // namespace tw
