/*
 * Draws a window's picture with OpenGL ES 2 into an off-screen frame buffer and copies the wanted
 * region back. StretchWithGl clips the region, fetches the calling thread's GlContext and lets it
 * draw; the context is opened by the first call that needs it, and its program, textures and
 * read-back memory serve the later ones. Failures travel as text in `error` beside a false or null
 * result. GL calls act on the context current on the thread, so each GlContext stays with the
 * thread that opened it.
 */
#include "simulation/displays/GlStretch.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace tallovik {
namespace {

// eglGetError tells of the thread's latest EGL call and then resets itself, so this has to run
// before any other EGL call.
std::string EglFailure(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("EGL: ") + what + " failed (error " + code + ")";
}

constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
varying vec2 sampled;
void main() {
  sampled = texel;
  gl_Position = vec4(position, 0.0, 1.0);
})";
// highp because mediump need only carry about ten bits, too coarse to place a sample within a wide
// window.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D window;
varying vec2 sampled;
void main() {
  gl_FragColor = texture2D(window, sampled);
})";

// One EGL context on the surfaceless platform, current on the thread that made it, with the
// program, the window's texture and the frame buffer that every stretch on that thread reuses.
class GlContext {
 public:
  // The context is released from the thread first, as EGL puts off destroying one that is still
  // current. Its textures, program and frame buffer go with it. The display stays initialised,
  // since other threads' contexts are made on the same one.
  ~GlContext() {
    if (context_ != EGL_NO_CONTEXT) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, context_);
    }
  }

  // The thread's context, made on its first call; null with what failed in `error`.
  static GlContext* ForThisThread(std::string& error) {
    thread_local std::unique_ptr<GlContext> context;
    thread_local std::string failure;
    // A failed attempt is remembered and not repeated: later calls on this thread get null and the
    // same text at once. The half-opened object is destroyed here, which also releases a context
    // it had already made.
    if (!context && failure.empty()) {
      auto made = std::make_unique<GlContext>();
      if (made->Open(failure))
        context = std::move(made);
    }
    error = failure;
    return context.get();
  }

  std::string Renderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name == nullptr ? std::string() : std::string(name);
  }

  bool Draw(const Bitmap& own, GlFilter filter, const DisplayMapping& x, const DisplayMapping& y,
            ScreenRect region, Bitmap& shown, std::string& error);

 private:
  bool Open(std::string& error);
  bool Compile(std::string& error);

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint program_ = 0;
  GLuint texture_ = 0;
  GLuint target_ = 0;  // the frame buffer's colour texture
  GLuint framebuffer_ = 0;
  // The size the target texture was last allocated at; 0 makes the next Draw allocate it.
  int32_t targetWidth_ = 0;
  int32_t targetHeight_ = 0;
  std::vector<uint8_t> readBack_;
};

// Each step needs the one before: display, initialisation, API choice, context, and only with the
// context current the GL calls. A false return may leave members partly set; the destructor copes,
// as it looks at context_ alone.
bool GlContext::Open(std::string& error) {
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr)
    return error = "EGL: no eglGetPlatformDisplayEXT (is libegl1 with Mesa installed?)", false;
  display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display_ == EGL_NO_DISPLAY)
    return error = EglFailure("the surfaceless platform's display (libegl-mesa0)"), false;
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(display_, &major, &minor) == EGL_FALSE)
    return error = EglFailure("eglInitialize on the surfaceless platform"), false;
  if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_FALSE)
    return error = EglFailure("eglBindAPI(OpenGL ES)"), false;
  // No surface: the frame buffer is one of our own (EGL_KHR_surfaceless_context), and so no
  // config is needed either (EGL_KHR_no_config_context).
  const std::array<EGLint, 3> attributes{EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes.data());
  if (context_ == EGL_NO_CONTEXT)
    return error = EglFailure("eglCreateContext (OpenGL ES 2, no config)"), false;
  if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_FALSE)
    return error = EglFailure("eglMakeCurrent without a surface"), false;
  if (!Compile(error))
    return false;
  glGenTextures(1, &texture_);
  glGenTextures(1, &target_);
  glGenFramebuffers(1, &framebuffer_);
  // Rows are taken as packed without padding. A row of 5 RGB pixels is 15 bytes, where GL's
  // default alignment of 4 would step 16 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL keeps an error until it is asked for, so one check covers the calls above.
  if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
    char text[64];
    std::snprintf(text, sizeof text, "GL: setting up failed (error 0x%04X)", code);
    return error = text, false;
  }
  return true;
}

// Builds the program and leaves it in use for the life of the context; Draw relies on that and
// never selects it again. A shader that fails yields 0, and a failed vertex shader skips the
// fragment shader, so `error` keeps the first message.
bool GlContext::Compile(std::string& error) {
  const auto shader = [&](GLenum kind, const char* source) -> GLuint {
    const GLuint made = glCreateShader(kind);
    glShaderSource(made, 1, &source, nullptr);
    glCompileShader(made);
    GLint compiled = GL_FALSE;
    glGetShaderiv(made, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
      std::array<char, 512> log{};
      glGetShaderInfoLog(made, static_cast<GLsizei>(log.size()), nullptr, log.data());
      error = std::string("GL: a shader did not compile: ") + log.data();
      return 0;
    }
    return made;
  };
  const GLuint vertex = shader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = vertex == 0 ? 0 : shader(GL_FRAGMENT_SHADER, kFragmentShader);
  if (fragment == 0)
    return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Attribute locations take effect at linking, so they are bound before it. Draw feeds its arrays
  // to these same numbers, 0 and 1.
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "texel");
  glLinkProgram(program_);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE)
    return error = "GL: the program did not link", false;
  glUseProgram(program_);
  // Sets the sampler of the program in use, hence after glUseProgram: it reads texture unit 0, the
  // one Draw makes active.
  glUniform1i(glGetUniformLocation(program_, "window"), 0);
  return true;
}

