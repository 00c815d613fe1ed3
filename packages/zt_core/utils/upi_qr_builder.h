#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The UPI payment link printed as a QR code on a bill.
struct UpiQrBuilder {
    // None when the UPI value is empty or blank. A value that already holds a
    // "upi://" link is augmented with the amount and currency it lacks;
    // otherwise a link is built from the bare UPI id.
    static std::optional<QString> buildPaymentUri(const std::optional<QString>& upiIdOrLink, double amount,
                                                  const QString& currencyCode);

private:
    static QString augmentExistingLink(const QString& text, double amount, const QString& currency);
    static QString firstUpiLink(const QString& text);
};

}  // namespace zt_core
