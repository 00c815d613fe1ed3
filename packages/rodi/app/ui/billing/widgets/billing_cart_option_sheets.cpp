/*
 * Runs what the cashier picks from the billing cart's option menu, and holds the sheets, dialogs
 * and small widgets around it. BillingOptionMenu compares the tapped label with known texts and
 * starts a helper, which checks the cart, opens its page and returns a CartOptionAnswer; a default
 * answer leaves the caller nothing to apply. The More entry opens a sheet whose chosen title goes
 * through the same comparison, so titles and labels must match. Since each page or dialog is
 * awaited, the billing screen may close meanwhile, and code that uses it afterwards checks its
 * QPointer and mounted() first.
 */
#include "rodi/app/ui/billing/e_way_form_page.h"
#include "rodi/app/ui/billing/split_bill/split_bill_page.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/apply_charges/charges_list_page.h"
#include "rodi/app/ui/apply_discount/discount_list_page.h"
#include "rodi/app/ui/apply_loyalty/loyalty_list_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/utils/database_viewer.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/billing/page/option_menu_helper.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

const QString kMoreSheetRoute = QStringLiteral("billingMoreOptions");

// Copies the lines, so the pages opened with them don't depend on the cart staying as it is. A
// cart that isn't in its item state gives an empty list, which the callers report like an empty
// cart; null entries are skipped.
std::vector<zt_core::CartItem> optionCartLines(BillingPageState& page) {
    std::vector<zt_core::CartItem> out;
    if (const cart::CartItemState* state = page.holders().cart().itemState()) {
        for (const cart::CartItemPtr& line : state->allCartItems()) {
            if (line) out.push_back(*line);
        }
    }
    return out;
}

void optionSnack(QWidget* context, const QString& text, zt_core::AlertType type = zt_core::AlertType::error) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, text, options);
}

// Asks for the menu's inputs just to read one field, so both flags are passed as false.
bool optionSecondaryTerminal(BillingPageState& page) {
    return page.cartOptions().menuInputs(false, false).secondaryTerminal;
}

// The answer carries the discounts the user chose; applying them is left to the caller. page is
// used unchecked up to the wait because handleCartMoreOptionTap has just tested it, and it isn't
// used after.
QCoro::Task<CartOptionAnswer> runDiscount(QWidget* context, QPointer<BillingPageState> page) {
    std::vector<zt_core::CartItem> lines = optionCartLines(*page);
    if (lines.empty()) {
        optionSnack(context, QStringLiteral("No cart items available to apply discount"));
        co_return CartOptionAnswer{};
    }
    cart::CalculateCartCubit& priced = page->holders().calculateCart();
    std::vector<zt_core::DiscountPtr> applied = priced.lastAppliedDiscounts;
    // What the last calculation applied comes first; the cart's own list steps in when that is
    // empty, so the page opens with the current choice marked.
    if (applied.empty()) {
        if (const cart::CartItemState* state = page->holders().cart().itemState()) {
            applied = state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
        }
    }
    auto opening = DiscountListPage::navigate(context, std::move(lines), priced.eligibleDiscounts, std::move(applied),
                                              priced.allDiscounts);
    std::optional<std::vector<zt_core::DiscountPtr>> chosen = co_await std::move(opening);
    // Leaving the page and choosing nothing differ: no value gives the default answer, while an
    // empty list is passed on as a choice, which is how every discount can be taken off.
    if (!chosen) co_return CartOptionAnswer{};
    co_return CartOptionAnswer{std::move(*chosen)};
}

QCoro::Task<CartOptionAnswer> runLoyalty(QWidget* context, QPointer<BillingPageState> page) {
    // The lines themselves aren't passed on, this just makes sure there are some.
    if (optionCartLines(*page).empty()) {
        optionSnack(context, QStringLiteral("No cart items available to apply discount"));
        co_return CartOptionAnswer{};
    }
    const std::optional<zt_core::SelectedCustomer> customer = page->holders().selectedCustomer().state();
    // Loyalty hangs on a customer's phone and name, so without a selected customer the page can't
    // be opened.
    if (!customer) {
        optionSnack(context, QStringLiteral("No Customers"), zt_core::AlertType::warning);
        co_return CartOptionAnswer{};
    }
    zt_core::CustomerPhoneAndName who{customer->phone, customer->firstName};
    auto opening = LoyaltyListPage::navigate(context, who, true);
    std::optional<zt_payment::LoyaltyPaymentMeta> chosen = co_await std::move(opening);
    if (!chosen) co_return CartOptionAnswer{};
    co_return CartOptionAnswer{std::move(*chosen)};
}

