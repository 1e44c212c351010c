/*
 * Keeps a recording in a folder on disk: one log that grows by appending, with the picture files
 * beside it. Open is the only way to get an object, and it hands one out only after the log has
 * accepted its header line. From then on a failed log write is reported as false and a failed
 * picture as -1.
 */
#include "recording/FolderOutput.h"

#include <system_error>
#include <utility>
#include <vector>

#include "recording/PngEncoder.h"
#include "recording/RecordingLog.h"

namespace tallovik {

namespace fs = std::filesystem;

FolderOutput::FolderOutput(fs::path folder) : folder_(std::move(folder)) {}

std::unique_ptr<FolderOutput> FolderOutput::Open(const fs::path& folder, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      error = "it is a file, not a folder";
      return nullptr;
    }
    // is_empty returns false on an error, so ec is tested as well and then picks the message.
    if (!fs::is_empty(folder, ec) || ec) {
      error = ec ? "it cannot be read: " + ec.message() : "it is not empty";
      return nullptr;
    }
  } else if (!fs::create_directories(folder, ec) || ec) {
    error = "it cannot be made: " + (ec ? ec.message() : std::string("unknown reason"));
    return nullptr;
  }
  std::unique_ptr<FolderOutput> output(new FolderOutput(folder));
  // Binary mode keeps "\n" a single byte on Windows too, so the text's size equals the bytes
  // added.
  output->log_.open(folder / kRecordingLogName, std::ios::out | std::ios::binary);
  if (!output->log_ || !output->AppendToLog(std::string(kRecordingHeader) + "\n")) {
    error = "its log cannot be written";
    return nullptr;
  }
  return output;
}

bool FolderOutput::AppendToLog(const std::string& text) {
  if (!log_)
    return false;
  log_.write(text.data(), static_cast<std::streamsize>(text.size()));
  log_.flush();
  return static_cast<bool>(log_);
}

int64_t FolderOutput::WritePicture(const std::string& name, const Bitmap& picture) {
  const std::vector<uint8_t> png = EncodePng(picture);
  const fs::path path = folder_ / name;
  std::error_code ec;
  if (png.empty() || fs::exists(path, ec) || ec)
    return -1;
  std::ofstream file(path, std::ios::out | std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes what the stream still buffers, so a full disk may show only here; the state is
  // tested afterwards.
  file.close();
  if (!file) {
    fs::remove(path, ec);  // a cut-short picture would only mislead a replay
    return -1;
  }
  return static_cast<int64_t>(png.size());
}

}  // namespace tallovik
