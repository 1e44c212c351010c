#include "platform/win32/LateBoundCalls.h"

namespace tallovik {
namespace {

// `name` from `module` as a pointer of the type it is stored in, or null. GetProcAddress gives a
// function of any type: the cast through void (*)() is the one that keeps its address.
template <class Function>
void Look(HMODULE module, const char* name, Function& function) {
  using AnyFunction = void (*)();
  function =
      module == nullptr
          ? nullptr
          : reinterpret_cast<Function>(reinterpret_cast<AnyFunction>(GetProcAddress(module, name)));
}

HMODULE SystemLibrary(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

LateBoundCalls LookUpCalls() {
  LateBoundCalls calls;
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  Look(user32, "GetDpiForWindow", calls.GetDpiForWindow);
  Look(user32, "AdjustWindowRectExForDpi", calls.AdjustWindowRectExForDpi);
  Look(SystemLibrary(L"shcore.dll"), "GetDpiForMonitor", calls.GetDpiForMonitor);
  Look(SystemLibrary(L"dwmapi.dll"), "DwmGetWindowAttribute", calls.DwmGetWindowAttribute);
  return calls;
}

}  // namespace

const LateBoundCalls& LateBound() {
  static const LateBoundCalls calls = LookUpCalls();
  return calls;
}

}  // namespace tallovik
