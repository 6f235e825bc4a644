/*
 * Draws one frame of the world with OpenGL: first the cameras that render into textures, then the
 * main camera's scene, then the UI. DrawScene walks the object tree through Gather, which sorts
 * what it meets into batches and lists that the later passes read. UI quads only pile up in
 * uiVerts_ and uiRuns_ until FlushUi uploads them together. The lists, the eye and the frustum are
 * members that each DrawScene overwrites, so the main view has to come last: the UI that hangs in
 * the world is drawn from the lists it leaves behind. The GL context must be current from the
 * constructor to the destructor.
 */
#include "app/desktop/Renderer.h"

#include "app/desktop/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "app/desktop/Font.h"
#include "app/desktop/Meshes.h"
#include "app/desktop/Pose.h"
#include "app/desktop/Shaders.h"
#include "app/desktop/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneOrder.h"
#include "engine/physics/Physics.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/KeySave.h"

namespace grimward::gfx {

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

const Vec3 kLightDir = engine::Normalized(Vec3{0.35f, 1.0f, -0.45f});
constexpr float kLight = 0.72f, kAmbient = 0.36f;
// The sky the screen is cleared to, and the haze far things fade into.
constexpr Color kSky{0.66f, 0.74f, 0.8f, 1};
constexpr float kFogNear = 45, kFogFar = 140;
// World units per canvas unit for UI that hangs in the world without a canvas of its own.
constexpr float kLooseUnit = 0.01f;
// The UI atlas: the font's rows, then the sprites', a clear gap (so the filtering of the last
// sprite row's lower edge reads nothing), then a white block.
constexpr int kFontRows = Font::kAtlas;
constexpr int kGapRows = 2;
// Flat quads sample the middle of this block, four rows away from the gap, so linear filtering
// there reads nothing but white.
constexpr int kWhiteRows = 8;
constexpr int kUiAtlasHeight = kFontRows + SpriteAtlas::kHeight + kGapRows + kWhiteRows;

// Joins a header for desktop GL or GLES to a body, so one body serves both. A failed compile is
// logged and the shader is still returned; the link in Program then fails too, and that is where
// the failure becomes a 0.
unsigned Compile(bool gles, unsigned kind, const char* body) {
  unsigned s = glCreateShader(kind);
  const char* parts[2] = {shaders::Header(gles), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    engine::Log().Error("shader: {}", log);
  }
  return s;
}

// Returns 0 when linking fails, which the constructor turns into ok_ being false. The shaders may
// be deleted before the link is checked: GL only marks an attached shader and frees it along with
// the program.
unsigned Program(bool gles, const char* vs, const char* fs) {
  unsigned p = glCreateProgram();
  unsigned v = Compile(gles, GL_VERTEX_SHADER, vs), f = Compile(gles, GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    engine::Log().Error("shader link: {}", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Records the attribute against the array buffer bound at this moment and stores it in the bound
// vertex array, so both must be bound first. A divisor of 1 steps the attribute once per instance,
// 0 once per vertex.
void Attrib(unsigned index, int size, int stride, std::size_t offset, unsigned divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// Weighted brightness from 0 to 1, by which a text field chooses its ink. Against the threshold of
// 0.55 used there, pure green (0.59) counts as light and gets dark ink, pure red (0.3) as dark and
// gets white.
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
}  // namespace

// Turns a point in a node's own UI units into screen pixels, in one way for each kind of canvas.
// DrawUiNode fills in t for the node at hand, so a Mapper handed down the tree may carry a null t.
// World and Loose also need cam; Pixels needs neither.
struct Renderer::Mapper {
  enum Kind { Screen, World, Loose, Pixels } kind = Screen;
  const engine::Camera* cam = nullptr;
  const engine::Transform* t = nullptr;
  Vec3 right, up;
  bool behind = false;  // the node's anchor is behind the camera: draw nothing
  Vec2 operator()(Vec3 local) const {
    switch (kind) {
      case Screen:
        return Flat(t->TransformPoint(local));
      case Pixels:
        return Flat(local);
      case World:
        return Flat(cam->WorldToScreenPoint(t->TransformPoint(local)));
      // Uses the camera's right and up instead of the node's rotation, so loose text faces the
      // viewer however its object is turned. At scale 1 a width of 100 units becomes one world
      // unit.
      case Loose: {
        Vec3 s = t->lossyScale();
        Vec3 p = t->position() + (right * (local.x * s.x) + up * (local.y * s.y)) * kLooseUnit;
        return Flat(cam->WorldToScreenPoint(p));
      }
    }
    return {};
  }
};

Renderer::Renderer(const std::string& fontPath) {
  // Has to be settled before the programs are built, since it picks their shader header.
  gles_ = !DesktopGl();
  meshProgram_ = Program(gles_, shaders::kMeshVertex, shaders::kMeshFragment);
  shadowProgram_ = Program(gles_, shaders::kShadowVertex, shaders::kShadowFragment);
  effectProgram_ = Program(gles_, shaders::kEffectVertex, shaders::kEffectFragment);
  uiProgram_ = Program(gles_, shaders::kUiVertex, shaders::kUiFragment);
  font_ = std::make_unique<Font>(fontPath, 48);
  glGenBuffers(1, &instanceVbo_);

  glGenVertexArrays(1, &effectVao_);
  glGenBuffers(1, &effectVbo_);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  // Nine floats per vertex: position, uv, colour. AddLine and Billboard write them in this order,
  // and DrawScene divides by 9 to count vertices.
  Attrib(0, 3, 9 * sizeof(float), 0);
  Attrib(1, 2, 9 * sizeof(float), 3 * sizeof(float));
  Attrib(2, 4, 9 * sizeof(float), 5 * sizeof(float));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  Attrib(0, 2, sizeof(UiVertex), 0);
  Attrib(1, 2, sizeof(UiVertex), 2 * sizeof(float));
  Attrib(2, 4, sizeof(UiVertex), 4 * sizeof(float));
  glBindVertexArray(0);

  // One RGBA atlas for the whole UI: the font's coverage as alpha over white, the sprites,
  // and a white block for flat quads, so every UI fragment is one texture read and a multiply.
  SpriteAtlas sprites = PaintSprites();
  constexpr int kW = Font::kAtlas;
  // The sprites are copied in as whole rows, which only fits if both parts of the atlas are
  // equally wide.
  static_assert(SpriteAtlas::kWidth == kW);
  // Everything starts at 255: the font rows are then white and need only their alpha written, and
  // the last rows are already the white block.
  std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kW * kUiAtlasHeight) * 4, 255);
  // Without a font these rows stay solid white, but DrawText returns before it would use them.
  if (font_->ok())
    for (std::size_t i = 0; i < font_->bitmap().size(); ++i) atlas[i * 4 + 3] = font_->bitmap()[i];
  std::memcpy(atlas.data() + static_cast<std::size_t>(kW * kFontRows) * 4, sprites.rgba.data(),
              sprites.rgba.size());
  std::fill_n(atlas.data() + static_cast<std::size_t>(kW * (kFontRows + SpriteAtlas::kHeight)) * 4,
              static_cast<std::size_t>(kW * kGapRows) * 4, std::uint8_t{0});
  glGenTextures(1, &uiTexture_);
  glBindTexture(GL_TEXTURE_2D, uiTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kUiAtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The font has no say here: without it the renderer still works and only the text is missing.
  ok_ = meshProgram_ && shadowProgram_ && effectProgram_ && uiProgram_;
}

// GL ignores the name 0 in its delete calls, so a program that failed to link needs no check here.
Renderer::~Renderer() {
  for (auto& [name, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteTextures(1, &uiTexture_);
  for (auto& [name, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.depth);
    glDeleteTextures(1, &t.color);
  }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &effectVbo_);
  glDeleteVertexArrays(1, &effectVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(shadowProgram_);
  glDeleteProgram(effectProgram_);
  glDeleteProgram(uiProgram_);
}

engine::Camera* Renderer::ActiveCamera(engine::World& world) { return FindCameras(world, nullptr); }

// Picks the camera for the screen and, when textures is given, collects those that draw into a
// texture, in scene order. A main camera beats any other whatever its depth; between equals the
// greater depth wins, and on a tie the earlier one stays because the comparison is strict. A plain
// camera of depth 5 followed by main ones of depth 0 and 1 gives the last. The result is null when
// no active camera draws to the screen.
engine::Camera* Renderer::FindCameras(engine::World& world,
                                      std::vector<engine::Camera*>* textures) {
  // The live cameras keep their own list; they are few, so putting them in scene order is cheap.
  std::vector<std::pair<std::vector<int>, engine::Camera*>> live;
  const std::vector<engine::GameObject*> roots = world.roots();
  for (engine::Camera* c : engine::LiveCameras::Of(world).cameras())
    if (c->isActiveAndEnabled()) live.emplace_back(engine::ScenePlace(c->gameObject(), roots), c);
  // Places compare element by element, and a place that is the beginning of another comes first.
  std::sort(live.begin(), live.end());
  engine::Camera* best = nullptr;
  bool bestMain = false;
  for (auto& [place, c] : live) {
    if (!c->targetTexture.empty()) {
      // The camera is passed over even when textures is null, so a panel's view can never become
      // the screen's.
      if (textures) textures->push_back(c);
      continue;
    }
    // The main camera wins over views made for panels (a hero preview).
    const engine::GameObject& go = c->gameObject();
    bool main = go.name == "MainCamera" || go.CompareTag("MainCamera");
    if (!best || (main && !bestMain) || (main == bestMain && c->depth > best->depth)) {
      best = c;
      bestMain = main;
    }
  }
  return best;
}

bool Renderer::IsUnitTag(const engine::GameObject& go) {
  return go.CompareTag(KeySave::Player) || go.CompareTag(KeySave::Enemy) ||
         go.CompareTag(KeySave::Boss);
}

// A unit has one of the three tags or an enabled capsule. Gather makes the same test from what
// Classify found instead of calling this, so a change to the rule has to be made in both places.
bool Renderer::IsUnit(engine::GameObject& go) {
  if (IsUnitTag(go)) return true;
  for (auto* c : go.GetComponents<engine::Collider>())
    if (c->shape == engine::Collider::Shape::Capsule && c->enabled()) return true;
  return false;
}

// Finds the GL mesh of a name, or builds and uploads it on first use. The cache key is the full
// name with its suffix: "sphere" and "sphere#low" are two entries, the second made from the base
// "sphere" at Detail::Low. An unknown name gets a box, cached under that name.
const Renderer::Mesh& Renderer::MeshFor(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  // A coarser level is named by a suffix (DetailName).
  std::string_view base = name;
  Detail detail = Detail::Full;
  for (auto [suffix, level] : {std::pair{std::string_view("#mid"), Detail::Mid},
                               std::pair{std::string_view("#low"), Detail::Low}})
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      base = base.substr(0, name.size() - suffix.size());
      detail = level;
    }
  MeshData data = MakeMesh(base, detail);
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
               data.vertices.data(), GL_STATIC_DRAW);
  // Position and normal take slots 0 and 1. The instance slots 2 to 6 are left to DrawRanges,
  // which sets them again for each range.
  Attrib(0, 3, 6 * sizeof(float), 0);
  Attrib(1, 3, 6 * sizeof(float), 3 * sizeof(float));
  glGenBuffers(1, &m.ibo);
  // The element buffer binding is stored in the vertex array, so it has to be made while m.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  m.count = static_cast<int>(data.indices.size());
  return meshes_.emplace(name, m).first->second;
}

// Gives the name under which MeshFor keeps a level of a mesh. Both suffixed names are built once
// per mesh, so choosing a level for each instance in each frame builds no new string. For Full it
// returns the argument itself, so that reference lives only as long as the caller's string.
const std::string& Renderer::DetailName(const std::string& mesh, Detail detail) {
  if (detail == Detail::Full) return mesh;
  auto [it, made] = detailNames_.try_emplace(mesh);
  if (made) it->second = {mesh + "#mid", mesh + "#low"};
  return it->second[detail == Detail::Mid ? 0 : 1];
}

// The viewport is in real pixels, while logical is the size the UI and the cameras count in; an
// axis of logical that is not positive falls back to the viewport's. A 2560 by 1440 drawable with
// a logical size of 1280 by 720 is drawn with all its pixels, yet the UI still spans 1280 by 720.
void Renderer::Draw(engine::World& world, int viewportWidth, int viewportHeight,
                    engine::Vec2 logical) {
  stats_ = {};
  glViewport(0, 0, viewportWidth, viewportHeight);
  const int width = logical.x > 0 ? static_cast<int>(logical.x) : viewportWidth;
  const int height = logical.y > 0 ? static_cast<int>(logical.y) : viewportHeight;
  viewport_ = {static_cast<float>(viewportWidth), static_cast<float>(viewportHeight)};
  logical_ = {static_cast<float>(width), static_cast<float>(height)};
  glClearColor(kSky.r, kSky.g, kSky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Filled anew each frame, so an image whose camera has stopped drawing shows nothing instead of
  // an old picture.
  drawnTargets_.clear();
  std::vector<engine::Camera*> views;
  engine::Camera* cam = FindCameras(world, &views);
  // These go before the UI, so that images show this frame's view. Each one also changes the
  // viewport, which is why it is set again below.
  for (engine::Camera* view : views) DrawToTexture(world, *view);
  glViewport(0, 0, viewportWidth, viewportHeight);
  if (cam) cam->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  float time = world.time().time();
  // Called even when cam is null: it then only empties the lists, so no pointers from an earlier
  // view or frame are left in them.
  DrawScene(world, cam, width, height);
  // A software GL rasterises on its own threads once the scene is handed over: hand it over
  // now, so that it draws while this thread walks and lays out the UI.
  glFlush();

  // UI in the world: canvases in world mode, and labels and images hanging loose.
  if (cam) {
    Vec3 right = cam->transform().right(), up = cam->transform().up();
    // Queued before the screen canvases and so under every panel. FlushUi does not test depth, so
    // scenery never hides this UI.
    for (auto* root : worldCanvases_) {
      Mapper map{Mapper::World, cam, nullptr, right, up};
      DrawUiTree(*root, map, time);
    }
    for (auto* go : looseUi_) {
      Mapper map{Mapper::Loose, cam, nullptr, right, up};
      map.behind = cam->WorldToScreenPoint(go->transform().position()).z <= 0;
      if (!map.behind) DrawUiTree(*go, map, time);
    }
  }

  auto& events = engine::EventSystem::Of(world);
  // The same logical size that FlushUi builds its projection from.
  events.screenSize = {static_cast<float>(width), static_cast<float>(height)};
  // The screen canvases wherever they hang, in the order the pointer meets them (topmost last).
  for (engine::Canvas* c : events.LayoutCanvases())
    if (c->mode == engine::Canvas::Mode::ScreenOverlay) DrawUiTree(c->gameObject(), Mapper{}, time);
  // Queued last, so these pictures lie over all the canvases.
  if (effects_) DrawIcons();
  // All of the UI shares one program, texture and blend: one upload, one draw.
  FlushUi(width, height);
}

namespace {
// Texture views are square, which is why DrawUiNode fits them into a centred square.
constexpr int kTargetSize = 512;
}  // namespace

// Draws one camera's view into the texture it names, making the texture, depth buffer and
// framebuffer on first use. Cameras that give the same name share one target, and the later one
// clears what the earlier drew. The framebuffer bound on entry is bound again at the end, but the
// viewport is left at the texture's size.
void Renderer::DrawToTexture(engine::World& world, engine::Camera& cam) {
  auto [it, made] = targets_.try_emplace(cam.targetTexture);
  Target& target = it->second;
  if (made) {
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTargetSize, kTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kTargetSize, kTargetSize);
    glGenFramebuffers(1, &target.fbo);
  }
  int screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  // Attachments can only be set while the framebuffer is bound, hence this second look at made.
  if (made) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      engine::Log().Error("render texture {} cannot be drawn into", cam.targetTexture);
  }
  // A target that cannot be drawn into is logged once, when it is made, and skipped from then on.
  // Its name stays out of drawnTargets_, so the image that wants it shows nothing.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, kTargetSize, kTargetSize);
    glClearColor(0.12f, 0.13f, 0.17f, 1);
    // No stencil bit: this framebuffer has only colour and depth.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cam.pixelSize = {static_cast<float>(kTargetSize), static_cast<float>(kTargetSize)};
    DrawScene(world, &cam, kTargetSize, kTargetSize);
    drawnTargets_.push_back(cam.targetTexture);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(screen));
}

// Sorts an object's components in one pass instead of one lookup per type. The renderers go into
// the shared list found_, which the next call overwrites. Of the other kinds the first one counts
// even if disabled, so that is tested where it is used. capsule and liveCapsule may come from
// different colliders: the one is the first capsule, the other tells whether any capsule is
// enabled.
Renderer::Found Renderer::Classify(const engine::GameObject& go) {
  Found f;
  found_.clear();
  for (const auto& owned : go.components()) {
    engine::Component* c = owned.get();
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c)) {
      found_.push_back(r);
    } else if (auto* col = dynamic_cast<engine::Collider*>(c)) {
      if (col->shape != engine::Collider::Shape::Capsule) continue;
      if (!f.capsule) f.capsule = col;
      f.liveCapsule = f.liveCapsule || col->enabled();
    } else if (auto* a = dynamic_cast<engine::Animator*>(c)) {
      if (!f.animator) f.animator = a;
    } else if (auto* cv = dynamic_cast<engine::Canvas*>(c)) {
      if (!f.canvas) f.canvas = cv;
    } else if (dynamic_cast<engine::Label*>(c) || dynamic_cast<engine::Image*>(c)) {
      f.flat = true;
    } else if (auto* l = dynamic_cast<engine::LineRenderer*>(c)) {
      if (!f.line) f.line = l;
    } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) {
      if (!f.particles) f.particles = ps;
    }
  }
  return f;
}

