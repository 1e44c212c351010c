#include "shell/win32/AboutBox.h"

#include <windows.h>

#include <string_view>

#include "shell/ShellPictures.h"
#include "shell/ShellTexts.h"

namespace tallovik {
namespace {

constexpr wchar_t kClassName[] = L"TAboutBox";
// Fixed dialog border with a close box; no minimise or maximise box.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int32_t kClientWidth = 296;
constexpr int32_t kClientHeight = 249;

// Panel1, the bevelled frame that holds the painting, the labels and the two fields; the places
// of those are relative to its top-left corner.
constexpr RECT kPanel1{4, 8, 4 + 291, 8 + 202};
constexpr RECT kProgramIcon{0, 0, 283, 88};  // the painting, stretched to this size

struct LabelPlace {
  int32_t Left;
  int32_t Top;
  const wchar_t* Text;
  int32_t FixedWidth;  // 0: as wide as its text
  int32_t FixedHeight;
};
constexpr LabelPlace kLabels[] = {
    {8, 94, kProductNameText, 0, 0},       // ProductName
    {148, 94, kVersionText, 0, 0},         // Version
    {14, 119, kContactLabelText, 0, 0},    // Label2
    {8, 139, kCopyrightText, 0, 0},        // Copyright
    {8, 162, kWebSiteLabelText, 204, 13},  // Label1
};

struct ControlPlace {
  const wchar_t* ClassName;
  const wchar_t* Text;
  DWORD Style;
  int Id;
  RECT Place;
  bool InPanel1;
};
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
constexpr int kEdit1Id = 201;
constexpr int kEdit2Id = 202;
const ControlPlace kControls[] = {
    {L"EDIT", kContactNumber, kFieldStyle, kEdit1Id, {108, 119, 108 + 114, 119 + 21}, true},
    {L"EDIT", kWebSiteAddress, kFieldStyle, kEdit2Id, {46, 162, 46 + 152, 162 + 21}, true},
    {L"BUTTON",
     kOkButtonText,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     TAboutBox::kOkButtonId,
     {28, 216, 28 + 70, 216 + 25},
     false},
    {L"BUTTON",
     kUpdateButtonText,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
     TAboutBox::kUpdateButtonId,
     {192, 216, 192 + 70, 216 + 25},
     false},
};

RECT InPanel1(const RECT& place) {
  return RECT{kPanel1.left + place.left, kPanel1.top + place.top, kPanel1.left + place.right,
              kPanel1.top + place.bottom};
}

// MS Sans Serif 8 points at 96 dots per inch: a character height of 11 pixels.
HFONT MakeMsSansSerif8() {
  return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

bool RegisterClassOnce(HINSTANCE instance, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (GetClassInfoExW(instance, kClassName, &windowClass))
    return true;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

TAboutBox::TAboutBox(HINSTANCE instance, Shell& shell)
    : instance_(instance),
      shell_(shell),
      font_(MakeMsSansSerif8()),
      painting_(AboutPaintingPicture()) {}

TAboutBox::~TAboutBox() {
  if (window_ != nullptr)
    DestroyWindow(window_);
}

bool TAboutBox::Create(HWND owner) {
  if (!RegisterClassOnce(instance_, &TAboutBox::WindowProc))
    return false;
  owner_ = owner;
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  CreateWindowExW(kExStyle, kClassName, kAboutCaption, kStyle, 0, 0, outer.right - outer.left,
                  outer.bottom - outer.top, owner, nullptr, instance_, this);
  return window_ != nullptr;
}

LRESULT CALLBACK TAboutBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TAboutBox*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TAboutBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr)
    return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT TAboutBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CTLCOLORSTATIC: {
      // The two read-only fields sit on the menu-bar colour, without a border.
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_MENUBAR));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_MENUBAR));
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOkButtonId:
          EndModal(IDOK);
          return 0;
        case IDCANCEL:
          EndModal(IDCANCEL);
          return 0;
        case kUpdateButtonId:
          if (HIWORD(wParam) == BN_CLICKED)
            btnUpdateClick();
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      EndModal(IDCANCEL);  // hidden, not destroyed: it is shown again at the next click
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      modal_ = false;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TAboutBox::CreateControls() {
  for (const ControlPlace& control : kControls) {
    const RECT place = control.InPanel1 ? InPanel1(control.Place) : control.Place;
    const HWND child = CreateWindowExW(
        0, control.ClassName, control.Text, control.Style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)), instance_, nullptr);
    if (child != nullptr) {
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
  }
}

int TAboutBox::ShowModal() {
  if (window_ == nullptr || modal_)
    return 0;
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int32_t width = outer.right - outer.left;
  const int32_t height = outer.bottom - outer.top;
  SetWindowPos(window_, HWND_TOP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE);
  modal_ = true;
  modalResult_ = 0;
  if (owner_ != nullptr)
    EnableWindow(owner_, FALSE);
  ShowWindow(window_, SW_SHOW);
  SetFocus(GetDlgItem(window_, kOkButtonId));
  MSG message{};
  while (modal_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // The program is ending: leave the loop and hand WM_QUIT on to the main loop.
      if (got == 0)
        PostQuitMessage(static_cast<int>(message.wParam));
      modal_ = false;
      break;
    }
    // Tab, Enter and Escape as in any dialog; everything else, the main window's timer
    // messages included, is dispatched as usual.
    if (window_ == nullptr || !IsDialogMessageW(window_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner comes back before the dialog hides, so it gets the activation back.
  if (owner_ != nullptr && IsWindow(owner_))
    EnableWindow(owner_, TRUE);
  if (window_ != nullptr)
    ShowWindow(window_, SW_HIDE);
  return modalResult_;
}

void TAboutBox::EndModal(int result) {
  if (!modal_) {
    if (window_ != nullptr)
      ShowWindow(window_, SW_HIDE);
    return;
  }
  modalResult_ = result;
  modal_ = false;
}

void TAboutBox::btnUpdateClick() {
  // Every press opens the address again; the dialog stays open.
  shell_.OpenAddress(kWebSiteAddress);
}

void TAboutBox::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  RECT bevel = kPanel1;
  // Raised inner and lowered outer bevel.
  DrawEdge(dc, &bevel, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
  painting_.Stretch(dc, InPanel1(kProgramIcon));

  const HGDIOBJ previousFont = SelectObject(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (const LabelPlace& label : kLabels) {
    const std::wstring_view text = label.Text;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    const int32_t width = label.FixedWidth > 0 ? label.FixedWidth : extent.cx;
    const int32_t height = label.FixedHeight > 0 ? label.FixedHeight : extent.cy;
    const RECT place =
        InPanel1(RECT{label.Left, label.Top, label.Left + width, label.Top + height});
    ExtTextOutW(dc, place.left, place.top, ETO_CLIPPED, &place, text.data(),
                static_cast<UINT>(text.size()), nullptr);
  }
  if (previousFont != nullptr)
    SelectObject(dc, previousFont);
  EndPaint(window_, &paint);
}

}  // namespace tallovik