QCoro::Task<CartOptionAnswer> runCharges(QWidget* context, QPointer<BillingPageState> page) {
    std::vector<zt_core::CartItem> lines = optionCartLines(*page);
    if (lines.empty()) {
        optionSnack(context, QStringLiteral("No cart items available to apply charges"));
        co_return CartOptionAnswer{};
    }
    const cart::CartItemState* state = page->holders().cart().itemState();
    // Tells the page whether the charges now on the cart were put there by hand; false when there
    // is no cart state to ask.
    const bool manual = state && state->chargeAppliedManually;
    std::vector<zt_core::ApplyCharge> applied =
        state ? state->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}) : std::vector<zt_core::ApplyCharge>{};
    auto opening = ChargesListPage::navigate(context, std::move(lines), manual, std::move(applied));
    std::optional<std::vector<zt_core::ApplyCharge>> chosen = co_await std::move(opening);
    // As with discounts, an empty list of charges is a real answer, and only a missing one means
    // the page was left.
    if (!chosen) co_return CartOptionAnswer{};
    co_return CartOptionAnswer{std::move(*chosen)};
}

// Asks for two permissions in turn, first to void the order and then to void items already printed
// for the kitchen. Each way out answers with the label Void, whether or not anything was switched,
// so the answer doesn't tell the caller that void mode is on.
QCoro::Task<CartOptionAnswer> runVoid(QWidget* context, QPointer<BillingPageState> page) {
    QPointer<QWidget> screen(context);
    PermissionGateOptions refund;
    // Asks for the check to be enforced even where the setting is missing, unlike the second gate,
    // which leaves this option alone.
    refund.enforceWhenMissing = true;
    auto asking = PermissionGate::ensure(context,
                                         QStringLiteral("Please authenticate with an authorised employee to void this order."),
                                         QStringLiteral("ENABLE_REFUND_ORDER"), refund);
    const bool granted = co_await std::move(asking);
    if (!granted || !screen || !page || !page->mounted()) co_return CartOptionAnswer{QStringLiteral("Void")};
    // Read after the first wait, not before, because the cart can have changed while the employee
    // was signing in.
    const cart::CartItemState* state = page->holders().cart().itemState();
    // Just items already sent to the kitchen count here; a cart holding nothing but new lines gets
    // the same message as an empty one.
    if (!state || state->existingKotItems.empty()) {
        optionSnack(context, QStringLiteral("No cart items available"));
        co_return CartOptionAnswer{QStringLiteral("Void")};
    }
    PermissionGateOptions kotDelete;
    // The first setting is worded as a permission, ENABLE_, and this one as a ban, DISABLE_, so
    // its meaning is turned round for the gate.
    kotDelete.inverted = true;
    auto askingKot = PermissionGate::ensure(
        context, QStringLiteral("Please authenticate with an authorised employee to void KOT-printed items."),
        QStringLiteral("DISABLE_KOT_DELETE"), kotDelete);
    const bool kotGranted = co_await std::move(askingKot);
    // Nothing is voided here: the table order's void mode is flipped, and what happens to the
    // items follows from that mode.
    if (kotGranted && screen && page && page->mounted()) page->holders().tableOrder().toggleVoidMode();
    co_return CartOptionAnswer{QStringLiteral("Void")};
}

