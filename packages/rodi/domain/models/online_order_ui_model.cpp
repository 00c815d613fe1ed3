/*
 * Answers the yes-or-no questions about an online order by comparing its status or channel text
 * with fixed words. All of them go through one helper, so they treat case and outer blanks alike.
 */
#include "rodi/domain/models/online_order_ui_model.h"

#include <initializer_list>

namespace rodi {

namespace {

// Only the order's text is normalised, so the words passed in must be upper case. " Food Ready "
// becomes "FOOD READY" and matches; an empty text matches none of the words used here.
bool onlineOrderStatusIs(const QString& status, std::initializer_list<const char*> texts) {
    const QString s = status.trimmed().toUpper();
    for (const char* t : texts) {
        if (s == QLatin1String(t)) return true;
    }
    return false;
}

}  // namespace

bool OnlineOrderUiModel::isPlaced() const { return onlineOrderStatusIs(status, {"PLACED"}); }
bool OnlineOrderUiModel::isAccepted() const { return onlineOrderStatusIs(status, {"ACCEPTED", "ACKNOWLEDGED"}); }
bool OnlineOrderUiModel::isFoodReady() const { return onlineOrderStatusIs(status, {"FOOD READY", "READY"}); }
bool OnlineOrderUiModel::isAssigned() const { return onlineOrderStatusIs(status, {"ASSIGNED"}); }
bool OnlineOrderUiModel::isDispatched() const { return onlineOrderStatusIs(status, {"DISPATCHED"}); }
bool OnlineOrderUiModel::isInvoiced() const { return onlineOrderStatusIs(status, {"INVOICED"}); }
bool OnlineOrderUiModel::isDelivered() const { return onlineOrderStatusIs(status, {"DELIVERED"}); }
bool OnlineOrderUiModel::isRejected() const { return onlineOrderStatusIs(status, {"REJECTED"}); }
bool OnlineOrderUiModel::isCancelled() const { return onlineOrderStatusIs(status, {"CANCELLED", "CANCELED"}); }
// Tests the integration channel, not the status.
bool OnlineOrderUiModel::isUnicommerceChannel() const {
    return onlineOrderStatusIs(integrationChannel, {"UNICOMMERCE", "EASYECOM"});
}

}  // namespace rodi
