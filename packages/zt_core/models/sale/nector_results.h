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
    double value = 0;

    bool operator==(const NectorRedeemablePromotion&) const = default;
};

struct NectorLoyaltyPreview {
    bool isAvailable = false;
    double redeemableDelta = 0;
    double coinValue = 0;
    double creditValue = 0;
    std::optional<QString> pointsBalance;
    std::vector<NectorRedeemablePromotion> promotions;
    QStringList offers;

    static NectorLoyaltyPreview unavailable() { return {}; }

    bool operator==(const NectorLoyaltyPreview&) const = default;
};

struct NectorBalances {
    bool found = false;
    double walletCredit = 0;  // the credit wallet's available credit
    double walletAmount = 0;  // the wallet's available amount
    std::optional<QString> customerName;

    static NectorBalances notFound() { return {}; }

    bool operator==(const NectorBalances&) const = default;
};

struct NectorRedemptionResult {
    bool hasItem = false;

    bool operator==(const NectorRedemptionResult&) const = default;
};

}  // namespace zt_core
