/*
 * Tests PNG reading and writing with files made on the spot in temporary folders. RawPng describes
 * a picture down to its packed rows, and WriteRawPng has libpng write it, which gives the reader
 * colour types and layouts beyond plain RGB. WriteForgedSize then patches the header of such a
 * file to claim another size. The files are read back by path, from memory or both, and compared
 * with bitmaps worked out in the test, while a refused read is expected to report false.
 */
#include "png/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/BitmapAsserts.h"
#include "support/TempFolder.h"

namespace tallovik {
namespace {

using testing::TempFolder;

// A PNG as libpng's writer makes it from raw rows, in any colour type, depth and interlacing the
// format has.
struct RawPng {
  png_uint_32 Width = 1;
  png_uint_32 Height = 1;
  int BitDepth = 8;
  int ColorType = PNG_COLOR_TYPE_RGB;
  bool Interlaced = false;
  std::vector<std::vector<png_byte>> Rows;  // packed as the format packs them
  std::vector<png_color> Palette;
  // One alpha value for each palette entry, in the same order. Left empty, no transparency chunk
  // is written.
  std::vector<png_byte> PaletteAlpha;
};

// libpng requires that an error handler does not return. This one jumps to the setjmp in
// WriteRawPngTo, which must therefore still be running when an error is raised.
[[noreturn]] void OnWriteError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Holds no object with a destructor: a libpng error comes back through longjmp.
bool WriteRawPngTo(png_structp png, png_infop info, std::FILE* file, const RawPng& raw,
                   png_bytepp rows) {
  // The direct call yields 0 and goes on; a jump from OnWriteError arrives here again with 1, and
  // the write is reported as failed.
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, raw.Width, raw.Height, raw.BitDepth, raw.ColorType,
               raw.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency have to be set before png_write_info, which writes the chunks that
  // come ahead of the picture data.
  if (!raw.Palette.empty())
    png_set_PLTE(png, info, raw.Palette.data(), static_cast<int>(raw.Palette.size()));
  if (!raw.PaletteAlpha.empty()) {
    png_set_tRNS(png, info, raw.PaletteAlpha.data(), static_cast<int>(raw.PaletteAlpha.size()),
                 nullptr);
  }
  png_write_info(png, info);
  // Handles the interlacing passes itself, so the rows are always given whole and in order.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

void WriteRawPng(const std::string& path, const RawPng& raw) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnWriteError, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng takes pointers to writable rows, hence the copy of the const picture. It reads Height
  // pointers, so Rows must hold that many rows, each long enough for Width pixels.
  std::vector<std::vector<png_byte>> rowBytes = raw.Rows;
  std::vector<png_bytep> rows;
  for (std::vector<png_byte>& row : rowBytes)
    rows.push_back(row.data());
  const bool ok = WriteRawPngTo(png, info, file.get(), raw, rows.data());
  // Freed here rather than in WriteRawPngTo, so that it happens after a failed write too, and
  // before the assertion can leave the function.
  png_destroy_write_struct(&png, &info);
  ASSERT_TRUE(ok);
}

// A file that can't be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// PNG stores its numbers with the highest byte first: 65536 becomes 0, 1, 0, 0. The four bytes
// from `at` must already exist.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A whole 1 x 1 picture whose header (and its checksum) then claims another size.
void WriteForgedSize(const std::string& path, png_uint_32 width, png_uint_32 height) {
  RawPng small;
  small.Rows = {{1, 2, 3}};
  WriteRawPng(path, small);
  std::vector<uint8_t> bytes = FileBytes(path);
  // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
  PutBigEndian(bytes, 16, width);
  PutBigEndian(bytes, 20, height);
  // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
  // offset 12, ending right before the CRC at 29. With the old checksum the header would be
  // refused as damaged, whatever its size.
  PutBigEndian(bytes, 29, static_cast<uint32_t>(crc32(0, bytes.data() + 12, 17)));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(PngFile, HeadersOfPicturesPastTheSizeCapAreRefusedBeforeDecoding) {
  TempFolder folder("png-cap");
  struct Case {
    const char* Name;
    RawPng Png;
    bool Forged;  // a 1 x 1 picture with this size in its header
    bool Reads;
  };
  RawPng huge;  // a file of a few dozen bytes claiming 12.9 GB of pixels
  huge.Width = 65536;
  huge.Height = 65536;
  RawPng tall = huge;
  tall.Width = 1;
  tall.Height = 0x7fffffff;
  RawPng justOver;
  justOver.Width = kMaxPngSide + 1;
  // Three bytes a pixel, all 200. This picture is complete and valid, so only its width, one past
  // the cap, can get it refused.
  justOver.Rows = {std::vector<png_byte>(3 * (kMaxPngSide + 1), 200)};
  RawPng atCap;
  atCap.Width = kMaxPngSide;
  atCap.Rows = {std::vector<png_byte>(3 * kMaxPngSide, 200)};
  const std::vector<Case> cases = {
      {"65536_x_65536_header", huge, true, false},
      {"1_x_2147483647_header", tall, true, false},
      {"4097_wide", justOver, false, false},
      {"4096_wide", atCap, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(std::string(c.Name) + ".png");
    // The two forged cases have no Rows, so their pictures can't be written at their claimed size.
    if (c.Forged)
      WriteForgedSize(path, c.Png.Width, c.Png.Height);
    else
      WriteRawPng(path, c.Png);
    // The size is still told from the header.
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(ReadPngSize(path, width, height));
    EXPECT_EQ(width, static_cast<int32_t>(c.Png.Width));
    EXPECT_EQ(height, static_cast<int32_t>(c.Png.Height));

    // A known picture in both destinations shows that a refused read leaves them untouched.
    const Bitmap before(2, 2, kRed);
    Bitmap fromFile = before;
    Bitmap fromBytes = before;
    const std::vector<uint8_t> bytes = FileBytes(path);
    EXPECT_EQ(ReadPngFile(path, fromFile), c.Reads);
    EXPECT_EQ(ReadPngBytes(bytes.data(), bytes.size(), fromBytes), c.Reads);
    if (c.Reads) {
      EXPECT_TRUE(testing::SameBitmap(Bitmap(kMaxPngSide, 1, Rgb{200, 200, 200}), fromFile));
      EXPECT_TRUE(testing::SameBitmap(fromFile, fromBytes));
    } else {
      EXPECT_TRUE(testing::SameBitmap(before, fromFile));
      EXPECT_TRUE(testing::SameBitmap(before, fromBytes));
    }
  }
}

TEST(PngFile, EveryColourTypeReadsAsBlueGreenRed) {
  TempFolder folder("png-types");
  struct Case {
    const char* Name;
    RawPng Png;
    std::vector<Rgb> Expected;  // the first row, left to right
  };
  // Two pixels a row, two rows (the interlaced one has more, so every pass has pixels).
  RawPng gray1;
  gray1.Width = 2;
  gray1.Height = 2;
  gray1.BitDepth = 1;
  gray1.ColorType = PNG_COLOR_TYPE_GRAY;
  // One-bit pixels fill a byte from its top bit: 0x80 is 1 then 0, 0x40 is 0 then 1.
  gray1.Rows = {{0x80}, {0x40}};  // white, black / black, white
  RawPng palette = gray1;
  palette.BitDepth = 8;
  palette.ColorType = PNG_COLOR_TYPE_PALETTE;
  palette.Palette = {{255, 0, 0}, {0, 0, 255}};
  palette.PaletteAlpha = {255, 0};  // the blue entry fully transparent: black
  palette.Rows = {{0, 1}, {1, 0}};
  RawPng rgba16 = gray1;
  rgba16.BitDepth = 16;
  rgba16.ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
  // Eight bytes a pixel, two for each of red, green, blue and alpha. The first pixel's blue of
  // 0x8000 becomes 128 in eight bits.
  rgba16.Rows = {{0xFF, 0xFF, 0, 0, 0x80, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
                 std::vector<png_byte>(16, 0)};
  RawPng grayAlpha = gray1;
  grayAlpha.BitDepth = 8;
  grayAlpha.ColorType = PNG_COLOR_TYPE_GRAY_ALPHA;
  // Both pixels of the first row have grey 100, so only the alpha of 0 can make the second one
  // black.
  grayAlpha.Rows = {{100, 255, 100, 0}, {0, 0, 0, 0}};
  RawPng interlaced;
  interlaced.Width = 9;
  interlaced.Height = 9;
  interlaced.Interlaced = true;
  // No two pixels are alike, so one that lands in the wrong place shows. The largest value is 8 *
  // 20 = 160, which fits a byte.
  for (png_uint_32 y = 0; y < 9; ++y) {
    std::vector<png_byte> row;
    for (png_uint_32 x = 0; x < 9; ++x) {
      row.insert(row.end(), {static_cast<png_byte>(x * 20), static_cast<png_byte>(y * 20), 7});
    }
    interlaced.Rows.push_back(row);
  }
  const std::vector<Case> cases = {
      {"gray_1_bit", gray1, {kWhite, kBlack}},
      {"palette_with_alpha", palette, {kRed, kBlack}},
      {"rgba_16_bit", rgba16, {Rgb{255, 0, 128}, kBlack}},
      {"gray_alpha", grayAlpha, {Rgb{100, 100, 100}, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(std::string(c.Name) + ".png");
    WriteRawPng(path, c.Png);
    Bitmap read;
    ASSERT_TRUE(ReadPngFile(path, read));
    ASSERT_EQ(read.Width(), 2);
    ASSERT_EQ(read.Height(), 2);
    EXPECT_EQ(read.ColorAt(0, 0), c.Expected[0]);
    EXPECT_EQ(read.ColorAt(1, 0), c.Expected[1]);
  }
  // Each pass of an interlaced picture lands on its own pixels.
  const std::string path = folder.File("interlaced.png");
  WriteRawPng(path, interlaced);
  Bitmap read;
  ASSERT_TRUE(ReadPngFile(path, read));
  Bitmap expected(9, 9);
  for (int32_t y = 0; y < 9; ++y) {
    for (int32_t x = 0; x < 9; ++x)
      expected.SetPixel(x, y, Rgb{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 20), 7});
  }
  EXPECT_TRUE(testing::SameBitmap(expected, read));
}

TEST(PngFile, DamagedFilesAreRefused) {
  TempFolder folder("png-damaged");
  const std::string path = folder.File("whole.png");
  // The sides keep the gradient within a byte, 63 * 4 = 252 and 47 * 5 = 235, so no colour
  // repeats.
  Bitmap picture(64, 48);
  for (int32_t y = 0; y < 48; ++y) {
    for (int32_t x = 0; x < 64; ++x)
      picture.SetPixel(x, y, Rgb{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 9});
  }
  ASSERT_TRUE(WritePngFile(path, picture));
  const std::vector<uint8_t> whole = FileBytes(path);
  Bitmap read;
  // The undamaged bytes must read first, or the refusals below would prove nothing.
  ASSERT_TRUE(ReadPngBytes(whole.data(), whole.size(), read));
  EXPECT_TRUE(testing::SameBitmap(picture, read));

  // The cuts leave nothing, the signature alone, the whole header (33 bytes) with a piece of the
  // next chunk, and a file without its 12-byte end chunk and the last 8 bytes before it.
  for (size_t size : {size_t{0}, size_t{8}, size_t{40}, whole.size() - 20}) {
    SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
    EXPECT_FALSE(ReadPngBytes(whole.data(), size, read));
  }
  std::vector<uint8_t> flipped = whole;
  flipped[whole.size() / 2] ^= 0x55;  // inside the picture data: a CRC or inflate error
  EXPECT_FALSE(ReadPngBytes(flipped.data(), flipped.size(), read));
  EXPECT_FALSE(ReadPngFile(folder.File("missing.png"), read));
}

}  // namespace
}  // namespace tallovik
