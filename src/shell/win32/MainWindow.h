#pragma once

#include <windows.h>

#include "platform/win32/GdiObjects.h"
#include "platform/win32/WindowBase.h"
#include "shell/ShellCore.h"

namespace tallovik {

class AboutBox;

// The main window: a small fixed-size top-most window that shows only the count board, with the
// fixed status line along its bottom. Its two timers drive the ticks; clicking the lock picture
// opens the about box; closing it ends the program.
class MainWindow : public WindowBase<MainWindow> {
 public:
  // The registered window class; other programs and the tests find the window by it.
  static constexpr wchar_t kClassName[] = L"TForm1";

  MainWindow(HINSTANCE instance, ShellCore& core);
  ~MainWindow();

  // Creates and shows the window (FormCreate runs inside); false when the system refuses.
  bool Create(HICON icon);
  // The modal about box that LockIcon opens; it must outlive the window's use of it.
  void SetAboutBox(AboutBox* aboutBox) { aboutBox_ = aboutBox; }

  // Client-area rectangles of the board panel and of the lock picture (the panel lies one
  // pixel above the client area's top, so its first row is hidden).
  static RECT BoardPanelClientRect();
  static RECT LockIconClientRect();

 private:
  friend class WindowBase<MainWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void FormCreate();
  void FormClose();
  void LockIconClick();
  void OnTimer(UINT_PTR timerId);
  void FollowTimer2();
  void Paint();
  void ShowRecordingState();
  bool OverLockIcon(LPARAM clientPoint) const;

  HINSTANCE instance_;
  ShellCore& core_;
  AboutBox* aboutBox_ = nullptr;
  HWND statusBar_ = nullptr;
  OwnedGdiObject font_;
  bool timer2Running_ = false;
  bool lockIconPressed_ = false;
  // The recorder's state the caption and status line show; unset until first shown.
  bool recordingShown_ = false;
  RecordingState shownRecording_ = RecordingState::Recording;
};

}  // namespace tallovik
