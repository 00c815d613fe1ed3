#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/body_with_side_sheet.h"
#include "rodi/app/ui/payment/external_payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/payment/rail_page_rules.h"
#include "rodi/domain/payment/provider_rules.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/restaurant/item_summary.h"
#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/global_types_pojo.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/user/user_info.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_payment/domain/strategy/payment_meta.h"
#include "zt_payment/presentation/blocs/payment/payment_event.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"
#include "zt_payment/presentation/cubits/selected_payment_cubit.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_data_source {
class PaymentAndAccountRepository;
}
namespace zt_payment {
class GetPaymentTypes;
class PaymentBloc;
}  // namespace zt_payment
namespace zt_widgets {
class ObservablePayType;
}
namespace rodi::cart {
class CartBloc;
class SelectedCustomerCubit;
}

namespace rodi {

class AcceptPayment;
struct AcceptPaymentConfig;
class CustomerDisplayService;
class UnblockVoucherCubit;
class BodyWithSideSheet;
class PaymentView;

// The page closes with this when a PAN had to be entered first.
struct PanUpdateRequested {
    QString pan;
};

struct PaymentPageOptions {
    zt_core::PaymentRequest request;
    std::vector<zt_core::ItemSummary> itemSummary;
    std::optional<zt_core::AcceptPaymentModel> autoAcceptModel;
    std::optional<zt_core::Payment> autoPayment;
    bool hideBackButton = false;
    bool paymentViewOnly = false;
    bool showAppBar = true;
    bool showBillingDetails = true;
    // Set: the result goes here and the page stays.
    std::function<void(const zt_payment::ZTPaymentSuccess&)> onPaymentSuccess;
    std::optional<QString> orderId;
    // Handed to the terminal page, which saves the sale as a pending order
    // once the terminal took the request.
    SavePendingOrder onSavePendingOrder;
    // A terminal payment to follow again (the recovery at start).
    std::optional<zt_payment::PaymentCheckStatus> initialCheckStatus;
    // The sale's cart, told the customer the page fetches; none: only the
    // selected customer is set.
    cart::CartBloc* cart = nullptr;
};

// What the page works with; fromLocator() gives the program's own.
struct PaymentPageServices {
    zt_payment::PaymentBlocServices payment;
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository;
    std::function<QCoro::Task<bool>(QWidget*, QString, QString, PermissionGateOptions)> permission;
    std::function<payment::ProviderSession()> session;
    std::function<QCoro::Task<std::vector<zt_core::UserInfo>>()> billingUsers;
    bool indiaMarket = true;
    // The store settings the page reads.
    std::function<bool(const char* key)> storeFlag;
    // The order id the sale will get (not taken yet), for a Nector redemption.
    std::function<QString()> nectorOrderId;
    // Reverses the Nector redemption made under the order id.
    std::function<QCoro::Task<void>(QString orderId, bool loyalty)> revertNector;
    // The clock the rail pages count down from.
    std::function<qint64()> nowMillis;
    // The back office's customer of the request's phone (empty: the program's
    // customer use case).
    GetCustomerCubit::OnlineSource customerByPhone;
    // The customer a credit note is issued to, picked from the stored ones.
    std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*)> pickCreditCustomer;
    // Told the tenders, the modes and the close; none: nothing is told.
    CustomerDisplayService* display = nullptr;

    static PaymentPageServices fromLocator();
};

