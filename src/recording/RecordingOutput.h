#pragma once

#include <cstdint>
#include <string>

#include "imaging/Bitmap.h"

namespace tallovik {

// Where a recorder puts what it records: the log text and the pictures. A write that fails says
// so and leaves the recorder to stop; it never throws.
class RecordingOutput {
 public:
  virtual ~RecordingOutput() = default;
  // Appends `text` to the log and makes it durable as far as the platform lets a program do
  // cheaply (flushed to the system). False when it could not be written whole.
  virtual bool AppendToLog(const std::string& text) = 0;
  // Writes `picture` losslessly under the plain file name `name`. Returns the bytes written, or
  // -1 when the picture could not be written.
  virtual int64_t WritePicture(const std::string& name, const Bitmap& picture) = 0;
};

}  // namespace tallovik
