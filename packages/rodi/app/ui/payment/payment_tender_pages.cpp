/*
 * Forwards a tender page request to the page class that serves it and returns the new widget with
 * its callback attached. The result reaches the caller through that callback, not through the
 * return value.
 */
#include "rodi/app/ui/payment/payment_tender_pages.h"

#include "rodi/app/ui/apply_loyalty/loyalty_list_page.h"
#include "rodi/app/ui/nector/nector_payment_page.h"
#include "rodi/app/ui/payment/credit_note/credit_note_page.h"
#include "rodi/app/ui/payment/voucher/voucher_payment_page.h"

namespace rodi::payment_pages {

// Pushed when no parent is given (mobile windows), else embedded in the page's side sheet.
QWidget* creditNotePage(const zt_core::PaymentRequest& request, double remaining, CreditNoteResult onResult,
                        QWidget* parent) {
    return CreditNotePage::withBlocProvider(request, std::move(onResult), remaining, parent, parent == nullptr);
}

QWidget* voucherPage(const zt_core::PaymentRequest& request, double remaining, VoucherResult onResult, QWidget* parent) {
    return VoucherPaymentPage::withBlocProvider(request, remaining, std::move(onResult), parent);
}

QWidget* nectorPage(const zt_core::PaymentRequest& request, double remaining, bool loyalty, const QString& orderId,
                    NectorResult onResult, QWidget* parent) {
    // The Nector page reports a redemption request together with the amount, while this interface
    // promises just the amount, so the adapter drops the request. An empty onResult is tolerated
    // and the amount is then ignored.
    auto onAccept = [onResult = std::move(onResult)](const zt_core::NectorRedemptionRequest&, double amount) {
        if (onResult) onResult(amount);
    };
    // A null parent yields true here, as for the credit note page.
    return NectorPaymentPage::withBlocProvider(loyalty, std::move(onAccept), request, parent == nullptr, orderId, remaining,
                                               0, parent);
}

QWidget* loyaltyPage(const zt_core::CustomerPhoneAndName& customer, LoyaltyResult onResult, QWidget* parent) {
    return LoyaltyListPage::withBlocProvider(customer, std::move(onResult), false, parent);
}

}  // namespace rodi::payment_pages
