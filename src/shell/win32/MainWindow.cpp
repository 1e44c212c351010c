#include "shell/win32/MainWindow.h"

#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs

#include "board/BoardLayout.h"
#include "shell/AboutBoxPlace.h"
#include "shell/PanelAtDpi.h"
#include "shell/ShellTexts.h"
#include "shell/layout/MainWindowLayout.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/DibPainting.h"
#include "shell/win32/WindowDpi.h"

namespace tallovik {
namespace {

constexpr UINT_PTR kTimer1Id = static_cast<UINT_PTR>(ShellTimer::Timer1);
constexpr UINT_PTR kTimer2Id = static_cast<UINT_PTR>(ShellTimer::Timer2);
// Fixed single border, title bar with system menu and minimise box: no sizing, no maximising.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Top-most, with its own task-bar button.
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;

// Tahoma 8 points: a character height of 11 pixels at 96 dots per inch.
HFONT MakeTahoma8(int32_t dpi) {
  return MakeFontAtDpi(L"Tahoma", 11, dpi);
}

RECT ToRect(const ScreenRect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, ShellCore& core)
    : instance_(instance), core_(core), font_(MakeTahoma8(kDefaultDpi)) {}

MainWindow::~MainWindow() {
  Destroy();
}

RECT MainWindow::BoardPanelClientRect(int32_t dpi) {
  return ToRect(tallovik::BoardPanelClientRect(dpi));
}

RECT MainWindow::LockIconClientRect(int32_t dpi) {
  return ToRect(tallovik::LockIconClientRect(dpi));
}

RECT MainWindow::StatusBarClientRect(int32_t dpi) {
  return ToRect(tallovik::StatusBarClientRect(dpi));
}

SIZE MainWindow::OuterSize(int32_t dpi) {
  if (dpi == kDefaultDpi) {
    // The fixed margins, whatever the desktop's frames: the window as it always was.
    const MainWindowPlacement placement = PlaceMainWindow(0);
    return SIZE{placement.Width, placement.Height};
  }
  // At any other dpi the frame comes from the system, so that the whole client area shows.
  const ClientSize client = MainClientSize(dpi);
  return OuterSizeForClient(client.Width, client.Height, kStyle, kExStyle, dpi);
}

bool MainWindow::Create(HICON icon) {
  const WindowClassLook look{kClassName, icon, GetSysColorBrush(COLOR_BTNFACE)};
  const MainWindowPlacement placement = PlaceMainWindow(GetSystemMetrics(SM_CXSCREEN));
  const WindowPlace place{kExStyle,      kStyle,          kMainCaption,     placement.Left,
                          placement.Top, placement.Width, placement.Height, nullptr};
  if (!CreateOnce(instance_, look, place))
    return false;
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
  return true;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint covers the whole client area
    case WM_GETDPISCALEDSIZE:
      *reinterpret_cast<SIZE*>(lParam) = OuterSize(static_cast<int32_t>(wParam));
      return TRUE;
    case WM_DPICHANGED:
      FollowDpiChange(static_cast<int32_t>(LOWORD(wParam)), lParam);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && ShowHandOverLockIcon())
        return TRUE;
      break;
    case WM_LBUTTONDOWN:
      PressLockIcon(lParam);
      return 0;
    case WM_LBUTTONUP:
      ReleaseLockIcon(lParam);
      return 0;
    case WM_CAPTURECHANGED:
      lockIconPressed_ = false;
      return 0;
    case WM_CONTEXTMENU:
      if (OpenBoardMenu(lParam))
        return 0;
      break;  // on the title bar: the system menu
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestartCommand) {
        RestartClick();
        return 0;
      }
      break;
    case WM_CLOSE:
      FormClose();
      return 0;
    case WM_DESTROY:
      FormDestroy();
      return 0;
    case WM_NCDESTROY:
      statusBar_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Handle(), message, wParam, lParam);
}

