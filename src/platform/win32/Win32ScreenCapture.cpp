#include "platform/win32/Win32ScreenCapture.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/win32/GdiObjects.h"
#include "platform/win32/TopDownDib.h"

namespace tallovik {
namespace {

// The virtual screen: the bounding rectangle of all monitors, in screen coordinates.
RECT VirtualScreen() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The part of a rectangle that some monitor shows, in screen coordinates; empty when none.
struct ScreenPart {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

ScreenPart VisiblePart(const RECT& screen, int64_t left, int64_t top, int64_t width,
                       int64_t height) {
  const int64_t partLeft = std::max<int64_t>(left, screen.left);
  const int64_t partTop = std::max<int64_t>(top, screen.top);
  const int64_t partRight = std::min<int64_t>(left + width, screen.right);
  const int64_t partBottom = std::min<int64_t>(top + height, screen.bottom);
  if (partRight <= partLeft || partBottom <= partTop)
    return ScreenPart{};
  return ScreenPart{static_cast<int32_t>(partLeft), static_cast<int32_t>(partTop),
                    static_cast<int32_t>(partRight - partLeft),
                    static_cast<int32_t>(partBottom - partTop)};
}

// A memory DC with a width x height 32-bit top-down DIB section selected into it: BitBlt writes
// the section's rows in the screen's own format, which the program then reads in place.
class BandSurface {
 public:
  BandSurface(HDC screenDc, int32_t width, int32_t height)
      : width_(width),
        height_(height),
        memoryDc_(CreateCompatibleDC(screenDc)),
        dib_(MakeDib(memoryDc_.Get(), width, height, rows_)),
        selected_(memoryDc_.Get(), dib_.Get()) {}
  BandSurface(const BandSurface&) = delete;
  BandSurface& operator=(const BandSurface&) = delete;

  bool Ready() const { return memoryDc_ && dib_ && rows_ != nullptr && selected_.Selected(); }
  bool HasSize(int32_t width, int32_t height) const { return width_ == width && height_ == height; }
  HDC Dc() const { return memoryDc_.Get(); }
  const uint8_t* Rows() const { return static_cast<const uint8_t*>(rows_); }

 private:
  static HGDIOBJ MakeDib(HDC dc, int32_t width, int32_t height, void*& rows) {
    if (dc == nullptr)
      return nullptr;
    const BITMAPINFO info = TopDownDib32Info(width, height);
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &rows, nullptr, 0);
  }

  int32_t width_;
  int32_t height_;
  void* rows_ = nullptr;  // before dib_, whose making sets it
  OwnedDc memoryDc_;
  OwnedGdiObject dib_;
  SelectedObject selected_;  // last: the section leaves the DC before either is deleted
};

}  // namespace

// What the capture keeps between calls, for one state of the display: the display DC and the
// band surfaces, most recently used first.
class KeptCaptureObjects {
 public:
  static constexpr size_t kKeptSizes = 2;  // the hand band and the play band

  // Looking the virtual screen up costs more than a small capture on some systems (Wine asks its
  // server), so a display change is looked for at most this often.
  static constexpr ULONGLONG kDisplayCheckIntervalMs = 1000;

  explicit KeptCaptureObjects(const RECT& virtualScreen)
      : virtualScreen_(virtualScreen),
        checkedAtMs_(GetTickCount64()),
        screenDc_(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr)) {}

  bool Ready() const { return static_cast<bool>(screenDc_); }
  const RECT& VirtualScreen() const { return virtualScreen_; }

  // False when the display has changed since these objects were made (resolution, monitors,
  // arrangement), which makes every one of them suspect.
  bool DisplayUnchanged() {
    const ULONGLONG nowMs = GetTickCount64();
    if (nowMs - checkedAtMs_ < kDisplayCheckIntervalMs)
      return true;
    checkedAtMs_ = nowMs;
    return SameRect(virtualScreen_, ::tallovik::VirtualScreen());
  }
  HDC ScreenDc() const { return screenDc_.Get(); }

  // The surface of that size, made when missing (the least recently used one goes); nullptr
  // when the system refuses to make it.
  BandSurface* SurfaceOf(int32_t width, int32_t height) {
    auto found = std::find_if(bands_.begin(), bands_.end(), [&](const auto& band) {
      return band != nullptr && band->HasSize(width, height);
    });
    if (found == bands_.end()) {
      found = bands_.end() - 1;
      found->reset();  // released before its replacement is made
      *found = std::make_unique<BandSurface>(screenDc_.Get(), width, height);
      if (!(*found)->Ready()) {
        found->reset();
        return nullptr;
      }
    }
    std::rotate(bands_.begin(), found, found + 1);
    return bands_.front().get();
  }

 private:
  RECT virtualScreen_;
  ULONGLONG checkedAtMs_;
  OwnedDc screenDc_;
  std::array<std::unique_ptr<BandSurface>, kKeptSizes> bands_;  // after screenDc_: gone first
};

Win32ScreenCapture::Win32ScreenCapture() : Win32ScreenCapture(&BitBlt) {}

Win32ScreenCapture::Win32ScreenCapture(BlockCopy blockCopy) : blockCopy_(std::move(blockCopy)) {}

Win32ScreenCapture::~Win32ScreenCapture() = default;

void Win32ScreenCapture::CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) {
  const int64_t width = static_cast<int64_t>(screenRect.Right) - screenRect.Left;
  const int64_t height = static_cast<int64_t>(screenRect.Bottom) - screenRect.Top;
  // Refused: no pixels, or more than any display has. Refusals and failures leave `dest` empty,
  // which the ticks read as "nothing seen" rather than as an empty table, and never a picture
  // left over from an earlier capture.
  if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide ||
      !CaptureInto(screenRect.Left, screenRect.Top, static_cast<int32_t>(width),
                   static_cast<int32_t>(height), dest)) {
    dest.Reset(0, 0);
  }
}

// Copies width x height screen pixels from (left, top) into `shot`; false when any step fails,
// and then nothing is kept, so the next capture starts from fresh objects. Only the part that
// lies on the virtual screen is read (some drivers fail or blacken a whole block that reaches
// past it); the rest is black, as a screen shows nothing there.
bool Win32ScreenCapture::CaptureInto(int32_t left, int32_t top, int32_t width, int32_t height,
                                     Bitmap& shot) {
  if (kept_ != nullptr && !kept_->DisplayUnchanged())
    kept_.reset();
  if (kept_ == nullptr) {
    kept_ = std::make_unique<KeptCaptureObjects>(VirtualScreen());
    if (!kept_->Ready()) {
      kept_.reset();
      return false;
    }
  }
  const RECT screen = kept_->VirtualScreen();
  const BandSurface* surface = kept_->SurfaceOf(width, height);
  if (surface == nullptr) {
    kept_.reset();
    return false;
  }
  const ScreenPart part = VisiblePart(screen, left, top, width, height);
  const bool whole = part.Width == width && part.Height == height;
  // The section still holds the last capture of this size: clear what the copy won't cover.
  if (!whole && !PatBlt(surface->Dc(), 0, 0, width, height, BLACKNESS)) {
    kept_.reset();
    return false;
  }
  if (part.Width > 0 && !blockCopy_(surface->Dc(), part.Left - left, part.Top - top, part.Width,
                                    part.Height, kept_->ScreenDc(), part.Left, part.Top, SRCCOPY)) {
    kept_.reset();  // a locked screen, a secure desktop, a disconnected session
    return false;
  }
  GdiFlush();  // GDI may batch the drawing; the rows are read directly next
  UnpackTopDownDib32(surface->Rows(), width, height, shot);
  return true;
}

}  // namespace tallovik
