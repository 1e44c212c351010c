#include "shell/win32/AboutBox.h"

#include <windows.h>

#include <string_view>

#include "shell/ShellPictures.h"
#include "shell/ShellTexts.h"
#include "shell/layout/MainWindowLayout.h"
#include "shell/win32/WindowDpi.h"

namespace tallovik {
namespace {

// Fixed dialog border with a close box; no minimise or maximise box.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int32_t kClientWidth = 296;
constexpr int32_t kClientHeight = 249;

// The bevelled frame that holds the painting, the labels and the two fields; the places of those
// are relative to its top-left corner.
constexpr RECT kInfoPanel{4, 8, 4 + 291, 8 + 202};
constexpr RECT kPainting{0, 0, 283, 88};  // stretched to this size

struct LabelPlace {
  int32_t Left;
  int32_t Top;
  const wchar_t* Text;
  int32_t FixedWidth;  // 0: as wide as its text
  int32_t FixedHeight;
};
constexpr LabelPlace kLabels[] = {
    {8, 94, kProductNameText, 0, 0},      {148, 94, kVersionText, 0, 0},
    {14, 119, kContactLabelText, 0, 0},   {8, 139, kCopyrightText, 0, 0},
    {8, 162, kWebSiteLabelText, 204, 13},
};

struct ControlPlace {
  const wchar_t* ClassName;
  const wchar_t* Text;
  DWORD Style;
  int Id;
  RECT Place;
  bool InInfoPanel;
};
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
const ControlPlace kControls[] = {
    {L"EDIT",
     kContactNumber,
     kFieldStyle,
     AboutBox::kContactNumberFieldId,
     {108, 119, 108 + 114, 119 + 21},
     true},
    {L"EDIT",
     kWebSiteShownText,
     kFieldStyle,
     AboutBox::kWebSiteFieldId,
     {46, 162, 46 + 152, 162 + 21},
     true},
    {L"BUTTON",
     kOkButtonText,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     AboutBox::kOkButtonId,
     {28, 216, 28 + 70, 216 + 25},
     false},
    {L"BUTTON",
     kUpdateButtonText,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
     AboutBox::kUpdateButtonId,
     {192, 216, 192 + 70, 216 + 25},
     false},
};

RECT InInfoPanel(const RECT& place) {
  return RECT{kInfoPanel.left + place.left, kInfoPanel.top + place.top,
              kInfoPanel.left + place.right, kInfoPanel.top + place.bottom};
}

// A rectangle of the 96-dpi layout at `dpi`, each edge scaled.
RECT AtDpi(const RECT& r, int32_t dpi) {
  return RECT{ScaleToDpi(r.left, dpi), ScaleToDpi(r.top, dpi), ScaleToDpi(r.right, dpi),
              ScaleToDpi(r.bottom, dpi)};
}

RECT ControlRect(const ControlPlace& control, int32_t dpi) {
  return AtDpi(control.InInfoPanel ? InInfoPanel(control.Place) : control.Place, dpi);
}

// MS Sans Serif 8 points: a character height of 11 pixels at 96 dots per inch.
HFONT MakeMsSansSerif8(int32_t dpi) {
  return MakeFontAtDpi(L"MS Sans Serif", 11, dpi);
}

}  // namespace

AboutBox::AboutBox(HINSTANCE instance, Shell& shell)
    : instance_(instance),
      shell_(shell),
      font_(MakeMsSansSerif8(kDefaultDpi)),
      painting_(AboutPaintingPicture()) {}

AboutBox::~AboutBox() {
  Destroy();
}

bool AboutBox::Create(HWND owner) {
  owner_ = owner;
  const SIZE outer = OuterSize(kDefaultDpi);
  const WindowClassLook look{kClassName, nullptr, GetSysColorBrush(COLOR_BTNFACE)};
  const WindowPlace place{kExStyle, kStyle, kAboutCaption, 0, 0, outer.cx, outer.cy, owner};
  return CreateOnce(instance_, look, place);
}

LRESULT AboutBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_GETDPISCALEDSIZE:
      *reinterpret_cast<SIZE*>(lParam) = OuterSize(static_cast<int32_t>(wParam));
      return TRUE;
    case WM_DPICHANGED: {
      UseDpi(static_cast<int32_t>(LOWORD(wParam)));
      TakeSuggestedRect(Handle(), lParam);
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    }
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
            UpdateButtonClick();
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      EndModal(IDCANCEL);  // hidden, not destroyed: it is shown again at the next click
      return 0;
    case WM_NCDESTROY:
      modal_ = false;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Handle(), message, wParam, lParam);
}

