#pragma once
// Draws a world: its meshes from the first camera, then its screen canvases. OpenGL 3.3
// core; a GLES 3.0 build only swaps the shader header (GRIMWARD_GLES).

#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace grimward::gfx {

class Font;

class Renderer {
 public:
  // Needs a current GL context. fontPath: a TrueType file for labels.
  explicit Renderer(const std::string& fontPath);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw(engine::World& world, int width, int height);
  bool ok() const { return ok_; }

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  const Mesh& MeshFor(const std::string& name);
  void DrawScene(engine::World& world, int width, int height);
  void DrawCanvas(engine::GameObject& root, int width, int height);
  void DrawUiNode(engine::GameObject& go, int width, int height);
  void Quad(float x0, float y0, float x1, float y1, engine::Color c, float u0 = 0, float v0 = 0,
            float u1 = 0, float v1 = 0, bool textured = false);
  void FlushUi(int width, int height);

  bool ok_ = false;
  unsigned meshProgram_ = 0, uiProgram_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;
  std::map<std::string, Mesh> meshes_;
  std::unique_ptr<Font> font_;
  std::vector<float> uiVerts_;  // x y u v r g b a textured
};

}  // namespace grimward::gfx
