#include "png/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace tallovik {
namespace {

// Text and colour-profile chunks are held in memory whole while libpng reads them; nothing we
// read needs a large one, and a forged length must not make libpng ask for much.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{1} << 20;
// Ancillary chunks libpng keeps per file (sPLT, text, unknown): a file of nothing but those
// chunks must not grow the reader without end.
constexpr png_uint_32 kMaxKeptChunks = 100;

// libpng reports an error by jumping back to the setjmp of the function below that called it;
// nothing is printed, the caller just gets false.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

struct MemorySource {
  const uint8_t* Data;
  size_t Size;
  size_t Offset;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source->Size - source->Offset)
    png_error(png, "unexpected end of data");
  std::memcpy(out, source->Data + source->Offset, count);
  source->Offset += count;
}

// libpng's read structures for one file, with its limits set, freed whatever happens.
class PngReader {
 public:
  explicit PngReader(png_uint_32 maxSide) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png_ == nullptr)
      return;
    info_ = png_create_info_struct(png_);
    // The decoder's own guards, behind the size check made from the header.
    png_set_user_limits(png_, maxSide, maxSide);
    png_set_chunk_malloc_max(png_, kMaxChunkBytes);
    png_set_chunk_cache_max(png_, kMaxKeptChunks);
  }
  ~PngReader() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool IsReady() const { return png_ != nullptr && info_ != nullptr; }
  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// The two steps that call into libpng keep no object with a destructor and read no local changed
// after their setjmp, as a longjmp back to it requires.

// Reads the chunks before the picture data and checks the size against `maxSide`.
bool ReadHeader(png_structp png, png_infop info, png_uint_32 maxSide, int32_t& width,
                int32_t& height) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > maxSide || h > maxSide)
    return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

// Has libpng turn any colour type and depth into 8-bit Blue, Green, Red (alpha composed over
// opaque black) and decodes every pass of every row straight into the bitmap's own rows.
bool DecodeInto(png_structp png, png_infop info, Bitmap& bitmap) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  const png_byte colorType = png_get_color_type(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE)
    png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16)
    png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_color_16 black{};
  png_set_background_fixed(png, &black, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(bitmap.RowStrideInBytes()))
    return false;  // the transforms did not give 3 bytes a pixel: never write past a row
  // An interlaced picture fills each row over several passes, so every pass visits every row.
  for (int pass = 0; pass < passes; ++pass) {
    for (int32_t y = 0; y < bitmap.Height(); ++y)
      png_read_row(png, bitmap.Row(y), nullptr);
  }
  return true;
}

bool ReadPicture(PngReader& reader, Bitmap& bitmap) {
  int32_t width = 0;
  int32_t height = 0;
  if (!ReadHeader(reader.Png(), reader.Info(), kMaxPngSide, width, height))
    return false;
  Bitmap result(width, height);
  if (!DecodeInto(reader.Png(), reader.Info(), result))
    return false;
  bitmap = std::move(result);
  return true;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File OpenForReading(const std::string& path) {
  return File(std::fopen(path.c_str(), "rb"), &std::fclose);
}

}  // namespace

bool ReadPngFile(const std::string& path, Bitmap& bitmap) {
  const File file = OpenForReading(path);
  PngReader reader(kMaxPngSide);
  if (file == nullptr || !reader.IsReady())
    return false;
  png_init_io(reader.Png(), file.get());
  return ReadPicture(reader, bitmap);
}

bool ReadPngBytes(const uint8_t* data, size_t size, Bitmap& bitmap) {
  PngReader reader(kMaxPngSide);
  if (data == nullptr || !reader.IsReady())
    return false;
  MemorySource source{data, size, 0};
  png_set_read_fn(reader.Png(), &source, ReadFromMemory);
  return ReadPicture(reader, bitmap);
}

bool ReadPngSize(const std::string& path, int32_t& width, int32_t& height) {
  const File file = OpenForReading(path);
  // Any size a PNG header can state is reported; only decoding is capped.
  PngReader reader(PNG_UINT_31_MAX);
  if (file == nullptr || !reader.IsReady())
    return false;
  png_init_io(reader.Png(), file.get());
  return ReadHeader(reader.Png(), reader.Info(), PNG_UINT_31_MAX, width, height);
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
  // The bitmap's rows lie one after another, as libpng takes them.
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, bitmap.Row(0),
                                         bitmap.RowStrideInBytes(), nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace tallovik
