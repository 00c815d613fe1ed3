#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/order_follow_up_cubits.h"

class QLabel;
class QPushButton;

namespace zt_widgets {
class InputField;
}

namespace rodi {

// The sheet that sends an order's invoice by e-mail, SMS or WhatsApp (a
// proforma's by e-mail only). Typing a phone clears the e-mail and picks SMS;
// typing an e-mail picks e-mail. "Send" checks the form and sends; a reply
// with status true shows "The invoice was sent successfully." and closes, any
// other outcome shows its message and keeps the sheet open.
class SendInvoiceBottomSheet : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context, InvoiceType type, QString id);

    // The send mode: 0 e-mail, 1 SMS, 2 WhatsApp.
    SendInvoiceBottomSheet(InvoiceType type, QString id, SendInvoiceSmsWhatsappCubit* cubit, QWidget* parent = nullptr);

    int mode() const { return mode_; }
    void setMode(int mode);
    SendInvoiceSmsWhatsappCubit* cubit() const { return cubit_; }
    // Validates and, when valid, sends; false when the form refused.
    bool send();

private:
    void render();
    void onState();

    InvoiceType type_;
    QString id_;
    SendInvoiceSmsWhatsappCubit* cubit_;
    int mode_ = 0;
    zt_widgets::InputField* email_ = nullptr;
    zt_widgets::InputField* phone_ = nullptr;
    QLabel* emailError_ = nullptr;
    QLabel* phoneError_ = nullptr;
    QPushButton* sms_ = nullptr;
    QPushButton* whatsapp_ = nullptr;
    QLabel* stateError_ = nullptr;
    QWidget* fields_ = nullptr;
    QWidget* progress_ = nullptr;
    bool linking_ = false;
};

}  // namespace rodi
