#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;

namespace zt_core {
class PrimaryButton;
}
namespace zt_widgets {
class Numpad;
}
namespace rodi {
namespace cart {
class SelectedCustomerCubit;
}

// How much of the due amount is paid now: the amount typed on the keypad (at
// most the due amount), then the payment page in the "creditSettlement" mode.
// The dialog closes with the payment page's result, or with none when it is
// closed or Escape is pressed.
class SettleAmountDialog : public QWidget {
    Q_OBJECT
public:
    SettleAmountDialog(double dueAmount, qint64 customerId, std::optional<QString> customerName,
                       std::optional<QString> customerPhone, QWidget* parent = nullptr);
    ~SettleAmountDialog() override;

    // The due amount as the keypad's text: "" when not above 0, "1250" for a
    // whole amount, else two decimals without trailing zeros ("1250.5").
    static QString amountInput(double dueAmount);
    // The typed text as an amount; unreadable or empty is 0.
    static double parsedAmount(const QString& text);

    QLineEdit* amountField() const { return amountController_; }
    zt_widgets::Numpad* numpad() const { return numpad_; }
    zt_core::PrimaryButton* payButton() const { return pay_; }
    QLabel* amountDisplay() const { return display_; }
    QLabel* captionLabel() const { return caption_; }
    std::optional<QString> amountError() const { return amountError_; }
    cart::SelectedCustomerCubit* selectedCustomer() const { return customer_.get(); }

    // Inside (0, due]: the payment page; outside: "Amount should be greater than 0".
    void onPay(double amount);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool inBounds(double amount) const;
    void submit();
    void refresh();
    QCoro::Task<void> navigateToPaymentPage(double amount);

    double dueAmount_ = 0;
    qint64 customerId_ = -1;
    std::optional<QString> customerName_;
    std::optional<QString> customerPhone_;
    QString dueInput_;
    std::optional<QString> amountError_;
    std::unique_ptr<cart::SelectedCustomerCubit> customer_;
    QLineEdit* amountController_ = nullptr;
    zt_widgets::Numpad* numpad_ = nullptr;
    zt_core::PrimaryButton* pay_ = nullptr;
    QLabel* display_ = nullptr;
    QLabel* caption_ = nullptr;
    bool paying_ = false;
};

}  // namespace rodi
