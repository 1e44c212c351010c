#pragma once

// The desktop's dpi for the end-to-end tests: the setting a program reads when it starts, and
// physical pixels for the test's own thread.
#include <windows.h>

#include <cstdint>

namespace tallovik::testing {

// HKCU\Control Panel\Desktop\LogPixels set to a dpi for the programs started meanwhile; the
// value it had (or its absence) comes back however the test ends, so that the tests after it
// run at the dpi they expect.
class LogPixelsSetting {
 public:
  explicit LogPixelsSetting(int32_t dpi) {
    DWORD size = sizeof(old_);
    hadValue_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &old_,
                             &size) == ERROR_SUCCESS;
    set_ = Write(static_cast<DWORD>(dpi));
  }
  ~LogPixelsSetting() {
    if (hadValue_)
      Write(old_);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
  }
  LogPixelsSetting(const LogPixelsSetting&) = delete;
  LogPixelsSetting& operator=(const LogPixelsSetting&) = delete;

  bool Set() const { return set_; }

 private:
  static constexpr wchar_t kKey[] = L"Control Panel\\Desktop";
  static constexpr wchar_t kValue[] = L"LogPixels";

  static bool Write(DWORD dpi) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &dpi, sizeof(dpi)) ==
           ERROR_SUCCESS;
  }

  DWORD old_ = 0;
  bool hadValue_ = false;
  bool set_ = false;
};

// This thread sees window rectangles and the screen in physical pixels, as Tallovik.exe does,
// until the test ends.
class PhysicalPixels {
 public:
  PhysicalPixels()
      : old_(SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {}
  ~PhysicalPixels() {
    if (old_ != nullptr)
      SetThreadDpiAwarenessContext(old_);
  }
  PhysicalPixels(const PhysicalPixels&) = delete;
  PhysicalPixels& operator=(const PhysicalPixels&) = delete;

 private:
  DPI_AWARENESS_CONTEXT old_;
};

}  // namespace tallovik::testing
