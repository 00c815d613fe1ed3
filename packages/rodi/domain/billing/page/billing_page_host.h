#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_payment/domain/strategy/payment_meta.h"

namespace rodi {

struct GenericPrintResponse;

// A scanned product going straight into the cart, with what its code
// resolved (no add page is opened for it).
struct BarcodeAddition {
    zt_core::Product product;
    double quantity = 1;
    std::optional<zt_core::MeasurementUnit> measurementUnit;
    std::optional<zt_core::MeasurementUnit> baseUnit;
    std::optional<zt_core::BatchVariant> batchVariant;
    std::optional<double> updatePrice;
};

// The split-bill page's print jobs, handed on unread.
struct SplitBillJobsAnswer {
    QVariant jobs;
};

// What a cart option answered: nothing, a label the option menu left to the
// page ("Proforma Invoice", "Void"), one or several discounts, charges, a
// loyalty redemption, or split bills to print.
using CartOptionAnswer = std::variant<std::monostate, QString, zt_core::DiscountPtr, std::vector<zt_core::DiscountPtr>,
                                      std::vector<zt_core::ApplyCharge>, zt_payment::LoyaltyPaymentMeta,
                                      SplitBillJobsAnswer>;

enum class QuickPayKind { cash, card, upi };

// What the billing page state asks of its screen. The page implements it;
// domain tests play it with a recording host. Every awaitable call may find
// the page gone when it returns: the state checks stillShown() after it.
class BillingPageHost {
public:
    enum class SnackKind { error, success, warning };

    virtual ~BillingPageHost() = default;

    // False once the page was removed or is being removed.
    virtual bool stillShown() const = 0;
    virtual bool isLargeWindow() const = 0;
    virtual void showSnackBar(const QString& message, SnackKind kind = SnackKind::error) = 0;
    // One modal progress dialog at a time, with its text.
    virtual void showProgress(const QString& text) = 0;
    virtual void hideProgress() = 0;
    // Pops the billing page.
    virtual void closePage() = 0;

    // The start checks' dialogs (the mandatory sync, the counter, the day
    // and shift); the last closes the page itself when it refuses.
    virtual QCoro::Task<void> ensureMandatorySync() = 0;
    virtual QCoro::Task<bool> ensureCounterSelectedAndResync() = 0;
    virtual QCoro::Task<bool> ensureDayAndShiftOpened() = 0;

    // Widget-bound parts of the catalogue: the search field's text and the
    // category column's scroll position.
    virtual void clearSearchText() = 0;
    virtual void scrollCategoryIntoView(int index) = 0;

    // The add decision holder has a new state: the screen's add handler
    // carries it out (opens the add pages, sends the cart event). A host
    // without add pages ignores it.
    virtual void onProductInteraction() {}

    // The add flow of a tap (a search result, a plain scanned code).
    virtual void tapProduct(const zt_core::Product& product) { (void)product; }
    // A scan's product with its resolved quantity, through the add handler.
    virtual void addScannedProduct(const BarcodeAddition& addition) { (void)addition; }
    // Several products share a code: the cashier's choice, none when closed.
    virtual QCoro::Task<std::optional<zt_core::Product>> chooseScannedProduct(std::vector<zt_core::Product> products) {
        (void)products;
        co_return std::nullopt;
    }
    // The header's pills: a past order's detail, the transactions list, the
    // held orders (the count is asked again when it closes).
    virtual void openOrderDetail(const QString& orderId) { (void)orderId; }
    virtual void openTransactions() {}
    virtual void openHeldOrders() {}
    virtual void openOngoingOrders() {}
    // "Change Channel?": true on "Proceed".
    virtual QCoro::Task<bool> confirmChannelChange() { co_return true; }
    // The batch and variant page with exactly the variants of a code.
    virtual void openBatchVariantPage(const zt_core::Product& product, std::vector<zt_core::BatchVariant> variants) {
        (void)product;
        (void)variants;
    }

    // ---- restaurant pages ----
    // The page's route is the navigator's current one (no dialog or page above it).
    virtual bool isCurrentRoute() const { return true; }
    // Pops routes until the one named "/tables", or the first, is on top.
    virtual void popToTables() {}
    // Closes the navigator's top route.
    virtual void closeTopRoute() {}
    // Closes the open price-detail sheet; whether one was open.
    virtual bool closeViewDetailSheet() { return false; }
    // "Print Bill?" (or "Save Order?"); `onConfirm` runs once its main
    // button closed it.
    virtual void showPrintBillConfirmation(bool shouldPrint, std::function<void()> onConfirm) {
        (void)shouldPrint;
        (void)onConfirm;
    }
    // The reason of a void from the cancel remarks; none when dismissed.
    virtual QCoro::Task<std::optional<QString>> pickVoidReason() { co_return std::nullopt; }
    // A print job's answer for the cashier; silent for a success. `reprint`,
    // when given, is offered to print the document again.
    virtual void showPrinterError(const GenericPrintResponse& response, std::function<void()> reprint = {}) {
        (void)response;
        (void)reprint;
    }
    // ---- the action bar, the shortcuts and the cart options ----
    // The cart options' screens: the action bar's or the shortcut's label run
    // by the option menu, the "More" sheet and its choice; each completes
    // with what the chosen page answered (nothing when dismissed).
    virtual QCoro::Task<CartOptionAnswer> runCartOption(QString label) {
        (void)label;
        co_return CartOptionAnswer{};
    }
    virtual QCoro::Task<CartOptionAnswer> openMoreOptionCart() { co_return CartOptionAnswer{}; }
    // The sale held through the hold helper; true once held.
    virtual QCoro::Task<bool> holdSale() { co_return false; }
    // "Clear Cart": true on "Confirm".
    virtual QCoro::Task<bool> confirmClearCart() { co_return false; }
    // "Before moving to another page...": true when the page may be left;
    // "Discard & Leave" empties the cart itself once the page is left.
    virtual QCoro::Task<bool> showClearCartSuggestion(BillingMode mode, bool canHold) {
        (void)mode;
        (void)canHold;
        co_return true;
    }
    virtual void focusSearch() {}
    virtual void openAddCustomer() {}
    // The embedded cart page's quick payment.
    virtual void quickPay(QuickPayKind kind) { (void)kind; }
    // The checkout's hooks: the proceed button, the payment page, the cart
    // page, the proforma flow without payment.
    virtual void proceed() {}
    virtual void navigateToPayment() {}
    virtual void navigateToCartPage() {}
    virtual QCoro::Task<void> startProformaFlow() { co_return; }
    // The restaurant's hooks: the running order's update sync and the split
    // bills' printing (then back to the tables).
    virtual void scheduleUpdateOrderSync() {}
    virtual QCoro::Task<void> printSplitBills(QVariant jobs) {
        (void)jobs;
        co_return;
    }
    // The price detail sheet closes (nothing when none is open).
    virtual void closePriceDetailSheet() {}
    // The logout reactions: the staff login over the whole stack, the
    // master logout's own handling.
    virtual void onUserLogout() {}
    virtual void onMasterLogout() {}
};

}  // namespace rodi