// The checkout: collects one or more tenders against a request through the
// payment state holder and hands back what was paid. It saves nothing.
class PaymentPage : public QWidget {
    Q_OBJECT
public:
    struct NavigateArgs {
        std::vector<zt_core::ItemSummary> itemSummary;
        std::optional<QString> orderId;
        std::optional<zt_core::Payment> autoPayment;
        std::optional<zt_core::AcceptPaymentModel> autoAcceptModel;
        SavePendingOrder onSavePendingOrder;
        std::optional<zt_payment::PaymentCheckStatus> initialCheckStatus;
        QPointer<cart::CartBloc> cart;
    };
    // Completes with a ZTPaymentSuccess, a PanUpdateRequested, or nothing.
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::PaymentRequest request, NavigateArgs args = {},
                                          cart::SelectedCustomerCubit* customer = nullptr,
                                          PaymentPageServices services = PaymentPageServices::fromLocator());

    PaymentPage(PaymentPageOptions options, PaymentPageServices services,
                cart::SelectedCustomerCubit* customer = nullptr, QWidget* parent = nullptr);
    ~PaymentPage() override;

    // The request with the selected customer's name and phone.
    zt_core::PaymentRequest request() const;
    double total() const;
    qint64 remainingMinor() const;
    const std::vector<zt_payment::SelectedPaymentRef>& tenders() const;
    const std::optional<zt_core::Payment>& currentPayment() const { return current_; }
    bool isSideSheetOpen() const { return sideSheetOpen_; }
    bool isLargeLayout() const { return large_; }
    zt_widgets::ObservablePayType* payType() const { return payType_; }
    PaymentView* paymentView() const { return view_; }
    AcceptPayment* embeddedSheet() const { return embedded_; }
    zt_payment::PaymentBloc* bloc() const { return bloc_; }
    const std::vector<zt_core::PaymentConfigurations>& paymentConfigs() const { return configs_; }
    bool autoPaymentHandled() const { return autoPaymentHandled_; }
    const QString& lastMessage() const { return lastMessage_; }
    void setBillingUser(const zt_core::UserInfo& user);
    void setRemark(const QString& remark);

    QCoro::Task<void> handlePaymentTap(zt_core::Payment mode);
    QCoro::Task<void> handleAcceptPayment(zt_core::AcceptPaymentModel model);
    QCoro::Task<void> handlePaymentRemoval(zt_payment::SelectedPaymentRef tender);
    QCoro::Task<void> openCashSettlement(zt_core::Payment mode, double amount);
    QCoro::Task<void> openIssueCreditNote(zt_core::Payment mode, double amount);
    QCoro::Task<void> openNectorWalletSettlement(zt_core::Payment mode, double amount);
    // The sale has a customer, or the cashier picks the one a credit note is
    // issued to; false when none was picked or the page is gone.
    QCoro::Task<bool> ensureCustomerForVoidCreditNote();
    GetCustomerCubit* getCustomerCubit() const { return getCustomer_; }
    // The results of the tender pages, turned into accepted tenders.
    void handleCreditNotePayment(const QString& creditNoteId, double amount);
    void handleVoucherPaymentAccept(const zt_payment::VoucherPaymentMeta& meta);
    // A redemption taken as payment becomes a tender; a discount is refused.
    void handleLoyaltyPayment(const zt_payment::LoyaltyPaymentMeta& meta);
    void selectPaymentToProceed(double amount, zt_core::AcceptPaymentModel::Details details);
    // The Nector page's amount, redeemed under the order id of the last Nector tap.
    void handleNectorProceed(double amount);
    const std::optional<zt_core::Payment>& nectorWalletPayment() const { return nectorWalletPayment_; }
    void popBackSuccess();
    // Whether the page may be left; says why not.
    bool handleBackNavigation();
    QCoro::Task<void> requestBack();
    // The terminal page for a tender (none opens while one is open).
    QCoro::Task<void> openExternalPendingPaymentPage(zt_core::AcceptPaymentModel model, zt_core::Payment tender,
                                                     zt_payment::PaymentProviderType provider,
                                                     QString cancelTransactionType = QStringLiteral("Sale"),
                                                     std::optional<zt_payment::PaymentCheckStatus> initialCheckStatus =
                                                         std::nullopt);
    const std::optional<zt_core::Payment>& openExternalPending() const { return openExternalPending_; }
    // The USSD bank choice, then the USSD payment through it.
    void showSelectBankPage();
    // Asks again about the payment the status dialog shows.
    void checkStatus(QString referenceId, zt_payment::PaymentProviderType provider, double amount);
    payment::PayWithDuroCubit* duroCubit() const { return duro_; }
    UnblockVoucherCubit* unblockVoucherCubit() const { return unblockVoucher_; }
    bool showPaymentFeedback() const { return showPaymentFeedback_; }
    // A paid tender handed back by a pending page; `provider` voids it when removed.
    void handlePaymentSuccess(const zt_core::OrderPayment& paid, const zt_core::Payment& mode,
                              const zt_core::AcceptPaymentModel& model,
                              std::optional<zt_payment::PaymentProviderType> provider = std::nullopt);
    // Whether the cashier's taps, keys and Confirm reach the page: no page or
    // dialog is in front of it and no terminal, cloud or rail payment is open.
    bool acceptsInput() const;
    // The tenders whose void the terminal took but has not confirmed yet.
    bool voidWaits(const zt_payment::SelectedPaymentRef& tender) const;
    // The refund's figures in hundredths, given the tenders so far.
    qint64 refundCapMinor(const zt_core::Payment& mode) const;
    qint64 settleableRefundMinor() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The system back goes through the same guard as the back control.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    void onConfigs();
    void onPaymentState();
    void onTenders();
    void onCustomerState();
    void pushCollectedToDisplay();
    void refreshCustomerCard();
    void rebuildBody();
    void refreshView();
    void refreshSideSheet();
    void setSideSheetOpen(bool open);
    void show(const QString& message);
    QCoro::Task<bool> permit(QString message, QString key, PermissionGateOptions options);
    // The credit-note-only store's gate before a cash or Nector settlement.
    QCoro::Task<bool> permitSettlement(QString settlement);
    // Deselects the tender and asks; "Yes" voids `model` through `mode`.
    void confirmSettlement(const QString& title, const QString& message, zt_core::AcceptPaymentModel model,
                           zt_core::Payment mode);
    QCoro::Task<void> routeAccepted(zt_core::AcceptPaymentModel model, bool embedded);
    QCoro::Task<void> sendVoid(zt_core::AcceptPaymentModel model, zt_core::Payment mode, QString voidId,
                               std::optional<QString> transactionNumber);
    QCoro::Task<bool> validatePan();
    QCoro::Task<void> chooseBillingUser();
    // The manual card entry of the accept sheet and its manager approval.
    void configureManualCard(AcceptPaymentConfig& config);
    QCoro::Task<void> chooseRemark();
    payment::ProviderChoice providerFor(const zt_core::AcceptPaymentModel& model, zt_core::PaymentKeys key) const;
    // The tender's provider; none, with the reason shown, when none fits.
    std::optional<zt_payment::PaymentProviderType> providerOrShow(const zt_core::AcceptPaymentModel& model,
                                                                  zt_core::PaymentKeys key);
    // Sends a sale or void event (none: nothing), remembering the provider it goes out with.
    void sendPaymentEvent(std::optional<zt_payment::PaymentEvent> event, zt_payment::PaymentProviderType provider);
    // Asks the terminal again about the void of a tender that waits on it.
    void checkVoid(const zt_payment::SelectedPaymentRef& tender);
    // The status dialog for the answer "pending"; its dismissal lets the
    // request go, so the next tender's answer is never taken for it.
    void openStatusDialog(const zt_payment::PaymentCheckStatus& waiting, const zt_core::Payment& mode, bool isVoid,
                          std::function<void()> onRefresh);
    // A credit note or voucher already among the tenders (the message shown).
    bool alreadyTendered(const QString& creditNoteId, const QString& voucherCode);
    // Parks the sale once per started deferred tender through onSavePendingOrder.
    bool isPaymentEnabled(const zt_core::Payment& mode) const;
    bool isCustomerAdded() const;
    QWidget* buildPaymentColumn(QWidget* parent);
    QWidget* buildSummary(QWidget* parent);
    QWidget* buildSideSheetContent(QWidget* parent);

    PaymentPageOptions options_;
    PaymentPageServices services_;
    QPointer<cart::SelectedCustomerCubit> customer_;
    QPointer<cart::CartBloc> cart_;
    GetCustomerCubit* getCustomer_ = nullptr;
    QPointer<QLabel> customerCard_;
    std::shared_ptr<zt_payment::GetPaymentTypes> modes_;
    zt_payment::PaymentBloc* bloc_ = nullptr;
    zt_payment::SelectedPaymentCubit* selected_ = nullptr;
    zt_widgets::ObservablePayType* payType_ = nullptr;
    std::optional<zt_core::Payment> current_;
    std::optional<zt_core::UserInfo> billingUser_;
    std::optional<QString> remark_;
    std::vector<zt_core::PaymentConfigurations> configs_;
    std::vector<zt_core::CardTypes> cardTypes_;
    std::vector<zt_core::WalletTypes> walletTypes_;
    bool configsLoaded_ = false;
    bool autoPaymentHandled_ = false;
    bool sideSheetOpen_ = false;
    bool large_ = false;
    bool closing_ = false;
    QString appliedVoucherCode_;
    std::optional<zt_core::Payment> nectorWalletPayment_;
    QString nectorOrderId_;
    std::optional<QString> inFlightNectorOrderId_;
    std::map<const zt_core::SelectedPayment*, QString> nectorOrderIds_;
    QString lastMessage_;
    // What the page asked its payment state holder last: each answer belongs
    // to that request only, and every end state lets it go.
    struct AskedPayment {
        enum class Kind { none, tender, voidOf };
        Kind kind = Kind::none;
        std::optional<zt_payment::PaymentProviderType> provider;
        zt_payment::SelectedPaymentRef tender;  // the tender a void is for
        quint64 serial = 0;
    };
    AskedPayment asked_;
    quint64 askedSerial_ = 0;
    void ask(AskedPayment::Kind kind, std::optional<zt_payment::PaymentProviderType> provider,
             zt_payment::SelectedPaymentRef tender = {});
    // The provider each paid tender went through.
    std::map<const zt_core::SelectedPayment*, zt_payment::PaymentProviderType> paidThrough_;
    // Voids the terminal answered "pending": the reference to ask about, by tender.
    struct WaitingVoid {
        QString reference;
        zt_payment::PaymentProviderType provider;
        double amount = 0;
    };
    std::map<const zt_core::SelectedPayment*, WaitingVoid> waitingVoids_;
    // A cloud or rail page follows a started payment.
    int railPagesOpen_ = 0;
    QVBoxLayout* bodyLayout_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<PaymentView> view_;
    QPointer<BodyWithSideSheet> sheetBody_;
    QPointer<QWidget> sheetHolder_;
    QPointer<AcceptPayment> embedded_;
    QLabel* billingUserLabel_ = nullptr;
    QLabel* remarkLabel_ = nullptr;
    payment::PayWithDuroCubit* duro_ = nullptr;
    // Releases the voucher of a removed voucher tender.
    UnblockVoucherCubit* unblockVoucher_ = nullptr;
    QPointer<QWidget> duroPage_;
    bool showPaymentFeedback_ = true;
    std::optional<QString> selectedBankName_;
    std::optional<zt_core::Payment> openExternalPending_;
};

}  // namespace rodi

Q_DECLARE_METATYPE(rodi::PanUpdateRequested)
