#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

namespace zt_core {

// What the Nector payment page shows of a redemption preview, a member's
// balances and a redemption; filled by the Nector repository.

struct NectorRedeemablePromotion {
    QString title;
    QString description;
    double deltaRedeemable = 0;

    bool operator==(const NectorRedeemablePromotion&) const = default;
};

struct NectorLoyaltyPreview {
    bool isAvailable = false;
    double deltaRedeemable = 0;
    double coinValue = 0;
    double creditValue = 0;
    std::optional<QString> pointsBalance;
    std::vector<NectorRedeemablePromotion> promotions;
    QStringList offers;

    static NectorLoyaltyPreview unavailable() { return {}; }

    bool operator==(const NectorLoyaltyPreview&) const = default;
};

struct NectorBalances {
    bool isFound = false;
    double walletBalance = 0;  // the credit wallet's available credit
    double coinBalance = 0;    // the coin wallet's available coins
    std::optional<QString> name;

    static NectorBalances notFound() { return {}; }

    bool operator==(const NectorBalances&) const = default;
};

struct NectorRedemptionResult {
    bool isRedeemed = false;

    bool operator==(const NectorRedemptionResult&) const = default;
};

}  // namespace zt_core
