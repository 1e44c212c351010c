#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "imaging/Bitmap.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/WindowBase.h"
#include "shell/ShellCore.h"
#include "shell/layout/MainWindowLayout.h"

namespace tallovik {

class AboutBox;

// The main window: a small fixed-size top-most window that shows only the count board, with the
// fixed status line along its bottom. Its two timers drive the ticks; clicking the lock picture
// opens the about box; closing it ends the program. It follows its monitor's dpi: at 96 it is
// the fixed 270 x 372 window, at any other dpi its client area, font, status line and board are
// scaled, and it takes the new size when it moves to a monitor of another dpi.
class MainWindow : public WindowBase<MainWindow> {
 public:
  // The registered window class; other programs and the tests find the window by it.
  static constexpr wchar_t kClassName[] = L"TForm1";
  // The command of 重新记牌 ("count afresh"), in the system menu and the board's own menu: below
  // the system's commands (0xF000 on), its low four bits clear as the system menu wants.
  static constexpr UINT kRestartCommand = 0x0010;

  MainWindow(HINSTANCE instance, ShellCore& core);
  ~MainWindow();

  // Creates and shows the window (FormCreate runs inside); false when the system refuses.
  bool Create(HICON icon);
  // The modal about box that LockIcon opens; it must outlive the window's use of it.
  void SetAboutBox(AboutBox* aboutBox) { aboutBox_ = aboutBox; }

  // Client-area rectangles of the board panel, of the lock picture and of the status line at
  // `dpi` (the panel lies one pixel above the client area's top, so its first row is hidden).
  static RECT BoardPanelClientRect(int32_t dpi = kDefaultDpi);
  static RECT LockIconClientRect(int32_t dpi = kDefaultDpi);
  static RECT StatusBarClientRect(int32_t dpi = kDefaultDpi);
  // The window's outer size at `dpi`.
  static SIZE OuterSize(int32_t dpi);
  // The dpi the window works at now.
  int32_t Dpi() const { return dpi_; }

 private:
  friend class WindowBase<MainWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void FormCreate();
  void FormClose();
  void FormDestroy();
  void LockIconClick();
  // The steps of HandleMessage.
  void FollowDpiChange(int32_t dpi, LPARAM suggestedRect);
  bool ShowHandOverLockIcon();
  void PressLockIcon(LPARAM clientPoint);
  void ReleaseLockIcon(LPARAM clientPoint);
  bool OpenBoardMenu(LPARAM screenPoint);
  POINT AboutBoxCorner() const;
  void OnTimer(UINT_PTR timerId);
  // One tick and what follows it on the window: Timer2 following the tracker, the recording
  // state, the board's repaint.
  void RunTick(ShellTimer timer);
  // What was asked while a tick was running, done once it has returned.
  void DoWhatWaitedForTheTick();
  void FollowTimer2();
  void Paint();
  void ShowStatus();
  void AddRestartToSystemMenu();
  void ShowRestartMenu(POINT screenPoint);
  void RestartClick();
  bool OverLockIcon(LPARAM clientPoint) const;
  bool OverClientArea(POINT screenPoint) const;
  // Takes `dpi`: the font, the status line's place and the board's picture follow it.
  void UseDpi(int32_t dpi);

  HINSTANCE instance_;
  ShellCore& core_;
  AboutBox* aboutBox_ = nullptr;
  HWND statusBar_ = nullptr;
  OwnedGdiObject font_;
  int32_t dpi_ = kDefaultDpi;
  Bitmap scaledPanel_;  // the board at dpi_, when that is not 96
  bool timer2Running_ = false;
  bool lockIconPressed_ = false;
  // A tick's fixed waits answer messages (Win32Clock), so a message may come in while a tick is
  // running. Nothing that would end the window or start a loop of its own runs then: a timer's
  // tick, the about box and the close wait for the running tick to return.
  bool tickRunning_ = false;
  bool timer1Held_ = false;
  bool timer2Held_ = false;
  bool aboutAsked_ = false;
  bool closeAsked_ = false;
  bool restartAsked_ = false;
  bool menuAsked_ = false;
  POINT menuPoint_{};
  // The core's status text as the status line shows it; unset until first shown.
  bool statusShown_ = false;
  int64_t shownStatusChanges_ = 0;
  std::wstring shownStatus_;
};

}  // namespace tallovik
