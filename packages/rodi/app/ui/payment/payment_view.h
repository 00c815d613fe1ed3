#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/sale/selected_payment.h"

class QVBoxLayout;

namespace zt_payment {
class GetPaymentTypes;
}
namespace zt_widgets {
class ObservablePayType;
class PaymentWidget;
}  // namespace zt_widgets

namespace rodi {

class CustomerDisplayService;

// What the payment page hands its mode panel on every redraw.
struct PaymentViewInputs {
    zt_core::PaymentRequest request;
    std::optional<zt_core::Payment> selectedPayment;
    std::function<void(const zt_core::Payment&)> onPaymentTap;
    zt_widgets::ObservablePayType* payType = nullptr;
    std::function<void()> onComplete;
    std::function<void(const zt_core::Payment&, double)> onCreditNoteSettlement;
    std::function<void(const zt_core::Payment&, double)> onCashSettlement;
    std::function<void(const zt_core::Payment&, double)> onNectorWalletSettlement;
    bool isComplete = false;
    std::vector<zt_core::SelectedPayment> selectedPayments;
    std::function<void(const zt_core::SelectedPayment&)> onRemovePayment;
    double remainingAmount = 0;
    bool showCashSettlement = false;
    bool showIssueCreditNote = false;
    bool showNectorWalletSettlement = false;
    std::optional<zt_core::Payment> nectorWalletPayment;
    std::function<bool(const zt_core::Payment&)> isPaymentEnabled;
    // False while a page or payment is in front of the payment page: its
    // shortcuts then do nothing.
    std::function<bool()> acceptsInput;
    // "accept_payment" while the accept sheet is embedded beside the view.
    std::function<void()> onAcceptShortcut;
    // Told the modes offered and the one tapped; none: nothing is told.
    CustomerDisplayService* display = nullptr;
};

// The payment mode panel: loads the store's modes for the request's keys,
// offers those the bill takes, labels them and hands everything to the
// shared payment panel. The cash, card and UPI shortcuts tap the first
// loaded mode of their key.
class PaymentView : public QWidget {
    Q_OBJECT
public:
    PaymentView(std::shared_ptr<zt_payment::GetPaymentTypes> modes, PaymentViewInputs inputs,
                QWidget* parent = nullptr);

    void setInputs(PaymentViewInputs inputs);
    bool isLoaded() const { return loaded_.has_value(); }
    const std::vector<zt_core::Payment>& loadedModes() const;
    std::vector<zt_core::Payment> offeredModes() const;
    QString errorText() const { return error_; }
    QString label(const zt_core::Payment& mode) const;
    void dispatchShortcut(const QString& shortcutId);

private:
    QCoro::Task<void> loadPaymentMethods();
    void rebuild();
    // After a rebuild: the focus back on the tender it was on, or on "Confirm Payment".
    void placeFocus(bool hadFocus, const QString& tender);

    std::shared_ptr<zt_payment::GetPaymentTypes> modes_;
    PaymentViewInputs inputs_;
    std::optional<std::vector<zt_core::Payment>> loaded_;
    // The keys the modes were read for (none: all the store's), and the read
    // whose answer counts; a request naming other keys reads them again.
    std::optional<QStringList> loadedKeys_;
    int loadGeneration_ = 0;
    QString error_;
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> content_;
};

}  // namespace rodi
