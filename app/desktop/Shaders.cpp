#include "app/desktop/Shaders.h"

namespace grimward::gfx::shaders {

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
out vec3 vNormal;
out vec4 vColor;
out vec2 vLocal;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vNormal = mat3(model) * aNormal;
  vColor = aColor;
  vLocal = aPos.xz;
  gl_Position = uViewProj * model * vec4(aPos, 1.0);
})";

const char* const kMeshFragment = R"(
uniform int uMode;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in vec3 vNormal;
in vec4 vColor;
in vec2 vLocal;
out vec4 oColor;
void main() {
  if (uMode == 1) {
    float a = 1.0 - smoothstep(0.6, 1.0, length(vLocal) * 2.0);
    oColor = vec4(0.0, 0.0, 0.0, vColor.a * a);
    return;
  }
  if (uMode == 2) {
    oColor = vColor;
    return;
  }
  float n = length(vNormal);
  float d = n > 0.0 ? max(dot(vNormal / n, uLightDir), 0.0) : 0.0;
  oColor = vec4(vColor.rgb * (uAmbient + uLightColor * d), vColor.a);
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
layout(location = 3) in float aMode;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";

const char* const kUiFragment = R"(
uniform sampler2D uFont;
uniform sampler2D uSprites;
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 oColor;
void main() {
  if (vMode > 1.5) {
    vec4 s = texture(uSprites, vUv);
    oColor = vec4(s.rgb * vColor.rgb, s.a * vColor.a);
  } else if (vMode > 0.5) {
    oColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  } else {
    oColor = vColor;
  }
})";

}  // namespace grimward::gfx::shaders
