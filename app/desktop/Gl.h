#pragma once
// The OpenGL entry points of the window: epoxy on the desktop (3.3 core or ES 3.0, chosen at
// run time), the browser's WebGL 2 (ES 3.0) in the web build. Include this, never a GL header.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace grimward::gfx {

// False for an ES context (the shaders then take the GLSL ES 3.00 header).
inline bool DesktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace grimward::gfx
