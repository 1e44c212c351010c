#pragma once

#include <windows.h>

#include "platform/win32/GdiObjects.h"
#include "shell/ShellCore.h"

namespace tallovik {

class TAboutBox;

// The main window: a small fixed-size top-most window that shows only the count board, with the
// fixed status line along its bottom. Its two timers drive the ticks; clicking the lock picture
// opens the about box; closing it ends the program.
class TForm1 {
 public:
  TForm1(HINSTANCE instance, ShellCore& core);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Creates and shows the window (FormCreate runs inside); false when the system refuses.
  bool Create(HICON icon);
  // The modal about box that LockIcon opens; it must outlive the window's use of it.
  void SetAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }
  HWND Handle() const { return window_; }

  // Client-area rectangles of the board panel and of the lock picture (the panel lies one
  // pixel above the client area's top, so its first row is hidden).
  static RECT BoardPanelClientRect();
  static RECT LockIconClientRect();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void FormCreate();
  void FormClose();
  void LockIconClick();
  void OnTimer(UINT_PTR timerId);
  void FollowTimer2();
  void Paint();
  bool OverLockIcon(LPARAM clientPoint) const;

  HINSTANCE instance_;
  ShellCore& core_;
  TAboutBox* aboutBox_ = nullptr;
  HWND window_ = nullptr;
  HWND statusBar_ = nullptr;
  OwnedGdiObject font_;
  bool timer2Running_ = false;
  bool lockIconPressed_ = false;
};

}  // namespace tallovik
