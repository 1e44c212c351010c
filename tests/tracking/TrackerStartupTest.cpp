/*
 * Checks a tracker on a simulated desktop without windows, first as constructed, then after one
 * direct call of each tick handler.
 */
#include <gtest/gtest.h>

#include "board/BoardReadout.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/CardPictures.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

TEST(TrackerStartup, StartsWaitingWithTheDetectorArmedAndEveryCardUnseen) {
  SimDesktop desktop(1920, 1080);
  SimClock clock;
  const Tracker tracker({desktop, desktop, clock}, MakeCardPictures());
  const DealState& deal = tracker.Deal();
  EXPECT_FALSE(deal.HandKnown);
  EXPECT_FALSE(deal.HandPhaseDone);
  EXPECT_FALSE(deal.LeftShown);
  EXPECT_FALSE(deal.RightShown);
  EXPECT_TRUE(deal.DealArmed);
  EXPECT_EQ(deal.GameWindow, kNoWindow);
  EXPECT_FALSE(tracker.IsTimer2Enabled());
  // Thirteen kinds of four cards and two single jokers, 13 * 4 + 2 = 54: the full deck, nothing
  // counted yet.
  EXPECT_EQ(BoardReadoutText(ReadBoard(tracker.Board())),
            "unseen=4,4,4,4,4,4,4,4,4,4,4,4,4,1,1 left=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 "
            "right=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST(TrackerStartup, TicksWithoutATableWindowChangeNothing) {
  SimDesktop desktop(1920, 1080);
  SimClock clock;
  Tracker tracker({desktop, desktop, clock}, MakeCardPictures());
  tracker.Timer1Timer();
  // Called directly although timer 2 starts disabled, so the handler itself has to cope with
  // kNoWindow.
  tracker.Timer2Timer();
  // No capture and no sleep: both ticks ended before reading the screen or waiting.
  EXPECT_EQ(desktop.CaptureCount(), 0);
  EXPECT_TRUE(clock.Sleeps().empty());
  EXPECT_TRUE(tracker.Deal().DealArmed);
}

}  // namespace
}  // namespace tallovik