// Sorts one object and its subtree into the frame's lists. correction is a world matrix put in
// front of each model matrix; it carries the poses of the ancestors down, since the transforms
// themselves are not changed. An enabled canvas or a loose label or image ends the walk, because
// DrawUiTree goes through its children itself. posing_ is put back at the end so that one unit's
// fade or flash does not reach its siblings.
void Renderer::Gather(engine::GameObject& go, const Mat4& correction, engine::Camera* cam) {
  if (!go.activeInHierarchy()) return;
  const Found found = Classify(go);
  if (found.canvas && found.canvas->enabled()) {
    if (found.canvas->mode == engine::Canvas::Mode::World) worldCanvases_.push_back(&go);
    return;  // screen canvases are drawn after the scene
  }
  if (found.flat) {
    looseUi_.push_back(&go);
    return;
  }
  auto& t = go.transform();
  // Whether the camera sees this object's own layer; its children have their own.
  const bool seen =
      go.layer >= 0 && go.layer < 32 && (cullingMask_ & engine::LayerBit(go.layer)) != 0;
  const Posing outer = posing_;
  ModelPose& own = PoseSlot();
  Mat4 corr = Posed(go, found.animator, effects_ ? Strike(go, correction) : correction, own);
  for (auto* r : found_) {
    if (!seen || !r->isActiveAndEnabled() || !r->visible) continue;
    Color c = r->material ? r->material->color : Color::white();
    // The flash moves each channel towards white: at 0.5 a channel of 0.2 becomes 0.6. The fade
    // only scales the alpha.
    c = {c.r + (1 - c.r) * posing_.flash, c.g + (1 - c.g) * posing_.flash,
         c.b + (1 - c.b) * posing_.flash, c.a * posing_.fade};
    Instance inst;
    std::memcpy(inst.color, &c, sizeof inst.color);
    Mat4 model = corr * Trs(t.position(), t.rotation(), t.lossyScale());
    std::memcpy(inst.model, model.m, sizeof inst.model);
    // Far or small round things (shots, far units, a unit's smaller parts) get fewer
    // triangles.
    const std::string* mesh = &r->mesh;
    if (r->mesh != "box" && r->mesh != "plane") {
      float size = DetailSize(r->mesh, t.lossyScale());
      float dist = (t.position() - eye_).magnitude();
      // A sphere one unit wide at distance 20, with pixelsPerUnit_ at 800, is 40 pixels across and
      // takes the middle level. At distance 0 the division has no meaning and the full mesh stays.
      if (dist > 0) mesh = &DetailName(r->mesh, DetailFor(size * pixelsPerUnit_ / dist));
    }
    // The limit lies just under 1 so that rounding in a fade does not send a solid part to the
    // blended pass, where it would write no depth.
    Add(c.a < 0.999f ? translucent_ : opaque_, *mesh, inst);
    // The dash streak: fading copies left behind along the way the unit faces.
    const Vec3 back = posing_.back;
    // Copy k lies k steps back with 0.35 / k of the part's alpha: 0.35, 0.175, 0.117 and so on.
    // The shift multiplies from the left, so it works in world space whatever the part's own
    // rotation and scale.
    for (int k = 1; k <= posing_.ghosts; ++k) {
      Instance g = inst;
      g.color[3] = c.a * 0.35f / static_cast<float>(k);
      Mat4 shift;
      Vec3 d = back * static_cast<float>(k);
      shift.at(0, 3) = d.x, shift.at(1, 3) = d.y, shift.at(2, 3) = d.z;
      Mat4 gm = shift * model;
      std::memcpy(g.model, gm.m, sizeof g.model);
      Add(translucent_, *mesh, g);
    }
  }
  // The shadow is placed from the transform and not from corr, so it stays at the unit's real
  // position while a clip moves the drawn model.
  if (seen && (found.liveCapsule || IsUnitTag(go))) {
    Vec3 s = t.lossyScale();
    float radius = 0.5f * std::fabs(s.x);
    float ground = t.position().y;
    // The lower end of the capsule is the ground: a centre at height 1 with a capsule height of 2
    // gives 0. Without a capsule the object's own position and half its x scale have to do.
    if (const engine::Collider* col = found.capsule) {
      radius = col->radius * std::fabs(s.x);
      ground = t.TransformPoint(col->center).y - col->height * std::fabs(s.y) * 0.5f;
    }
    // Four radii, so a radius of 0.5 gives a disc about two units across. The lower limit of 0.2
    // keeps a very thin unit's shadow at 0.8.
    float d = std::max(radius, 0.2f) * 4;
    Mat4 m =
        Trs({t.position().x, ground + 0.03f, t.position().z}, engine::Quat::identity(), {d, 1, d});
    Instance inst;
    const float shade[4] = {0, 0, 0, 0.5f};
    std::memcpy(inst.color, shade, sizeof shade);
    std::memcpy(inst.model, m.m, sizeof inst.model);
    // Goes straight into the batch without the view test in Add. All shadows share this one key,
    // and DrawScene relies on that when it counts them from the first batch.
    shadows_[BatchKey{false, "disc", true}].push_back(inst);
  }
  if (seen && found.line && found.line->isActiveAndEnabled()) lines_.push_back(found.line);
  if (seen && found.particles && found.particles->isActiveAndEnabled())
    particles_.push_back(found.particles);
  // From here on found_ belongs to the children. They take over corr and posing_, so a model's
  // fade, flash and streak reach its parts.
  for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i).gameObject(), corr, cam);
  // Gives back the slot taken in Posed. The pointers are equal only if this object's own animator
  // took one.
  if (posing_.pose == &own) --posesUsed_;
  posing_ = outer;
}

