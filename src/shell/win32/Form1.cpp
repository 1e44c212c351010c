#include "shell/win32/Form1.h"

#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs

#include "board/BoardLayout.h"
#include "shell/MainWindowLayout.h"
#include "shell/ShellTexts.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/DibPainting.h"

namespace tallovik {
namespace {

constexpr wchar_t kClassName[] = L"TForm1";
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

bool RegisterClassOnce(HINSTANCE instance, HICON icon, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (GetClassInfoExW(instance, kClassName, &windowClass))
    return true;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, ShellCore& core)
    : instance_(instance), core_(core), font_(MakeTahoma8()) {}

TForm1::~TForm1() {
  if (window_ != nullptr)
    DestroyWindow(window_);
}

RECT TForm1::BoardPanelClientRect() {
  return RECT{kBoardPanelLeft, kBoardPanelTop, kBoardPanelLeft + kPanelWidth,
              kBoardPanelTop + kPanelHeight};
}

RECT TForm1::LockIconClientRect() {
  const int32_t left = kBoardPanelLeft + kUnseenColumnX + kLockIconColumnX;
  const int32_t top = kBoardPanelTop + kColumnsTop + kLockIconColumnY;
  return RECT{left, top, left + kLockIconSide, top + kLockIconSide};
}

bool TForm1::Create(HICON icon) {
  if (!RegisterClassOnce(instance_, icon, &TForm1::WindowProc))
    return false;
  const MainWindowPlacement placement = PlaceMainWindow(GetSystemMetrics(SM_CXSCREEN));
  CreateWindowExW(kExStyle, kClassName, kMainCaption, kStyle, placement.Left, placement.Top,
                  placement.Width, placement.Height, nullptr, nullptr, instance_, this);
  if (window_ == nullptr)
    return false;
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr)
    return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
        ScreenToClient(window_, &cursor);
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
        SetCapture(window_);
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
      KillTimer(window_, kTimer1Id);
      KillTimer(window_, kTimer2Id);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      statusBar_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::FormCreate() {
  // The board, its pictures, the strips, the deal state and the glyph bitmaps were made with the
  // core; here the window gets its status line, its timers and its place.
  const RECT panel = BoardPanelClientRect();
  const int32_t statusTop = panel.top + kStatusBarTop;
  // Inside the panel's 1-pixel bevel, along its bottom.
  statusBar_ = CreateWindowExW(
      0, STATUSCLASSNAMEW, nullptr,
      WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, panel.left + 1,
      statusTop, kPanelWidth - 2, kStatusBarHeight, window_, nullptr, instance_, nullptr);
  if (statusBar_ != nullptr) {
    SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageW(statusBar_, SB_SIMPLE, TRUE, 0);
    SendMessageW(statusBar_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(kStatusText));
    EnableWindow(statusBar_, FALSE);  // a fixed line of text, not a control to use
  }
  SetTimer(window_, kTimer1Id, kTimer1IntervalMs, nullptr);
  FollowTimer2();
  const MainWindowPlacement placement = PlaceMainWindow(GetSystemMetrics(SM_CXSCREEN));
  SetWindowPos(window_, HWND_TOPMOST, placement.Left, placement.Top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm1::FormClose() {
  // Closing the main window ends the program: the message loop sees WM_QUIT.
  DestroyWindow(window_);
}

void TForm1::LockIconClick() {
  if (aboutBox_ != nullptr)
    aboutBox_->ShowModal();
}

void TForm1::OnTimer(UINT_PTR timerId) {
  bool changed = false;
  if (timerId == kTimer1Id) {
    changed = core_.RunTick(ShellTimer::Timer1);
  } else if (timerId == kTimer2Id) {
    changed = core_.RunTick(ShellTimer::Timer2);
  } else {
    return;
  }
  FollowTimer2();
  if (changed) {
    const RECT panel = BoardPanelClientRect();
    InvalidateRect(window_, &panel, FALSE);
  }
}

void TForm1::FollowTimer2() {
  const bool wanted = core_.IsTimer2Enabled();
  if (wanted == timer2Running_)
    return;
  if (wanted) {
    timer2Running_ = SetTimer(window_, kTimer2Id, kTimer2IntervalMs, nullptr) != 0;
  } else {
    KillTimer(window_, kTimer2Id);
    timer2Running_ = false;
  }
}

void TForm1::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  // Button face wherever the panel does not reach (it only can on a desktop whose frames are
  // thinner than the window's fixed margins assume), then the panel over it.
  RECT client{};
  GetClientRect(window_, &client);
  const RECT panel = BoardPanelClientRect();
  const RECT rightOfPanel{panel.right, client.top, client.right, client.bottom};
  const RECT belowPanel{client.left, panel.bottom, panel.right, client.bottom};
  FillRect(dc, &rightOfPanel, GetSysColorBrush(COLOR_BTNFACE));
  FillRect(dc, &belowPanel, GetSysColorBrush(COLOR_BTNFACE));
  PackedDib(core_.BoardPanel()).Draw(dc, panel.left, panel.top);
  EndPaint(window_, &paint);
}

bool TForm1::OverLockIcon(LPARAM clientPoint) const {
  const POINT point{static_cast<short>(LOWORD(clientPoint)),
                    static_cast<short>(HIWORD(clientPoint))};
  const RECT lock = LockIconClientRect();
  return PtInRect(&lock, point) != FALSE;
}

}  // namespace tallovik
