#pragma once
// The renderer's shaders. Each body is written once in the common subset of GLSL 3.30 core
// and GLSL ES 3.00; only the header differs, chosen at run time from the context.

namespace grimward::gfx::shaders {

// "#version 330 core" for desktop GL, "#version 300 es" with default precisions for GLES.
const char* Header(bool gles);

// Instanced meshes: per-vertex position and normal, per-instance colour and model matrix,
// lit per vertex by one directional light plus ambient (the parts are flat coloured, so the
// fragments only pass the colour on).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The blob shadow: the same instanced plane, dark, its alpha fading towards the rim.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// World-space triangles built each frame (lines, particle billboards): position, uv, colour.
// A uv with x < 0 is solid; otherwise alpha falls off towards the edge of the unit disc.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

// Screen UI: pixel position, uv into the one UI atlas (font coverage, sprites, a white
// block for flat quads) and colour, multiplied.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace grimward::gfx::shaders
