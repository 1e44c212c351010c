#include "shell/win32/RecordingFolder.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "recording/PngEncoder.h"
#include "recording/RecordingLog.h"
#include "shell/ShellTexts.h"

namespace tallovik {
namespace {

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// Whether `folder` holds anything besides "." and "..". False when it cannot be listed too, with
// `readable` false then.
bool HoldsAnything(const std::wstring& folder, bool& readable) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  readable = search != INVALID_HANDLE_VALUE;
  if (!readable)
    return false;
  bool holds = false;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") {
      holds = true;
      break;
    }
  } while (FindNextFileW(search, &found) != FALSE);
  FindClose(search);
  return holds;
}

// Plain ASCII, such as the recorder's file names, as a wide string.
std::wstring WidenAscii(std::string_view text) {
  std::wstring wide;
  for (const char c : text)
    wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

// Makes `folder` (ending with a separator) and every missing folder above it.
bool MakeFolders(const std::wstring& folder) {
  // A root is never made: "C:\", "\\", or a share "\\server\share\" (its first two
  // separators after the leading two).
  size_t first = 0;
  if (folder.size() > 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) {
    first = 2;
    for (int32_t separators = 0; first < folder.size() && separators < 2; ++first) {
      if (IsSeparator(folder[first]))
        ++separators;
    }
  }
  for (size_t at = first; at < folder.size(); ++at) {
    if (!IsSeparator(folder[at]) || at == 0 || folder[at - 1] == L':' ||
        IsSeparator(folder[at - 1]))
      continue;
    const std::wstring upTo = folder.substr(0, at);
    if (CreateDirectoryW(upTo.c_str(), nullptr) == FALSE &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      return false;
    }
  }
  const DWORD made = GetFileAttributesW(folder.c_str());
  return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A new file, never one that is there already.
HANDLE CreateNewFile(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteWhole(HANDLE file, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const DWORD chunk = size > 0x4000'0000 ? 0x4000'0000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (WriteFile(file, bytes, chunk, &written, nullptr) == FALSE || written == 0)
      return false;
    bytes += written;
    size -= written;
  }
  return true;
}

}  // namespace

RecordingFolder::RecordingFolder(std::wstring folder, HANDLE log)
    : folder_(std::move(folder)), log_(log) {}

RecordingFolder::~RecordingFolder() {
  CloseHandle(log_);
}

std::unique_ptr<RecordingFolder> RecordingFolder::Open(const std::wstring& folder,
                                                       std::wstring& why) {
  std::wstring path = folder;
  if (path.empty() || !IsSeparator(path.back()))
    path += L'\\';
  const DWORD attributes = GetFileAttributesW(path.substr(0, path.size() - 1).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      why = kFolderIsAFileText;
      return nullptr;
    }
    bool readable = false;
    if (HoldsAnything(path, readable) || !readable) {
      why = readable ? kFolderNotEmptyText : kFolderUnreadableText;
      return nullptr;
    }
  } else if (!MakeFolders(path)) {
    why = kFolderNotMadeText;
    return nullptr;
  }
  const HANDLE log = CreateNewFile(path + WidenAscii(kRecordingLogName));
  if (log == INVALID_HANDLE_VALUE) {
    why = kLogNotWrittenText;
    return nullptr;
  }
  std::unique_ptr<RecordingFolder> output(new RecordingFolder(std::move(path), log));
  if (!output->AppendToLog(std::string(kRecordingHeader) + "\n")) {
    why = kLogNotWrittenText;
    return nullptr;
  }
  return output;
}

bool RecordingFolder::AppendToLog(const std::string& text) {
  // Handed to the system at once, so that a recording cut short by a crash keeps its lines.
  return WriteWhole(log_, text.data(), text.size());
}

int64_t RecordingFolder::WritePicture(const std::string& name, const Bitmap& picture) {
  const std::vector<uint8_t> png = EncodePng(picture);
  if (png.empty())
    return -1;
  const std::wstring path = folder_ + WidenAscii(name);
  const HANDLE file = CreateNewFile(path);
  if (file == INVALID_HANDLE_VALUE)
    return -1;
  const bool whole = WriteWhole(file, png.data(), png.size());
  const bool closed = CloseHandle(file) != FALSE;
  if (!whole || !closed) {
    DeleteFileW(path.c_str());  // a cut-short picture would only mislead a replay
    return -1;
  }
  return static_cast<int64_t>(png.size());
}

}  // namespace tallovik
