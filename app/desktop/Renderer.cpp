#include "app/desktop/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/desktop/Font.h"
#include "app/desktop/Mat4.h"
#include "app/desktop/Meshes.h"
#include "engine/render/Components.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widgets.h"

namespace grimward::gfx {

namespace {
using engine::Color;
using engine::Vec3;

#ifdef GRIMWARD_GLES
constexpr const char* kHeader = "#version 300 es\nprecision mediump float;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";
constexpr const char* kMeshFs = R"(
uniform vec4 uColor;
in vec3 vNormal;
out vec4 oColor;
void main() {
  vec3 light = normalize(vec3(0.3, 1.0, -0.5));
  float d = abs(dot(normalize(vNormal), light));
  oColor = vec4(uColor.rgb * (0.35 + 0.65 * d), uColor.a);
})";
constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTextured = aTextured;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";
constexpr const char* kUiFs = R"(
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
in float vTextured;
out vec4 oColor;
void main() {
  float a = vTextured > 0.5 ? texture(uFont, vUv).r : 1.0;
  oColor = vec4(vColor.rgb, vColor.a * a);
})";

unsigned Compile(unsigned kind, const char* body) {
  unsigned s = glCreateShader(kind);
  const char* parts[2] = {kHeader, body};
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

unsigned Program(const char* vs, const char* fs) {
  unsigned p = glCreateProgram();
  unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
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
    return 0;
  }
  return p;
}

void Visit(engine::GameObject& go, const std::function<void(engine::GameObject&)>& f) {
  if (!go.activeInHierarchy()) return;
  f(go);
  auto& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject(), f);
}
}  // namespace

Renderer::Renderer(const std::string& fontPath) {
  meshProgram_ = Program(kMeshVs, kMeshFs);
  uiProgram_ = Program(kUiVs, kUiFs);
  font_ = std::make_unique<Font>(fontPath, 48);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const int stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(8 * sizeof(float)));
  glBindVertexArray(0);
  ok_ = meshProgram_ && uiProgram_;
}

