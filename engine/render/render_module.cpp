/*
 * Renders a frame with OpenGL: clears the target, draws the cameras in ascending depth, lays the
 * screen UI on top and, for a multisampled offscreen target, resolves the result for Capture.
 * DrawCamera turns the enabled renderers into Items, culls them, picks their mesh levels, sorts
 * them and submits them, with world canvases placed among the transparent ones. StateCache skips
 * GL calls it believes redundant, so code that changes the same state on its own, as the UI pass
 * does, must be followed by RestoreSceneState. Construction and drawing need a current GL context.
 */
#include "engine/render/render_module.h"

#include <GL/glew.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/screen.h"
#include "engine/render/default_resources.h"
#include "engine/render/gl/gl_info.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/scene_programs.h"
#include "engine/render/gl/gl_upload.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// A software rasterizer (Mesa's llvmpipe) bins a frame's triangles on the calling thread and
// rasterizes the bins on its worker threads once the commands are flushed. Flushing after
// every so many triangles lets the workers draw the first part of the frame while the rest is
// still being submitted, instead of all of it after the last draw.
constexpr int kSoftwareFlushTriangles = 16384;

// A mesh seen small is drawn at the coarsest of its levels whose surface stays within a pixel
// of the full mesh's: a finer one would only add triangles smaller than the pixels, which cost
// a rasterizer about as much as big ones and show nothing more.
constexpr float kLodErrorPixels = 1.0f;

// The work on meshes' levels one frame may take, in MeshLod::Builder's units: about a
// millisecond of a desktop core. Levels come a slice per frame, never as a stall; the budget is
// counted, not timed, so that every run draws the same frames.
constexpr std::size_t kLodWorkPerFrame = 40000;

// Measures time on the calling thread only; GL may still be executing the commands when it is
// read.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The constructor describes this layout to GL as attributes 0, 2 and 3. Offsets follow the struct,
// but a changed type or element count needs its attribute call changed too. Colour bytes reach the
// shader as 0 … 1.
struct ParticleVertex {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
};

// No draw asks for Unknown, so after a reset the first Blend call is sure to reach GL.
enum class Blending { Unknown, None, Alpha, Additive };

// The GL state the renderer changes between draws, set only when it differs.
struct StateCache {
    Blending blend = Blending::Unknown;
    // −1 means unknown here and below: it equals neither 0 nor 1, so the first request is never
    // skipped.
    int depthWrite = -1;
    int cull = -1;
    int frontFace = -1;

