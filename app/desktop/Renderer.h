#pragma once
// Draws a world: its meshes through the active camera (instanced by mesh, one directional
// light plus ambient, blob shadows under units, animator poses), line renderers and particle
// billboards, then world-space UI and the screen canvases. Works on an OpenGL 3.3 core or an
// OpenGL ES 3.0 context: the shader header is picked from the context.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/Mat4.h"
#include "app/desktop/Meshes.h"
#include "app/desktop/Pose.h"
#include "app/desktop/UiCover.h"
#include "app/desktop/WorldEffects.h"
#include "engine/core/World.h"
#include "engine/render/Components.h"

namespace engine {
class Animator;
class Canvas;
class Image;
class ScrollView;
}  // namespace engine

namespace grimward::gfx {

class Font;

struct FrameStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int shadows = 0;
  int uiQuads = 0;
  float uiArea = 0;  // of the UI quads, in layout pixels: a pixel blended twice counts twice
};

class Renderer {
 public:
  // Needs a current GL context. fontPath: a TrueType file for labels.
  explicit Renderer(const std::string& fontPath);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into a width x height viewport. The scene and the UI are laid out for the logical
  // size when one is given (the headless runner's 1920 x 1080 while a fight is recorded, so
  // its pointer positions replay exactly), else for the viewport's.
  void Draw(engine::World& world, int width, int height, engine::Vec2 logical = {});
  bool ok() const { return ok_; }
  bool gles() const { return gles_; }
  const FrameStats& stats() const { return stats_; }
  // The window's own effects, drawn in the main camera's view (none: null).
  void SetEffects(WorldEffects* effects) { effects_ = effects; }

