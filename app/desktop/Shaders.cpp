/*
 * Holds the GLSL text of the vertex and fragment pairs, and the version line that goes in front of
 * each. The bodies carry no #version, so the string from Header has to come first in the source
 * that is compiled. A vertex stage's outputs must match its fragment stage's inputs by name and
 * type, and the vertex arrays must use the attribute locations fixed here.
 */
#include "app/desktop/Shaders.h"

namespace grimward::gfx::shaders {

// GLES 3.00 gives fragment shaders no default float precision, so it is declared here. Both
// strings end in a newline because a directive needs a line to itself.
const char* Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
              : "#version 330 core\n";
}

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // where the haze starts and where it is whole, in units from the eye
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // A rotation times a scale turns normals by the rotation over the scale: divide by the
  // squared column lengths before applying the matrix.
  vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                 dot(aModel2.xyz, aModel2.xyz));
  vec3 n = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
  float len = length(n);
  float d = len > 0.0 ? max(dot(n / len, uLightDir), 0.0) : 0.0;
  vec4 world = model * vec4(aPos, 1.0);
  float haze = clamp((distance(world.xyz, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  vec3 lit = aColor.rgb * (uAmbient + uLightColor * d);
  vColor = vec4(mix(lit, uFogColor, haze * haze * 0.85), aColor.a);
  gl_Position = uViewProj * world;
})";

const char* const kMeshFragment = R"(
in vec4 vColor;
out vec4 oColor;
void main() {
  oColor = vColor;
})";

// A plane spanning -0.5..0.5 in x and z gives vLocal -1..1.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vAlpha;
void main() {
  vLocal = aPos.xz * 2.0;
  vAlpha = aColor.a;
  gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
})";

// The dot product is the squared radius, so the shadow keeps its full alpha out to radius 0.6 and
// is gone at 1.
const char* const kShadowFragment = R"(
in vec2 vLocal;
in float vAlpha;
out vec4 oColor;
void main() {
  float a = 1.0 - smoothstep(0.36, 1.0, dot(vLocal, vLocal));
  oColor = vec4(0.0, 0.0, 0.0, vAlpha * a);
})";

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// The uv is interpolated, so a solid triangle needs a negative x at all three corners.
const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
  float a = 1.0;
  if (vUv.x >= 0.0) a = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
  oColor = vec4(vColor.rgb, vColor.a * a);
})";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";

const char* const kUiFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
  oColor = vColor * texture(uAtlas, vUv);
})";

}  // namespace grimward::gfx::shaders
