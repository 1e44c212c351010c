#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "recording/RecordingOutput.h"

namespace tallovik {

// A recording's folder on disk: the log file and one PNG file per picture. It never overwrites:
// it opens only a folder that does not exist yet (and makes it) or an empty one.
class FolderOutput : public RecordingOutput {
 public:
  // Null, with the reason in `error` (the folder is not named in it, so the caller can name it
  // in its own encoding), when the folder holds anything, is a file, or cannot be made, or the
  // log cannot be started.
  static std::unique_ptr<FolderOutput> Open(const std::filesystem::path& folder,
                                            std::string& error);

  bool AppendToLog(const std::string& text) override;
  int64_t WritePicture(const std::string& name, const Bitmap& picture) override;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  explicit FolderOutput(std::filesystem::path folder);

  std::filesystem::path folder_;
  std::ofstream log_;
};

}  // namespace tallovik
