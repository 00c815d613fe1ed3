#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QtGlobal>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

// The identifiers the terminal makes, over the counters and prefixes kept in
// the preferences. Only a fine-dining order id advances its counter here; a
// sale's counter moves on once the sale is saved. A counter at the largest
// integer is refused (CounterExhaustedError) by every reader that would need
// the number after it.
class IDGenerator {
public:
    // The chain id is read when needed, so a later sign-in is seen.
    IDGenerator(std::shared_ptr<AppPreference> prefs, std::function<QString()> chainId);

    QString generateOrderID(bool isDedoDodi = false, bool isNoCharge = false);
    // Moves the sale counter ("lastNCOrderID" for a no-charge sale, else
    // "lastOrderNumber") past the id generateOrderID handed out; called once
    // the sale is saved, so the next sale gets the next number.
    void advanceOrderNumber(bool isNoCharge);
    // Each moves its counter one on, in one step: "lastOrderNumber",
    // "lastNCOrderID", "lastTempOrderNumber" and "lastRefundOrderID".
    void updateLastOrderId() { advance(QStringLiteral("lastOrderNumber")); }
    void updateLastNCOrderId() { advance(QStringLiteral("lastNCOrderID")); }
    void updateLastTempOrderId() { advance(QStringLiteral("lastTempOrderNumber")); }
    void updateLastRefundOrderId() { advance(QStringLiteral("lastRefundOrderID")); }
    QString generateRefundOrderId() const;
    QString generateSORefundOrderId() const;
    QString generateTempOrderID() const;
    QString generateProformaInvoiceID() const;
    QString generateIdempotencyKey() const;

private:
    void advance(const QString& key);
    qint64 counter(const QString& key) const;
    QString text(const QString& key) const;

    std::shared_ptr<AppPreference> prefs_;
    std::function<QString()> chainId_;
};

}  // namespace zt_core
