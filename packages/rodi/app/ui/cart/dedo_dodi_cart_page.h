#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/cart/dedo_dodi_cart_print_actions.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/domain/billing/page/billing_checkout.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/cart/cart_page_rules.h"
#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_request.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zt_payment {
struct ZTPaymentSuccess;
}

namespace rodi {
class BillingParam;
class BillingSalePorts;
struct CartItemState;
class GetGstDetailsCubit;
class HoldOrderCountWidget;
class PaymentHandOver;
class PaymentHandOverHost;
struct CreateOrderInput;
}  // namespace rodi

namespace rodi::cart {

class DedoDodiSegmentedControl;
class ExpandableKOTSection;
class SearchBarWidget;

// The cart of a restaurant sale (a table, or a take-away, quick-service or
// home-delivery order): the lines sent on kitchen tickets beside the lines
// not sent yet, the customer, pax and server, and the ticket, bill, re-open,
// void and payment actions. It owns no sale data: it works on the billing
// screen's state holders, embedded as its cart panel or pushed on its own.
class DedoDodiCartPage : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::shared_ptr<const BillingParam> billingParam;
        bool openedAsPage = false;
        // The billing screen's own actions; each replaces the page's when given.
        std::function<void(bool shouldPrint, std::optional<QString> orderId, std::optional<QString> orderRefId)>
            onCreateKot;
        std::function<void(bool shouldPrint)> onPrintBill;
        std::function<void()> onReOpenBill;
        std::vector<std::pair<QString, QString>> actionBarOptions;  // label -> icon name
        std::function<void(const QString&)> onActionBarOptionTap;
        std::function<void(bool clearCustomer, const std::vector<zt_core::CartItem>& items)> onOrderDetailsChanged;
        std::function<void(const zt_core::CartItem&)> onKotPriceChanged;
        // The cart "More" sheet of the billing screen with the split-bill and
        // void entries asked for; it runs the chosen entry and answers what
        // came of it. Empty: the bar shows no "More".
        std::function<QCoro::Task<CartOptionAnswer>(bool includeSplitBill, bool includeVoid)> openMoreOptions;
    };

    // What the page reaches outside itself; each left empty is the shared one.
    struct Services {
        std::function<QCoro::Task<QVariant>(QWidget*, zt_core::PaymentRequest, PaymentPage::NavigateArgs)> openPayment;
        std::function<QCoro::Task<std::optional<QuickPaymentPayload>>(zt_core::AmountDetail, QWidget*,
                                                                      std::optional<zt_core::SelectedCustomer>,
                                                                      zt_core::PaymentKeys)>
            quickPay;
        // Runs one print job on the printers of the state holder given.
        std::function<QCoro::Task<GenericPrintResponse>(GetPrinterCubit&, zt_core::KotPrintData, bool isVoid)> printKot;
        // The print-bill confirmation; true to go on.
        std::function<QCoro::Task<bool>(QWidget*, bool shouldPrint)> confirmPrintBill;
        // Whether a sale may be saved now (the online-billing check).
        std::function<QCoro::Task<bool>(QWidget*)> ensureBilling;
        // The slot-discount check before payment.
        std::function<QCoro::Task<bool>(QWidget*)> ensureValidForPayment;
        // The business day and shift check before payment.
        std::function<QCoro::Task<bool>(QWidget*)> ensureDayAndShift;
        // The new proforma invoice page; none when closed without one.
        std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)> openNewProforma;
        // The review before a proforma: the custom discounts it cannot carry
        // removed; false stops the proforma.
        std::function<QCoro::Task<bool>(QWidget*, rodi::CartItemState)> stripCustomDiscounts;
        // The stock check of a new line's new quantity: all the cart's lines
        // (sent ones first), the line's place among them and the quantity;
        // false leaves the line as it was.
        std::function<QCoro::Task<bool>(QWidget*, std::vector<zt_core::CartItem>, std::size_t, double)> stockCheck;
        // The add-customer page (a new customer, or the chosen one to edit);
        // the saved customer, or none when it was closed without saving.
        std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*, zt_core::AddCustomerParam)>
            addCustomer;
    };

    DedoDodiCartPage(Inputs inputs, DedoDodiCartHolders holders, Services services = {}, QWidget* parent = nullptr);
    ~DedoDodiCartPage() override;

    // Pushes the page full screen on the same state holders; it never
    // answers a result and is left with the app bar's back control.
    static QCoro::Task<QVariant> navigate(QWidget* context, std::shared_ptr<const BillingParam> billingParam,
                                          DedoDodiCartHolders holders, Services services = {});

    // ---- what the tests and the billing screen look at ----
    int selectedTab() const { return selectedTab_; }
    void selectTab(int index);
    const QString& searchQuery() const { return query_; }
    void setSearchQuery(const QString& query);
    bool isTableSale() const;
    bool isTakeawaySale() const;
    bool hasNewLines() const;
    bool slaveTerminal() const;
    const std::map<qint64, ExpandableKOTSection*>& kotSections() const { return kotSections_; }
    ExpandableKOTSection* currentCartSection() const { return currentSection_; }
    QString summaryText() const;
    QWidget* bottomArea() const { return bottom_; }
    DedoDodiSegmentedControl* segmentedControl() const { return segments_; }
    // How many times the sent sections were built anew (not only updated).
    int kotSectionBuilds() const { return kotSectionBuilds_; }
    // How many times a sent section's line list was built anew.
    int kotBodyBuilds() const { return kotBodyBuilds_; }
    // How many new-line tiles were built.
    int newLineTileBuilds() const { return newLineTileBuilds_; }
    const VoidTicketQueue& voidTickets() const { return voidTickets_; }

    // The embedding screen's action bar options follow its table order.
    void setActionBarOptions(std::vector<std::pair<QString, QString>> options);

    // ---- the actions, as the controls start them ----
    void printKotAction(bool shouldPrint);
    QCoro::Task<void> printBillAction(bool shouldPrint);
    void reOpenAction();
    QCoro::Task<void> reprintKot(zt_core::KotDTO kot);
    // The confirmation with its reason field, then the void.
    QCoro::Task<void> confirmVoid();
    // The amount after the void and the ticket kept for printing, then the
    // submission; what "Yes, Remove" runs with the reason.
    QCoro::Task<void> submitVoidWithReason(QString reason);
    QCoro::Task<void> editVoidQty(zt_core::CartItem line, double current);
    // A new line's plus (one more) or typed quantity, after the stock check.
    QCoro::Task<void> changeNewLineQty(CartItemPtr line, int index, double qty, bool typed);
    void markDelivered(const zt_core::CartItem& line);
    QCoro::Task<void> pay();
    QCoro::Task<void> quickPay(zt_core::PaymentKeys key);
    QCoro::Task<void> saveOrder(zt_payment::ZTPaymentSuccess result);
    void attachCustomer(const zt_core::SelectedCustomer& customer, bool shouldValidateGst);
    QCoro::Task<std::optional<zt_core::CustomerDetail>> openAddCustomer(zt_core::AddCustomerParam param);
    QCoro::Task<void> addOrEditCustomer(zt_core::AddCustomerParam param);
    // Clearing drops every line not yet sent: the cashier is asked first.
    void confirmDeleteCart();
    void toggleDetailSheet();
    bool detailSheetOpen() const { return !detailSheet_.isNull(); }
    // Prints the void tickets that are due, when the page is on top.
    QCoro::Task<void> printDueVoidTickets();
    // The "More" sheet: split bill and void only for a running table order
    // without new lines (void never on a slave terminal); then its answer.
    QCoro::Task<void> openMoreOptions();
    QCoro::Task<void> handleMoreOptionAnswer(CartOptionAnswer answer);
    QCoro::Task<void> startProformaFlow();
    // The held-orders banner; hidden unless the holder has a count.
    HoldOrderCountWidget* holdOrderStrip() const { return holdStrip_; }

    // The void quantity prompt: the number, or none when closed.
    static QCoro::Task<std::optional<double>> showVoidQtyDialog(QWidget* context, zt_core::CartItem line, double current);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    QWidget* buildOrderTab();
    void rebuildKotSections();
    // Only the sent sections' fold follows a change of the new lines.
    void refoldKotSections();
    void rebuildCurrentCart();
    void rebuildSummary();
    void rebuildBottom();
    // What depends on the window's size: the bottom area's form, the search
    // row and the empty-cart picture's height. The page may be built before
    // it is placed in its window.
    void followWindowSize();
    void refreshTabsHeader();
    void rebuildTableActions();
    void onCartState();
    void onPricedCart();
    void onTableOrderState();
    void onGetCustomerState();
    void onGstState();
    QWidget* kotLineList(const std::vector<zt_core::CartItem>& lines);
    QWidget* buildNewLineTile(const CartLinePtr& line, int index, bool instructions);
    // The current cart's tiles follow the new lines; unchanged ones stay.
    void syncNewLineTiles();
    bool isOnTop() const;
    zt_core::AmountDetail pricedAmount() const;
    const TableOrderState* tableOrder() const;
    void orderDetailsChanged();
    bool customerCheck();
    void dropPendingGstCustomer(const QString& message);
    void refreshHoldStrip();

    Inputs inputs_;
    DedoDodiCartHolders holders_;
    Services services_;
    std::unique_ptr<GetGstDetailsCubit> gstDetails_;
    // The one road to the payment page and the saved sale.
    std::unique_ptr<PaymentHandOverHost> handOverScreen_;
    std::unique_ptr<PaymentHandOver> handOver_;

    int selectedTab_ = 0;
    QString query_;
    bool searchToggle_ = false;
    bool fieldBuilt_ = false;
    bool fieldShown_ = false;
    std::optional<qint64> fieldCustomerId_;
    std::optional<qint64> pickedCustomerId_;
    std::optional<qint64> pendingGstCustomerId_;
    VoidTicketQueue voidTickets_;
    QString lastVoidReason_;

    QVBoxLayout* bodyColumn_ = nullptr;
    DedoDodiSegmentedControl* segments_ = nullptr;
    QWidget* customerFieldBox_ = nullptr;
    QStackedWidget* tabs_ = nullptr;
    QWidget* searchRow_ = nullptr;
    QLabel* appBarTitle_ = nullptr;
    SearchBarWidget* rowSearch_ = nullptr;
    SearchBarWidget* barSearch_ = nullptr;
    QVBoxLayout* kotColumn_ = nullptr;
    QVBoxLayout* currentColumn_ = nullptr;
    QWidget* emptyPicture_ = nullptr;
    QLabel* summary_ = nullptr;
    QWidget* bottom_ = nullptr;
    QVBoxLayout* bottomColumn_ = nullptr;
    QWidget* tableActionsTab_ = nullptr;
    QWidget* customerTab_ = nullptr;
    QPointer<QWidget> detailSheet_;
    std::map<qint64, ExpandableKOTSection*> kotSections_;
    std::map<qint64, QString> kotSignatures_;
    ExpandableKOTSection* currentSection_ = nullptr;
    QWidget* currentBody_ = nullptr;
    QVBoxLayout* currentBodyColumn_ = nullptr;
    // One box (the rule above and the tile) per shown new line, by line.
    struct NewLineEntry {
        QPointer<QWidget> box;
        QWidget* rule = nullptr;
        std::string fingerprint;
    };
    std::map<const void*, NewLineEntry> newLineTiles_;
    std::vector<QWidget*> newLinesLaidOut_;
    int newLineTileBuilds_ = 0;
    int kotSectionBuilds_ = 0;
    int kotBodyBuilds_ = 0;
    std::optional<bool> bottomBuiltLarge_;
    // What the bottom area was last built from; the same again keeps it.
    QString bottomKey_;
    HoldOrderCountWidget* holdStrip_ = nullptr;
    // Pushed on its own the page is its holders' screen for the sale helpers.
    std::unique_ptr<BillingSalePorts> salePorts_;
    QPointer<QObject> followedNavigator_;
    // A payment from this table is on its way: another is not started.
    bool paymentUnderWay_ = false;
};

}  // namespace rodi::cart
