// A tracker that only watches - the hand known and nothing changing at the hand tick, nothing new
// on the table at the play tick - makes no heap allocation, whatever it runs for. This program
// replaces the global operator new to count allocations, so it is a test program of its own.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "cards/CardCounts.h"
#include "display/ScaleRatio.h"
#include "imaging/GlyphBox.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/GlyphFeatures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/Card.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/runner/CentredTable.h"
#include "simulation/table/TableRenderer.h"
#include "support/BuiltInPictures.h"
#include "tracking/GlyphCut.h"
#include "tracking/SearchAreas.h"
#include "tracking/Tracker.h"

namespace {

// Allocations made through operator new since the program started. A global, as the replaced
// operator must be; atomic because GoogleTest may allocate from other threads.
std::atomic<int64_t> allocationCount{0};

}  // namespace

// Every plain form is replaced, so that whatever allocates is counted and every block goes back
// the way it came (the sanitizers check that new and delete match). The aligned forms are left
// alone: nothing here allocates over-aligned memory.
// GCC, optimising, inlines the replaced operator delete into `new` expressions and then takes its
// free() for a mismatch with operator new; here the two are a pair of malloc and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace tallovik {
namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr int32_t kWatchingTicks = 100;

int64_t AllocationsDuring(const std::function<void()>& ticks) {
  const int64_t before = allocationCount.load();
  ticks();
  return allocationCount.load() - before;
}

TEST(WatchingTick, MakesNoHeapAllocation) {
  // The own hand counted, a pair played by the left opponent and read: from then on every tick
  // only watches. At 100 %, and on a display at 150 % that shows the table stretched.
  TableState table;
  table.Hand = BuiltInDeal().OwnHand;
  table.LeftPlay = Cards("QH QS");
  SortForDisplay(table.Hand);
  SortForDisplay(table.LeftPlay);
  for (const ScaleRatio scale : {ScaleRatio{}, ScaleRatio{3, 2}}) {
    SCOPED_TRACE("scale " + std::to_string(scale.Numerator) + "/" +
                 std::to_string(scale.Denominator));
    SimDesktop desktop(kScreenWidth, kScreenHeight);
    AddCentredTable(desktop, RenderTable(table, kDefaultTableWidth, kDefaultTableHeight), scale);
    SimClock clock;
    Tracker tracker(TrackerPlatform{desktop, desktop, clock}, testing::BuiltInPictures());
    tracker.Timer1Timer();
    tracker.Timer2Timer();  // the left count seen once
    tracker.Timer2Timer();  // and again: the pair is read
    ASSERT_TRUE(tracker.Deal().HandPhaseDone);
    ASSERT_TRUE(tracker.Deal().LeftShown);
    const DealState settled = tracker.Deal();
    clock.ClearSleeps();

    EXPECT_EQ(AllocationsDuring([&] {
                for (int32_t i = 0; i < kWatchingTicks; ++i)
                  tracker.Timer1Timer();
              }),
              0);
    EXPECT_EQ(AllocationsDuring([&] {
                for (int32_t i = 0; i < kWatchingTicks; ++i)
                  tracker.Timer2Timer();
              }),
              0);
    // They did watch: nothing was read, nothing slept, and the captures went on.
    EXPECT_EQ(tracker.Deal(), settled);
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_FALSE(tracker.HandStrip().IsEmpty());
    EXPECT_FALSE(tracker.PlayStrip().IsEmpty());
  }
}

