#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// What the cashier confirmed for one tender on the accept payment sheet: the
// amount to take (or pay back) and the details the tender needs. The amount is
// kept rounded to two decimals by every way of making or changing the model,
// so it is read through amount().
class AcceptPaymentModel {
public:
    // The optional details, by name; the amount and its two companions are
    // given positionally.
    struct Details {
        std::optional<QString> creditNoteId;
        std::optional<QString> transactionNumber;
        std::optional<QString> cardType;
        std::optional<QString> lastFourDigit;
        std::optional<QString> voucherCode;
        std::optional<QString> walletType;
        std::optional<QString> chequeNumber;
        std::optional<QString> bankName;
        std::optional<QString> chequeDate;
        std::optional<qint64> loyaltyId;
        std::optional<double> loyaltyPoints;
        std::optional<QString> loyaltyName;
        std::optional<double> loyaltyPointsBalance;
        std::optional<QString> deviceSerialNumber;
        bool isIssueCreditNote = false;

        bool operator==(const Details&) const = default;
    };

    // What copyWith may replace; the credit note, voucher, loyalty fields and
    // isIssueCreditNote always carry over.
    struct Changes {
        std::optional<double> changeBack;
        std::optional<double> originalPayable;
        std::optional<QString> transactionNumber;
        std::optional<QString> cardType;
        std::optional<QString> lastFourDigit;
        std::optional<QString> walletType;
        std::optional<QString> chequeNumber;
        std::optional<QString> bankName;
        std::optional<QString> chequeDate;
        std::optional<QString> deviceSerialNumber;
    };

    AcceptPaymentModel() = default;
    AcceptPaymentModel(double amount, double changeBack, double originalPayable);
    AcceptPaymentModel(double amount, double changeBack, double originalPayable, Details details);
    // Amount x, no change back, x as the original payable and nothing else.
    static AcceptPaymentModel ofAmount(double amount);

    AcceptPaymentModel copyWith(double amount) const;
    AcceptPaymentModel copyWith(double amount, const Changes& changes) const;

    double amount() const { return amount_; }
    double changeBack() const { return changeBack_; }
    double originalPayable() const { return originalPayable_; }
    const Details& details() const { return details_; }

    const std::optional<QString>& creditNoteId() const { return details_.creditNoteId; }
    const std::optional<QString>& transactionNumber() const { return details_.transactionNumber; }
    const std::optional<QString>& cardType() const { return details_.cardType; }
    const std::optional<QString>& lastFourDigit() const { return details_.lastFourDigit; }
    const std::optional<QString>& voucherCode() const { return details_.voucherCode; }
    const std::optional<QString>& walletType() const { return details_.walletType; }
    const std::optional<QString>& chequeNumber() const { return details_.chequeNumber; }
    const std::optional<QString>& bankName() const { return details_.bankName; }
    const std::optional<QString>& chequeDate() const { return details_.chequeDate; }
    std::optional<qint64> loyaltyId() const { return details_.loyaltyId; }
    std::optional<double> loyaltyPoints() const { return details_.loyaltyPoints; }
    const std::optional<QString>& loyaltyName() const { return details_.loyaltyName; }
    std::optional<double> loyaltyPointsBalance() const { return details_.loyaltyPointsBalance; }
    const std::optional<QString>& deviceSerialNumber() const { return details_.deviceSerialNumber; }
    bool isIssueCreditNote() const { return details_.isIssueCreditNote; }

    bool operator==(const AcceptPaymentModel&) const = default;

private:
    double amount_ = 0;
    double changeBack_ = 0;
    double originalPayable_ = 0;
    Details details_;
};

}  // namespace zt_core
