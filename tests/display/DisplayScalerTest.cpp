/*
 * Turns every listed scaler into its name and back, and expects no scaler for "Bilinear" or an
 * empty name.
 */
#include "display/DisplayScaler.h"

#include <gtest/gtest.h>

namespace tallovik {
namespace {

TEST(DisplayScaler, EveryScalerHasANameTheToolsTake) {
  for (const DisplayScaler scaler : AllDisplayScalers())
    EXPECT_EQ(DisplayScalerFromName(DisplayScalerName(scaler)), scaler);
  EXPECT_EQ(DisplayScalerFromName("Bilinear"), std::nullopt);
  EXPECT_EQ(DisplayScalerFromName(""), std::nullopt);
}

}  // namespace
}  // namespace tallovik