QCoro::Task<CartOptionAnswer> runSplitBill(QWidget* context, QPointer<BillingPageState> page) {
    // A copy held for the whole split, so the order's id and items stay the same ones even if the
    // table order changes while the page is open.
    const TableOrderState order = page->holders().tableOrder().current();
    // The split divides an order that already has an id. A cart not yet sent to the kitchen has
    // none, hence the advice to print the KOT first.
    if (!order.orderId) {
        optionSnack(context, QStringLiteral("Please print KOT before splitting bill"));
        co_return CartOptionAnswer{};
    }
    if (order.items.empty()) {
        optionSnack(context, QStringLiteral("No cart items available"));
        co_return CartOptionAnswer{};
    }
    // The lines come from the table order, not from the cart. The cart supplies discounts and
    // charges, and the order's own serve where the cart has none.
    auto splitting = SplitBillPage::navigate(context, order.items, *order.orderId, order.orderRefId,
                                             &page->holders().cart(), &page->holders().calculateCart(),
                                             page->restaurant().socketOperations(),
                                             SplitBillPage::OrderAdjustments{order.discounts, order.charges});
    const std::optional<std::vector<SplitBillPrintJob>> jobs = co_await std::move(splitting);
    // The split is already stored at this point; with the billing page gone there is simply nobody
    // left to take the print jobs.
    if (!jobs || !page || !page->mounted()) co_return CartOptionAnswer{};
    // Packed in a type of its own, so the caller can tell print jobs from a plain label, discounts
    // or charges.
    co_return CartOptionAnswer{SplitBillJobsAnswer{QVariant::fromValue(*jobs)}};
}

// The form's details go with the next sale of the page.
QCoro::Task<CartOptionAnswer> runEWayBill(QWidget* context, QPointer<BillingPageState> page) {
    // The form is opened with the customer holder and not a copy, so a customer has to be selected
    // beforehand.
    if (!page->holders().selectedCustomer().state()) {
        optionSnack(context, QStringLiteral("Please add customer first"), zt_core::AlertType::warning);
        co_return CartOptionAnswer{};
    }
    auto filling = EWAyFormPage::navigate(context, std::nullopt, &page->holders().selectedCustomer());
    const std::optional<EWayBillFormDetails> details = co_await std::move(filling);
    // Leaving the form keeps whatever details were set earlier. The result goes straight to the
    // order holder, which is why the answer below is a default one even on success.
    if (details && page && page->mounted()) page->holders().createOrder().setEWayBillFormDetails(details);
    co_return CartOptionAnswer{};
}

// The small-window sheet without a parameter.
std::vector<zt_core::MenuOption> plainSheetEntries(bool includeVoid, bool eWayBill) {
    // The second text of each entry is its title, and the title is what comes back when it's
    // tapped. Changing one here means changing the comparison in handleCartMoreOptionTap too, or
    // the tap is handed back to the caller as an unknown label.
    std::vector<zt_core::MenuOption> entries = {{QStringLiteral("add_discount"), QStringLiteral("Apply Discount"), true,
                                                 QStringLiteral("add_discount")},
                                                {QStringLiteral("loyalty_icon"), QStringLiteral("Loyalty"), true,
                                                 QStringLiteral("loyalty_icon")},
                                                {QStringLiteral("add_charges"), QStringLiteral("Apply Charges"), true,
                                                 QStringLiteral("add_charges")},
                                                {QStringLiteral("hold_order"), QStringLiteral("Hold Order"), true,
                                                 QStringLiteral("hold_order")}};
    if (includeVoid) {
        entries.push_back({QStringLiteral("void_order"), QStringLiteral("Void"), true, QStringLiteral("void_order")});
    }
    if (eWayBill) {
        entries.push_back(
            {QStringLiteral("billing"), QStringLiteral("Generate E-Way Bill"), true, QStringLiteral("billing")});
    }
    return entries;
}

}  // namespace

// ---- the sheets ----

CameraBarcodeScanner& cameraBarcodeScanner() {
    // Created on the first call and shared by the whole program. It's returned by reference so
    // that a scanner can be put in; until then it's empty, and scanWithCamera says so.
    static CameraBarcodeScanner scanner;
    return scanner;
}

void sayCameraScannerUnavailable(QWidget* context) {
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::error;
    zt_core::showSnackBar(context, QStringLiteral("The camera scanner is not available on this device."), options);
}

QCoro::Task<std::optional<QString>> scanWithCamera(QWidget* context) {
    // A copy, so that replacing the shared scanner during a scan doesn't pull the running one
    // away.
    const CameraBarcodeScanner scanner = cameraBarcodeScanner();
    if (!scanner) {
        // The caller gets the same empty result as for a scan without a code, so the message has
        // to be shown here.
        sayCameraScannerUnavailable(context);
        co_return std::nullopt;
    }
    co_return co_await scanner(context);
}

