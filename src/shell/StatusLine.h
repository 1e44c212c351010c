#pragma once

#include <optional>
#include <string>

#include "recording/Recorder.h"
#include "tracking/TableSight.h"

namespace tallovik {

// The status line's text for what the counter sees, and for the recording when there is one
// (`recording` empty otherwise), written into `text` (its capacity kept: no allocation once it
// holds the longest line).
//
// A stopped recording is said first: once stopped it stays so, and the caption no longer says it
// records. While a recording runs, the caption says so; the line then says what the counter sees
// whenever that needs doing something, and that it records while all is well (counting).
void ComposeStatusLine(TableSight sight, ProbeWindowSize wrongSize,
                       std::optional<RecordingState> recording, std::wstring& text);

}  // namespace tallovik
