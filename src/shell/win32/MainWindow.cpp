#include "shell/win32/MainWindow.h"

#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs

#include "board/BoardLayout.h"
#include "shell/MainWindowLayout.h"
#include "shell/ShellTexts.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/DibPainting.h"

namespace tallovik {
namespace {

constexpr UINT_PTR kTimer1Id = static_cast<UINT_PTR>(ShellTimer::Timer1);
constexpr UINT_PTR kTimer2Id = static_cast<UINT_PTR>(ShellTimer::Timer2);
// Fixed single border, title bar with system menu and minimise box: no sizing, no maximising.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Top-most, with its own task-bar button.
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;

// Tahoma 8 points at 96 dots per inch: a character height of 11 pixels.
HFONT MakeTahoma8() {
  return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, ShellCore& core)
    : instance_(instance), core_(core), font_(MakeTahoma8()) {}

MainWindow::~MainWindow() {
  Destroy();
}

RECT MainWindow::BoardPanelClientRect() {
  return RECT{kBoardPanelLeft, kBoardPanelTop, kBoardPanelLeft + kPanelWidth,
              kBoardPanelTop + kPanelHeight};
}

RECT MainWindow::LockIconClientRect() {
  const int32_t left = kBoardPanelLeft + kUnseenColumnX + kLockIconColumnX;
  const int32_t top = kBoardPanelTop + kColumnsTop + kLockIconColumnY;
  return RECT{left, top, left + kLockIconSide, top + kLockIconSide};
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
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(Handle(), &cursor);
        const RECT lock = LockIconClientRect();
        if (PtInRect(&lock, cursor)) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
      }
      break;
    case WM_LBUTTONDOWN:
      // A click is a press and a release both on the picture, wherever it overlaps the board.
      lockIconPressed_ = OverLockIcon(lParam);
      if (lockIconPressed_)
        SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP:
      if (lockIconPressed_) {
        lockIconPressed_ = false;
        ReleaseCapture();
        if (OverLockIcon(lParam))
          LockIconClick();
      }
      return 0;
    case WM_CAPTURECHANGED:
      lockIconPressed_ = false;
      return 0;
    case WM_CLOSE:
      FormClose();
      return 0;
    case WM_DESTROY:
      KillTimer(Handle(), kTimer1Id);
      KillTimer(Handle(), kTimer2Id);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      statusBar_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Handle(), message, wParam, lParam);
}

void MainWindow::FormCreate() {
  // The board, its pictures, the strips, the deal state and the glyph bitmaps were made with the
  // core; here the window gets its status line, its timers and its place.
  const RECT panel = BoardPanelClientRect();
  const int32_t statusTop = panel.top + kStatusBarTop;
  // Inside the panel's 1-pixel bevel, along its bottom.
  statusBar_ = CreateWindowExW(
      0, STATUSCLASSNAMEW, nullptr,
      WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, panel.left + 1,
      statusTop, kPanelWidth - 2, kStatusBarHeight, Handle(), nullptr, instance_, nullptr);
  if (statusBar_ != nullptr) {
    SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageW(statusBar_, SB_SIMPLE, TRUE, 0);
    SendMessageW(statusBar_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(kStatusText));
    EnableWindow(statusBar_, FALSE);  // a fixed line of text, not a control to use
  }
  ShowRecordingState();
  SetTimer(Handle(), kTimer1Id, kTimer1IntervalMs, nullptr);
  FollowTimer2();
  const MainWindowPlacement placement = PlaceMainWindow(GetSystemMetrics(SM_CXSCREEN));
  SetWindowPos(Handle(), HWND_TOPMOST, placement.Left, placement.Top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::FormClose() {
  // Closing the main window ends the program: the message loop sees WM_QUIT.
  DestroyWindow(Handle());
}

void MainWindow::LockIconClick() {
  if (aboutBox_ != nullptr)
    aboutBox_->ShowModal();
}

void MainWindow::OnTimer(UINT_PTR timerId) {
  bool changed = false;
  if (timerId == kTimer1Id) {
    changed = core_.RunTick(ShellTimer::Timer1);
  } else if (timerId == kTimer2Id) {
    changed = core_.RunTick(ShellTimer::Timer2);
  } else {
    return;
  }
  FollowTimer2();
  ShowRecordingState();
  if (changed) {
    const RECT panel = BoardPanelClientRect();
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

// Only with --record: the caption says the program records, the status line says so too, and
// why it stopped once it has.
void MainWindow::ShowRecordingState() {
  const Recorder* recorder = core_.TheRecorder();
  if (recorder == nullptr)
    return;
  const RecordingState state = recorder->State();
  if (recordingShown_ && state == shownRecording_)
    return;
  recordingShown_ = true;
  shownRecording_ = state;
  SetWindowTextW(Handle(), state == RecordingState::Recording ? kRecordingCaption : kMainCaption);
  const wchar_t* status = state == RecordingState::Recording        ? kRecordingStatusText
                          : state == RecordingState::SizeCapReached ? kRecordingCapStatusText
                                                                    : kRecordingFailedStatusText;
  if (statusBar_ != nullptr)
    SendMessageW(statusBar_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(status));
}

void MainWindow::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Handle(), &paint);
  // Button face wherever the panel does not reach (it only can on a desktop whose frames are
  // thinner than the window's fixed margins assume), then the panel over it.
  RECT client{};
  GetClientRect(Handle(), &client);
  const RECT panel = BoardPanelClientRect();
  const RECT rightOfPanel{panel.right, client.top, client.right, client.bottom};
  const RECT belowPanel{client.left, panel.bottom, panel.right, client.bottom};
  FillRect(dc, &rightOfPanel, GetSysColorBrush(COLOR_BTNFACE));
  FillRect(dc, &belowPanel, GetSysColorBrush(COLOR_BTNFACE));
  PackedDib(core_.BoardPanel()).Draw(dc, panel.left, panel.top);
  EndPaint(Handle(), &paint);
}

bool MainWindow::OverLockIcon(LPARAM clientPoint) const {
  const POINT point{static_cast<short>(LOWORD(clientPoint)),
                    static_cast<short>(HIWORD(clientPoint))};
  const RECT lock = LockIconClientRect();
  return PtInRect(&lock, point) != FALSE;
}

}  // namespace tallovik
