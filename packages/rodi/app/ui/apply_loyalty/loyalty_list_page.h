#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/apply_loyalty/loyalty_cubits.h"
#include "zt_core/models/customer/selected_customer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class ObservableText;
}

namespace rodi {

// Redeems a customer's points in the store's own programme: the programme
// and its rate, the balance, the points to redeem (typed or one of three
// choices), a one-time password to the customer when the programme asks for
// one, and the redemption handed back. The password stays inside its holder:
// the OTP dialog is given no expected code, the page checks what is typed.
// While open the page mirrors the redemption on the customer display.
class LoyaltyListPage : public QWidget {
    Q_OBJECT
public:
    using OnAccept = std::function<void(const zt_payment::LoyaltyPaymentMeta&)>;

    static QCoro::Task<std::optional<zt_payment::LoyaltyPaymentMeta>> navigate(QWidget* context,
                                                                              zt_core::CustomerPhoneAndName customer,
                                                                              bool isFromBillingPage = false,
                                                                              OnAccept onAccept = {});
    // The page with its three state holders, for embedding.
    static LoyaltyListPage* withBlocProvider(zt_core::CustomerPhoneAndName customer, OnAccept onAccept,
                                             bool isFromBillingPage = false, QWidget* parent = nullptr);

    LoyaltyListPage(zt_core::CustomerPhoneAndName customer, OnAccept onAccept, bool isFromBillingPage,
                    LoyaltyPointsCubit* programme, CustomerLoyaltyPointsCubit* balance, SendRedeemLoyaltyOtpCubit* otp,
                    QWidget* parent = nullptr);
    ~LoyaltyListPage() override;

    qint64 points() const { return points_; }
    double balance() const { return balance_; }
    QLineEdit* pointsField() const { return field_; }
    void chooseQuick(qint64 value);
    void redeem();

private:
    void onProgramme();
    void onBalance();
    void onOtp();
    void setPoints(qint64 points);
    void renderQuickChoices();
    void pushToDisplay();
    void submit();
    void showOtpDialog();

    zt_core::CustomerPhoneAndName customer_;
    OnAccept onAccept_;
    bool isFromBillingPage_;
    QPointer<LoyaltyPointsCubit> programme_;
    QPointer<CustomerLoyaltyPointsCubit> balanceCubit_;
    QPointer<SendRedeemLoyaltyOtpCubit> otp_;
    std::shared_ptr<zt_core::SendOtpLoyaltyVerificationResponse> sent_;

    qint64 points_ = 0;
    QString programmeName_;
    QString rateLabel_;
    double redeemAmount_ = 0;
    qint64 otpFlag_ = 0;
    double balance_ = 0;
    std::optional<LoyaltyPoints> loaded_;

    QLabel* programmeInfo_ = nullptr;
    QLabel* customerCard_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* quick_ = nullptr;
    QPushButton* redeemButton_ = nullptr;
    zt_widgets::ObservableText* otpError_ = nullptr;
};

}  // namespace rodi
