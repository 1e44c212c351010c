#pragma once

#include <string>

#include "recognition/CardPictures.h"
#include "simulation/replay/Replay.h"
#include "simulation/runner/BoardWatch.h"

namespace tallovik {

// Whether `folder` holds a recording (its log), rather than a folder of table frames.
bool IsRecordingFolder(const std::string& folder);

// Runs a fresh tracker on the answers a recording holds, in the recording's time: each recorded
// tick runs in its turn and every request the tracker makes in it gets the recorded answer (a
// capture the recorded picture). Everything is checked before the first tick runs: the log's
// lines parse, times never go back, each request lies in its tick, every picture named is a
// plain file of this folder whose size is that of its capture. The replay stops with an error
// naming the log line when the tracker asks for something the recording does not hold there, or
// a picture cannot be read when its turn comes. `onChange` hears each board change once its tick
// has replayed cleanly. `result` gets the final board, the end time and, as FrameCount, the
// number of pictures. `onMoment`, when given, hears each change too, with the last two captured
// bands stacked (play band above, hand band below).
bool ReplayRecording(const std::string& folder, const CardPictures& pictures,
                     const BoardWatch::Listener& onChange, ReplayResult& result, std::string& error,
                     const MomentListener& onMoment = {});

}  // namespace tallovik
