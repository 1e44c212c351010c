#pragma once

// The real Tallovik.exe as the exe soak runs it: started, held up and let go again, measured,
// and ended when the soak ends.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tallovik::testing {

// What the process uses at one moment. A figure the system does not give (Wine gives no GUI
// object counts, nor the CPU times of another process) is absent; the Linux side of a Wine
// process (its /proc status and stat) stands in where it can be found.
struct ResourceSample {
  double PlaySeconds = 0;  // since the first frame
  std::optional<int64_t> GdiObjects;
  std::optional<int64_t> UserObjects;
  std::optional<int64_t> Handles;
  std::optional<int64_t> PrivateBytes;
  std::optional<int64_t> WorkingSetBytes;
  std::optional<double> CpuSeconds;  // user + kernel since the start
  // From /proc/PID of the Wine process (Linux side), when it was found.
  std::optional<int64_t> LinuxRssBytes;
  std::optional<int64_t> LinuxVmBytes;
  std::optional<double> LinuxCpuSeconds;
  std::optional<int64_t> LinuxOpenFiles;  // entries of /proc/PID/fd
};

class TallovikProcess {
 public:
  // Starts `program` in `workingFolder`. Its Wine process is told apart from any other
  // Tallovik.exe on the machine by its path, so give it a path of its own.
  TallovikProcess(const std::filesystem::path& program, const std::filesystem::path& workingFolder);
  ~TallovikProcess();
  TallovikProcess(const TallovikProcess&) = delete;
  TallovikProcess& operator=(const TallovikProcess&) = delete;

  bool Started() const { return started_; }
  bool Running() const;
  // Holds up and lets go the program's window thread (its only thread of work).
  bool Suspend();
  void Resume();

  ResourceSample Sample(double playSeconds);
  // Where the Linux figures come from: "/proc/PID", or empty when the process was not found.
  const std::string& LinuxProcess() const { return linuxProc_; }

 private:
  void FindLinuxProcess();

  PROCESS_INFORMATION process_{};
  bool started_ = false;
  int32_t suspended_ = 0;
  std::filesystem::path program_;
  std::string linuxProc_;
  bool searched_ = false;
};

}  // namespace tallovik::testing
