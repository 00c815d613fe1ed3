#pragma once

// What the customer-facing display shows, kept on the till's side: the
// welcome screen, the cart or a loyalty redemption. The display window reads
// it; a sale's success latched on the display is not interrupted.

#include <functional>
#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace rodi {

struct CustomerLoyaltySnapshot {
    double availablePoints = 0;
    QString schemeName;
    QString redeemRateLabel;
    double pointsToRedeem = 0;
    double redeemValue = 0;
    QString currencyCode;
    bool loading = false;

    zt_core::Json toJson() const;
    bool operator==(const CustomerLoyaltySnapshot&) const = default;
};

class CustomerDisplayService {
public:
    enum class Screen { welcome, cart, loyalty };

    static CustomerDisplayService& instance();

    void enterWelcome();
    void pushLoyalty(const CustomerLoyaltySnapshot& snapshot);
    // Back to the cart when it has lines, else to the welcome screen.
    void exitLoyalty();
    void setSuccessLatched(bool latched) { successLatched_ = latched; }
    // Whether the selling screen's cart has lines; none counts as empty.
    void setCartHasLines(std::function<bool()> hasLines) { cartHasLines_ = std::move(hasLines); }

    Screen screen() const { return screen_; }
    const std::optional<CustomerLoyaltySnapshot>& loyalty() const { return loyalty_; }

private:
    Screen screen_ = Screen::welcome;
    std::optional<CustomerLoyaltySnapshot> loyalty_;
    bool successLatched_ = false;
    std::function<bool()> cartHasLines_;
};

}  // namespace rodi