// Shows the entries as a bottom sheet and gives back the title of the one tapped. Closing the
// sheet or opening the database viewer gives no value.
QCoro::Task<std::optional<QString>> showBillingMoreOption(QWidget* context, std::vector<zt_core::MenuOption> entries,
                                                          bool showProforma, bool showSplitBill) {
    zt_core::Navigator* navigator = zt_core::Navigator::of(context);
    // Checked before the sheet is made, so nothing is left over when there's no navigator to show
    // it.
    if (!navigator) co_return std::nullopt;
    // The two optional entries go to the end, after whatever the caller supplied, and the proforma
    // invoice comes before the split.
    if (showProforma) {
        entries.push_back({QStringLiteral("proforma_invoice"), QStringLiteral("Proforma Invoice"), true,
                           QStringLiteral("proforma_invoice")});
    }
    if (showSplitBill) {
        entries.push_back({QStringLiteral("split_bill"), QStringLiteral("Split Bill"), true, QStringLiteral("split_bill")});
    }
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("billingMoreOptionsSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> screen(context);
    // The callbacks hold weak pointers: a second tap while the sheet is closing finds null and
    // does nothing.
    QPointer<QWidget> self(sheet);
    auto* options = new zt_widgets::MoreCartOptionsWidget(
        std::move(entries), [self] { if (self) zt_core::AppNavigator::pop(self); },
        [self](const zt_core::MenuOption& option) {
            if (self) zt_core::AppNavigator::pop(self, option.title);
        },
        [self, screen] {
            // The sheet goes first and the viewer opens over the screen below, as the sheet can't
            // serve as its parent any more.
            if (self) zt_core::AppNavigator::pop(self);
            // The browser shows terminal credentials and customers: it asks
            // the developer access code first.
            if (screen) openDatabaseViewerImpl(screen);
        },
        sheet);
    column->addWidget(options);
    zt_core::Navigator::OverlayOptions overlay;
    overlay.kind = zt_core::RouteKind::bottomSheet;
    overlay.routeName = kMoreSheetRoute;
    zt_core::Route* route = navigator->pushOverlay(sheet, overlay);
    const QVariant answer = co_await zt_core::Navigator::result(route);
    // Popping without a value leaves the answer invalid; turned into text it would look like an
    // entry with an empty title.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<bool> showConfirmClearCart(QWidget* context) {
    // Set by the Confirm button alone, so Cancel and every other way of closing the dialog return
    // false.
    bool confirmed = false;
    zt_widgets::ConfirmDialog::Labels labels;
    labels.cancel = QStringLiteral("Cancel");
    labels.confirm = QStringLiteral("Confirm");
    // Named, not built in the co_await: g++ 12 destroys a lambda converted there twice.
    std::function<void()> onConfirm = [&confirmed] { confirmed = true; };
    auto asking = zt_widgets::ConfirmDialog::show(context, QStringLiteral("Clear Cart"),
                                                  QStringLiteral("Are you sure you want to clear cart"),
                                                  std::move(onConfirm), labels);
    co_await std::move(asking);
    co_return confirmed;
}

namespace {

// Dialog body for leaving the billing page with a filled cart. It pops true when the page may be
// left, after a discard or a successful hold, and false from the close button.
class ClearCartSuggestionView : public QWidget {
public:
    ClearCartSuggestionView(bool canHold, std::function<QCoro::Task<bool>()> hold, std::function<void()> discard)
        : hold_(std::move(hold)), discard_(std::move(discard)) {
        setObjectName(QStringLiteral("clearCartSuggestion"));
        setMaximumWidth(420);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 16, 16, 24);
        auto* top = new QHBoxLayout;
        top->addStretch(1);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("clearCartSuggestionClose"));
        close->setText(QStringLiteral("\u2715"));
        close->setToolTip(QStringLiteral("Close"));
        close->setAutoRaise(true);
        connect(close, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this, false); });
        top->addWidget(close);
        column->addLayout(top);
        auto* badge = new QWidget(this);
        badge->setObjectName(QStringLiteral("clearCartSuggestionBadge"));
        badge->setFixedSize(56, 56);
        // A plain QWidget paints its style sheet background only with this attribute; without it
        // the round badge behind the icon wouldn't show.
        badge->setAttribute(Qt::WA_StyledBackground);
        // Half of the 56 pixel side as radius, 28, makes the badge a circle.
        badge->setStyleSheet(QStringLiteral("#clearCartSuggestionBadge { background:#FFEBD6; border-radius:28px; }"));
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        auto* icon = zt_widgets::ZtIconButton::make(QStringLiteral("minus_cart"), QColor(0xFFF68E1Eu), false, std::nullopt,
                                                    nullptr, QMargins(14, 14, 14, 14), badge);
        // The icon is decoration here, so it lets the mouse through instead of behaving like a
        // button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        badgeRow->addWidget(icon, 0, Qt::AlignCenter);
        column->addWidget(badge, 0, Qt::AlignHCenter);
        auto* title = new QLabel(QStringLiteral("Clear Cart"), this);
        title->setObjectName(QStringLiteral("clearCartSuggestionTitle"));
        title->setAlignment(Qt::AlignCenter);
        QFont font = title->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() + 3);
        title->setFont(font);
        column->addWidget(title);
        auto* text = new QLabel(QStringLiteral("Before moving to another page, please clear the cart or hold the order."),
                                this);
        text->setObjectName(QStringLiteral("clearCartSuggestionText"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addSpacing(12);
        auto* buttons = new QHBoxLayout;
        auto* leave = new QPushButton(QStringLiteral("Discard && Leave"), this);
        leave->setObjectName(QStringLiteral("clearCartDiscardAndLeave"));
        leave->setStyleSheet(QStringLiteral("background:#FDECEC;color:#D32F2F;border:none;padding:10px 16px;"));
        connect(leave, &QPushButton::clicked, this, [this] {
            // Copied before the pop, which may destroy this view and its discard_ member. The
            // timer then runs the copy on the next turn of the event loop, and it has no receiver,
            // so it fires even if the view is gone.
            auto discard = discard_;
            zt_core::AppNavigator::pop(this, true);
            // The cart empties once the page was left.
            if (discard) QTimer::singleShot(0, [discard] { discard(); });
        });
        buttons->addWidget(leave, 1);
        // Without the right to hold, Discard is the only way to leave and takes the full width.
        if (canHold) {
            auto* holdButton = new QPushButton(QStringLiteral("Hold Order"), this);
            holdButton->setObjectName(QStringLiteral("clearCartHoldOrder"));
            holdButton->setStyleSheet(QStringLiteral("background:#F68E1E;color:white;border:none;padding:10px 16px;"));
            // Passes a weak pointer and not this, because holding takes time and the dialog can be
            // closed meanwhile.
            connect(holdButton, &QPushButton::clicked, this, [this] { runHold(QPointer<ClearCartSuggestionView>(this)); });
            buttons->addWidget(holdButton, 1);
        }
        column->addLayout(buttons);
    }

private:
    // Static, so that no hidden this is used after the wait; everything goes through self. A
    // missing hold callback makes the button do nothing.
    static QCoro::Task<void> holdThenClose(QPointer<ClearCartSuggestionView> self) {
        if (!self || !self->hold_) co_return;
        auto holding = self->hold_();
        const bool held = co_await std::move(holding);
        // A hold that failed keeps the dialog open, so the cashier can try again or discard. If
        // the dialog was closed in the meantime there's nothing to pop.
        if (held && self) zt_core::AppNavigator::pop(self, true);
    }
    static void runHold(QPointer<ClearCartSuggestionView> self) {
        // Starts the coroutine from the click handler, which can't wait for it itself.
        zt_logging::runGuarded(holdThenClose(self), QStringLiteral("ClearCartSuggestion"));
    }

    std::function<QCoro::Task<bool>()> hold_;
    std::function<void()> discard_;
};

}  // namespace

