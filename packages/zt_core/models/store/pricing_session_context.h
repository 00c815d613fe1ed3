#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/store/channel_pricing_config.h"

namespace zt_core {

// The pricing of one billing session: the channel it sells on, that channel's
// price list and rules, and the selected customer. The billing screen builds
// none for channel id -1.
struct PricingSessionContext {
    std::optional<qint64> channelId;
    std::optional<QString> priceListId;
    std::optional<QString> customerId;
    QString source = QStringLiteral("POS");
    std::optional<ChannelPricingConfig> config;

    // Six lines on the developer console under "PRICE_CONTEXT"; a missing
    // value reads "null".
    void printLog() const;

    bool operator==(const PricingSessionContext&) const = default;
};

}  // namespace zt_core
