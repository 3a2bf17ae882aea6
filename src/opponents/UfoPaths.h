// The UFO's three flight paths, in field coordinates. Each is a closed loop, so flying it again
// and again never makes the UFO jump: its far end is where it began.
//
// All three keep the UFO above the wall's lower half (its centre from y 128 to 336) and its whole
// picture inside the side walls (centre from x 96 to 544), so every drop lands in one of the
// wall's nine columns. Each has stretches that climb or dive in one column, where a bat standing
// under it can shoot it without leading the shot.
#pragma once

#include "platform/Path.h"

namespace nubo {

inline constexpr int kUfoPathCount = 3;
// How far the UFO's centre may go, so that its picture stays between the side walls and above
// the wall's lower half.
inline constexpr double kUfoPathLeft = 96, kUfoPathRight = 544;
inline constexpr double kUfoPathTop = 128, kUfoPathBottom = 336;

// Path 0, the box: across the top, down the right, back along the bottom, up the left.
// Path 1, the eight: a smooth figure of eight over the middle of the field.
// Path 2, the comb: dives and climbs through five columns, then dashes back.
// An index outside 0..2 gives path 0.
Path UfoPath(int index);

}  // namespace nubo
