#include "zt_core/models/sale/accept_payment_model.h"

#include "zt_core/utils/number_formatter.h"

namespace zt_core {

AcceptPaymentModel::AcceptPaymentModel(double amount, double changeBack, double originalPayable, Details details)
    : amount_(NumberFormatter::roundDouble(amount)),
      changeBack_(changeBack),
      originalPayable_(originalPayable),
      details_(std::move(details)) {}

AcceptPaymentModel::AcceptPaymentModel(double amount, double changeBack, double originalPayable)
    : AcceptPaymentModel(amount, changeBack, originalPayable, Details{}) {}

AcceptPaymentModel AcceptPaymentModel::copyWith(double amount) const { return copyWith(amount, Changes{}); }

AcceptPaymentModel AcceptPaymentModel::ofAmount(double amount) { return AcceptPaymentModel(amount, 0, amount); }

AcceptPaymentModel AcceptPaymentModel::copyWith(double amount, const Changes& changes) const {
    Details next = details_;
    if (changes.transactionNumber) next.transactionNumber = changes.transactionNumber;
    if (changes.cardType) next.cardType = changes.cardType;
    if (changes.lastFourDigit) next.lastFourDigit = changes.lastFourDigit;
    if (changes.walletType) next.walletType = changes.walletType;
    if (changes.chequeNumber) next.chequeNumber = changes.chequeNumber;
    if (changes.bankName) next.bankName = changes.bankName;
    if (changes.chequeDate) next.chequeDate = changes.chequeDate;
    if (changes.deviceSerialNumber) next.deviceSerialNumber = changes.deviceSerialNumber;
    return AcceptPaymentModel(amount, changes.changeBack.value_or(changeBack_),
                              changes.originalPayable.value_or(originalPayable_), std::move(next));
}

}  // namespace zt_core
