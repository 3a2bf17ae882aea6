// ShowBallArea: one of the hint areas of the first game; see HintArea.h.
#pragma once

#include "gameplay/HintArea.h"