QCoro::Task<bool> showClearCartSuggestion(QWidget* context, bool canHold, std::function<QCoro::Task<bool>()> hold,
                                          std::function<void()> discard) {
    auto* view = new ClearCartSuggestionView(canHold, std::move(hold), std::move(discard));
    // The width passed here equals the view's own maximum of 420.
    const QVariant answer = co_await zt_core::AppNavigator::showDialog(context, view, false, 420);
    // Anything but a clear true means staying: a dialog closed without an answer leaves the cart
    // untouched.
    co_return answer.isValid() && answer.toBool();
}

// ---- the option menu's actions ----

QCoro::Task<CartOptionAnswer> BillingOptionMenu::handleCartMoreOptionTap(QWidget* context,
                                                                         QPointer<BillingPageState> page, QString label,
                                                                         bool showProforma, bool includeSplitBill) {
    // The one check for the helpers below, which use page straight away; it holds because they
    // start without a wait in between.
    if (!page || !context) co_return CartOptionAnswer{};
    // Labels arrive from two places: the menu uses these texts, the sheet its own fixed titles.
    // Where the two may differ both are compared.
    const BillingMenuTexts texts;
    // Holding reports nothing back, so the answer is a default one whether or not the sale was
    // held.
    if (label == u"Hold Order" || label == texts.hold) {
        auto holding = page->host().holdSale();
        co_await std::move(holding);
        co_return CartOptionAnswer{};
    }
    if (label == u"Apply Discount" || label == texts.discount) co_return co_await runDiscount(context, page);
    if (label == texts.loyalty) co_return co_await runLoyalty(context, page);
    if (label == texts.more) {
        // The sheet calls this function again with the title chosen there. It's opened without
        // Void, and the proforma choice is handed through so the sheet follows the caller and not
        // the setting.
        co_return co_await openMoreOptionCart(context, page, includeSplitBill, false, showProforma);
    }
    // The menu's label is the charges text with a plus sign in front, so the same sign is added
    // before comparing.
    if (label == u"Apply Charges" || label == QStringLiteral("+") + texts.charges) {
        co_return co_await runCharges(context, page);
    }
    if (label == texts.voidAction) co_return co_await runVoid(context, page);
    if (label == texts.splitBill) co_return co_await runSplitBill(context, page);
    if (label == u"Generate E-Way Bill") co_return co_await runEWayBill(context, page);
    // A label without a branch goes back to the caller as it is. The sheet's Proforma Invoice is
    // one that has none here and is left to the caller.
    co_return CartOptionAnswer{label};
}

