#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Shell.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/WindowBase.h"
#include "shell/win32/DibPainting.h"

namespace tallovik {

// The about box: made once, hidden, and shown modally from the main window's lock picture. Its
// modal loop dispatches every message, so the main window's timers go on ticking behind it.
class AboutBox : public WindowBase<AboutBox> {
 public:
  // The registered window class; other programs and the tests find the window by it.
  static constexpr wchar_t kClassName[] = L"TAboutBox";
  // Command identifiers of the two buttons; OK is the default button, so Enter presses it.
  static constexpr int kOkButtonId = IDOK;
  static constexpr int kUpdateButtonId = 101;
  // The two read-only fields: the contact number and the web address.
  static constexpr int kContactNumberFieldId = 201;
  static constexpr int kWebSiteFieldId = 202;

  AboutBox(HINSTANCE instance, Shell& shell);
  ~AboutBox();

  // Creates the hidden dialog owned by `owner`; false when the system refuses.
  bool Create(HWND owner);
  // Moves the dialog's outer top-left corner to `topLeft` (screen pixels), shows it with the owner
  // disabled and returns when it is closed: IDOK by the OK button or Enter, IDCANCEL by the close
  // box or Escape.
  int ShowModal(POINT topLeft);
  // The dialog's outer size as it stands (at the dpi it works at).
  SIZE CurrentOuterSize() const;
  // The dpi the dialog works at now (it follows its monitor's, like the main window), and its
  // outer size at a dpi.
  int32_t Dpi() const { return dpi_; }
  static SIZE OuterSize(int32_t dpi);

 private:
  friend class WindowBase<AboutBox>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  // Takes `dpi`: the controls' places and font follow it.
  void UseDpi(int32_t dpi);
  void UpdateButtonClick();
  void EndModal(int result);
  void Paint();

  HINSTANCE instance_;
  Shell& shell_;
  OwnedGdiObject font_;
  PackedDib painting_;
  HWND owner_ = nullptr;
  int32_t dpi_ = 96;
  bool modal_ = false;
  int modalResult_ = 0;
};

}  // namespace tallovik
