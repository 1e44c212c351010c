#include "shell/win32/AboutBox.h"

#include <windows.h>

#include <string_view>

#include "shell/ShellPictures.h"
#include "shell/ShellTexts.h"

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
constexpr int kContactNumberFieldId = 201;
constexpr int kWebSiteFieldId = 202;
const ControlPlace kControls[] = {
    {L"EDIT",
     kContactNumber,
     kFieldStyle,
     kContactNumberFieldId,
     {108, 119, 108 + 114, 119 + 21},
     true},
    {L"EDIT", kWebSiteAddress, kFieldStyle, kWebSiteFieldId, {46, 162, 46 + 152, 162 + 21}, true},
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

// MS Sans Serif 8 points at 96 dots per inch: a character height of 11 pixels.
HFONT MakeMsSansSerif8() {
  return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

}  // namespace

AboutBox::AboutBox(HINSTANCE instance, Shell& shell)
    : instance_(instance),
      shell_(shell),
      font_(MakeMsSansSerif8()),
      painting_(AboutPaintingPicture()) {}

AboutBox::~AboutBox() {
  Destroy();
}

bool AboutBox::Create(HWND owner) {
  owner_ = owner;
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  const WindowClassLook look{kClassName, nullptr, GetSysColorBrush(COLOR_BTNFACE)};
  const WindowPlace place{
      kExStyle, kStyle, kAboutCaption, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
      owner};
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

void AboutBox::CreateControls() {
  for (const ControlPlace& control : kControls) {
    const RECT place = control.InInfoPanel ? InInfoPanel(control.Place) : control.Place;
    const HWND child = CreateWindowExW(
        0, control.ClassName, control.Text, control.Style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)), instance_, nullptr);
    if (child != nullptr) {
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
  }
}

int AboutBox::ShowModal() {
  if (Handle() == nullptr || modal_)
    return 0;
  RECT outer{};
  GetWindowRect(Handle(), &outer);
  const int32_t width = outer.right - outer.left;
  const int32_t height = outer.bottom - outer.top;
  SetWindowPos(Handle(), HWND_TOP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE);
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
  RECT bevel = kInfoPanel;
  // Raised inner and lowered outer bevel.
  DrawEdge(dc, &bevel, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
  painting_.Stretch(dc, InInfoPanel(kPainting));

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
        InInfoPanel(RECT{label.Left, label.Top, label.Left + width, label.Top + height});
    ExtTextOutW(dc, place.left, place.top, ETO_CLIPPED, &place, text.data(),
                static_cast<UINT>(text.size()), nullptr);
  }
  if (previousFont != nullptr)
    SelectObject(dc, previousFont);
  EndPaint(Handle(), &paint);
}

}  // namespace tallovik
