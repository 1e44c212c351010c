#pragma once

// The exe soak: random games shown in real time by a stand-in game client (a real top-level
// window under the probe point), read by the real Tallovik.exe beside it, and its board read
// back from the screen after every deal and judged as the soak judges the counter in virtual
// time. With faults, one real desktop fault per deal.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exesoak/win32/TallovikProcess.h"
#include "simulation/soak/Soak.h"

namespace tallovik::testing {

// The desktop faults the exe soak makes with real Win32 calls.
enum class DeskFault {
  Moved,              // SetWindowPos elsewhere, same size, then back
  HiddenAndShown,     // ShowWindow hide, then show
  ClosedAndReopened,  // DestroyWindow, then a new window (a new handle)
  ProbeCovered,       // a new top-most window over the probe point
  OcclusionCovered,   // a new top-most window over one of the play tick's occlusion points
  Resized,            // SetWindowPos to a size outside the table range, then back
  Stalled,            // SuspendThread on Tallovik.exe's window thread, then ResumeThread
};
const char* DeskFaultText(DeskFault fault);

struct ExeSoakOptions {
  uint64_t FirstSeed = 1;
  int32_t Deals = 2;  // the first deals of seeds FirstSeed, FirstSeed + 1, ..., two per seed
  bool Rough = false;
  bool Faults = false;
};

struct ExeSoakReport {
  SoakReport Soak;  // Deals counts every deal, the undecidable ones too
  std::map<DeskFault, FaultFigures> ByFault;
  FaultFigures Away;  // the deals of a table away from the probe point (runs without faults)
  int32_t Undecidable = 0;
  std::vector<std::string> UndecidableWhy;
  std::vector<ResourceSample> Samples;
  std::string LinuxProcess;  // where the Linux figures came from
  double PlaySeconds = 0;
  int32_t LateFrames = 0;     // frames the client showed more than kLateFrameMs after their time
  int64_t LatestFrameMs = 0;  // the latest of them
  std::string LastDeal;       // "seed S deal D" and its fault, for the progress line
  std::string Error;          // the run could not be made (no program, no window)
};

// The progress after each deal: deals done, all deals, the report so far.
using ExeSoakProgress = std::function<void(int32_t, int32_t, const ExeSoakReport&)>;

ExeSoakReport RunExeSoak(const ExeSoakOptions& options, const ExeSoakProgress& progress);

// The summary line of the soak and a line per rule and fault kind, the undecidable deals, then
// the resource figures over the run.
std::string ExeSoakSummary(const ExeSoakReport& report);
// Every resource sample, one line each: minutes of play, working set, VmRSS (MB), open files,
// CPU seconds (Windows, Linux).
std::string ExeSoakSamples(const ExeSoakReport& report);

}  // namespace tallovik::testing