// Works out which entries fit this window and terminal, shows the sheet and runs the choice
// through handleCartMoreOptionTap. The two functions call each other, and the chain ends as soon
// as the choice isn't More.
QCoro::Task<CartOptionAnswer> BillingOptionMenu::openMoreOptionCart(QWidget* context, QPointer<BillingPageState> page,
                                                                    bool includeSplitBill, bool includeVoid,
                                                                    std::optional<bool> showProforma) {
    if (!page || !context) co_return CartOptionAnswer{};
    const BillingParam* param = page->param();
    // A page opened with a parameter never gets this extra entry, whatever the setting says.
    const bool eWayBill = !param && zt_core::SettingHelper::isEwayBillForStockEnabled();
    const bool secondary = optionSecondaryTerminal(*page);
    std::vector<zt_core::MenuOption> entries;
    // A large window starts the sheet with the e-way bill at most; with a parameter its list
    // starts empty. Small windows get the full list, built by the helper if there's a parameter
    // and from the plain entries if not.
    if (page->host().isLargeWindow()) {
        if (eWayBill) {
            entries.push_back(
                {QStringLiteral("billing"), QStringLiteral("Generate E-Way Bill"), true, QStringLiteral("billing")});
        }
    } else if (param) {
        entries = OptionMenuHelper::buildBillingMoreSheetOptions(
            page->cartOptions().menuInputs(includeSplitBill, includeVoid));
    } else {
        entries = plainSheetEntries(includeVoid, eWayBill);
    }
    // A value from the caller wins over the setting, so an explicit false hides the entry even
    // where proforma invoices are enabled.
    const bool proforma = !param && showProforma.value_or(zt_core::SettingHelper::isEnableProformaInvoice());
    // A secondary terminal isn't offered the split here. With a parameter both extras are off, as
    // the helper has already been told about the split through menuInputs.
    const bool splitBill = !param && includeSplitBill && !secondary;
    auto showing = showBillingMoreOption(context, std::move(entries), proforma, splitBill);
    const std::optional<QString> chosen = co_await std::move(showing);
    // The page is looked at again after the sheet: it may have been closed or taken down while the
    // cashier was choosing.
    if (!chosen || !page || !page->mounted()) co_return CartOptionAnswer{};
    // Passes on the caller's proforma choice, or the value just worked out if there was none, so a
    // further round shows the same entries.
    co_return co_await handleCartMoreOptionTap(context, page, *chosen, showProforma.value_or(proforma),
                                               includeSplitBill);
}

