#pragma once

#include <QWidget>

#include "zt_core/models/sale/payment_request.h"

// The tender pages the payment page opens for a credit note, a voucher and
// the Nector wallet, each behind one function so that the real page can be
// put in its place. Until then each is a page saying it is not built.
namespace rodi::payment_pages {

QWidget* creditNotePage(const zt_core::PaymentRequest& request, double remaining, QWidget* parent = nullptr);
QWidget* voucherPage(const zt_core::PaymentRequest& request, double remaining, QWidget* parent = nullptr);
QWidget* nectorPage(const zt_core::PaymentRequest& request, double remaining, bool loyalty,
                    QWidget* parent = nullptr);
// The page that follows a payment on a counter terminal.
QWidget* externalTerminalPage(QWidget* parent = nullptr);

}  // namespace rodi::payment_pages
