#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "recording/RecordingOutput.h"

namespace tallovik {

// A recording's folder on the Windows disk, written with the plain Win32 file calls: the log and
// one PNG file per picture. It never overwrites: it opens only a folder that does not exist yet
// (and makes it, with any folders above it that are missing) or an empty one, and it creates
// every file new.
class RecordingFolder : public RecordingOutput {
 public:
  // Null, with the reason in `why` (a sentence for the user; the folder is not named in it),
  // when the folder is a file, holds anything, cannot be read or made, or the log cannot be
  // started.
  static std::unique_ptr<RecordingFolder> Open(const std::wstring& folder, std::wstring& why);

  ~RecordingFolder() override;
  RecordingFolder(const RecordingFolder&) = delete;
  RecordingFolder& operator=(const RecordingFolder&) = delete;

  bool AppendToLog(const std::string& text) override;
  int64_t WritePicture(const std::string& name, const Bitmap& picture) override;

 private:
  RecordingFolder(std::wstring folder, HANDLE log);

  std::wstring folder_;  // ends with a separator
  HANDLE log_;
};

}  // namespace tallovik
