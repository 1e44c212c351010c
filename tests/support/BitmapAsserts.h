#pragma once

#include <gtest/gtest.h>

#include "imaging/Bitmap.h"

namespace tallovik::testing {

// Equal size and bytes; on a difference, says where the first one is.
::testing::AssertionResult SameBitmap(const Bitmap& expected, const Bitmap& actual);

}  // namespace tallovik::testing