// Hands out the first free slot without taking it; Posed raises posesUsed_ only when the animator
// yields a pose. The slots are held by pointer, so a pose further up the tree stays in place when
// poses_ grows below it.
ModelPose& Renderer::PoseSlot() {
  // One pose per animated model on the way down from the root: kept from frame to frame, so
  // sampling a crowd's curves allocates nothing once the slots have grown.
  if (posesUsed_ == poses_.size()) poses_.push_back(std::make_unique<ModelPose>());
  return *poses_[posesUsed_];
}

// Returns the correction for this object and its children, and folds the matching part's fade,
// flash and ghosts into posing_. An active animator starts a new pose whose "" entry bends the
// whole model; other objects look themselves up by name in the nearest pose above. An animator
// that yields no curves sets the pose to null, so the parts below it are not looked up in an outer
// one.
Mat4 Renderer::Posed(engine::GameObject& go, engine::Animator* anim, const Mat4& correction,
                     ModelPose& own) {
  const PartPose* part = nullptr;
  if (anim && anim->isActiveAndEnabled()) {
    own.Sample(*anim);
    posing_.pose = own.empty() ? nullptr : &own;
    if (posing_.pose) {
      ++posesUsed_;
      part = own.Find("");
    }
  } else if (posing_.pose) {
    part = posing_.pose->Find(go.name);
  }
  if (!part) return correction;
  auto& t = go.transform();
  // Fades multiply on the way down: a part at 0.5 in a model at 0.5 shows at 0.25.
  posing_.fade *= part->fade;
  posing_.flash = std::max(posing_.flash, part->flash);
  // Only a positive count replaces the inherited one, so a part without a trail of its own keeps
  // the model's.
  if (part->ghosts > 0) {
    posing_.ghosts = part->ghosts;
    posing_.back = t.forward() * -0.45f;
  }
  if (!part->moves()) return correction;
  // The pose is given in the object's own frame while corrections are world matrices, so it is
  // wrapped as m * pose * inverse(m). In front of the object's own m the inverse cancels out and
  // leaves correction * m * pose; in front of a child's matrix it carries the child along.
  Mat4 m = Trs(t.position(), t.rotation(), t.lossyScale());
  return correction * m * Trs(part->offset, engine::Quat::Euler(part->euler), part->scale) *
         AffineInverse(m);
}

