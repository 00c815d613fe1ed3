#pragma once

#include <memory>

#include "rodi/app/ui/home/order_notification_banner.h"

namespace rodi {

// The online-order alarm on the default audio output: the packaged sound,
// repeated until stopped. Only the program links the audio library.
std::unique_ptr<OrderAlarmPlayer> makeMediaAlarmPlayer();

}  // namespace rodi
