/*
 * Starts a program, can hold up its first thread, and measures its resource use through Win32
 * calls and, under Wine, through the Linux /proc folder seen on drive Z:. The process and thread
 * handles from the constructor serve the later calls until the destructor lets the thread go, ends
 * the program and closes them. Successful suspensions are counted so that each can be undone. The
 * first sample of a running program also searches for its Linux process, and later samples reuse
 * that result, found or not.
 */
#include "exesoak/win32/TallovikProcess.h"

#include <psapi.h>

#include <fstream>
#include <sstream>

namespace tallovik::testing {
namespace {

// Joins the two 32-bit halves into one 64-bit count first: a low half of 25,000,000 with a high
// half of 0 gives 2.5 seconds.
double Seconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 1e7;  // 100-ns units
}

// A file that cannot be opened gives an empty string, which the parsers below turn into an absent
// figure.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A "Name:   1234 kB" line of a /proc status file, in bytes.
std::optional<int64_t> StatusKilobytes(const std::string& status, const std::string& name) {
  // The leading newline ties the name to the start of a line, and the 2 added below skips that
  // newline and the colon. "VmRSS:   1234 kB" gives 1234 * 1024 = 1263616 bytes.
  const size_t at = status.find("\n" + name + ":");
  if (at == std::string::npos)
    return std::nullopt;
  std::istringstream line(status.substr(at + name.size() + 2));
  int64_t kilobytes = 0;
  if (!(line >> kilobytes))
    return std::nullopt;
  return kilobytes * 1024;
}

// utime + stime of a /proc stat line, in seconds (at the usual 100 clock ticks a second).
std::optional<double> StatCpuSeconds(const std::string& stat) {
  // The program name stands in parentheses and may itself hold spaces or a ')', so fields are
  // counted from the last one.
  const size_t end = stat.rfind(')');
  if (end == std::string::npos)
    return std::nullopt;
  std::istringstream fields(stat.substr(end + 1));
  std::string field;
  int64_t utime = 0;
  int64_t stime = 0;
  // The first field after the name is number 3 of the line, so 14 is utime and 15 stime: 250 and
  // 50 ticks make 3.0 seconds.
  for (int32_t index = 3; index <= 15 && (fields >> field); ++index) {
    if (index == 14)
      utime = std::stoll(field);
    if (index == 15)
      stime = std::stoll(field);
  }
  return static_cast<double>(utime + stime) / 100.0;
}

}  // namespace

TallovikProcess::TallovikProcess(const std::filesystem::path& program,
                                 const std::filesystem::path& workingFolder)
    : program_(program) {
  // The quotes keep a path with spaces in one piece. CreateProcessW may write into its command
  // line, so it needs this modifiable string.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            workingFolder.wstring().c_str(), &startup, &process_) != 0;
}

TallovikProcess::~TallovikProcess() {
  if (!started_)
    return;
  while (suspended_ > 0)
    Resume();
  if (Running())
    TerminateProcess(process_.hProcess, 99);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// A wait of zero milliseconds only polls: the handle is signalled once the process has ended, so a
// timeout means it still runs.
bool TallovikProcess::Running() const {
  return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool TallovikProcess::Suspend() {
  if (!started_ || SuspendThread(process_.hThread) == static_cast<DWORD>(-1))
    return false;
  ++suspended_;
  // SuspendThread only asks the thread to stop; asking for its context waits until it has (on
  // Windows and under Wine alike), so that nothing the table shows from now on is read.
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(process_.hThread, &context);
  return true;
}

// Windows counts suspensions per thread, so after two calls of Suspend the thread runs again only
// at the second Resume.
void TallovikProcess::Resume() {
  if (suspended_ > 0 && ResumeThread(process_.hThread) != static_cast<DWORD>(-1))
    --suspended_;
}

void TallovikProcess::FindLinuxProcess() {
  // Set before the search, so that a failed one is not repeated at every sample.
  searched_ = true;
  // Wine shows a program's Windows path as the Linux process's command line.
  std::string mark;
  for (const wchar_t c : std::filesystem::absolute(program_).wstring())
    mark += static_cast<char>(c < 128 ? (c == L'/' ? '\\' : c) : '?');
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(L"Z:\\proc", error)) {
    // Folders in /proc named by digits alone are processes; the others are skipped.
    const std::wstring name = entry.path().filename().wstring();
    if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos)
      continue;
    const std::string commandLine = ReadWholeFile(entry.path() / "cmdline");
    if (commandLine.find(mark) != std::string::npos) {
      linuxProc_ = "/proc/" + std::string(name.begin(), name.end());
      return;
    }
  }
}

// An ended program yields a sample with nothing but its play time.
ResourceSample TallovikProcess::Sample(double playSeconds) {
  ResourceSample sample;
  sample.PlaySeconds = playSeconds;
  if (!Running())
    return sample;
  const HANDLE process = process_.hProcess;
  // Wine answers 0 for GUI objects; a real count is never 0 for a program with a window.
  if (const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS); gdi > 0)
    sample.GdiObjects = gdi;
  if (const DWORD user = GetGuiResources(process, GR_USEROBJECTS); user > 0)
    sample.UserObjects = user;
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles) && handles > 0)
    sample.Handles = handles;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof(memory)) &&
      memory.WorkingSetSize > 0) {
    if (memory.PrivateUsage > 0)  // Wine leaves it 0
      sample.PrivateBytes = static_cast<int64_t>(memory.PrivateUsage);
    sample.WorkingSetBytes = static_cast<int64_t>(memory.WorkingSetSize);
  }
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    const double cpu = Seconds(kernel) + Seconds(user);
    if (cpu > 0)
      sample.CpuSeconds = cpu;
  }
  if (!searched_)
    FindLinuxProcess();
  if (!linuxProc_.empty()) {
    const std::filesystem::path proc = L"Z:" + std::filesystem::path(linuxProc_).wstring();
    const std::string status = ReadWholeFile(proc / "status");
    sample.LinuxRssBytes = StatusKilobytes(status, "VmRSS");
    sample.LinuxVmBytes = StatusKilobytes(status, "VmSize");
    sample.LinuxCpuSeconds = StatCpuSeconds(ReadWholeFile(proc / "stat"));
    // The error code keeps the listing from throwing if the process ends meanwhile; a count cut
    // short that way is dropped below.
    std::error_code error;
    int64_t files = 0;
    for (auto entry = std::filesystem::directory_iterator(proc / "fd", error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
      ++files;
    }
    if (!error && files > 0)
      sample.LinuxOpenFiles = files;
  }
  return sample;
}

}  // namespace tallovik::testing