namespace {
// Half the diagonal of the unit primitives, scaled: a sphere that holds the instance.
float Reach(const float* m) {
  float r = 0;
  // Takes the longest axis column, which rotation does not change. Scales of 2, 1 and 1 give 2,
  // more than the 1.22 from the centre of such a box to its corner.
  for (int c = 0; c < 3; ++c)
    r = std::max(r,
                 m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
  return std::sqrt(r);
}
// Negative when the matrix mirrors the mesh, which reverses the winding that culling goes by.
float Det3(const float* m) {
  return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[4] * (m[1] * m[10] - m[2] * m[9]) +
         m[8] * (m[1] * m[6] - m[2] * m[5]);
}
// Part of the batch key, so very large things such as floors are not sorted into one draw with
// small ones.
constexpr float kLargeReach = 8;
}  // namespace

// Reads the six planes off the matrix: its last row plus or minus the x, y or z row. A point is in
// view when -w <= x <= w, so w + x >= 0 is one side plane and w - x >= 0 the opposite one.
// Dividing by the length of the normal turns the sum into a distance in world units, which InView
// needs to compare it with a radius.
void Renderer::SetFrustum(const Mat4& viewProj) {
  // The planes bounding what the camera sees, each as (normal, offset), normal inwards.
  for (int p = 0; p < 6; ++p) {
    const int row = p / 2;
    const float sign = p % 2 ? -1.0f : 1.0f;
    float v[4];
    for (int c = 0; c < 4; ++c) v[c] = viewProj.at(3, c) + sign * viewProj.at(row, c);
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Keeps the division below defined for a plane without a normal.
    if (len <= 0) len = 1;
    for (int c = 0; c < 4; ++c) frustum_[p][c] = v[c] / len;
  }
}

// Drops an instance only when its whole sphere lies outside one plane. Something just past a
// corner of the view may still pass, which costs only time. The factor 1.2 also covers a
// cylinder's rim, 1.118 from the centre at scale 1. Elements 12 to 14 of the matrix are the
// position.
bool Renderer::InView(const float* model) const {
  // A sphere around the unit primitive (the capsule reaches one unit along its length).
  const float r = Reach(model) * 1.2f;
  for (const auto& pl : frustum_)
    if (pl[0] * model[12] + pl[1] * model[13] + pl[2] * model[14] + pl[3] < -r) return false;
  return true;
}

void Renderer::Add(Batches& batches, const std::string& mesh, const Instance& inst) {
  if (!InView(inst.model)) return;  // off screen: a software GL would still shade it
  // Instances with equal keys share one draw call, so the key holds whatever that call cannot
  // vary. A plane has a single face and is drawn from both sides; a mirrored mesh would lose its
  // outer faces to culling.
  BatchKey key{Reach(inst.model) > kLargeReach, mesh, mesh == "plane" || Det3(inst.model) < 0};
  batches[key].push_back(inst);
}

// Appends the batches to upload_, each sorted by depth, and returns where each one lies. Opaque
// instances go near to far, so that hidden fragments fail the depth test; blended ones go far to
// near, because each blends over what is already there. The order holds within a batch only. The
// ranges point at the keys, so the batches must not change before DrawRanges has run.
std::vector<Renderer::Range> Renderer::Stage(const Batches& batches, bool backToFront) {
  // The nearest point's depth for opaque instances (a slab is behind what stands on it),
  // the centre's for blended ones.
  auto depth = [&](const Instance& i) {
    float d = engine::Dot(Vec3{i.model[12], i.model[13], i.model[14]} - eye_, forward_);
    return backToFront ? d : d - Reach(i.model);
  };
  std::vector<Range> ranges;
  std::vector<std::pair<float, std::size_t>> order;
  for (auto& [key, list] : batches) {
    if (list.empty()) continue;
    order.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) order[i] = {depth(list[i]), i};
    // Stable, so that instances at the same depth keep the order of the walk and do not swap
    // places from frame to frame.
    std::stable_sort(order.begin(), order.end(), [&](auto& a, auto& b) {
      return backToFront ? a.first > b.first : a.first < b.first;
    });
    ranges.push_back({&key, upload_.size(), list.size()});
    for (auto& [d, i] : order) upload_.push_back(list[i]);
  }
  return ranges;
}

