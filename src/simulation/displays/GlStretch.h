#pragma once

#include <string>

#include "imaging/Bitmap.h"
#include "simulation/displays/DisplayPlacement.h"
#include "simulation/displays/ShownRegion.h"

namespace tallovik {

// The texture filters a compositor samples a window with on a GPU.
enum class GlFilter : uint8_t {
  kLinear,   // GL_LINEAR
  kNearest,  // GL_NEAREST
};

// Draws `own` as a compositor draws a window, through Mesa's OpenGL ES in software (llvmpipe,
// headless on EGL's surfaceless platform): the picture as a texture (clamped to its edges) on a
// quad over the screen rectangle whose texture coordinates the two axis maps give, rendered into a
// frame buffer of shown's size, and the pixels of `region` (clipped to `shown`) read back into
// it; shown's other pixels are left as they are. Each thread keeps one EGL context for all its
// calls. False, with what failed in `error` (no EGL, no surfaceless platform, no context, a GL
// error), when the picture could not be drawn; nothing is written then.
bool StretchWithGl(const Bitmap& own, GlFilter filter, const DisplayMapping& x,
                   const DisplayMapping& y, ScreenRect region, Bitmap& shown, std::string& error);

// The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)"), or empty with `error` set when
// no context can be had.
std::string GlRendererName(std::string& error);

}  // namespace tallovik
