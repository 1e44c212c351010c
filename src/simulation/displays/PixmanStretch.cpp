/*
 * Stretches a window's picture through pixman, either directly or after repeating each own pixel a
 * whole number of times. Both entry points clip the region, convert the own picture to 32-bit
 * pixels and hand it to CompositeRegion, which sets transform, filter and edge rule on the source
 * image, composites into a buffer of the region's size and copies that into the shown picture. The
 * pixel vectors own the memory; the pixman images merely refer to it.
 */
#include "simulation/displays/PixmanStretch.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tallovik {
namespace {

// pixman works on 32-bit pixels: our Blue, Green, Red bytes as x8r8g8b8 (Blue lowest).
std::vector<uint32_t> ToPixmanPixels(const Bitmap& picture) {
  std::vector<uint32_t> pixels(static_cast<size_t>(picture.Width()) *
                               static_cast<size_t>(picture.Height()));
  auto out = pixels.begin();
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const uint8_t* p = picture.Row(y);
    // Bytes 10, 20, 30 (hex) become 0x00302010. The top byte stays 0 and is ignored by the format.
    for (int32_t x = 0; x < picture.Width(); ++x, p += Bitmap::kBytesPerPixel)
      *out++ = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
  }
  return pixels;
}

struct ImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, ImageDeleter>;

// The image uses the vector's memory without copying it, so the vector must outlive the image and
// not be resized meanwhile. The row length is passed in bytes. A failed creation gives an empty
// pointer.
PixmanImage WrapPixels(std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
  return PixmanImage(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, pixels.data(),
                                              width * static_cast<int32_t>(sizeof(uint32_t))));
}

// Sub-pixel phases of the box convolution, as bits: 16 phases (cairo's choice for its filters).
constexpr int kBoxPhaseBits = 4;

bool SetFilter(pixman_image_t* source, PixmanFilter filter, const DisplayMapping& x,
               const DisplayMapping& y) {
  switch (filter) {
    case PixmanFilter::kNearest:
      return pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0) != 0;
    case PixmanFilter::kBilinear:
      return pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0) != 0;
    case PixmanFilter::kBox: {
      // The box sample is one screen pixel wide: 1 / ratio own pixels.
      int count = 0;
      // Widths are in own pixels: at ratio 3/2 a screen pixel covers 0.667 of one, at ratio 1/2 it
      // covers 2. The table comes from malloc and is ours to free.
      pixman_fixed_t* params = pixman_filter_create_separable_convolution(
          &count, pixman_double_to_fixed(1.0 / RatioOf(x)),
          pixman_double_to_fixed(1.0 / RatioOf(y)), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
          PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, kBoxPhaseBits, kBoxPhaseBits);
      if (params == nullptr)
        return false;
      const bool set =
          pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count) != 0;
      // pixman keeps its own copy of the parameters, so the table can go whether or not the call
      // succeeded.
      std::free(params);
      return set;
    }
  }
  return false;
}

void CompositeRegion(std::vector<uint32_t>& ownPixels, int32_t ownWidth, int32_t ownHeight,
                     PixmanFilter filter, const DisplayMapping& x, const DisplayMapping& y,
                     ScreenRect region, Bitmap& shown) {
  PixmanImage source = WrapPixels(ownPixels, ownWidth, ownHeight);
  std::vector<uint32_t> regionPixels(static_cast<size_t>(WidthOf(region)) *
                                     static_cast<size_t>(HeightOf(region)));
  // The target holds just the region, so its pixels follow one another row by row without gaps.
  PixmanImage target = WrapPixels(regionPixels, WidthOf(region), HeightOf(region));
  if (!source || !target)
    return;
  // Screen position s shows own position (s - origin) / ratio.
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  // pixman's transform leads from target to source, hence the reciprocal ratio. With ratio 3/2 and
  // origin 0.5, screen position 2 shows 2 / 1.5 - 0.5 / 1.5 = 1, the start of own pixel 1.
  transform.matrix[0][0] = pixman_double_to_fixed(1.0 / RatioOf(x));
  transform.matrix[0][2] = pixman_double_to_fixed(-x.Origin / RatioOf(x));
  transform.matrix[1][1] = pixman_double_to_fixed(1.0 / RatioOf(y));
  transform.matrix[1][2] = pixman_double_to_fixed(-y.Origin / RatioOf(y));
  if (pixman_image_set_transform(source.get(), &transform) == 0 ||
      !SetFilter(source.get(), filter, x, y)) {
    return;
  }
  // Without padding, samples beyond the picture would count as transparent black and darken the
  // edges, which an origin above 0 or a wide filter reaches.
  pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  // The region's pixel (0, 0) is the shown picture's (Left, Top): the source is read from there.
  pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), region.Left,
                           region.Top, 0, 0, 0, 0, WidthOf(region), HeightOf(region));
  // Undoes the packing of ToPixmanPixels: lowest byte first.
  auto in = regionPixels.begin();
  for (int32_t r = region.Top; r < region.Bottom; ++r) {
    uint8_t* out = shown.Row(r) + static_cast<size_t>(region.Left) * Bitmap::kBytesPerPixel;
    for (int32_t c = region.Left; c < region.Right; ++c, ++in) {
      *out++ = static_cast<uint8_t>(*in);
      *out++ = static_cast<uint8_t>(*in >> 8);
      *out++ = static_cast<uint8_t>(*in >> 16);
    }
  }
}

}  // namespace

void StretchWithPixman(const Bitmap& own, PixmanFilter filter, const DisplayMapping& x,
                       const DisplayMapping& y, ScreenRect region, Bitmap& shown) {
  region = ClippedTo(region, shown);
  if (own.IsEmpty() || IsEmptyRegion(region))
    return;
  std::vector<uint32_t> pixels = ToPixmanPixels(own);
  CompositeRegion(pixels, own.Width(), own.Height(), filter, x, y, region, shown);
}

void StretchGdiChain(const Bitmap& own, int32_t factor, PixmanFilter filter,
                     const DisplayMapping& x, const DisplayMapping& y, ScreenRect region,
                     Bitmap& shown) {
  region = ClippedTo(region, shown);
  // A factor below 1 would leave no repeated picture and, at 0, divide by zero below.
  if (own.IsEmpty() || IsEmptyRegion(region) || factor < 1)
    return;
  // The own picture with every pixel repeated factor x factor times, as 32-bit pixels.
  const std::vector<uint32_t> pixels = ToPixmanPixels(own);
  const int32_t width = own.Width() * factor;
  const int32_t height = own.Height() * factor;
  std::vector<uint32_t> repeated(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Whole division picks the own pixel: with factor 2, rows 0 and 1 come from own row 0, rows 2
  // and 3 from own row 1, and columns likewise.
  for (int32_t r = 0; r < height; ++r) {
    const uint32_t* from =
        pixels.data() + static_cast<size_t>(r / factor) * static_cast<size_t>(own.Width());
    uint32_t* to = repeated.data() + static_cast<size_t>(r) * static_cast<size_t>(width);
    for (int32_t c = 0; c < width; ++c)
      to[c] = from[c / factor];
  }
  // The repeated picture is factor times larger, so its ratio is that much smaller: 100 own pixels
  // at 3/2 become 200 at 3/4, still 150 on the screen. The origin is counted in screen pixels and
  // so stays.
  const auto down = [factor](const DisplayMapping& map) {
    return DisplayMapping{
        map.Origin, ReducedScale(ScaleRatio{map.Ratio.Numerator, map.Ratio.Denominator * factor})};
  };
  CompositeRegion(repeated, width, height, filter, down(x), down(y), region, shown);
}

}  // namespace tallovik