// Draws each range with one instanced call. The caller must have uploaded upload_ to instanceVbo_
// and chosen the program with its uniforms.
void Renderer::DrawRanges(const std::vector<Range>& ranges) {
  for (const Range& r : ranges) {
    const Mesh& m = MeshFor(r.key->mesh);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The draw call has no argument for a first instance, so the attribute pointers themselves are
    // moved to where the range begins.
    std::size_t base = r.first * sizeof(Instance);
    Attrib(2, 4, sizeof(Instance), base, 1);
    // A matrix attribute fills four slots, here 3 to 6, one column each, after the four floats of
    // the colour.
    for (unsigned c = 0; c < 4; ++c)
      Attrib(3 + c, 4, sizeof(Instance), base + (4 + 4 * c) * sizeof(float), 1);
    if (r.key->twoSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<int>(r.count));
    ++stats_.drawCalls;
    stats_.meshInstances += static_cast<int>(r.count);
  }
  glBindVertexArray(0);
  // Culling is left off for the passes that follow, whose quads are not wound to face outwards.
  glDisable(GL_CULL_FACE);
}

// Draws the world as one camera sees it into the bound framebuffer. Opaque meshes come first and
// write depth; shadows, blended meshes, lines, particles and effects follow and only test it,
// except for the glows at the very end, which ignore it. worldCanvases_ and looseUi_ are filled
// here but left for Draw to use. With a null camera the lists are emptied and nothing is drawn.
void Renderer::DrawScene(engine::World& world, engine::Camera* cam, int width, int height) {
  opaque_.clear();
  translucent_.clear();
  shadows_.clear();
  effectVerts_.clear();
  worldCanvases_.clear();
  looseUi_.clear();
  lines_.clear();
  particles_.clear();
  if (!cam) return;
  cullingMask_ = cam->cullingMask;
  // How many pixels one unit takes at distance 1: a height of 720 and a field of view of 60
  // degrees give 720 / (2 * 0.577), about 624.
  pixelsPerUnit_ =
      static_cast<float>(height) / (2 * std::tan(cam->fieldOfView * 0.5f * engine::kDeg2Rad));
  auto& ct = cam->transform();
  eye_ = ct.position();
  forward_ = ct.forward();
  // Only the main view shakes; a panel's preview camera stays still.
  const bool mainView = cam->targetTexture.empty();
  // The shake enters only the view matrix. eye_ stays still, so the levels of detail and the
  // sorting do not jump with it.
  const Vec3 shake = effects_ && mainView ? effects_->Shake() : Vec3{};
  Mat4 viewProj =
      Perspective(cam->fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                  cam->nearClip, cam->farClip) *
      View(ct.position() + shake, ct.rotation());
  SetFrustum(viewProj);
  for (auto* root : world.roots()) Gather(*root, Mat4{}, cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
  glUniform3f(glGetUniformLocation(meshProgram_, "uLightDir"), kLightDir.x, kLightDir.y,
              kLightDir.z);
  glUniform3f(glGetUniformLocation(meshProgram_, "uLightColor"), kLight, kLight, kLight);
  glUniform3f(glGetUniformLocation(meshProgram_, "uAmbient"), kAmbient, kAmbient, kAmbient + 0.04f);
  glUniform3f(glGetUniformLocation(meshProgram_, "uEye"), eye_.x, eye_.y, eye_.z);
  glUniform3f(glGetUniformLocation(meshProgram_, "uFogColor"), kSky.r, kSky.g, kSky.b);
  glUniform2f(glGetUniformLocation(meshProgram_, "uFog"), kFogNear, kFogFar);
  // Every instance of the frame goes up in one upload: writing a buffer again that an earlier
  // draw of the same frame reads makes a software GL finish everything drawn so far first.
  upload_.clear();
  auto opaque = Stage(opaque_, false), shadows = Stage(shadows_, true),
       translucent = Stage(translucent_, true);
  if (!upload_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                 upload_.data(), GL_STREAM_DRAW);
  }
  DrawRanges(opaque);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces test depth but do not write it, so one cannot cut a hole into another drawn
  // after it.
  glDepthMask(GL_FALSE);
  if (!shadows_.empty()) {
    stats_.shadows = static_cast<int>(shadows_.begin()->second.size());
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs a little towards the camera in depth, so that they win over the ground they
    // almost touch.
    glPolygonOffset(-1, -1);
    DrawRanges(shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The uniforms set above are still in place, as they belong to the program and not to the
    // context.
    glUseProgram(meshProgram_);
  }
  DrawRanges(translucent);

  for (auto* line : lines_) AddLine(*line, ct.position());
  for (auto* ps : particles_) AddParticles(*ps, world.time().time(), ct.right(), ct.up());
  // The effects' glows go after the world's (one upload, two ranges): they show over the
  // units they burst from, while their marks on the ground stay under the units' feet.
  std::size_t depthTested = effectVerts_.size();
  if (effects_ && mainView) {
    // The scale handed to the canvas is brought back to 720 rows: about 1247 pixels per unit at
    // 1440 rows becomes 624, so an effect keeps its share of the screen at any height.
    effectTop_.clear();
    // Sizes the effects ask for in pixels are pixels of a 720-row screen.
    EffectCanvas canvas(
        effectVerts_, effectTop_,
        {eye_, ct.right(), ct.up(), pixelsPerUnit_ * 720.0f / static_cast<float>(height)});
    effects_->Draw(canvas);
    // Taken again after Draw has added its marks: vertices before this index are drawn with the
    // depth test, those after it without.
    depthTested = effectVerts_.size();
    effectVerts_.insert(effectVerts_.end(), effectTop_.begin(), effectTop_.end());
  }
  if (!effectVerts_.empty()) {
    glUseProgram(effectProgram_);
    glUniformMatrix4fv(glGetUniformLocation(effectProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVerts_.size() * sizeof(float)),
                 effectVerts_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(depthTested / 9));
    ++stats_.drawCalls;
    if (effectVerts_.size() > depthTested) {
      glDisable(GL_DEPTH_TEST);
      glDrawArrays(GL_TRIANGLES, static_cast<int>(depthTested / 9),
                   static_cast<int>((effectVerts_.size() - depthTested) / 9));
      ++stats_.drawCalls;
    }
    glBindVertexArray(0);
  }
  // Depth writes have to be on again because glClear obeys the mask: the next clear would
  // otherwise leave the old depth standing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

// Makes each segment a flat quad turned to the eye: its side vector is at right angles to both the
// segment and the line of sight. Corners are not joined, and fewer than two points draw nothing.
void Renderer::AddLine(const engine::LineRenderer& line, Vec3 eye) {
  const auto& pts = line.positions;
  if (pts.size() < 2) return;
  auto world = [&](std::size_t i) {
    return line.useWorldSpace ? pts[i] : line.transform().TransformPoint(pts[i]);
  };
  const Color c = line.color;
  float half = std::max(line.width, 0.01f) * 0.5f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec3 a = world(i), b = world(i + 1);
    Vec3 side = engine::Cross(b - a, eye - a);
    // A segment without length, or one pointing straight at the eye, has no side direction to
    // normalise.
    if (side.sqrMagnitude() < 1e-12f) continue;
    side = engine::Normalized(side) * half;
    Vec3 q[4] = {a - side, a + side, b + side, b - side};
    // The uv is -1, -1, a value Billboard never sends, so the shader can tell a line from a puff.
    for (int k : {0, 1, 2, 0, 2, 3})
      effectVerts_.insert(effectVerts_.end(), {q[k].x, q[k].y, q[k].z, -1, -1, c.r, c.g, c.b, c.a});
  }
}

// Adds a square centred on c as two triangles. size is the full width, and right and up are the
// camera's unit axes, which is what turns it to face the view.
void Renderer::Billboard(Vec3 c, Vec3 right, Vec3 up, float size, Color color) {
  Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  Vec3 q[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k : {0, 1, 2, 0, 2, 3})
    effectVerts_.insert(effectVerts_.end(), {q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], color.r,
                                             color.g, color.b, color.a});
}

