/*
 * Plain records for the taxes, discounts, charges and bundle of a line that can be returned.
 * Amounts are whole minor units, so shares can be added and subtracted exactly, and toJson()
 * converts them.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A tax of a returnable line, its amount in minor units.
struct ReturnableTax {
    qint64 taxID = 0;
    QString name;
    double percentage = 0;
    qint64 accountID = 0;
    QString accountName;
    bool isIGST = false;
    qint64 amountMinor = 0;

    Json toJson() const;
    bool operator==(const ReturnableTax&) const = default;
};

// A discount of a returnable line. Its id is text, unlike the numeric ids of taxes and charges.
struct ReturnableDiscount {
    QString discountID;
    QString discountName;
    QString discountType;
    // The figure the discount was set at, not money taken off; that is amountMinor.
    double value = 0;
    qint64 accountID = 0;
    QString accountName;
    qint64 amountMinor = 0;

    Json toJson() const;
    bool operator==(const ReturnableDiscount&) const = default;
};

struct ReturnableCharge {
    qint64 additionalChargeID = 0;
    QString additionalChargeName;
    QString chargeType;  // "PERCENTAGE" or "AMOUNT"
    double value = 0;
    qint64 accountID = 0;
    QString accountName;
    // Stays at this default unless a caller sets another level.
    QString appliedOnLevel = QStringLiteral("PRODUCT");
    qint64 amountMinor = 0;

    Json toJson() const;
    bool operator==(const ReturnableCharge&) const = default;
};

// The bundle a returnable line belongs to.
struct ReturnableBundleRef {
    qint64 bundleId = 0;
    qint64 bundleSubId = 0;

    // "<bundleId>:<bundleSubId>"
    QString key() const;
    // Compares both ids, as key() does.
    bool operator==(const ReturnableBundleRef&) const = default;
};

}  // namespace zt_core