  // The camera the scene is seen through: the active camera named (or tagged) "MainCamera",
  // else the active camera of greatest depth (the first of equals), or null.
  static engine::Camera* ActiveCamera(engine::World& world);
  // Whether an object gets a blob shadow: tagged Player, Enemy or Boss, or standing on a
  // capsule collider.
  static bool IsUnit(engine::GameObject& go);

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;  // indices
  };
  struct Instance {
    float color[4];
    float model[16];
  };
  // Instances of one mesh drawn in one call. Large slabs (the ground, walls) go after the
  // small things standing in front of them, so the depth test spares their hidden pixels;
  // planes and mirrored instances are drawn from both sides.
  struct BatchKey {
    bool large = false;
    std::string mesh;
    bool twoSided = false;
    bool operator<(const BatchKey& o) const {
      return std::tie(large, mesh, twoSided) < std::tie(o.large, o.mesh, o.twoSided);
    }
  };
  using Batches = std::map<BatchKey, std::vector<Instance>>;
  struct UiVertex {
    float x, y, u, v, r, g, b, a;
  };
  // Maps a point of a UI node's local plane (canvas units) to screen pixels.
  struct Mapper;

  const Mesh& MeshFor(const std::string& name);
  // What Gather reads of an object's components, found in one pass over them (a part of a
  // model has only its renderer: one cast, where asking for each kind took eight). The
  // renderers go to found_, read before the object's children are gathered.
  struct Found {
    engine::Canvas* canvas = nullptr;
    bool flat = false;  // a label or an image hanging loose
    engine::Animator* animator = nullptr;
    const engine::Collider* capsule = nullptr;  // the first capsule collider
    bool liveCapsule = false;                   // an enabled one
    engine::LineRenderer* line = nullptr;
    engine::ParticleSystem* particles = nullptr;
  };
  Found Classify(const engine::GameObject& go);
  std::vector<engine::MeshRenderer*> found_;
  static bool IsUnitTag(const engine::GameObject& go);
  void Gather(engine::GameObject& go, const Mat4& correction, engine::Camera* cam);
  // The correction that poses this object (an animated model, or a part its curves name) on
  // top of its ancestors', and the posing of its subtree; own holds an animator's pose.
  Mat4 Posed(engine::GameObject& go, engine::Animator* anim, const Mat4& correction,
             ModelPose& own);
  ModelPose& PoseSlot();
  std::vector<std::unique_ptr<ModelPose>> poses_;
  std::size_t posesUsed_ = 0;
  void DrawScene(engine::World& world, engine::Camera* cam, int width, int height);
  void Add(Batches& batches, const std::string& mesh, const Instance& inst);
  // The camera's view volume for this frame, and whether an instance can be in it.
  void SetFrustum(const Mat4& viewProj);
  bool InView(const float* model) const;
  // A batch's instances within the frame's one instance upload.
  struct Range {
    const BatchKey* key;
    std::size_t first, count;
  };
  // Appends each batch's instances to the upload, ordered by depth (front first, or back
  // first for blending).
  std::vector<Range> Stage(const Batches& batches, bool backToFront);
  void DrawRanges(const std::vector<Range>& ranges);
  void DrawEffects();
  void AddLine(const engine::LineRenderer& line, engine::Vec3 eye);
  void AddParticles(const engine::ParticleSystem& ps, float time, engine::Vec3 right,
                    engine::Vec3 up);
  void Billboard(engine::Vec3 c, engine::Vec3 right, engine::Vec3 up, float size,
                 engine::Color color);
  // first..last: the covers (covers_) over the node's own flat quad.
  void DrawUiTree(engine::GameObject& go, const Mapper& map, float time, std::size_t first = 0,
                  std::size_t last = 0);
  void DrawUiNode(engine::GameObject& go, const Mapper& map, float time, std::size_t first,
                  std::size_t last);
  // Opaque flat quads of a node's children in the node's plane, each with the index of the
  // child that draws it (RendererCover.cpp): the children drawn before it are not filled
  // where it paints over them.
  struct Cover {
    UiRect rect;
    float z = 0;
    int child = 0;
  };
  std::vector<Cover> covers_;
  std::vector<UiRect> coverLocal_, pieces_;
  bool CoverOf(engine::GameObject& go, Cover& out) const;
  // An image whose material tests the stencil "not equal": drawn only around the masks.
  static bool AroundMasks(const engine::Image& img);
  // planar: the node's children lie in its plane as their local placement says (not so for
  // UI hanging loose, which faces the camera wherever it is).
  void CoveredQuad(const Mapper& map, const engine::Transform& t, bool planar, UiRect r,
                   engine::Color c, std::size_t first, std::size_t last);
  // A thin bar beside a list longer than its window: where the window is in the list.
  void DrawScrollBar(const engine::ScrollView& list, const Mapper& map);
  void DrawText(const std::string& text, bool rich, engine::Color color, float fontSize, float left,
                float bottom, float width, float height, bool centred, const Mapper& map,
                float* caretX = nullptr, int caret = -1);
  // mode 0 flat, 1 font, 2 sprite, 3 the given texture as it is (a render texture).
  void Quad(const Mapper& map, float x0, float y0, float x1, float y1, engine::Color c,
            float u0 = 0, float v0 = 0, float u1 = 0, float v1 = 0, float mode = 0,
            unsigned texture = 0);
  // ActiveCamera's choice, and (when asked) the active cameras that draw into a render
  // texture, in scene order: one walk for both.
  static engine::Camera* FindCameras(engine::World& world, std::vector<engine::Camera*>* textures);
  // Draws what a camera with a target texture sees into that texture.
  void DrawToTexture(engine::World& world, engine::Camera& cam);
  void FlushUi(int width, int height);
  // The effects' squash and flash on a struck unit, and their icons over the UI.
  Mat4 Strike(engine::GameObject& go, const Mat4& correction);
  void DrawIcons();

  bool ok_ = false, gles_ = false;
  unsigned meshProgram_ = 0, shadowProgram_ = 0, effectProgram_ = 0, uiProgram_ = 0;
  unsigned instanceVbo_ = 0;
  unsigned effectVao_ = 0, effectVbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;
  unsigned uiTexture_ = 0;
  std::map<std::string, Mesh> meshes_;
  std::unique_ptr<Font> font_;

  // Per frame.
  FrameStats stats_;
  Batches opaque_, translucent_, shadows_;
  std::vector<Instance> upload_;
  engine::Vec3 eye_, forward_;
  std::vector<float> effectVerts_;  // x y z u v r g b a
  std::vector<float> effectTop_;    // the effects' glows, drawn over the world
  std::vector<engine::GameObject*> worldCanvases_, looseUi_;
  std::vector<const engine::LineRenderer*> lines_;
  std::vector<const engine::ParticleSystem*> particles_;
  std::vector<UiVertex> uiVerts_;
  enum class Stencil { Off, Write, NotEqual };
  // A scroll view's window in logical screen pixels: what is drawn inside it is cut there.
  struct UiClip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const UiClip&) const = default;
  };
  struct UiRun {
    std::size_t first, count;
    unsigned texture;
    Stencil stencil;
    UiClip clip;
  };
  // Narrows clip_ to the node's rect when it clips its children (a scroll view).
  void ClipChildren(engine::GameObject& go, bool onScreen);
  void ApplyClip(const UiClip& clip) const;
  UiClip clip_;  // for the quads being added
  engine::Vec2 viewport_{1, 1}, logical_{1, 1};
  Stencil stencil_ = Stencil::Off;  // for the quads being added
  std::vector<UiRun> uiRuns_;       // consecutive quads of one texture
  // Render textures by name, and which of them a camera drew this frame.
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
  };
  std::map<std::string, Target> targets_;
  std::vector<std::string> drawnTargets_;
  engine::LayerMask cullingMask_ = ~engine::LayerMask{0};
  float pixelsPerUnit_ = 1;  // at one unit from the camera
  // The names the coarser levels of a mesh are drawn under ("sphere#mid", "sphere#low").
  std::map<std::string, std::array<std::string, 2>> detailNames_;
  const std::string& DetailName(const std::string& mesh, Detail detail);
  // What the nearest animated ancestor's curves do to the subtree being gathered.
  struct Posing {
    const ModelPose* pose = nullptr;
    float fade = 1, flash = 0;
    int ghosts = 0;
    engine::Vec3 back{};  // one ghost's step behind
  };
  Posing posing_;
  float frustum_[6][4] = {};
  WorldEffects* effects_ = nullptr;
};

}  // namespace grimward::gfx
