#pragma once

#include "recording/Recorder.h"
#include "tracking/TickHandlers.h"

namespace tallovik {

// Stands between a message loop and the handlers it drives and tells the recorder which tick
// runs, so each logged request carries its tick and a tick reaches the log whole.
class RecordedTicks : public TickHandlers {
 public:
  RecordedTicks(TickHandlers& handlers, Recorder& recorder)
      : handlers_(handlers), recorder_(recorder) {}

  void Timer1Timer() override {
    recorder_.BeginTick(1);
    handlers_.Timer1Timer();
    recorder_.EndTick();
  }
  void Timer2Timer() override {
    recorder_.BeginTick(2);
    handlers_.Timer2Timer();
    recorder_.EndTick();
  }
  bool IsTimer2Enabled() const override { return handlers_.IsTimer2Enabled(); }

 private:
  TickHandlers& handlers_;
  Recorder& recorder_;
};

}  // namespace tallovik