Renderer::~Renderer() {
  for (auto& [name, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(uiProgram_);
}

const Renderer::Mesh& Renderer::MeshFor(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  MeshData data = MakeMesh(name);
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  m.count = static_cast<int>(data.vertices.size() / 6);
  return meshes_.emplace(name, m).first->second;
}

void Renderer::Draw(engine::World& world, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.16f, 0.18f, 0.22f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScene(world, width, height);
  auto& events = engine::EventSystem::Of(world);
  events.screenSize = {static_cast<float>(width), static_cast<float>(height)};
  events.LayoutCanvases();
  std::vector<std::pair<int, engine::GameObject*>> canvases;
  for (auto* root : world.roots())
    if (auto* c = root->GetComponent<engine::Canvas>();
        c && c->mode == engine::Canvas::Mode::ScreenOverlay)
      canvases.emplace_back(c->sortingOrder, root);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [order, root] : canvases) {
    (void)order;
    DrawCanvas(*root, width, height);
  }
}

void Renderer::DrawScene(engine::World& world, int width, int height) {
  engine::Camera* cam = nullptr;
  std::vector<engine::MeshRenderer*> renderers;
  for (auto* root : world.roots()) {
    Visit(*root, [&](engine::GameObject& go) {
      if (auto* c = go.GetComponent<engine::Camera>();
          c && c->isActiveAndEnabled() && (!cam || c->depth > cam->depth))
        cam = c;
      for (auto* r : go.GetComponents<engine::MeshRenderer>())
        if (r->isActiveAndEnabled() && r->visible) renderers.push_back(r);
    });
  }
  if (!cam) return;
  cam->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  Mat4 viewProj =
      Perspective(cam->fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                  cam->nearClip, cam->farClip) *
      View(cam->transform().position(), cam->transform().rotation());
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(meshProgram_);
  int uMvp = glGetUniformLocation(meshProgram_, "uMvp"),
      uModel = glGetUniformLocation(meshProgram_, "uModel"),
      uColor = glGetUniformLocation(meshProgram_, "uColor");
  for (auto* r : renderers) {
    auto& t = r->transform();
    Mat4 model = Trs(t.position(), t.rotation(), t.lossyScale());
    Mat4 mvp = viewProj * model;
    Color c = r->material ? r->material->color : Color::white();
    glUniformMatrix4fv(uMvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, model.m);
    glUniform4f(uColor, c.r, c.g, c.b, c.a);
    const Mesh& m = MeshFor(r->mesh);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

void Renderer::Quad(float x0, float y0, float x1, float y1, Color c, float u0, float v0, float u1,
                    float v1, bool textured) {
  float t = textured ? 1.0f : 0.0f;
  float v[6][9] = {
      {x0, y0, u0, v1, c.r, c.g, c.b, c.a, t}, {x1, y0, u1, v1, c.r, c.g, c.b, c.a, t},
      {x1, y1, u1, v0, c.r, c.g, c.b, c.a, t}, {x0, y0, u0, v1, c.r, c.g, c.b, c.a, t},
      {x1, y1, u1, v0, c.r, c.g, c.b, c.a, t}, {x0, y1, u0, v0, c.r, c.g, c.b, c.a, t}};
  for (auto& row : v) uiVerts_.insert(uiVerts_.end(), std::begin(row), std::end(row));
}

void Renderer::FlushUi(int width, int height) {
  if (uiVerts_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  Mat4 proj = Ortho(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(glGetUniformLocation(uiProgram_, "uProj"), 1, GL_FALSE, proj.m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_ && font_->ok() ? font_->texture() : 0);
  glUniform1i(glGetUniformLocation(uiProgram_, "uFont"), 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(float)),
               uiVerts_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(uiVerts_.size() / 9));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  uiVerts_.clear();
}

void Renderer::DrawCanvas(engine::GameObject& root, int width, int height) {
  Visit(root, [&](engine::GameObject& go) { DrawUiNode(go, width, height); });
  FlushUi(width, height);
}

void Renderer::DrawUiNode(engine::GameObject& go, int, int) {
  auto& t = go.transform();
  if (!t.rect) return;
  // Screen-space quads follow the rect's position and scale; z rotation is left to later.
  const engine::RectData& r = *t.rect;
  Vec3 s = t.lossyScale();
  Vec3 origin = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
  float w = r.size.x * s.x, h = r.size.y * s.y;
  auto* img = go.GetComponent<engine::Image>();
  if (img && img->isActiveAndEnabled()) {
    float fw = img->filled ? w * img->fillAmount() : w;
    Quad(origin.x, origin.y, origin.x + fw, origin.y + h, img->color);
  } else if (auto* b = go.GetComponent<engine::Button>()) {
    // A button without its own picture still shows where to press.
    Color c = b->interactable ? Color{0.22f, 0.36f, 0.62f, 0.95f} : Color{0.3f, 0.3f, 0.34f, 0.8f};
    Quad(origin.x, origin.y, origin.x + w, origin.y + h, c);
  }
  if (auto* sl = go.GetComponent<engine::Slider>()) {
    float span = sl->maxValue() - sl->minValue();
    float f = span > 0 ? (sl->value() - sl->minValue()) / span : 0;
    Quad(origin.x, origin.y, origin.x + w, origin.y + h, {0.1f, 0.1f, 0.12f, 0.9f});
    Quad(origin.x, origin.y, origin.x + w * f, origin.y + h, {0.95f, 0.75f, 0.2f, 1});
  }
  auto* label = go.GetComponent<engine::Label>();
  if (!label || !label->isActiveAndEnabled() || !font_ || !font_->ok()) return;
  auto runs = label->richText
                  ? engine::ParseRichText(label->text, label->color)
                  : std::vector<engine::TextRun>{{label->text, label->color, 0, false, false}};
  // Split into lines of runs, then centre each line in the rect.
  struct Piece {
    std::string text;
    Color color;
    float size;
  };
  std::vector<std::vector<Piece>> lines(1);
  for (auto& run : runs) {
    float size = (run.size > 0 ? run.size : static_cast<float>(label->fontSize)) * s.y;
    std::stringstream ss(run.text);
    std::string part;
    bool first = true;
    while (std::getline(ss, part, '\n')) {
      if (!first) lines.emplace_back();
      first = false;
      lines.back().push_back({part, run.color, size});
    }
    if (!run.text.empty() && run.text.back() == '\n') lines.emplace_back();
  }
  float base = static_cast<float>(label->fontSize) * s.y;
  float total = static_cast<float>(lines.size()) * base * 1.2f;
  float pen_y = origin.y + h / 2 + total / 2 - base * 0.95f;
  for (auto& line : lines) {
    float lw = 0;
    for (auto& p : line) lw += font_->Width(p.text, p.size);
    float pen_x = origin.x + (w - lw) / 2;
    for (auto& p : line) {
      float k = p.size / font_->bakedHeight();
      for (char ch : p.text) {
        const Font::Glyph& g = font_->Get(ch);
        Quad(pen_x + g.x0 * k, pen_y - g.y1 * k, pen_x + g.x1 * k, pen_y - g.y0 * k, p.color, g.u0,
             g.v0, g.u1, g.v1, true);
        pen_x += g.advance * k;
      }
    }
    pen_y -= base * 1.2f;
  }
}

}  // namespace grimward::gfx