// ---- the socket chip ----

namespace {

// Maps the socket's state to the chip's own type. No status at all, as on a page without a socket,
// reads as disconnected.
zt_widgets::ConnectionStatus billingChipStatusOf(std::optional<zt_core::WebSocketStatus> status) {
    if (!status) return zt_widgets::ConnectionStatus::disconnected;
    // Without a default case, so a compiler can point out a state added later; the return after
    // the switch covers a value outside the list.
    switch (*status) {
        case zt_core::WebSocketStatus::connecting: return zt_widgets::ConnectionStatus::connecting;
        case zt_core::WebSocketStatus::connected: return zt_widgets::ConnectionStatus::connected;
        case zt_core::WebSocketStatus::disconnected: return zt_widgets::ConnectionStatus::disconnected;
        case zt_core::WebSocketStatus::error: return zt_widgets::ConnectionStatus::error;
    }
    return zt_widgets::ConnectionStatus::disconnected;
}

}  // namespace

BillingSocketStatusChip::BillingSocketStatusChip(DedoDodiSocketOperationsBloc* socket, bool large, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("billingSocketStatusChip"));
    auto* row = new QHBoxLayout(this);
    const int space = large ? 8 : 4;
    // Half the space above and below: 8 and 4 for the large chip, 4 and 2 for the small one.
    row->setContentsMargins(space, space / 2, space, space / 2);
    std::optional<zt_core::WebSocketStatus> status;
    // Read once by hand, since the signal connected below tells of later changes only and the chip
    // would otherwise start out as disconnected.
    if (socket) status = socket->currentStatus();
    chip_ = new zt_widgets::ConnectionStatusChip(billingChipStatusOf(status), large ? 12 : 10, this);
    row->addWidget(chip_);
    if (socket) {
        // With the chip as receiver Qt drops the connection when the chip is destroyed, so the
        // socket may outlive it. Without a socket the chip changes just through setStatus.
        connect(socket, &DedoDodiSocketOperationsBloc::socketStatusChanged, this,
                [this](zt_core::WebSocketStatus next) { setStatus(next); });
    }
}

void BillingSocketStatusChip::setStatus(std::optional<zt_core::WebSocketStatus> status) {
    chip_->setStatus(billingChipStatusOf(status));
}

// ---- the custom item tile ----

CustomSalesButton::CustomSalesButton(std::function<void()> onTap, const QString& label, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("customSalesButton"));
    setCursor(Qt::PointingHandCursor);
    // Needed for the orange background, which a direct subclass of QWidget doesn't paint from its
    // style sheet otherwise.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customSalesButton { background: #F68E1E; border-radius: 6px; }"
                                 "#customSalesButton QLabel { color: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 8, 6, 8);
    auto* icon = zt_widgets::ZtIconButton::make(QStringLiteral("custom_item"), Qt::white, false, std::nullopt, nullptr,
                                                QMargins(4, 4, 4, 4), this);
    // Clicks on the icon have to reach the tile, because mouseReleaseEvent below is what runs the
    // tap.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("customSalesButtonText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    zt_widgets::KeyActivation::enable(this, [this] {
        // Runs a copy: if the tap leads to this tile being deleted, the function being executed
        // doesn't vanish with it.
        const auto tap = onTap_;
        if (tap) tap();
    }, {.frameRadius = 6, .frameColor = QColor(0xFF161747u)});
}

// A tap counts on release and only with the left button still over the tile, so pressing and then
// dragging off it cancels. The base class handles the event first; the callback comes last because
// it may change the screen.
void CustomSalesButton::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_) onTap_();
}

}  // namespace rodi

#include "moc_billing_cart_option_sheets.cpp"
