#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A stored gift voucher as the voucher tender shows it.
struct GiftVoucher {
    qint64 giftVoucherID = 0;
    QString description;
    qint64 validityDays = 0;
    double amount = 0;
    double maxVoucherValue = 0;
    QString valueType;

    // A voucher of a fixed amount. "ABSOULTE" is the back office's own word
    // for it, matched exactly; any other text is a percentage voucher.
    bool isAbsoulte() const { return valueType == QLatin1String("ABSOULTE"); }

    bool operator==(const GiftVoucher&) const = default;
};

}  // namespace zt_core
