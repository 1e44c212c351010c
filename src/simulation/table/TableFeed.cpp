#include "simulation/table/TableFeed.h"

#include <cstdlib>

namespace tallovik {

ScriptedTable::ScriptedTable(Timeline timeline, TableLook look)
    : timeline_(std::move(timeline)), look_(look) {}

size_t ScriptedTable::Checked(int32_t index) const {
  // A frame index comes from the runner's own search over the start times; anything else is a
  // bug in the caller, stopped here rather than read past the timeline.
  if (index < 0 || index >= FrameCount())
    std::abort();
  return static_cast<size_t>(index);
}

Bitmap ScriptedTable::FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) {
  const TableState& table = timeline_[Checked(index)].Table;
  if (!IsDrawableWindowSize(windowWidth, windowHeight))
    return Bitmap{};  // the window shows its frame colour
  auto& renderer = renderers_[{windowWidth, windowHeight}];
  if (!renderer)
    renderer = std::make_unique<TableRenderer>(windowWidth, windowHeight, look_);
  return renderer->Render(table);
}

}  // namespace tallovik