// WM_GETDPISCALEDSIZE asks for OuterSize at the new dpi, so that the rectangle the system then
// suggests with WM_DPICHANGED holds the whole client area. Moved to a monitor of that dpi, the
// window scales to it and takes the suggested rectangle.
void MainWindow::FollowDpiChange(int32_t dpi, LPARAM suggestedRect) {
  UseDpi(dpi);
  TakeSuggestedRect(Handle(), suggestedRect);
  InvalidateRect(Handle(), nullptr, FALSE);
}

// The hand cursor over the lock picture; false elsewhere (the class cursor stays).
bool MainWindow::ShowHandOverLockIcon() {
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(Handle(), &cursor);
  const RECT lock = LockIconClientRect(dpi_);
  if (!PtInRect(&lock, cursor))
    return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

// A click is a press and a release both on the picture, wherever it overlaps the board.
void MainWindow::PressLockIcon(LPARAM clientPoint) {
  lockIconPressed_ = OverLockIcon(clientPoint);
  if (lockIconPressed_)
    SetCapture(Handle());
}

void MainWindow::ReleaseLockIcon(LPARAM clientPoint) {
  if (!lockIconPressed_)
    return;
  lockIconPressed_ = false;
  ReleaseCapture();
  if (OverLockIcon(clientPoint))
    LockIconClick();
}

// A right click on the board, or the menu key, opens the board's menu; false for a click
// elsewhere (on the title bar the system menu opens).
bool MainWindow::OpenBoardMenu(LPARAM screenPoint) {
  POINT at{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
  if (screenPoint == -1) {
    at = POINT{0, 0};
    ClientToScreen(Handle(), &at);
  } else if (!OverClientArea(at)) {
    return false;
  }
  ShowRestartMenu(at);
  return true;
}

// The window is going: its timers stop and the message loop ends.
void MainWindow::FormDestroy() {
  KillTimer(Handle(), kTimer1Id);
  KillTimer(Handle(), kTimer2Id);
  PostQuitMessage(0);
}

void MainWindow::FormCreate() {
  // The board, its pictures, the strips, the deal state and the glyph bitmaps were made with the
  // core; here the window gets its status line, its timers and its place.
  // Inside the panel's 1-pixel bevel, along its bottom.
  const RECT status = StatusBarClientRect(kDefaultDpi);
  statusBar_ =
      CreateWindowExW(0, STATUSCLASSNAMEW, nullptr,
                      WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                      status.left, status.top, status.right - status.left,
                      status.bottom - status.top, Handle(), nullptr, instance_, nullptr);
  if (statusBar_ != nullptr) {
    SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageW(statusBar_, SB_SIMPLE, TRUE, 0);
    EnableWindow(statusBar_, FALSE);  // a line of text, not a control to use
  }
  ShowStatus();
  AddRestartToSystemMenu();
  SetTimer(Handle(), kTimer1Id, kTimer1IntervalMs, nullptr);
  FollowTimer2();
  const int32_t dpi = DpiOfWindow(Handle());
  if (dpi == kDefaultDpi) {
    const MainWindowPlacement placement = PlaceMainWindow(GetSystemMetrics(SM_CXSCREEN));
    SetWindowPos(Handle(), HWND_TOPMOST, placement.Left, placement.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  // Made at the 96-dpi size on a monitor of another dpi: scaled to it where it stands.
  UseDpi(dpi);
  const SIZE outer = OuterSize(dpi);
  const MainWindowPlacement placement =
      PlaceMainWindowAtDpi(GetSystemMetrics(SM_CXSCREEN), outer.cx, outer.cy, dpi);
  SetWindowPos(Handle(), HWND_TOPMOST, placement.Left, placement.Top, placement.Width,
               placement.Height, SWP_NOACTIVATE);
}

void MainWindow::UseDpi(int32_t dpi) {
  dpi = UsableDpi(dpi);
  dpi_ = dpi;
  scaledPanel_.Reset(0, 0);
  if (statusBar_ == nullptr) {
    font_.Reset(MakeTahoma8(dpi));
    return;
  }
  // The status line takes the new font before the old one goes.
  const HFONT font = MakeTahoma8(dpi);
  SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  font_.Reset(font);
  const RECT status = StatusBarClientRect(dpi);
  SetWindowPos(statusBar_, nullptr, status.left, status.top, status.right - status.left,
               status.bottom - status.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::FormClose() {
  if (tickRunning_) {
    closeAsked_ = true;  // no tick may go on over a destroyed window
    return;
  }
  // Closing the main window ends the program: the message loop sees WM_QUIT.
  DestroyWindow(Handle());
}

void MainWindow::LockIconClick() {
  if (tickRunning_) {
    aboutAsked_ = true;  // its modal loop runs ticks of its own
    return;
  }
  if (aboutBox_ != nullptr)
    aboutBox_->ShowModal(AboutBoxCorner());
}

// Beside the board, clear of every place the counter reads (AboutBoxPlace.h): a box over the
// table would make it miss what it covers.
POINT MainWindow::AboutBoxCorner() const {
  RECT board{};
  GetWindowRect(Handle(), &board);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  RECT work = board;
  if (GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor))
    work = monitor.rcWork;
  const SIZE size = aboutBox_->CurrentOuterSize();
  const ReadPlaces places =
      core_.TablePlaces(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const ScreenRect place = PlaceAboutBox(
      ScreenRect{work.left, work.top, work.right, work.bottom},
      ScreenRect{board.left, board.top, board.right, board.bottom}, size.cx, size.cy, places);
  return POINT{place.Left, place.Top};
}

void MainWindow::OnTimer(UINT_PTR timerId) {
  if (timerId != kTimer1Id && timerId != kTimer2Id)
    return;
  const ShellTimer timer = timerId == kTimer1Id ? ShellTimer::Timer1 : ShellTimer::Timer2;
  if (tickRunning_) {
    // Taken by a loop that began during a wait of the running tick (a drag of the window, the
    // system menu): it runs once that tick has returned, as after a wait that blocks.
    (timer == ShellTimer::Timer1 ? timer1Held_ : timer2Held_) = true;
    return;
  }
  RunTick(timer);
  while (!closeAsked_ && (timer1Held_ || timer2Held_)) {
    const ShellTimer held = timer1Held_ ? ShellTimer::Timer1 : ShellTimer::Timer2;
    (held == ShellTimer::Timer1 ? timer1Held_ : timer2Held_) = false;
    RunTick(held);
  }
  DoWhatWaitedForTheTick();
}

void MainWindow::RunTick(ShellTimer timer) {
  tickRunning_ = true;
  const bool changed = core_.RunTick(timer);
  tickRunning_ = false;
  FollowTimer2();
  ShowStatus();
  if (changed) {
    scaledPanel_.Reset(0, 0);
    const RECT panel = BoardPanelClientRect(dpi_);
    InvalidateRect(Handle(), &panel, FALSE);
  }
}

void MainWindow::DoWhatWaitedForTheTick() {
  if (closeAsked_) {
    closeAsked_ = false;
    FormClose();
    return;
  }
  if (restartAsked_) {
    restartAsked_ = false;
    RestartClick();
  }
  if (menuAsked_) {
    menuAsked_ = false;
    ShowRestartMenu(menuPoint_);
  }
  if (aboutAsked_) {
    aboutAsked_ = false;
    LockIconClick();
  }
}

void MainWindow::AddRestartToSystemMenu() {
  const HMENU menu = GetSystemMenu(Handle(), FALSE);
  if (menu == nullptr)
    return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kRestartCommand, kRestartMenuText);
}

// The board's own menu, at a screen point: the one item, 重新记牌.
void MainWindow::ShowRestartMenu(POINT screenPoint) {
  if (tickRunning_) {
    // Its loop would hold the ticks for as long as it is open.
    menuAsked_ = true;
    menuPoint_ = screenPoint;
    return;
  }
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr)
    return;
  AppendMenuW(menu, MF_STRING, kRestartCommand, kRestartMenuText);
  // In front, so that a click elsewhere closes the menu.
  SetForegroundWindow(Handle());
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                       screenPoint.x, screenPoint.y, 0, Handle(), nullptr));
  PostMessageW(Handle(), WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen == kRestartCommand)
    RestartClick();
}

// Back to waiting for a new deal with every card unseen; between ticks, as the core asks.
void MainWindow::RestartClick() {
  if (tickRunning_) {
    restartAsked_ = true;
    return;
  }
  const bool changed = core_.Restart();
  FollowTimer2();
  ShowStatus();
  if (changed) {
    scaledPanel_.Reset(0, 0);
    const RECT panel = BoardPanelClientRect(dpi_);
    InvalidateRect(Handle(), &panel, FALSE);
  }
}

void MainWindow::FollowTimer2() {
  const bool wanted = core_.IsTimer2Enabled();
  if (wanted == timer2Running_)
    return;
  if (wanted) {
    timer2Running_ = SetTimer(Handle(), kTimer2Id, kTimer2IntervalMs, nullptr) != 0;
  } else {
    KillTimer(Handle(), kTimer2Id);
    timer2Running_ = false;
  }
}

// The status line says what the core's status text says, and the caption whether the program
// records; both are set only when the text changed.
void MainWindow::ShowStatus() {
  if (statusShown_ && core_.StatusChanges() == shownStatusChanges_)
    return;
  statusShown_ = true;
  shownStatusChanges_ = core_.StatusChanges();
  shownStatus_ = core_.StatusText();  // the status bar wants the text ended by a zero
  if (statusBar_ != nullptr) {
    SendMessageW(statusBar_, SB_SETTEXTW, SB_SIMPLEID,
                 reinterpret_cast<LPARAM>(shownStatus_.c_str()));
  }
  SetWindowTextW(Handle(), core_.CaptionText());
}

void MainWindow::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Handle(), &paint);
  // Button face wherever the panel does not reach (it only can on a desktop whose frames are
  // thinner than the window's fixed margins assume), then the panel over it.
  RECT client{};
  GetClientRect(Handle(), &client);
  const RECT panel = BoardPanelClientRect(dpi_);
  const RECT rightOfPanel{panel.right, client.top, client.right, client.bottom};
  const RECT belowPanel{client.left, panel.bottom, panel.right, client.bottom};
  FillRect(dc, &rightOfPanel, GetSysColorBrush(COLOR_BTNFACE));
  FillRect(dc, &belowPanel, GetSysColorBrush(COLOR_BTNFACE));
  if (dpi_ == kDefaultDpi) {
    PackedDib(core_.BoardPanel()).Draw(dc, panel.left, panel.top);
  } else {
    // Scaled once per change of the board or of the dpi, not at every paint.
    if (scaledPanel_.IsEmpty())
      ScalePanel(core_.BoardPanel(), dpi_, scaledPanel_);
    PackedDib(scaledPanel_).Draw(dc, panel.left, panel.top);
  }
  EndPaint(Handle(), &paint);
}

bool MainWindow::OverClientArea(POINT screenPoint) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  ScreenToClient(Handle(), &screenPoint);
  return PtInRect(&client, screenPoint) != FALSE;
}

bool MainWindow::OverLockIcon(LPARAM clientPoint) const {
  const POINT point{static_cast<short>(LOWORD(clientPoint)),
                    static_cast<short>(HIWORD(clientPoint))};
  const RECT lock = LockIconClientRect(dpi_);
  return PtInRect(&lock, point) != FALSE;
}

}  // namespace tallovik
