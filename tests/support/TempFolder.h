/*
 * Ties a folder on disk to the lifetime of one object, which empties it first and deletes it with
 * its contents at the end.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tallovik::testing {

// A fresh folder for one test under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  // The process id keeps test programs running side by side apart; within one program, two live
  // objects need different names.
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("tallovik-" + name + "-" + std::to_string(::getpid()))) {
    // An ended run with the same id may have left files here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // A copy's destructor would delete the folder under the original.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tallovik::testing
