/*
 * On x86, asks the processor for AVX2 once, at the first call, and keeps the answer.
 */
#include "display/VectorWidth.h"

namespace tallovik {

VectorWidth WidestVectors() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool wide = __builtin_cpu_supports("avx2") != 0;
  return wide ? VectorWidth::kWide : VectorWidth::kNarrow;
#else
  return VectorWidth::kNarrow;
#endif
}

}  // namespace tallovik
