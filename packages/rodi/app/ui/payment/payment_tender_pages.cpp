#include "rodi/app/ui/payment/payment_tender_pages.h"

#include "rodi/app/ui/common/not_built_page.h"

namespace rodi::payment_pages {

QWidget* creditNotePage(const zt_core::PaymentRequest&, double, CreditNoteResult, QWidget* parent) {
    return new NotBuiltPage(QStringLiteral("Credit Note"), QStringLiteral("Redeeming a credit note is not built yet."),
                            parent);
}

QWidget* voucherPage(const zt_core::PaymentRequest&, double, VoucherResult, QWidget* parent) {
    return new NotBuiltPage(QStringLiteral("Voucher"), QStringLiteral("Paying with a voucher is not built yet."),
                            parent);
}

QWidget* nectorPage(const zt_core::PaymentRequest&, double, bool loyalty, const QString&, NectorResult, QWidget* parent) {
    return new NotBuiltPage(loyalty ? QStringLiteral("Nector Loyalty") : QStringLiteral("Nector Wallet"),
                            QStringLiteral("Paying through Nector is not built yet."), parent);
}

QWidget* externalTerminalPage(QWidget* parent) {
    return new NotBuiltPage(QStringLiteral("Card Terminal"),
                            QStringLiteral("Following a payment on the terminal is not built yet."), parent);
}

}  // namespace rodi::payment_pages
