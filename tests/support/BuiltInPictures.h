#pragma once

#include "recognition/CardPictures.h"

namespace tallovik::testing {

// The built-in card pictures, made once for the whole test program.
const CardPictures& BuiltInPictures();

}  // namespace tallovik::testing