// The number of puffs is a quarter of the system's limit, held between 3 and 16: a limit of 40
// gives 10, one of 1000 gives 16.
void Renderer::AddParticles(const engine::ParticleSystem& ps, float time, Vec3 right, Vec3 up) {
  // A looping puff drawn from the clock: the same frame always looks the same, and nothing
  // of it is kept in the game state.
  int n = std::clamp(ps.maxParticles / 4, 3, 16);
  Vec3 origin = ps.transform().position();
  float scale = std::max(ps.startSize, 0.05f) * std::fabs(ps.transform().lossyScale().x);
  for (int i = 0; i < n; ++i) {
    float fi = static_cast<float>(i) / static_cast<float>(n);
    // Runs from 0 to 1 in about 1.1 seconds and starts over. The factor 1.618 spreads the starts:
    // four puffs begin at 0, 0.40, 0.81 and 0.21, so they do not rise together.
    float phase = std::fmod(time * 0.9f + fi * 1.618f, 1.0f);
    float angle = fi * 2 * engine::kPi + time * 0.7f;
    Vec3 p = origin + Vec3{std::cos(angle), 0, std::sin(angle)} * (scale * 0.7f * phase) +
             Vec3{0, scale * 1.2f * phase, 0};
    Color c = ps.startColor;
    // The puff is fully faded just as its phase wraps, which hides the jump back to the origin.
    c.a *= 1 - phase;
    Billboard(p, right, up, scale * (0.6f - 0.35f * phase), c);
  }
}

