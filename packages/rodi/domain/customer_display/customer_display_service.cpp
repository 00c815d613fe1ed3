#include "rodi/domain/customer_display/customer_display_service.h"

namespace rodi {

zt_core::Json CustomerLoyaltySnapshot::toJson() const {
    return zt_core::Json{{"availablePoints", availablePoints}, {"schemeName", schemeName.toStdString()},
                         {"redeemRateLabel", redeemRateLabel.toStdString()}, {"pointsToRedeem", pointsToRedeem},
                         {"redeemValue", redeemValue}, {"currencyCode", currencyCode.toStdString()},
                         {"loading", loading}};
}

CustomerDisplayService& CustomerDisplayService::instance() {
    static CustomerDisplayService service;
    return service;
}

void CustomerDisplayService::enterWelcome() {
    screen_ = Screen::welcome;
    loyalty_.reset();
}

void CustomerDisplayService::pushLoyalty(const CustomerLoyaltySnapshot& snapshot) {
    if (successLatched_) return;
    screen_ = Screen::loyalty;
    loyalty_ = snapshot;
}

void CustomerDisplayService::exitLoyalty() {
    if (successLatched_) return;
    screen_ = cartHasLines_ && cartHasLines_() ? Screen::cart : Screen::welcome;
    loyalty_.reset();
}

}  // namespace rodi
