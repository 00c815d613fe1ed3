#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "rodi/domain/tender_pages/nector_cubits.h"
#include "zt_core/models/sale/payment_request.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class ObservableFlag;
class ObservableText;
}  // namespace zt_widgets

namespace rodi {

// Pays part of a bill from the customer's Nector account: an amount of the
// wallet (wallet mode) or the value of one coin promotion on this bill
// (loyalty mode). The customer confirms with a six-digit code the back office
// sends and checks; the performed redemption and the tender amount go to
// onAccept. Every call carries the page's reference order id.
class NectorPaymentPage : public QWidget {
    Q_OBJECT
public:
    using OnAccept = std::function<void(const zt_core::NectorRedemptionRequest& request, double amount)>;

    static void navigate(QWidget* context, bool isLoyalty, OnAccept onAccept, zt_core::PaymentRequest request,
                         QString referenceOrderId, double amount);
    static NectorPaymentPage* withBlocProvider(bool isLoyalty, OnAccept onAccept, zt_core::PaymentRequest request,
                                               bool isPushed, QString referenceOrderId, double amount,
                                               int refreshSeed = 0, QWidget* parent = nullptr);

    NectorPaymentPage(bool isLoyalty, OnAccept onAccept, zt_core::PaymentRequest request, bool isPushed,
                      QString referenceOrderId, double amount, int refreshSeed, NectorSearchCustomerCubit* search,
                      NectorLoyaltyPreviewCubit* preview, NectorRedeemCubit* redeem, QWidget* parent = nullptr);

    // The host's new inputs: a changed seed fetches the page's data again.
    void rebuild(double amount, int refreshSeed);

    std::optional<double> redeemAmount() const { return redeemAmount_; }
    int selectedPromotion() const { return selectedPromotion_; }
    QLineEdit* amountField() const { return amountField_; }
    void selectPromotion(int index);
    void confirm();
    // The code dialog's submit.
    void submitCode(const QString& code);

private:
    void onSearch();
    void onPreview();
    void onRedeem();
    void render();
    void renderBalanceCard(const zt_core::NectorBalances& balances);
    void renderLoyalty();
    void setRedeemAmount(std::optional<double> amount);
    void followConfirm();
    void openCodeDialog();
    void closeDialog();
    void fetch();
    QString phone() const;

    bool isLoyalty_;
    OnAccept onAccept_;
    zt_core::PaymentRequest request_;
    bool isPushed_;
    const QString referenceOrderId_;
    double amount_;
    int refreshSeed_;
    QPointer<NectorSearchCustomerCubit> search_;
    QPointer<NectorLoyaltyPreviewCubit> preview_;
    QPointer<NectorRedeemCubit> redeem_;

    std::optional<double> redeemAmount_;
    int selectedPromotion_ = 0;
    bool dialogOpen_ = false;
    QPointer<QWidget> dialog_;

    QVBoxLayout* body_ = nullptr;
    QLineEdit* amountField_ = nullptr;
    QLabel* redeemableCoins_ = nullptr;
    QPushButton* confirm_ = nullptr;
    zt_widgets::ObservableText* codeError_ = nullptr;
    zt_widgets::ObservableFlag* submitting_ = nullptr;
};

}  // namespace rodi
