// The panels that hold the buttons still, as the buttons ask for them (core/Button.h): the
// message box, and the daily reward panel once there is one.
#pragma once

#include <memory>

#include "core/Button.h"

namespace nubo {

std::shared_ptr<ButtonPanels> MakeButtonPanels();

}  // namespace nubo
