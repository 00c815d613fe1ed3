/*
 * Writes a pricing session's channel, price list and four channel rules to the developer log, one
 * line each. The customer and source are not logged.
 */
#include "zt_core/models/store/pricing_session_context.h"

#include "zt_core/utils/dev_log.h"

namespace zt_core {

namespace {

// The member pointer lets one helper serve all four switches. A missing config gives "null", which
// keeps it apart from a switch that is off, "false".
QString flagText(const std::optional<ChannelPricingConfig>& config, bool ChannelPricingConfig::*flag) {
    if (!config) return QStringLiteral("null");
    return (*config).*flag ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

void PricingSessionContext::printLog() const {
    const QString name = QStringLiteral("PRICE_CONTEXT");
    // The test is on presence, not value: channel id 0 prints "0", and only an unset id prints
    // "null".
    DevLog::write(QStringLiteral("Channel ID: ") + (channelId ? QString::number(*channelId) : QStringLiteral("null")),
                  name);
    DevLog::write(QStringLiteral("PRICE ID: ") + priceListId.value_or(QStringLiteral("null")), name);
    DevLog::write(QStringLiteral("ALLOW SELLING UNMAPPED: ") +
                      flagText(config, &ChannelPricingConfig::allowSellingUnmappedProducts),
                  name);
    DevLog::write(QStringLiteral("APPLY TAX: ") + flagText(config, &ChannelPricingConfig::applyTaxesForChannelOrders),
                  name);
    DevLog::write(
        QStringLiteral("APPLY DISCOUNT: ") + flagText(config, &ChannelPricingConfig::applyDiscountForChannelOrders),
        name);
    DevLog::write(
        QStringLiteral("APPLY CHARGE: ") + flagText(config, &ChannelPricingConfig::applyChargesForChannelOrders), name);
}

}  // namespace zt_core
