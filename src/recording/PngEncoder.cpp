#include "recording/PngEncoder.h"

// The encoder is stb's single-header PNG writer, compiled into this file alone. It writes to
// memory only: the caller decides how the bytes reach a file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace tallovik {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Bitmap& picture) {
  std::vector<uint8_t> png;
  if (picture.IsEmpty())
    return png;
  // The bitmap keeps Blue, Green, Red; PNG wants Red, Green, Blue.
  const int32_t stride = picture.RowStrideInBytes();
  std::vector<uint8_t> rgb(static_cast<size_t>(stride) * static_cast<size_t>(picture.Height()));
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const uint8_t* row = picture.Row(y);
    uint8_t* out = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int32_t i = 0; i < stride; i += Bitmap::kBytesPerPixel) {
      out[i] = row[i + 2];
      out[i + 1] = row[i + 1];
      out[i + 2] = row[i];
    }
  }
  if (stbi_write_png_to_func(AppendBytes, &png, picture.Width(), picture.Height(), 3, rgb.data(),
                             stride) == 0) {
    png.clear();
  }
  return png;
}

}  // namespace tallovik