    void Blend(Blending mode) {
        if (blend == mode) return;
        blend = mode;
        if (mode == Blending::None) {
            glDisable(GL_BLEND);
            return;
        }
        // Both modes weigh colour by source alpha; they differ in what is kept of the target. For
        // alpha itself, Alpha mode uses a source factor of one: 0.5 drawn over 0.5 leaves 0.5 +
        // 0.5 × 0.5 = 0.75.
        glEnable(GL_BLEND);
        // Alpha keeps the target's alpha meaningful; added light leaves it alone.
        if (mode == Blending::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    void DepthWrite(bool on) {
        if (depthWrite == static_cast<int>(on)) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void Cull(bool on, bool mirrored) {
        if (cull != static_cast<int>(on)) {
            cull = on;
            if (on) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        // Front faces turn clockwise on screen; a mirrored placement turns them the other way.
        const int face = mirrored ? 1 : 0;
        if (frontFace != face) {
            frontFace = face;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
    }
    // Forgets the state without touching GL, so that the next request of each kind is sent again.
    void Reset() { *this = StateCache(); }
};
}  // namespace

// One thing to draw for one camera.
struct RenderModule::Item {
    // The pointers are borrowed from renderers and shared resources, so an item is meant to be
    // used only within the DrawCamera call that filled it.
    Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;  // null for particles
    const Material* material = nullptr;
    const Texture* texture = nullptr;  // replaces the material's "_BaseMap" (sprites)
    Color tint = Color::white;
    Matrix4x4 model;
    // True when the placement turns the mesh inside out, as a scale of (−1, 1, 1) does; Cull then
    // swaps the front winding.
    bool mirrored = false;
    bool dynamic = false;
    const Mesh* lodSource = nullptr;  // the mesh whose levels are drawn (a skinned one's bind mesh)
    const MeshLod* lod = nullptr;     // coarser triangle lists over the mesh's vertices
    int level = -1;                // the one drawn (-1: the full mesh)
    // Measured along the view direction to the centre of the bounds, not as a straight line from
    // the eye; negative behind the camera.
    float depth = 0;  // distance in front of the camera
};

struct RenderModule::Impl {
    std::unique_ptr<gl::ScenePrograms> programs;
    std::unique_ptr<gl::UiPass> ui;
    StateCache state;
    // Offscreen target: a multisampled framebuffer resolved into a plain one (or just the plain one).
    GLuint drawFramebuffer = 0, resolveFramebuffer = 0;
    GLuint drawColor = 0, drawDepth = 0, resolveColor = 0;
    // Camera-facing particle quads, rebuilt every frame.
    GLuint particleArray = 0, particleVertices = 0, particleIndices = 0;
    // The vertex capacity counts bytes, the index capacity counts indices. Both only grow, so a
    // small frame after a large one reuses the buffers.
    std::size_t particleVertexCapacity = 0, particleIndexCapacity = 0;
    // These vectors are refilled for each use and keep their memory between frames, which saves
    // allocating on every draw.
    std::vector<ParticleVertex> particleData;
    std::vector<ParticleEmitter::Particle> particles;
    std::vector<Item> opaque, transparent;
    bool flushInParts = false;
    int trianglesSinceFlush = 0;

    // Counts submitted triangles and flushes in parts on a software rasterizer.
    void Submitted(int triangles) {
        if (!flushInParts) return;
        // The count carries on across cameras and frames. After 10000 triangles, 7000 more make
        // 17000, which passes 16384: the commands are flushed and counting restarts at 0.
        trianglesSinceFlush += triangles;
        if (trianglesSinceFlush >= kSoftwareFlushTriangles) {
            glFlush();
            trianglesSinceFlush = 0;
        }
    }
};

RenderModule::RenderModule(Options options) : options_(options), impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.programs = std::make_unique<gl::ScenePrograms>();
    m.ui = std::make_unique<gl::UiPass>();
    m.flushInParts = gl::IsSoftwareRasterizer();

    if (options_.offscreen) {
        assert(options_.width > 0 && options_.height > 0 && "an offscreen target needs a size");
        const int w = options_.width, h = options_.height;
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 samples where the driver allows 4 gives 4; asking for 0 gives 1, which
        // means no multisampling.
        const int samples = std::clamp(options_.samples, 1, std::max(1, static_cast<int>(maxSamples)));
        // Made in either case, because glReadPixels cannot read a multisampled framebuffer and
        // Capture needs a plain one.
        glGenFramebuffers(1, &m.resolveFramebuffer);
        glGenRenderbuffers(1, &m.resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m.resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, m.resolveFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.resolveColor);
        if (samples > 1) {
            glGenFramebuffers(1, &m.drawFramebuffer);
            glGenRenderbuffers(1, &m.drawColor);
            glBindRenderbuffer(GL_RENDERBUFFER, m.drawColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, m.drawFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.drawColor);
        } else {
            // Both fields now name the same framebuffer. Draw compares them to skip the resolve,
            // and the destructor to avoid deleting it twice.
            m.drawFramebuffer = m.resolveFramebuffer;
        }
        glGenRenderbuffers(1, &m.drawDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m.drawDepth);
        // Depth must have the same sample count as the colour it is attached beside, or the
        // framebuffer is incomplete.
        if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        // The framebuffer bound last above is the one drawn into in either branch, so depth goes
        // there. The resolve target of a multisampled setup has no depth.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.drawDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw gl::GlError("the offscreen framebuffer is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Screen::Set(w, h, Screen::dpi());
    }

    glGenVertexArrays(1, &m.particleArray);
    glGenBuffers(1, &m.particleVertices);
    glGenBuffers(1, &m.particleIndices);
    glBindVertexArray(m.particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    // Particles have no normals in their buffer. With the array disabled, attribute 1 takes the
    // constant that drawParticles sets before each draw.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    // The vertex array records this binding, so it has to be made while the array is bound.
    // drawParticles relies on it and never binds the index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.particleIndices);
    glBindVertexArray(0);
}

RenderModule::~RenderModule() {
    Impl& m = *impl_;
    // Without a live context its objects are gone already.
    if (!gpu::hasContext()) return;
    glDeleteVertexArrays(1, &m.particleArray);
    glDeleteBuffers(1, &m.particleVertices);
    glDeleteBuffers(1, &m.particleIndices);
    if (m.drawFramebuffer && m.drawFramebuffer != m.resolveFramebuffer) glDeleteFramebuffers(1, &m.drawFramebuffer);
    if (m.resolveFramebuffer) glDeleteFramebuffers(1, &m.resolveFramebuffer);
    GLuint renderbuffers[] = {m.drawColor, m.drawDepth, m.resolveColor};
    for (GLuint rb : renderbuffers)
        if (rb) glDeleteRenderbuffers(1, &rb);
    // Released here, where the context is known to be live, instead of later with impl_.
    m.programs.reset();
    m.ui.reset();
    gl::CollectGarbage();
}

void RenderModule::Draw() {
    const auto start = Clock::now();
    Impl& m = *impl_;
    stats_ = FrameStats();
    // All cameras of the frame draw on this one budget, so more cameras do not mean more work on
    // levels.
    lodBudget_ = kLodWorkPerFrame;
    gl::CollectGarbage();
    // Other code may have changed GL since the last frame, so nothing remembered from then can be
    // relied on.
    m.state.Reset();

    // Set again each frame so that the viewport and the cameras work with the target's size,
    // whatever Screen held before.
    if (options_.offscreen) Screen::Set(options_.width, options_.height, Screen::dpi());
    glBindFramebuffer(GL_FRAMEBUFFER, options_.offscreen ? m.drawFramebuffer : 0);
    m.programs->Unbind();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear is limited by the scissor box and skips depth while depth writes are off, so both
    // are opened before the whole target is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Screen::width(), Screen::height());
    // Whatever no camera covers shows the water's colour.
    const Color water = RenderSettings::current().fogColor;
    glDepthMask(GL_TRUE);
    glClearColor(water.r, water.g, water.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // This frame's user interface, when the engine has one.
    const UiModule* uiModule = Engine::exists() ? Engine::current().GetModule<UiModule>() : nullptr;
    const UiDrawList* ui = uiModule && !uiModule->drawList().quads.empty() ? &uiModule->drawList() : nullptr;
    // Done once, ahead of the cameras: they draw the world sections and DrawScreenUi draws the
    // rest, both naming a section by its index in this list.
    if (ui) m.ui->Prepare(*ui);

    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras of higher depth draw later and so over the others; equal depths keep their listed
    // order from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras) DrawCamera(*camera, ui);

    glDisable(GL_SCISSOR_TEST);
    if (ui) DrawScreenUi(*ui);
    glBindVertexArray(0);
    // Source and destination rectangles must match exactly when samples are resolved. Only colour
    // is copied, as that is all the resolve framebuffer holds.
    if (options_.offscreen && m.drawFramebuffer != m.resolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolveFramebuffer);
        glBlitFramebuffer(0, 0, options_.width, options_.height, 0, 0, options_.width, options_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats_.cpuMilliseconds = MillisecondsSince(start);
}

void RenderModule::DrawCamera(const Camera& camera, const UiDrawList* ui) {
    Impl& m = *impl_;
    const Rect px = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(px.width)), h = static_cast<GLsizei>(std::lround(px.height));
    // An area that rounds to nothing, such as a width of 0.4 pixels, ends the pass before any GL
    // state is touched.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not restrict glClear; the scissor box does. Without it this camera's clear
    // would wipe the pictures of cameras drawn earlier beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    m.state.DepthWrite(true);
    if (camera.clearFlags == CameraClear::Color) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::Depth) {
        // Keeps the colours drawn so far but lets this camera's objects cover them at any
        // distance. With any flag other than these two, neither buffer is cleared.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Matrix4x4 viewProjection = camera.viewProjectionMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    const Vector3 right = camera.transform().right(), up = camera.transform().up();

    // Per-camera uniforms.
    const RenderSettings& look = RenderSettings::current();
    const auto rgb = [](Color c) { return Vector3(c.r, c.g, c.b); };
    gl::ScenePrograms::CameraUniforms shared;
    shared.viewProjection = viewProjection;
    shared.lightDirection = look.defaultLightDirection.normalized();
    shared.lightColor = rgb(look.defaultLightColor);
    // A main light replaces the default direction and colour together; its intensity is already
    // multiplied into the colour.
    if (const Light* light = Light::main()) {
        shared.lightDirection = light->direction();
        shared.lightColor = rgb(light->color) * light->intensity;
    }
    shared.ambientSky = rgb(look.ambientSky);
    shared.ambientGround = rgb(look.ambientGround);
    shared.rim = look.rimColor;
    shared.cameraPosition = eye;
    shared.cameraForward = forward;
    shared.orthographic = camera.orthographic;
    shared.fogColor = rgb(look.fogColor);
    shared.fogDensity = look.fogDensity;
    shared.caustics = Vector3(look.causticStrength, look.causticScale, static_cast<float>(Time::time));
    m.programs->BeginCamera(shared);

    // Gather what this camera sees.
    m.opaque.clear();
    m.transparent.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        // Each layer is one bit of the mask: layer 3 is drawn only if the mask contains 8.
        if (!(camera.cullingMask & (1u << static_cast<unsigned>(r->sceneObject().layer())))) continue;
        Item item;
        item.renderer = r;
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(r)) {
            if (emitter->particleCount() == 0) continue;
            item.material = emitter->sharedMaterial() ? emitter->sharedMaterial().get() : DefaultResources::ParticleMaterial().get();
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            if (!skinned->mesh) continue;
            item.mesh = &skinned->skinnedMesh();
            // Levels are index lists, so those made from the bind mesh serve the posed vertices
            // too and need no rebuilding as the pose changes. This needs both meshes to number
            // their vertices alike.
            item.lodSource = skinned->mesh.get();
            item.model = r->transform().localToWorldMatrix();
            // Two mirrorings cancel out: a negative determinant together with a mirrored skin
            // leaves the winding as it was, and only one of them alone reverses it.
            item.mirrored = (glm::determinant(glm::mat3(glm::mat4(item.model))) < 0) != skinned->skinMirrored();
            item.dynamic = true;
        } else if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(r)) {
            if (!meshRenderer->mesh) continue;
            item.mesh = meshRenderer->mesh.get();
            item.lodSource = item.mesh;
            item.model = r->transform().localToWorldMatrix();
            item.mirrored = glm::determinant(glm::mat3(glm::mat4(item.model))) < 0;
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            item.mesh = DefaultResources::QuadMesh().get();
            item.model = sprite->quadToWorldMatrix();
            item.mirrored = glm::determinant(glm::mat3(glm::mat4(item.model))) < 0;
            item.texture = sprite->sprite.get();
            item.tint = sprite->color;
            if (!r->sharedMaterial()) item.material = DefaultResources::SpriteMaterial().get();
        } else {
            continue;
        }
        // From here on every item has a material, which the sorting and drawing below use without
        // checking.
        if (!item.material) item.material = r->sharedMaterial() ? r->sharedMaterial().get() : DefaultResources::MeshMaterial().get();
        const Bounds box = r->bounds();
        // Counted per camera, so a renderer outside two cameras' views adds two.
        if (!frustum.Intersects(box)) {
            ++stats_.renderersCulled;
            continue;
        }
        item.depth = Vector3::Dot(box.center - eye, forward);
        // Only meshes that passed the frustum test ask for work, so unseen ones use up none of the
        // budget. Subtracting at most what is left keeps the unsigned value from wrapping: 130
        // units spent out of 100 leave 0.
        if (item.lodSource) {
            // A slice may run a step past what is left; the frame's budget then ends there.
            lodBudget_ -= std::min(lodBudget_, item.lodSource->UpdateLod(Time::frameCount, lodBudget_));
            item.lod = item.lodSource->lod();
        }
        // In perspective the depth less the bounds' radius approximates the nearest point. Holding
        // it at the near plane or beyond keeps the divisor positive when the camera is inside the
        // bounds.
        if (item.lod && !item.lod->levels().empty()) {
            // Pixels per world unit at the renderer's nearest point, then per mesh unit.
            const float pixelsPerUnit =
                camera.orthographic ? px.height * 0.5f / camera.viewOrthographicSize()
                                    : px.height * 0.5f / (std::tan(glm::radians(camera.viewFieldOfView()) * 0.5f) *
                                                          std::max(item.depth - box.extents.magnitude(), camera.nearClipPlane));
            const glm::mat3 basis(glm::mat4(item.model));
            // The columns are the mesh's axes in world space. Taking the longest counts the error
            // at its most stretched: a scale of (1, 1, 3) uses 3.
            const float scale = std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
            // A view 1080 pixels high at 60° shows about 93.5 pixels per unit at distance 10. With
            // scale 2 that is 187 per mesh unit, allowing an error near 0.0053. A scale of 0 keeps
            // the full mesh.
            if (pixelsPerUnit > 0 && scale > 0) item.level = item.lod->Pick(kLodErrorPixels / (pixelsPerUnit * scale));
        }
        (item.material->isTransparent() ? m.transparent : m.opaque).push_back(item);
    }

    // Opaque: grouped by material and mesh (the depth test makes the order free).
    std::sort(m.opaque.begin(), m.opaque.end(), [](const Item& a, const Item& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        // The addresses only bring equal materials together; which of two materials comes first
        // has no meaning.
        if (a.material != b.material) return a.material < b.material;
        // Nearer surfaces go first, so the depth test can reject what they hide instead of
        // painting it over later.
        return a.depth < b.depth;
    });
    // Transparent: back to front.
    std::stable_sort(m.transparent.begin(), m.transparent.end(), [](const Item& a, const Item& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        // Sorting order outranks distance, so a sprite with a higher one covers a nearer sprite in
        // the same queue. Items equal in everything keep their gathered order, which stops them
        // from swapping between frames.
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.depth > b.depth;
    });

    // Binds the material's program variant and sets its per-draw uniforms; returns its locations.
    auto useMaterial = [&](const Item& item) -> const gl::Program::Locations& {
        const Material& mat = *item.material;
        const bool additive = mat.kind == RenderKind::Additive;
        m.state.Blend(!mat.isTransparent() ? Blending::None : (additive ? Blending::Additive : Blending::Alpha));
        // Transparent surfaces are still tested against depth but leave no mark in it, so they
        // cannot hide one another.
        m.state.DepthWrite(!mat.isTransparent());
        gl::ScenePrograms::Variant variant;
        variant.lit = mat.isLit();
        variant.caustics = look.causticStrength > 0;
        variant.fog = look.fogDensity > 0;
        variant.additive = additive;
        // Uniform calls act on the program in use, so the variant has to be chosen before any of
        // the values below are set.
        const gl::Program::Locations& u = m.programs->Use(variant);
        const Material::TextureSlot* slot = mat.FindSlot(Material::baseMap);
        // The item's own texture wins, then the material's, then plain white, which leaves the
        // base colour unchanged when multiplied.
        const Texture* texture = item.texture ? item.texture : (slot && slot->texture ? slot->texture.get() : nullptr);
        if (!texture) texture = DefaultResources::WhiteTexture().get();
        gl::PrepareTexture(*texture);
        // Scale and offset come from the material even when a sprite's texture replaces its own.
        const Vector2 scale = slot ? slot->scale : Vector2(1, 1), offset = slot ? slot->offset : Vector2(0, 0);
        glUniform4f(u.uvTransform, scale.x, scale.y, offset.x, offset.y);
        const Color c = mat.color();
        glUniform4f(u.baseColor, c.r * item.tint.r, c.g * item.tint.g, c.b * item.tint.b, c.a * item.tint.a);
        return u;
    };

    auto drawMesh = [&](const Item& item) {
        const gl::Program::Locations& u = useMaterial(item);
        m.state.Cull(item.material->cull == CullMode::Back, item.mirrored);
        const glm::mat4 model = item.model;
        // The inverse transpose keeps normals perpendicular under uneven scale: for a surface
        // stretched by (2, 1, 1) it scales normals by (0.5, 1, 1). Their length may change.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normal[0][0]);
        const auto driverStart = Clock::now();
        const gl::MeshDraw draw = gl::BindMesh(*item.mesh, item.dynamic, item.lod, item.level);
        if (draw.count > 0) {
            // With an index buffer bound, the pointer argument is read as a byte offset into that
            // buffer.
            glDrawElements(GL_TRIANGLES, draw.count, draw.indexType, reinterpret_cast<const void*>(draw.offset));
            ++stats_.drawCalls;
            stats_.trianglesDrawn += draw.count / 3;
            m.Submitted(draw.count / 3);
        }
        stats_.driverMilliseconds += MillisecondsSince(driverStart);
        ++stats_.renderersDrawn;
    };

    auto drawParticles = [&](const Item& item) {
        // Only the ParticleEmitter branch above leaves an item without a mesh, which makes this
        // cast valid.
        const auto& emitter = static_cast<const ParticleEmitter&>(*item.renderer);
        m.particles.resize(static_cast<std::size_t>(emitter.particleCount()));
        const int n = emitter.GetParticles(m.particles);
        if (n <= 0) return;
        if (item.material->kind != RenderKind::Additive) {
            // Blended particles need their own back-to-front order; added light does not.
            std::sort(m.particles.begin(), m.particles.begin() + n, [&](const auto& a, const auto& b) {
                return Vector3::Dot(a.position - eye, forward) > Vector3::Dot(b.position - eye, forward);
            });
        }
        // Sized to exactly four vertices per particle, because the upload below takes its byte
        // count from this vector.
        m.particleData.resize(static_cast<std::size_t>(n) * 4);
        for (int i = 0; i < n; ++i) {
            const auto& p = m.particles[static_cast<std::size_t>(i)];
            const float half = p.size * 0.5f;
            const Color32 c(p.color);
            // The camera's right and up axes span the square, so every particle lies parallel to
            // the view plane. Corners run lower left, upper left, upper right, lower right, the
            // order the indices expect.
            const Vector3 corners[4] = {p.position - right * half - up * half, p.position - right * half + up * half,
                                        p.position + right * half + up * half, p.position + right * half - up * half};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                m.particleData[static_cast<std::size_t>(i * 4 + k)] = {
                    {corners[k].x, corners[k].y, corners[k].z}, {uvs[k][0], uvs[k][1]}, {c.r, c.g, c.b, c.a}};
        }
        const gl::Program::Locations& u = useMaterial(item);
        m.state.Cull(false, false);
        // The corners are already in world space, so the model matrix must leave them alone.
        const glm::mat4 identity(1.0f);
        const glm::mat3 identity3(1.0f);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &identity[0][0]);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &identity3[0][0]);
        const auto driverStart = Clock::now();
        glBindVertexArray(m.particleArray);
        // Gives all particles a normal pointing back at the viewer. The value belongs to the
        // context and not to the vertex array, so it is set for each draw.
        glVertexAttrib3f(1, -forward.x, -forward.y, -forward.z);
        glBindBuffer(GL_ARRAY_BUFFER, m.particleVertices);
        const std::size_t vertexBytes = m.particleData.size() * sizeof(ParticleVertex);
        // glBufferData allocates a larger store; otherwise the start of the existing one is
        // overwritten and the remainder goes unused.
        if (vertexBytes > m.particleVertexCapacity) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), m.particleData.data(), GL_STREAM_DRAW);
            m.particleVertexCapacity = vertexBytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), m.particleData.data());
        }
        const std::size_t indexCount = static_cast<std::size_t>(n) * 6;
        // The index pattern does not depend on the particles, so it is rebuilt only to grow;
        // smaller draws use its beginning. The second quad reads 4, 5, 6, 4, 6, 7.
        if (indexCount > m.particleIndexCapacity) {
            std::vector<std::uint32_t> indices(indexCount);
            for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
                const auto b = static_cast<std::uint32_t>(q * 4);
                const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
                std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
            m.particleIndexCapacity = indexCount;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
        m.Submitted(2 * n);
        stats_.trianglesDrawn += 2 * n;
        stats_.driverMilliseconds += MillisecondsSince(driverStart);
        ++stats_.drawCalls;
        ++stats_.renderersDrawn;
        stats_.particlesDrawn += n;
    };

    // World canvases blend like the transparent surfaces and write no depth: each goes among
    // them by its distance, after what lies behind it and before what lies in front, so that
    // neither covers the other wrongly.
    std::vector<std::pair<float, std::size_t>> canvases;
    if (ui) {
        for (std::size_t i = 0; i < ui->sections.size(); ++i) {
            const UiDrawSection& section = ui->sections[i];
            if (!section.worldSpace || section.quadCount == 0 || !section.canvas) continue;
            if (!(camera.cullingMask & (1u << static_cast<unsigned>(section.canvas->sceneObject().layer())))) continue;
            // Uses the same measure as an item's depth, so the two can be compared directly.
            canvases.emplace_back(Vector3::Dot(section.canvas->transform().position() - eye, forward), i);
        }
        std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    std::size_t nextCanvas = 0;
    // Draws the canvases at this depth or beyond. With canvases at 8 and 3 and items at 10 and 5,
    // the first is drawn between the items and the second after both. The position only moves
    // forward, so no canvas is drawn twice, even where sorting orders make depths rise again.
    const auto drawCanvasesBehind = [&](float depth) {
        if (nextCanvas == canvases.size() || canvases[nextCanvas].first < depth) return;
        for (; nextCanvas < canvases.size() && canvases[nextCanvas].first >= depth; ++nextCanvas)
            DrawWorldUiSection(viewProjection, ui->sections[canvases[nextCanvas].second], canvases[nextCanvas].second);
        RestoreSceneState();
        // RestoreSceneState leaves the scissor box alone, so this camera's rectangle is set again
        // for the draws that follow.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    };

    for (const Item& item : m.opaque) drawMesh(item);
    for (const Item& item : m.transparent) {
        drawCanvasesBehind(item.depth);
        if (item.mesh) drawMesh(item);
        else drawParticles(item);
    }
    // No depth is below minus infinity, so this draws whatever canvases are left, including all of
    // them when nothing transparent was seen.
    drawCanvasesBehind(-std::numeric_limits<float>::infinity());
    m.state.DepthWrite(true);
}

void RenderModule::DrawWorldUiSection(const Matrix4x4& viewProjection, const UiDrawSection& section, std::size_t index) {
    const auto driverStart = Clock::now();
    // The index must be the section's place in the list passed to Prepare this frame. The matrix
    // product takes canvas space to world space and then to clip space.
    const int calls = impl_->ui->DrawSection(index, viewProjection * section.canvasToWorld, true);
    stats_.driverMilliseconds += MillisecondsSince(driverStart);
    stats_.drawCalls += calls;
    stats_.uiDrawCalls += calls;
    stats_.uiQuadsDrawn += static_cast<int>(section.quadCount);
}

void RenderModule::DrawScreenUi(const UiDrawList& list) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The last camera may have left a smaller viewport, while the screen UI spans the whole
    // target.
    glViewport(0, 0, Screen::width(), Screen::height());
    // Canvas space is screen pixels with the origin at the lower-left: pixel edges fall on
    // whole coordinates, so rectangles on whole pixels cover exactly those pixels.
    const Matrix4x4 pixels = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
    bool drew = false;
    for (std::size_t i = 0; i < list.sections.size(); ++i) {
        const UiDrawSection& section = list.sections[i];
        // World sections were already offered to the cameras in DrawCamera, so they are passed
        // over here.
        if (section.worldSpace || section.quadCount == 0) continue;
        const auto driverStart = Clock::now();
        const int calls = impl_->ui->DrawSection(i, pixels, false);
        stats_.driverMilliseconds += MillisecondsSince(driverStart);
        stats_.drawCalls += calls;
        stats_.uiDrawCalls += calls;
        stats_.uiQuadsDrawn += static_cast<int>(section.quadCount);
        drew = true;
    }
    if (drew) RestoreSceneState();
}

// Back to the scene program and the state the camera passes expect after the UI pass changed it.
void RenderModule::RestoreSceneState() {
    Impl& m = *impl_;
    // Leaves no scene program bound, so that the next draw chooses its variant afresh after the UI
    // pass.
    m.programs->Unbind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    // The cache still describes the state from before the UI pass; left alone, it would skip calls
    // that are now needed.
    m.state.Reset();
}

std::shared_ptr<Texture> RenderModule::Capture() const {
    assert(options_.offscreen && "Capture reads the offscreen target");
    auto image = Texture::Create(options_.width, options_.height, "Screenshot");
    // The resolve framebuffer is filled at the end of Draw, so the image shows the last completed
    // frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->resolveFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, options_.width, options_.height, GL_RGBA, GL_UNSIGNED_BYTE, image->rawData().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    auto bytes = image->rawData();
    // Every fourth byte from index 3 is alpha. Draws may leave values below 255 there, which would
    // make parts of the saved picture see-through.
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    return image;
}

}  // namespace engine
