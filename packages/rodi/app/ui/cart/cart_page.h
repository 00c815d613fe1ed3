#pragma once

// The cart of a retail sale: its lines with their quantity controls, the
// sale's customer, the priced total and the actions that end the sale
// (payment, one-tap payment, a sales order or quotation, a proforma
// invoice). It owns no cart data: it works on the state holders of the
// billing screen that shows it, pushed as a page or embedded as a panel.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/cart/cart_payment_launcher.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/cart/cart_page_rules.h"
#include "rodi/domain/customers/get_gst_details_cubit.h"
#include "rodi/domain/models/use_case_params.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/restaurant/item_summary.h"
#include "zt_core/models/sale/payment_request.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zt_widgets {
class ObservableText;
class RowColumn;
}

namespace rodi {

class BillingChannelCubit;
class BillingStateHolders;
class PaymentHandOver;
struct PaymentPageServices;
class GetCustomerCubit;
class HoldOrderBloc;
class ProductInteractionCubit;

namespace cart {

class CalculateCartCubit;
class CartItemHighlight;
class CartLineBox;

// The billing screen's state holders the page works on; the pushed page is
// handed the opener's very instances.
struct CartPageHolders {
    CartBloc* cart = nullptr;
    CalculateCartCubit* calculateCart = nullptr;
    CreateOrderCubit* createOrder = nullptr;
    HoldOrderBloc* holdOrders = nullptr;
    ProductInteractionCubit* productInteraction = nullptr;
    GetCustomerCubit* getCustomer = nullptr;
    SelectedCustomerCubit* selectedCustomer = nullptr;
    BillingChannelCubit* channels = nullptr;

    static CartPageHolders of(BillingStateHolders& holders);
};

struct CartPageOptions {
    bool showAppBar = false;
    bool hideBackButton = false;
    bool hideActionBar = false;
    bool quickBillMode = false;
    BillingMode billingMode = BillingMode::sale;
    std::optional<QString> editQuotationId;
    std::optional<QString> convertQuotationId;
    std::optional<QDateTime> initialReferenceDate;
    std::optional<QString> initialNotes;
    std::function<void(bool)> onCreateKot;
};

// The sales document form's inputs.
struct SalesDetailsArgs {
    zt_core::AmountDetail amountDetail;
    zt_core::BundleChildAmounts bundleChildAmounts;
    zt_core::LineAmounts lineAmountDetails;
    std::vector<zt_core::CartItem> cartItems;
    OrderTransactionType type = OrderTransactionType::salesOrder;
    std::vector<zt_core::DeliveryPlanDetail> initialDeliveryPlan;
    std::optional<QDateTime> initialReferenceDate;
    std::optional<QString> initialNotes;
};

// The screens and services the page opens; fromLocator() gives the program's own.
struct CartPageServices {
    // What the payment page works with (the sale's and the documents'); empty: the program's own.
    std::function<PaymentPageServices()> paymentServices;
    // The payment of a document (sales order, proforma); empty: the payment page.
    std::function<QCoro::Task<QVariant>(QWidget*, zt_core::PaymentRequest, std::vector<zt_core::ItemSummary>)>
        documentPayment;
    // The billing screen's parameter, for the sale's hand-over; none: a plain retail sale.
    std::shared_ptr<const BillingParam> billingParam;
    std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*, zt_core::AddCustomerParam)> addCustomer;
    std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsArgs)> salesDetails;
    std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaInvoiceParam)> newProforma;
    // The cart's "More" sheet; its result ("Proforma Invoice" starts the proforma).
    std::function<QCoro::Task<std::optional<QString>>(QWidget*)> moreOptions;
    // Before payment: expired time-slot discounts; false holds payment back.
    std::function<QCoro::Task<bool>(QWidget*)> slotDiscountGuard;
    // Before a proforma: the custom discounts' review; false stops it.
    std::function<QCoro::Task<bool>(QWidget*, CartItemState)> proformaDiscountGuard;
    // Before a quantity goes up: the stock check of the line at the index.
    std::function<QCoro::Task<bool>(QWidget*, std::vector<zt_core::CartItem>, std::size_t, double)> stockCheck;
    CustomerSearchServices customerSearch;
    GetGstDetailsCubit::Source gstLookup;
    std::shared_ptr<zt_payment::GetPaymentTypes> paymentTypes;

    static CartPageServices fromLocator();
};

class CartPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page over `context` with the app bar on; returns when it is popped.
    static QCoro::Task<void> navigate(QWidget* context, CartPageHolders holders, BillingMode billingMode,
                                      std::optional<QString> editQuotationId = std::nullopt,
                                      std::optional<QString> initialNotes = std::nullopt,
                                      std::optional<QDateTime> initialReferenceDate = std::nullopt,
                                      std::optional<QString> convertQuotationId = std::nullopt,
                                      CartPageServices services = CartPageServices::fromLocator());

    CartPage(CartPageOptions options, CartPageHolders holders, CartPageServices services = CartPageServices::fromLocator(),
             QWidget* parent = nullptr);
    ~CartPage() override;

    // Makes what a sale's first line brings to a panel under `parent` (a
    // line's tile, the large search field, the action row), each drawn once
    // off screen and dropped: the first scan finds their fonts, glyphs and
    // icons loaded. For a billing page idle after its first frame.
    static void warmFirstLine(QWidget* parent);

    // One-tap payment in cash, card or UPI; the billing screen's shortcuts call it.
    QCoro::Task<void> quickPay(zt_core::PaymentKeys mode);
    // The proceed action of the billing mode.
    QCoro::Task<void> proceed();
    // The sale's payment without preset (the "More" chip too).
    QCoro::Task<void> openPayment();
    QCoro::Task<void> startSalesDocument(OrderTransactionType type);
    QCoro::Task<void> startProforma(bool collectPayment);
    QCoro::Task<void> openMoreOptions();
    void toggleDetailSheet();

    // The search query the list is filtered by.
    QString query() const;
    void setQuery(const QString& query);
    bool searchOpen() const { return searchOpen_; }
    void setSearchOpen(bool open);
    const CartLineHighlights& highlights() const { return highlights_; }
    GetGstDetailsCubit* gstDetails() const { return gst_; }
    std::optional<qint64> pendingCustomerId() const { return pendingCustomerId_; }
    std::optional<qint64> pendingGstCustomerId() const { return pendingGstCustomerId_; }
    // How many line tiles were built since the page opened (a rebuild of an
    // unchanged line is not one; only the lines in or near the list's view
    // have tiles).
    int tilesBuilt() const { return tilesBuilt_; }
    bool detailSheetOpen() const { return detailSheet_ != nullptr; }
    const CartPageOptions& options() const { return options_; }
    // The sale's one road to payment and the saved order.
    PaymentHandOver& handOver() const { return *handOver_; }
    std::optional<OrderTransactionType> transactionType() const { return nonSaleTransactionType(options_.billingMode); }

    // The customer actions of the customer section.
    void pickCustomer(const zt_core::SearchCustomerResult& result);
    QCoro::Task<void> addOrEditCustomer(zt_core::AddCustomerParam param);
    void addCustomerToCart(const zt_core::SelectedCustomer& customer, bool validateGst);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TileEntry;
    struct TileFingerprint;
    QWidget* buildAppBar();
    void onCartState();
    void onPricedView();
    // Whether the priced view changes a shown tile (its discount row).
    bool pricedViewChangesTiles() const;
    void onSelectedCustomer();
    void onCustomerLoaded();
    void onGstState();
    void onOrderState();
    void rebuildCustomerSection();
    void rebuildLines();
    void rebuildActionRow();
    void refreshBottomBar();
    void refreshSearchFields();
    void closeDetailSheet();
    void removePendingGstCustomer();
    bool customerCheckPasses();
    QWidget* buildTile(const zt_core::CartItem& line, const CartItemPtr& ref, int index, QWidget* parent);
    // What makes a line's highlighted tile when its row comes near the view.
    std::function<CartItemHighlight*(QWidget*)> lineBuilder(CartItemPtr ref, int index, qint64 key);
    // Makes the widgets of the rows in or near the list's view and drops
    // those of the rows far from it; the posted form runs once per turn.
    void fitBuiltLines();
    // The stretch of the list whose rows have widgets: the view and a
    // margin above and below it.
    struct LineWindow {
        int from = 0, to = 0;
        bool near(int top, int height) const { return top + height > from && top < to; }
    };
    LineWindow lineWindow() const;
    void postFitBuiltLines();
    // Puts the made rows' keyboard takers in the Tab chain in screen order.
    void chainBuiltLines();
    TileFingerprint tileFingerprint(const zt_core::CartItem& line, qint64 key, int index) const;
    void increase(CartItemPtr line);
    void enterQty(CartItemPtr line, double qty);
    static QCoro::Task<void> checkedIncrease(QPointer<CartPage> self, CartItemPtr line, double qty, bool custom);
    QString chargeText() const;
    // The payment page for a document (sales order, proforma): its result.
    QCoro::Task<QVariant> payDocument(zt_core::PaymentRequest request, std::vector<zt_core::ItemSummary> itemSummary);

    CartPageOptions options_;
    CartPageHolders holders_;
    CartPageServices services_;
    CartPaymentLauncher launcher_;
    class PaymentHost;
    std::unique_ptr<PaymentHost> paymentHost_;
    std::unique_ptr<PaymentHandOver> handOver_;
    QPointer<GetGstDetailsCubit> gst_;
    CartLineHighlights highlights_;
    zt_widgets::ObservableText* query_ = nullptr;
    bool searchOpen_ = false;
    std::optional<qint64> pendingCustomerId_;
    std::optional<qint64> pendingGstCustomerId_;
    bool gstProgressShown_ = false;
    int tilesBuilt_ = 0;
    // What a line never shown reads as; the height of the last line built.
    int lineHeightGuess_ = 72;
    bool fitPosted_ = false;
    // A payment from this cart is on its way: another is not started.
    bool paymentUnderWay_ = false;
    std::map<qint64, std::unique_ptr<TileEntry>> tiles_;
    // The box of the line the last cart state added, brought into view as the
    // list grows under it (a scanned line below the fold is still seen).
    std::optional<qint64> addedKey_;
    QPointer<QWidget> addedBox_;

    QWidget* appBar_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* appBarSearch_ = nullptr;
    QToolButton* searchToggle_ = nullptr;
    QVBoxLayout* customerBox_ = nullptr;
    QWidget* customerSection_ = nullptr;
    QPointer<QWidget> customerBoxWidget_;
    QPointer<CustomerSearchField> customerField_;
    std::optional<zt_core::SelectedCustomer> shownCustomer_;  // what customerField_ was built for
    QWidget* largeSearch_ = nullptr;
    QStackedWidget* listStack_ = nullptr;
    QScrollArea* listScroll_ = nullptr;
    zt_widgets::RowColumn* listColumn_ = nullptr;
    QLabel* countText_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QVBoxLayout* actionBox_ = nullptr;
    QWidget* actionRow_ = nullptr;
    int actionShape_ = -1;  // what the row was built for: its buttons, takeaway
    QWidget* quickRow_ = nullptr;
    QPointer<QWidget> detailSheet_;
};

}  // namespace cart
}  // namespace rodi
