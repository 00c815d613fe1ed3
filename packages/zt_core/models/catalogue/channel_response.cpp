/*
 * Generates the JSON reader and writer of ChannelResponse from its field list.
 */
#include "zt_core/models/catalogue/channel_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ChannelResponse, ZT_CHANNEL_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ChannelResponse, ZT_CHANNEL_RESPONSE_FIELDS)

}  // namespace zt_core