SIZE AboutBox::OuterSize(int32_t dpi) {
  RECT outer{0, 0, ScaleToDpi(kClientWidth, dpi), ScaleToDpi(kClientHeight, dpi)};
  if (dpi == kDefaultDpi) {
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    return SIZE{outer.right - outer.left, outer.bottom - outer.top};
  }
  return OuterSizeForClient(outer.right, outer.bottom, kStyle, kExStyle, dpi);
}

void AboutBox::UseDpi(int32_t dpi) {
  dpi = UsableDpi(dpi);
  dpi_ = dpi;
  const HFONT font = MakeMsSansSerif8(dpi);
  for (const ControlPlace& control : kControls) {
    const HWND child = GetDlgItem(Handle(), control.Id);
    if (child == nullptr)
      continue;
    const RECT place = ControlRect(control, dpi);
    SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  font_.Reset(font);  // the controls hold the new one now
}

void AboutBox::CreateControls() {
  for (const ControlPlace& control : kControls) {
    const RECT place = ControlRect(control, kDefaultDpi);
    const HWND child = CreateWindowExW(
        0, control.ClassName, control.Text, control.Style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)), instance_, nullptr);
    if (child != nullptr) {
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
  }
  // Made at the 96-dpi size on a monitor of another dpi: scaled to it.
  const int32_t dpi = DpiOfWindow(Handle());
  if (dpi != kDefaultDpi) {
    UseDpi(dpi);
    const SIZE outer = OuterSize(dpi);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

SIZE AboutBox::CurrentOuterSize() const {
  RECT outer{};
  if (Handle() == nullptr || !GetWindowRect(Handle(), &outer))
    return OuterSize(dpi_);
  return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

int AboutBox::ShowModal(POINT topLeft) {
  if (Handle() == nullptr || modal_)
    return 0;
  SetWindowPos(Handle(), HWND_TOP, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE);
  modal_ = true;
  modalResult_ = 0;
  if (owner_ != nullptr)
    EnableWindow(owner_, FALSE);
  ShowWindow(Handle(), SW_SHOW);
  SetFocus(GetDlgItem(Handle(), kOkButtonId));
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
    if (Handle() == nullptr || !IsDialogMessageW(Handle(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner comes back before the dialog hides, so it gets the activation back.
  if (owner_ != nullptr && IsWindow(owner_))
    EnableWindow(owner_, TRUE);
  if (Handle() != nullptr)
    ShowWindow(Handle(), SW_HIDE);
  return modalResult_;
}

void AboutBox::EndModal(int result) {
  if (!modal_) {
    if (Handle() != nullptr)
      ShowWindow(Handle(), SW_HIDE);
    return;
  }
  modalResult_ = result;
  modal_ = false;
}

void AboutBox::UpdateButtonClick() {
  // Every press opens the address again; the dialog stays open.
  shell_.OpenAddress(kWebSiteAddress);
}

void AboutBox::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Handle(), &paint);
  RECT bevel = AtDpi(kInfoPanel, dpi_);
  // Raised inner and lowered outer bevel.
  DrawEdge(dc, &bevel, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
  painting_.Stretch(dc, AtDpi(InInfoPanel(kPainting), dpi_));

  const HGDIOBJ previousFont = SelectObject(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (const LabelPlace& label : kLabels) {
    const std::wstring_view text = label.Text;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    // The label's corner and fixed sizes scaled; a size from the text is already at the dpi.
    const RECT corner = AtDpi(InInfoPanel(RECT{label.Left, label.Top, 0, 0}), dpi_);
    const int32_t width = label.FixedWidth > 0 ? ScaleToDpi(label.FixedWidth, dpi_) : extent.cx;
    const int32_t height = label.FixedHeight > 0 ? ScaleToDpi(label.FixedHeight, dpi_) : extent.cy;
    const RECT place{corner.left, corner.top, corner.left + width, corner.top + height};
    ExtTextOutW(dc, place.left, place.top, ETO_CLIPPED, &place, text.data(),
                static_cast<UINT>(text.size()), nullptr);
  }
  if (previousFont != nullptr)
    SelectObject(dc, previousFont);
  EndPaint(Handle(), &paint);
}

}  // namespace tallovik
