#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallovik {

// What the program's command line may ask for: nothing (the program then writes nothing), or a
// recording of what the tracking reads into a folder, with a size limit.
struct RecordingOptions {
  bool Record = false;
  std::wstring Folder;  // as given: the program opens it with the wide Win32 calls
  int64_t LimitBytes = 500'000'000;
};

// The usage line for a message: the only arguments the program takes (文件夹: a folder).
inline constexpr wchar_t kRecordingUsage[] = L"Tallovik.exe [--record 文件夹 [--record-limit MB]]";
// The largest --record-limit, in megabytes (1 MB = 1,000,000 bytes): a million of them.
inline constexpr int64_t kMaxRecordLimitMb = 1'000'000;

// Reads the arguments after the program's name. False, with the reason in `error`, for anything
// else than "--record FOLDER" with an optional "--record-limit MB" (1 .. kMaxRecordLimitMb).
bool ParseRecordingOptions(const std::vector<std::wstring>& arguments, RecordingOptions& options,
                           std::wstring& error);

}  // namespace tallovik
