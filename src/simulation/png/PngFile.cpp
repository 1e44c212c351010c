/*
 * Moves pictures between PNG files and Bitmap through libpng's simplified API, always as 8-bit
 * blue-green-red pixels. Each function zeroes a png_image and sets its version before the first
 * libpng call. Pixels pass through a packed buffer and are copied row by row, and failures are
 * reported as false.
 */
#include "simulation/png/PngFile.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace tallovik {

bool ReadPngFile(const std::string& path, Bitmap& bitmap) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return false;
  // Must be set before PNG_IMAGE_SIZE and the finishing read, which both go by it.
  image.format = PNG_FORMAT_BGR;
  // The limits also keep the casts to int32_t in range.
  if (image.width == 0 || image.height == 0 || image.width > 65536 || image.height > 65536) {
    png_image_free(&image);
    return false;
  }
  Bitmap result(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  // Opaque black background for any alpha, so the result is plain 24-bit.
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Row offsets rely on the bitmap's stride being width * 3 bytes, the packed spacing a stride
  // argument of 0 gives: 15 bytes for 5 pixels.
  const size_t rowBytes = static_cast<size_t>(result.RowStrideInBytes());
  for (int32_t y = 0; y < result.Height(); ++y) {
    std::memcpy(result.Row(y), buffer.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
  }
  // Assigned only after a full read, so a failure leaves the caller's bitmap as it was.
  bitmap = std::move(result);
  return true;
}

// Reads the header without decoding pixels. Width and height are written only on success.
bool ReadPngSize(const std::string& path, int32_t& width, int32_t& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return false;
  const bool ok =
      image.width > 0 && image.height > 0 && image.width <= 65536 && image.height <= 65536;
  if (ok) {
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
  }
  // No finishing read follows to release libpng's state, so it is freed here whether or not the
  // size is accepted.
  png_image_free(&image);
  return ok;
}

bool WritePngFile(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.IsEmpty())
    return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_BGR;
  const size_t rowBytes = static_cast<size_t>(bitmap.RowStrideInBytes());
  std::vector<uint8_t> buffer(rowBytes * static_cast<size_t>(bitmap.Height()));
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    std::memcpy(buffer.data() + static_cast<size_t>(y) * rowBytes, bitmap.Row(y), rowBytes);
  }
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, buffer.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace tallovik
