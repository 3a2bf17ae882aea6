/*
 * Builds the UFO's closed flight loops from lists of points, choosing by index.
 */
#include "opponents/UfoPaths.h"

namespace nubo {

Path UfoPath(int index) {
  switch (index) {
    case 1:
      // The centre, (320, 232), is listed first and fifth, so the two lobes cross there.
      return Path({{320, 232},
                   {432, 152},
                   {536, 232},
                   {432, 312},
                   {320, 232},
                   {208, 152},
                   {104, 232},
                   {208, 312}},
                  /*closed=*/true, /*smooth=*/true);
    case 2:
      // The last point joins the first, which makes the dash back a diagonal from (544, 320) to
      // (96, 144).
      return Path({{96, 144},
                   {96, 320},
                   {208, 320},
                   {208, 144},
                   {320, 144},
                   {320, 320},
                   {432, 320},
                   {432, 144},
                   {544, 144},
                   {544, 320}},
                  /*closed=*/true);
    default:
      return Path({{96, 160}, {544, 160}, {544, 288}, {96, 288}}, /*closed=*/true);
  }
}

}  // namespace nubo
