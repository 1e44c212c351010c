#pragma once

namespace tallovik {

// How wide the vector instructions are that the arithmetic on whole lines runs in. Any x86-64
// processor has 128-bit ones; one with AVX2 (most made since 2013) also has 256-bit ones, which
// do the same arithmetic on twice as many values at a time. Both widths give the same values to
// the last bit: each runs the same single multiplications and additions in the same order (never
// a fused multiply-add), so the width changes the speed only.
enum class VectorWidth {
  kNarrow,
  kWide,
};

// The widest this processor runs (kNarrow on a processor that is not x86).
VectorWidth WidestVectors();

}  // namespace tallovik

// Compiles a function for the wide vectors. It may be called only where WidestVectors() is
// kWide; whatever is inlined into it is compiled for them too.
#if defined(__x86_64__) || defined(__i386__)
#define TALLOVIK_WIDE_VECTORS [[gnu::target("avx2")]]
#else
#define TALLOVIK_WIDE_VECTORS
#endif
