/*
 * Makes the pictures on the first call and then shares them.
 */
#include "support/BuiltInPictures.h"

namespace tallovik::testing {

const CardPictures& BuiltInPictures() {
  static const CardPictures pictures = MakeCardPictures();
  return pictures;
}

}  // namespace tallovik::testing