// Queues one rectangle of the UI; nothing reaches the GL before FlushUi. mode tells where the
// picture comes from: 1 the font, 2 the sprites, 3 the given texture, anything else the white
// block. The corners are in the node's own units with y upwards, and v0 belongs to the top edge.
void Renderer::Quad(const Mapper& map, float x0, float y0, float x1, float y1, Color c, float u0,
                    float v0, float u1, float v1, float mode, unsigned texture) {
  if (c.a < 0.004f) return;  // a touch area and the like: nothing to see, a whole screen to blend
  Vec2 p[4] = {map({x0, y0, 0}), map({x1, y0, 0}), map({x1, y1, 0}), map({x0, y1, 0})};
  // Into the shared atlas: font rows first, sprite rows after them, flat quads on the white.
  constexpr float kH = kUiAtlasHeight;
  if (mode == 1) {
    // u stays as it is, since both parts span the atlas's full width; v goes from the part's own 0
    // to 1 to its share of the rows.
    v0 *= kFontRows / kH, v1 *= kFontRows / kH;
  } else if (mode == 2) {
    v0 = (kFontRows + v0 * SpriteAtlas::kHeight) / kH;
    v1 = (kFontRows + v1 * SpriteAtlas::kHeight) / kH;
  } else if (mode == 3) {
    // as given
  } else {
    // All four corners read the same point in the middle of the white block, so the quad shows its
    // plain colour.
    u0 = u1 = 0.5f;
    v0 = v1 = (kH - kWhiteRows * 0.5f) / kH;
  }
  const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  unsigned tex = mode == 3 ? texture : uiTexture_;
  // A new run starts only when the texture, the stencil use or the clip changes, and runs keep the
  // order of queueing, since later UI has to cover earlier. Two hundred letters in a row under one
  // clip make a single draw call.
  if (uiRuns_.empty() || uiRuns_.back().texture != tex || uiRuns_.back().stencil != stencil_ ||
      !(uiRuns_.back().clip == clip_))
    uiRuns_.push_back({uiVerts_.size(), 0, tex, stencil_, clip_});
  uiRuns_.back().count += 6;
  // Half the cross product of the diagonals, which also holds for a quad that perspective has
  // skewed. A 10 by 4 rectangle gives 0.5 * 80 = 40.
  stats_.uiArea += 0.5f * std::fabs((p[2].x - p[0].x) * (p[3].y - p[1].y) -
                                    (p[3].x - p[1].x) * (p[2].y - p[0].y));
  for (int k : {0, 1, 2, 0, 2, 3})
    uiVerts_.push_back({p[k].x, p[k].y, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
  ++stats_.uiQuads;
}

// Uploads the queued quads once and draws them run by run. No depth test is on by now, so the
// order of queueing alone decides what lies on top. Both queues are empty afterwards, ready for
// the next frame.
void Renderer::FlushUi(int width, int height) {
  if (uiVerts_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  Mat4 proj = Ortho(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(glGetUniformLocation(uiProgram_, "uProj"), 1, GL_FALSE, proj.m);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(glGetUniformLocation(uiProgram_, "uAtlas"), 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)),
               uiVerts_.data(), GL_STREAM_DRAW);
  for (const UiRun& run : uiRuns_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    ApplyClip(run.clip);
    if (run.stencil == Stencil::Off) {
      glDisable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
      glEnable(GL_STENCIL_TEST);
      bool write = run.stencil == Stencil::Write;
      // A mask puts a 1 into the stencil wherever it covers and shows no colour itself; a NotEqual
      // run then draws only where there is no 1. The stencil is cleared once per frame, so a mask
      // counts for all later runs of that frame.
      glStencilFunc(write ? GL_ALWAYS : GL_NOTEQUAL, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, write ? GL_REPLACE : GL_KEEP);
      glColorMask(!write, !write, !write, !write);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<int>(run.first), static_cast<int>(run.count));
    ++stats_.drawCalls;
  }
  // glClear obeys the colour mask and the scissor box, so both have to be reset before the next
  // frame begins.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  uiRuns_.clear();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  uiVerts_.clear();
}

// Draws a node, then its children in order, then its scroll bar, so later siblings lie over
// earlier ones. first and last bound the entries of covers_ that belong to siblings drawn after
// this node; they are passed on for its plain image quad.
void Renderer::DrawUiTree(engine::GameObject& go, const Mapper& map, float time, std::size_t first,
                          std::size_t last) {
  if (!go.activeInHierarchy()) return;
  DrawUiNode(go, map, time, first, last);
  // The clip changes for the children only. The node is drawn before that and the scroll bar after
  // clip_ is put back, as the bar lies outside the list's own rect and would be cut away.
  const UiClip outer = clip_;
  ClipChildren(go, map.kind == Mapper::Screen);
  auto& t = go.transform();
  // covers_ is one stack shared by the whole walk: this level adds its entries above mark and cuts
  // them off again when its children are done.
  const std::size_t mark = covers_.size();
  if (t.childCount() > 1)
    for (int i = 0; i < t.childCount(); ++i)
      if (Cover c; CoverOf(t.GetChild(i).gameObject(), c)) covers_.push_back({c.rect, c.z, i});
  // Entries were pushed in child order, so this index only moves forward. With covers from
  // children 1 and 3, child 0 gets both, children 1 and 2 get the second, and child 3 gets none.
  std::size_t later = mark;
  for (int i = 0; i < t.childCount(); ++i) {
    while (later < covers_.size() && covers_[later].child <= i) ++later;
    DrawUiTree(t.GetChild(i).gameObject(), map, time, later, covers_.size());
  }
  covers_.resize(mark);
  clip_ = outer;
  if (auto* list = go.GetComponent<engine::ScrollView>(); list && list->isActiveAndEnabled()) {
    Mapper at = map;
    at.t = &t;
    DrawScrollBar(*list, at);
  }
}

// The thumb is to the view as the view is to the content, but at least 40: a view of 300 over a
// content of 1200 gives 75. It travels view - thumb while the list goes from 0 to maxScroll, so at
// the end its lower edge meets the bottom of the bar.
void Renderer::DrawScrollBar(const engine::ScrollView& list, const Mapper& map) {
  const engine::RectData& r = *list.transform().rect;
  float view = list.viewHeight(), total = list.contentHeight();
  if (total <= view + 0.5f || view <= 0) return;  // all of it shows: nothing to tell
  float right = (1 - r.pivot.x) * r.size.x, top = (1 - r.pivot.y) * r.size.y;
  float w = 10, thumb = std::max(view * view / total, 40.0f);
  float y1 = top - (view - thumb) * list.scrollPosition() / list.maxScroll();
  Quad(map, right + 4, top - view, right + 4 + w, top, {1, 1, 1, 0.12f});
  Quad(map, right + 4, y1 - thumb, right + 4 + w, y1, {0.95f, 0.75f, 0.2f, 0.9f});
}

// Breaks text into lines of pieces, one piece per run and line, and queues a quad for each
// character. The block of lines is centred in the height of the box, and each line in its width
// only if centred is set; nothing is wrapped or cut. caretX, if given, receives the pen position
// before character number caret and is left as it was when that index does not occur.
void Renderer::DrawText(const std::string& text, bool rich, Color color, float fontSize, float left,
                        float bottom, float width, float height, bool centred, const Mapper& map,
                        float* caretX, int caret) {
  if (!font_ || !font_->ok()) return;
  // Zero-width spaces take no room (the sell question holds two); a field keeps its text whole
  // so its caret index stays right.
  const std::string drawn = caretX ? text : WithoutZeroWidth(text);
  auto runs = rich ? engine::ParseRichText(drawn, color)
                   : std::vector<engine::TextRun>{{drawn, color, 0, false, false}};
  struct Piece {
    std::string text;
    Color color;
    float size;
    bool bold;
    int start;  // index of the first character in the shown text
  };
  std::vector<std::vector<Piece>> lines(1);
  int shown = 0;
  for (auto& run : runs) {
    float size = run.size > 0 ? run.size : fontSize;
    std::size_t from = 0;
    while (true) {
      std::size_t nl = run.text.find('\n', from);
      std::string part = run.text.substr(from, nl == std::string::npos ? nl : nl - from);
      lines.back().push_back({part, run.color, size, run.bold, shown});
      shown += static_cast<int>(part.size());
      if (nl == std::string::npos) break;
      lines.emplace_back();
      // The line break counts as a character as well, so that start stays an index into the whole
      // text.
      ++shown;
      from = nl + 1;
    }
  }
  // Line spacing goes by fontSize, whatever sizes the runs ask for. One line of size 40 in a box
  // from 0 to 100 has a total of 48 and its baseline at 50 + 24 - 38 = 36.
  float total = static_cast<float>(lines.size()) * fontSize * 1.2f;
  float pen_y = bottom + height / 2 + total / 2 - fontSize * 0.95f;
  for (auto& line : lines) {
    float lw = 0;
    for (auto& p : line) lw += font_->Width(p.text, p.size);
    float pen_x = centred ? left + (width - lw) / 2 : left;
    for (auto& p : line) {
      float k = p.size / font_->bakedHeight();
      for (std::size_t i = 0; i < p.text.size(); ++i) {
        if (caretX && p.start + static_cast<int>(i) == caret) *caretX = pen_x;
        const Font::Glyph& g = font_->Get(p.text[i]);
        // Bold is the same glyph drawn again, shifted by 4% of its size. The advance is the same,
        // so bold text takes the width that was measured.
        for (int pass = 0; pass < (p.bold ? 2 : 1); ++pass) {
          float dx = pass * p.size * 0.04f;
          Quad(map, pen_x + g.x0 * k + dx, pen_y - g.y1 * k, pen_x + g.x1 * k + dx,
               pen_y - g.y0 * k, p.color, g.u0, g.v0, g.u1, g.v1, 1);
        }
        pen_x += g.advance * k;
      }
      // The place behind the last character, which the loop above does not reach.
      if (caretX && p.start + static_cast<int>(p.text.size()) == caret) *caretX = pen_x;
    }
    pen_y -= fontSize * 1.2f;
  }
}

// Draws what one object shows itself, from back to front: mask, picture or plain box, slider,
// field text with its caret, label. The map is copied and aimed at this transform, so everything
// below is in the node's own units with 0, 0 at its pivot: a 200 by 50 rect with a centred pivot
// starts at -100, -25. On a screen canvas a node without a rect draws nothing, but DrawUiTree
// still goes on to its children.
void Renderer::DrawUiNode(engine::GameObject& go, const Mapper& parentMap, float time,
                          std::size_t first, std::size_t last) {
  auto& t = go.transform();
  Mapper map = parentMap;
  map.t = &t;
  engine::RectData r = t.rect ? *t.rect : engine::RectData{};
  if (!t.rect && map.kind == Mapper::Screen) return;
  float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
  float w = r.size.x, h = r.size.y;

  auto* img = go.GetComponent<engine::Image>();
  auto* field = go.GetComponent<engine::InputField>();
  if (auto* mask = go.GetComponent<engine::Mask>(); mask && mask->isActiveAndEnabled()) {
    // The mask's rect goes into the stencil alone, as FlushUi turns colour off for such runs. Its
    // image is drawn afterwards as usual, unless showMaskGraphic is off.
    stencil_ = Stencil::Write;
    Quad(map, left, bottom, left + w, bottom + h, Color::white());
    stencil_ = Stencil::Off;
    if (!mask->showMaskGraphic) img = nullptr;
  }
  // An image whose material tests the stencil "not equal" draws around the masks.
  if (img && img->isActiveAndEnabled() && AroundMasks(*img)) stencil_ = Stencil::NotEqual;
  if (img && img->isActiveAndEnabled() && !img->texture.empty()) {
    // A camera's view, square and centred; nothing while no camera draws it.
    auto target = targets_.find(img->texture);
    // targets_ keeps a texture after its camera has stopped, so the second test asks whether it
    // was drawn in this frame.
    if (target != targets_.end() && std::find(drawnTargets_.begin(), drawnTargets_.end(),
                                              img->texture) != drawnTargets_.end()) {
      float side = std::min(w, h);
      float x0 = left + (w - side) / 2, y0 = bottom + (h - side) / 2;
      // v runs from 1 to 0 here because a texture the GL has drawn into has its first row at the
      // bottom, while the atlas has its first row at the top.
      Quad(map, x0, y0, x0 + side, y0 + side, img->color, 0, 1, 1, 0, 3, target->second.color);
    }
  } else if (img && img->isActiveAndEnabled()) {
    Icon icon = IconFor(img->sprite);
    if (icon != Icon::None && !img->filled) {
      // Pictures keep their square shape, centred in the rect.
      float side = std::min(w, h);
      float x0 = left + (w - side) / 2, y0 = bottom + (h - side) / 2;
      Color c = img->color;
      // Only a grey tint is multiplied into a picture: half grey darkens it, while red leaves its
      // painted colours alone and passes on just the alpha.
      bool grey = c.r == c.g && c.g == c.b;
      Color tint = grey ? c : Color{1, 1, 1, c.a};
      float u0, v0, u1, v1;
      SpriteAtlas::Uv(icon, u0, v0, u1, v1);
      Quad(map, x0, y0, x0 + side, y0 + side, tint, u0, v0, u1, v1, 2);
    } else {
      // A filled image is cut from the right: a fill of 0.25 on a width of 200 leaves the left 50.
      // It is drawn as a plain bar even if its sprite has a picture.
      float fw = img->filled ? w * img->fillAmount() : w;
      if (fw > 0)
        CoveredQuad(map, t, map.kind != Mapper::Loose, {left, bottom, left + fw, bottom + h},
                    img->color, first, last);
    }
  } else if (auto* b = go.GetComponent<engine::Button>()) {
    // A button without its own picture still shows where to press.
    Color c = b->interactable ? Color{0.22f, 0.36f, 0.62f, 0.95f} : Color{0.3f, 0.3f, 0.34f, 0.8f};
    Quad(map, left, bottom, left + w, bottom + h, c);
  } else if (field) {
    Quad(map, left, bottom, left + w, bottom + h, {0.92f, 0.93f, 0.95f, 1});
  }
  if (auto* sl = go.GetComponent<engine::Slider>(); sl && sl->isActiveAndEnabled()) {
    float span = sl->maxValue() - sl->minValue();
    // An empty range counts as 0 instead of dividing by zero; a value of 4 between 2 and 10 gives
    // 0.25.
    float f = span > 0 ? (sl->value() - sl->minValue()) / span : 0;
    Quad(map, left, bottom, left + w, bottom + h, {0.1f, 0.1f, 0.12f, 0.9f});
    if (f > 0) Quad(map, left, bottom, left + w * f, bottom + h, {0.95f, 0.75f, 0.2f, 1});
    if (sl->interactable) {
      // The knob is centred on the value and larger than the bar: on a bar 20 high it is 16 wide,
      // stands out 6.4 above and below, and reaches 8 past the end at either limit.
      float x = left + w * f, k = h * 0.8f;
      Quad(map, x - k * 0.5f, bottom - k * 0.4f, x + k * 0.5f, bottom + h + k * 0.4f,
           {0.98f, 0.98f, 1, 1});
    }
  }
  if (field && field->isActiveAndEnabled()) {
    Color bg = img && img->isActiveAndEnabled() ? img->color : Color{0.92f, 0.93f, 0.95f, 1};
    Color ink = Luma(bg) > 0.55f ? Color{0.08f, 0.08f, 0.1f, 1} : Color::white();
    float size = std::min(h * 0.6f, 40.0f), pad = size * 0.4f;
    // DrawText writes the caret's real place here; the left edge remains when there is no font to
    // measure with.
    float caretX = left + pad;
    // A password (the card's CVC) never shows on screen: one '*' per character.
    const bool hidden = field->contentType == engine::InputField::Content::Password;
    // The row of stars is as long as the text, so the caret index fits it unchanged.
    DrawText(hidden ? std::string(field->text().size(), '*') : field->text(), false, ink, size,
             left + pad, bottom, w - 2 * pad, h, false, map, &caretX, field->caretPosition());
    // The caret blinks on the game clock, so a still frame shows it for half a second.
    if (field->interactable && std::fmod(time, 1.0f) < 0.5f)
      Quad(map, caretX, bottom + h * 0.2f, caretX + std::max(2.0f, size * 0.06f), bottom + h * 0.8f,
           ink);
  }
  auto* label = go.GetComponent<engine::Label>();
  if (label && label->isActiveAndEnabled()) {
    if (!t.rect) {  // loose world text: a box around its own size
      // The width serves only to centre the lines, so a longer text simply runs past it on both
      // sides.
      w = std::max(w, static_cast<float>(label->fontSize) * 6);
      h = static_cast<float>(label->fontSize) * 1.4f;
      left = -w / 2, bottom = -h / 2;
    }
    const float size = static_cast<float>(label->fontSize);
    // Four dark copies, each shifted by 6% of the size, go under the label, so an outlined text
    // costs about five times the quads.
    if (label->outline) {
      const Color rim{0.05f, 0.04f, 0.04f, label->color.a};
      const float d = size * 0.06f;
      for (auto [dx, dy] : {std::pair{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}})
        DrawText(label->text, false, rim, size, left + dx, bottom + dy, w, h, true, map);
    }
    DrawText(label->text, label->richText, label->color, size, left, bottom, w, h, true, map);
  }
  // Keeps this node's stencil use from carrying over to its children and siblings.
  stencil_ = Stencil::Off;
}

// Queues the effects' pictures straight in logical screen pixels, as the Pixels kind passes a
// point through unchanged. effects_ must be set, which Draw checks before calling. A sprite
// without a picture in the atlas is left out.
void Renderer::DrawIcons() {
  Mapper screen;
  screen.kind = Mapper::Pixels;
  for (const ScreenIcon& icon : effects_->Icons()) {
    Icon picture = IconFor(icon.sprite);
    if (picture == Icon::None) continue;
    float u0, v0, u1, v1;
    SpriteAtlas::Uv(picture, u0, v0, u1, v1);
    const float h = icon.size * 0.5f;
    Quad(screen, icon.centre.x - h, icon.centre.y - h, icon.centre.x + h, icon.centre.y + h,
         {1, 1, 1, icon.alpha}, u0, v0, u1, v1, 2);
  }
}

}  // namespace grimward::gfx
