#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/tender_pages/voucher_cubits.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_payment/domain/strategy/payment_meta.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace rodi {

// Takes a gift-voucher code as a tender. Where the store validates vouchers
// the back office checks the code, holds the voucher for this sale and says
// what it pays; otherwise any code pays what is still due. Clearing the code
// releases the voucher on the back office; closing the page does not.
class VoucherPaymentPage : public QWidget {
    Q_OBJECT
public:
    using OnAccept = std::function<void(const zt_payment::VoucherPaymentMeta&)>;

    // Pushed with a close control; answers the meta when closed on acceptance.
    static QCoro::Task<std::optional<zt_payment::VoucherPaymentMeta>> navigate(QWidget* context,
                                                                              zt_core::PaymentRequest request,
                                                                              double amount);
    // The page with its two state holders; with onAccept it stays open on acceptance.
    static VoucherPaymentPage* withBlocProvider(zt_core::PaymentRequest request, double amount, OnAccept onAccept = {},
                                                QWidget* parent = nullptr);

    VoucherPaymentPage(zt_core::PaymentRequest request, double payingAmount, OnAccept onAccept,
                       ValidateVoucherCubit* validate, UnblockVoucherCubit* unblock, QWidget* parent = nullptr);
    ~VoucherPaymentPage() override;

    QLineEdit* codeField() const { return field_; }
    bool isApplied() const { return applied_; }
    std::optional<double> acceptAmount() const { return acceptAmount_; }
    void submit();
    void release();

private:
    void accept();
    void onValidate();
    void onUnblock();
    void setApplied(bool applied);
    void setAcceptAmount(std::optional<double> amount);

    zt_core::PaymentRequest request_;
    double payingAmount_;
    OnAccept onAccept_;
    QPointer<ValidateVoucherCubit> validate_;
    QPointer<UnblockVoucherCubit> unblock_;
    std::optional<double> acceptAmount_;
    bool applied_ = false;

    QLabel* payable_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* clear_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace rodi
