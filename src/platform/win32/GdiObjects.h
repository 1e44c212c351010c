#pragma once

#include <windows.h>

#include <cstdint>

namespace tallovik {

// Owners of GDI resources, so that every device context and object is released on every path,
// early returns and exceptions included. Each one releases exactly what it was given.

// A device context from CreateDCW or CreateCompatibleDC; DeleteDC on destruction.
class OwnedDc {
 public:
  explicit OwnedDc(HDC dc) noexcept : dc_(dc) {}
  ~OwnedDc() {
    if (dc_ != nullptr)
      DeleteDC(dc_);
  }
  OwnedDc(const OwnedDc&) = delete;
  OwnedDc& operator=(const OwnedDc&) = delete;
  HDC Get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A bitmap, brush, pen, font or region; DeleteObject on destruction. The object must not be
// selected into a device context by then (see SelectedObject).
class OwnedGdiObject {
 public:
  explicit OwnedGdiObject(HGDIOBJ object) noexcept : object_(object) {}
  ~OwnedGdiObject() {
    if (object_ != nullptr)
      DeleteObject(object_);
  }
  OwnedGdiObject(const OwnedGdiObject&) = delete;
  OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;
  HGDIOBJ Get() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  // Takes `object` and deletes the one held before; nothing may still use that one.
  void Reset(HGDIOBJ object) noexcept {
    if (object_ != nullptr && object_ != object)
      DeleteObject(object_);
    object_ = object;
  }

 private:
  HGDIOBJ object_;
};

// Selects an object into a device context and puts the previous one back on destruction, so the
// object can be deleted afterwards. Declare it after the owners of both.
class SelectedObject {
  // HGDI_ERROR, the all-ones handle, spelled without the macro's conversion of an unsigned 32-bit
  // constant to a signed handle value.
  static HGDIOBJ GdiError() noexcept { return reinterpret_cast<HGDIOBJ>(intptr_t{-1}); }

 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (Selected())
      SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  // SelectObject reports failure as a null (or, for regions, HGDI_ERROR) previous object.
  bool Selected() const noexcept { return previous_ != nullptr && previous_ != GdiError(); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace tallovik
