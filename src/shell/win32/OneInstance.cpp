#include "shell/win32/OneInstance.h"

#include <windows.h>

#include "shell/win32/MainWindow.h"

namespace tallovik {
namespace {

// "Local\": one per desktop session, as a user sees one desktop.
constexpr wchar_t kMutexName[] = L"Local\\Tallovik.CountBoard";

}  // namespace

OneInstance::OneInstance() {
  mutex_ = CreateMutexW(nullptr, FALSE, kMutexName);
  // A mutex that cannot be made at all leaves the program to run: better two boards than none.
  first_ = mutex_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
}

OneInstance::~OneInstance() {
  if (mutex_ != nullptr)
    CloseHandle(mutex_);
}

bool BringRunningBoardToFront(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  HWND board = nullptr;
  while ((board = FindWindowW(MainWindow::kClassName, nullptr)) == nullptr) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    Sleep(50);
  }
  if (IsIconic(board))
    ShowWindow(board, SW_RESTORE);
  // Started by the user just now, this process may hand the foreground on.
  SetForegroundWindow(board);
  return true;
}

}  // namespace tallovik