// Away from the probe point too: a deal watched on a table moved off it, and a counter waiting
// with nothing to read under it, searching the desktop's windows now and then and watching a
// window of a table's size elsewhere that shows no hand. The list of windows keeps its room from
// the first search on.
TEST(WatchingTick, AwayFromTheProbePointMakesNoHeapAllocation) {
  TableState table;
  table.Hand = BuiltInDeal().OwnHand;
  table.LeftPlay = Cards("QH QS");
  SortForDisplay(table.Hand);
  SortForDisplay(table.LeftPlay);
  struct Case {
    const char* Name;
    bool HandShown;
  };
  for (const Case& c : {Case{"a deal watched on a moved table", true},
                        Case{"waiting, a table-sized window elsewhere", false}}) {
    SCOPED_TRACE(c.Name);
    SimDesktop desktop(kScreenWidth, kScreenHeight);
    for (int32_t i = 0; i < 30; ++i)
      desktop.AddWindow(ScreenRect{1200 + i, 10 * i, 1500 + i, 10 * i + 200}, Bitmap{});
    desktop.AddWindow(
        ScreenRect{40, 40, 40 + kDefaultTableWidth, 40 + kDefaultTableHeight},
        RenderTable(c.HandShown ? table : TableState{}, kDefaultTableWidth, kDefaultTableHeight));
    SimClock clock;
    Tracker tracker(TrackerPlatform{desktop, desktop, clock}, testing::BuiltInPictures());
    for (int32_t i = 0; i < 2 * TableSearch::kSearchTicks; ++i)
      tracker.Timer1Timer();
    ASSERT_EQ(tracker.Deal().HandKnown, c.HandShown);
    if (c.HandShown) {
      tracker.Timer2Timer();  // the left count seen once
      tracker.Timer2Timer();  // and again: the pair is read
      ASSERT_TRUE(tracker.Deal().LeftShown);
    }
    const int64_t searches = tracker.TableSearches();
    EXPECT_EQ(AllocationsDuring([&] {
                for (int32_t i = 0; i < kWatchingTicks; ++i)
                  tracker.Timer1Timer();
              }),
              0);
    // They did watch: the table was followed or searched for, and captured.
    EXPECT_EQ(tracker.Deal().HandKnown, c.HandShown);
    EXPECT_FALSE(tracker.HandStrip().IsEmpty());
    if (!c.HandShown) {
      EXPECT_GT(tracker.TableSearches(), searches);
    }
  }
}

// The glyph box and the features read their bitmap in place, with nothing on the heap, and a glyph
// cut into slots that have held glyphs before keeps their buffers: those of a hand just read.
TEST(WatchingTick, GlyphBoxFeaturesAndCutsIntoUsedSlotsAllocateNothing) {
  TableState table;
  table.Hand = BuiltInDeal().OwnHand;
  SortForDisplay(table.Hand);
  SimDesktop desktop(kScreenWidth, kScreenHeight);
  AddCentredTable(desktop, RenderTable(table, kDefaultTableWidth, kDefaultTableHeight));
  SimClock clock;
  Tracker tracker(TrackerPlatform{desktop, desktop, clock}, testing::BuiltInPictures());
  tracker.Timer1Timer();
  ASSERT_TRUE(tracker.Deal().HandKnown);
  const SlotArray& slots = tracker.HandSlots();
  const int32_t rowY = tracker.Deal().HandRowY;
  constexpr int32_t kCut = kHandCards - 1;  // the last card's edge stands for the sentinel
  std::array<TRect, kCut> boxes{};
  FeatureArray features{};
  int32_t inkyFeatures = 0;
  EXPECT_EQ(AllocationsDuring([&] {
              for (size_t i = 0; i < boxes.size(); ++i) {
                boxes[i] = LocateGlyphBox(tracker.HandStrip(),
                                          GlyphArea(slots[i].EdgeX, slots[i + 1].EdgeX, rowY));
                ExtractGlyphFeatures(slots[i].Glyph, features);
                inkyFeatures += features[0] > 0 ? 1 : 0;
              }
            }),
            0);
  // They did their work: real boxes, and features of real glyphs.
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(boxes[i], slots[i].Box) << "card " << i;
  EXPECT_GT(inkyFeatures, 0);

  SlotArray cut = slots;
  ASSERT_TRUE(CutGlyphRow(cut, kCut, rowY, tracker.HandStrip(), tracker.Image1()));
  const SlotArray firstCut = cut;
  bool cutAgain = false;
  EXPECT_EQ(AllocationsDuring([&] {
              cutAgain = CutGlyphRow(cut, kCut, rowY, tracker.HandStrip(), tracker.Image1());
            }),
            0);
  EXPECT_TRUE(cutAgain);
  for (size_t i = 0; i < kCut; ++i)
    EXPECT_EQ(cut[i].Glyph, firstCut[i].Glyph) << "card " << i;
}

// The counting itself: a test that can fail.
TEST(WatchingTick, TheCounterSeesAnAllocation) {
  std::unique_ptr<int32_t> kept;
  EXPECT_EQ(AllocationsDuring([&] { kept = std::make_unique<int32_t>(1); }), 1);
}

}  // namespace
}  // namespace tallovik