bool GlContext::Draw(const Bitmap& own, GlFilter filter, const DisplayMapping& x,
                     const DisplayMapping& y, ScreenRect region, Bitmap& shown,
                     std::string& error) {
  // The window's picture as it is in memory (Blue, Green, Red): the texture unit filters each
  // channel alike, and the bytes come back in the same order.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The whole own picture is uploaded on every call, even when the region is small.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, own.Width(), own.Height(), 0, GL_RGB, GL_UNSIGNED_BYTE,
               own.Bytes().data());
  const GLint sampling = filter == GlFilter::kLinear ? GL_LINEAR : GL_NEAREST;
  // The default minifying filter wants mipmaps, which are not made here; without these settings
  // the texture would be incomplete and sample as black. ES 2 also asks for clamping when a side
  // is not a power of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The target is allocated again only when shown's size changes. Its contents start undefined,
  // which does no harm because just the region drawn below is read back.
  if (targetWidth_ != shown.Width() || targetHeight_ != shown.Height()) {
    glBindTexture(GL_TEXTURE_2D, target_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, shown.Width(), shown.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
    // Allocating the target displaced the window's texture from the unit; without this the shader
    // would sample the very texture it renders into.
    glBindTexture(GL_TEXTURE_2D, texture_);
    targetWidth_ = shown.Width();
    targetHeight_ = shown.Height();
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Forgetting the width forces a new allocation next time, as shown is never empty here.
    targetWidth_ = 0;
    return error = "GL: the frame buffer of the screen rectangle is not complete", false;
  }
  // Frame buffer row r is shown row r (no picture is turned over: the texture's row 0 is the
  // window's row 0, and the same axis map runs down both). The quad covers the whole rectangle;
  // its corners' texture coordinates are the own positions the rectangle's edges show, in units of
  // the window's size, and the rasteriser interpolates them to every pixel centre.
  const auto texel = [](const DisplayMapping& map, double screen, int32_t ownLength) {
    // For 100 own pixels shown on 150 at ratio 3/2 and origin 0, the edges give 0 and 150 / 1.5 /
    // 100 = 1. With origin 0.5 the near edge gives about -0.0033, outside the texture, where
    // clamping repeats the edge pixel.
    return static_cast<GLfloat>(OwnAt(map, screen) / ownLength);
  };
  const GLfloat s0 = texel(x, 0.0, own.Width());
  const GLfloat s1 = texel(x, shown.Width(), own.Width());
  const GLfloat t0 = texel(y, 0.0, own.Height());
  const GLfloat t1 = texel(y, shown.Height(), own.Height());
  // Corners in strip order: near row left and right, then far row left and right. Clip position -1
  // is frame buffer row 0, and texels has to list its corners in the same order.
  const std::array<GLfloat, 8> positions{-1, -1, 1, -1, -1, 1, 1, 1};
  const std::array<GLfloat, 8> texels{s0, t0, s1, t0, s0, t1, s1, t1};
  glViewport(0, 0, shown.Width(), shown.Height());
  glEnable(GL_SCISSOR_TEST);
  // Limits drawing to the region while the quad still spans the whole rectangle, so a pixel's
  // texture coordinates do not depend on which region is asked for.
  glScissor(region.Left, region.Top, WidthOf(region), HeightOf(region));
  // With no buffer object bound, GL reads these arrays from memory at glDrawArrays, so they must
  // live until then.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texels.data());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Four bytes a pixel, because RGBA is the one byte format ES 2 guarantees for reading back.
  const size_t line = static_cast<size_t>(WidthOf(region)) * 4;
  readBack_.resize(line * static_cast<size_t>(HeightOf(region)));
  glReadPixels(region.Left, region.Top, WidthOf(region), HeightOf(region), GL_RGBA,
               GL_UNSIGNED_BYTE, readBack_.data());
  // Checked before the copy, so a failed draw leaves shown untouched.
  if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
    char text[64];
    std::snprintf(text, sizeof text, "GL: drawing the window failed (error 0x%04X)", code);
    return error = text, false;
  }
  // Row 0 of the read-back is the region's top row; the fourth byte of each pixel is dropped.
  for (int32_t r = 0; r < HeightOf(region); ++r) {
    const uint8_t* in = readBack_.data() + static_cast<size_t>(r) * line;
    uint8_t* out =
        shown.Row(region.Top + r) + static_cast<size_t>(region.Left) * Bitmap::kBytesPerPixel;
    for (int32_t c = 0; c < WidthOf(region); ++c, in += 4) {
      *out++ = in[0];
      *out++ = in[1];
      *out++ = in[2];
    }
  }
  return true;
}

}  // namespace

bool StretchWithGl(const Bitmap& own, GlFilter filter, const DisplayMapping& x,
                   const DisplayMapping& y, ScreenRect region, Bitmap& shown, std::string& error) {
  // Nothing to draw counts as success, and is settled before a context is opened; `error` is then
  // left as it was.
  region = ClippedTo(region, shown);
  if (own.IsEmpty() || IsEmptyRegion(region))
    return true;
  GlContext* context = GlContext::ForThisThread(error);
  return context != nullptr && context->Draw(own, filter, x, y, region, shown, error);
}

// Opens the thread's context if there is none yet, so asking for the name can be the call that
// meets a set-up failure.
std::string GlRendererName(std::string& error) {
  GlContext* context = GlContext::ForThisThread(error);
  return context == nullptr ? std::string() : context->Renderer();
}

}  // namespace tallovik
