#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "imaging/Bitmap.h"
#include "simulation/game/TableState.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {

// What a table window shows over time: frames, each shown from its start time (virtual
// milliseconds, strictly increasing) until the next frame's; the last one stays.
class TableFeed {
 public:
  virtual ~TableFeed() = default;
  virtual int32_t FrameCount() const = 0;
  virtual int64_t FrameStartMs(int32_t index) const = 0;
  // The window's picture for frame `index`, for a table window of the given size. A picture
  // that cannot be had (an unreadable recording) is empty: the window then shows its frame.
  virtual Bitmap FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) = 0;
  // The same picture into `picture`, which holds the window's previous one (or nothing): a feed
  // that can draw into that buffer spares a new one. By default the previous picture is dropped
  // first, so that no more than one frame is held at a time.
  virtual void FramePictureInto(int32_t index, int32_t windowWidth, int32_t windowHeight,
                                Bitmap& picture) {
    picture = Bitmap{};
    picture = FramePicture(index, windowWidth, windowHeight);
  }
  // The window size the frames were made for, or 0 x 0 when any size will do.
  virtual std::pair<int32_t, int32_t> NativeSize() const { return {0, 0}; }
  // True when the pictures are what the screen showed (recorded captures, already stretched by
  // any display scale and shown as they are); false when they are drawn in the window's own
  // pixels, which a scaled display enlarges.
  virtual bool ShowsScreenPixels() const { return false; }
};

// A scripted timeline, drawn by the table renderer at whatever size the window has.
class ScriptedTable : public TableFeed {
 public:
  explicit ScriptedTable(Timeline timeline, TableLook look = {});

  int32_t FrameCount() const override { return static_cast<int32_t>(timeline_.size()); }
  int64_t FrameStartMs(int32_t index) const override { return timeline_[Checked(index)].AtMs; }
  Bitmap FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) override;

  const Timeline& Steps() const { return timeline_; }

 private:
  size_t Checked(int32_t index) const;

  Timeline timeline_;
  TableLook look_;
  // One renderer per window size, made when first needed.
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<TableRenderer>> renderers_;
};

}  // namespace tallovik
