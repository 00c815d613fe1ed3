#pragma once

#include <functional>

#include <QWidget>

#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_payment/domain/strategy/payment_meta.h"

// The tender pages the payment page opens for a credit note, a voucher,
// loyalty points and the Nector wallet, each behind one function: the page with its own state
// holders, pushed when no parent is given, else embedded in the side sheet.
namespace rodi::payment_pages {

// Each page hands its result to the callback: the credit note's id and
// amount, the voucher's code and amount, the Nector amount to proceed with.
using CreditNoteResult = std::function<void(const QString& creditNoteId, double amount)>;
using VoucherResult = std::function<void(const zt_payment::VoucherPaymentMeta& meta)>;
using NectorResult = std::function<void(double amount)>;
using LoyaltyResult = std::function<void(const zt_payment::LoyaltyPaymentMeta& meta)>;

QWidget* creditNotePage(const zt_core::PaymentRequest& request, double remaining, CreditNoteResult onResult,
                        QWidget* parent = nullptr);
QWidget* voucherPage(const zt_core::PaymentRequest& request, double remaining, VoucherResult onResult,
                     QWidget* parent = nullptr);
// `orderId` is the order id the redemption is made for; a removed Nector
// tender is reversed under it.
QWidget* nectorPage(const zt_core::PaymentRequest& request, double remaining, bool loyalty, const QString& orderId,
                    NectorResult onResult, QWidget* parent = nullptr);

// The store's own loyalty programme for the sale's customer.
QWidget* loyaltyPage(const zt_core::CustomerPhoneAndName& customer, LoyaltyResult onResult, QWidget* parent = nullptr);

}  // namespace rodi::payment_pages
