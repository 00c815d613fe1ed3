// The billing page's body around the cart: the shortcuts, the action bar and
// its options, the "More" sheet, clearing the cart, the price detail sheet,
// the drawer with its guard, the socket chip, the camera scan and the logout
// reactions. The decisions are BillingCartOptions'; this file draws them.

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/domain/billing/page/billing_checkout.h"
#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/custom_item/add_custom_item_page.h"
#include "rodi/app/ui/staff_login/user_login_page.h"
#include "rodi/app/ui/staff_login/user_logout_confirmation.h"
#include "rodi/app/utils/helpers/master_logout_helper.h"
#include "rodi/app/utils/hold_order_helper.h"
#include "rodi/domain/billing/page/billing_barcode_scanning.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/payment/price_detail_widget.h"

namespace rodi {

namespace {

// This tag goes with every task the page starts here without awaiting it, so whatever runGuarded
// reports about them carries one name.
const QString kCartOptionsPageTag = QStringLiteral("BillingPage");
// The search asks for suggestions after the field's own pause; the page's
// debouncer is re-armed around each search and neither delays nor drops one.
constexpr int kBillingSearchDebounceMs = 4000;

// The registration check comes first so that inject is never asked for an unregistered type;
// without a holder the answer is null. The pointer is borrowed, and the caller must not delete it.
DedoDodiSocketOperationsBloc* appSocketOperations() {
    if (!zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketOperationsBloc>()) return nullptr;
    return zt_core::CoreDependencyInjection::inject<DedoDodiSocketOperationsBloc>().get();
}

// Free coroutines: the drawer and the dialog keep only plain callables.
QCoro::Task<bool> holdFromSuggestion(QPointer<BillingPage> page, BillingMode mode) {
    // The suggestion dialog can still call this after the page is destroyed; the weak pointer is
    // then null and the answer is false, meaning nothing was held. The last argument is true here,
    // where holdSale passes false.
    if (!page) co_return false;
    co_return co_await HoldOrderHelper::handleHoldOrder(page, mode, true);
}

// A page that is gone or no longer shown has nothing left to guard, so the answer is true and the
// drawer's change goes ahead. Otherwise the cart options decide. This never answers with an empty
// optional.
QCoro::Task<std::optional<bool>> drawerGuardOf(QPointer<BillingPage> page) {
    if (!page || !page->stillShown()) co_return true;
    const bool leave = co_await page->pageState().cartOptions().handleBeforePageChange();
    co_return leave;
}

// The page is checked only before the wait, because nothing touches it afterwards. A page no
// longer shown releases no coupons from here.
QCoro::Task<void> drawerCouponReleaseOf(QPointer<BillingPage> page) {
    if (!page || !page->stillShown()) co_return;
    co_await page->pageState().cartOptions().handleReleaseCoupon();
}

// The page must be alive when this is called, as it is dereferenced before the first wait; the
// button's handler checks that. After the wait it is tested again, since the page may have closed
// while the item was being entered. A cancelled entry leaves the result empty and adds nothing.
QCoro::Task<void> addCustomItemThroughPage(QPointer<BillingPage> page) {
    auto opening = AddCustomItemPage::navigate(page, &page->pageState().holders().cart());
    const auto added = co_await std::move(opening);
    // The custom product goes the way of a tapped one; its unit is not used.
    if (added && page && page->stillShown()) page->handleProductTap(added->first);
}

// The short circuit matters: the flavour is asked for only once AppConfig is registered, and
// without it the answer is plainly false.
bool tavoroFlavour() {
    return zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
}

}  // namespace

// Fills the scaffold's parameters with callbacks that look the cart options up at tap time. They
// capture the bare page pointer, so the parameters must not be used after the page is gone. The
// tasks run detached under runGuarded, and the tap itself returns at once.
void BillingPage::wireCartOptions(BillingScaffoldParams& params) {
    BillingCartOptions& options = state_->cartOptions();
    params.proceedText = options.proceedText();
    params.onClearCart = [this] { zt_logging::runGuarded(state_->cartOptions().clearCart(), kCartOptionsPageTag); };
    params.onCartOption = [this](const QString& label) {
        if (!closing_) zt_logging::runGuarded(state_->cartOptions().onActionBarTap(label), kCartOptionsPageTag);
    };
    params.onCartMoreOptions = [this] {
        if (!closing_) zt_logging::runGuarded(state_->cartOptions().openMoreOptions(), kCartOptionsPageTag);
    };
    params.onMoreOptions = [this] { handleMoreOptionTap(); };
    params.onOpenDrawer = [this] { openDrawer(); };
    params.onViewDetail = [this](QWidget* tapped) { togglePriceDetailSheet(tapped); };
    params.onScanTap = [this] { zt_logging::runGuarded(handleOnScanTap(), kCartOptionsPageTag); };
    // The page owns the debouncer and the search parameters only borrow it, so it has to live as
    // long as the search field that uses it.
    searchDebouncer_ = std::make_unique<zt_core::Debouncer>(kBillingSearchDebounceMs);
    params.searchParam.debouncer = searchDebouncer_.get();
    if (BillingCartOptions::showsSocketChip(zt_auth::SessionManager::instance().industry().industrySubType,
                                            tavoroFlavour(), zt_core::SettingHelper::isCaptainAppEnabled())) {
        // The chip may be handed a null holder when none is registered. The window size is read
        // once, at this moment.
        params.socketStatusChip = new BillingSocketStatusChip(appSocketOperations(), isLargeWindow());
    }
    if (zt_core::SettingHelper::isAllowOpenItem()) {
        QPointer<BillingPage> self(this);
        // The check for a live page belongs here, before the coroutine starts, because
        // addCustomItemThroughPage uses the page straight away.
        params.customSalesButton = new CustomSalesButton([self] {
            if (!self || self->closing_) return;
            zt_logging::runGuarded(addCustomItemThroughPage(self), kCartOptionsPageTag);
        });
    }
}

// Needs the state holders to exist. Each subscription names the page as its context object, so Qt
// drops it when the page is destroyed and no handler runs on a dead page.
void BillingPage::installCartOptions() {
    shortcuts_ = new zt_core::AppShortcutsScope(
        &rodiShortcutManager(), [this](const QString& id) { state_->cartOptions().dispatchShortcut(id); }, this);
    BillingStateHolders& holders = state_->holders();
    connect(&holders.cart(), &zt_core::StateNotifier::stateChanged, this, [this] { refreshCartOptions(); });
    // Only a restaurant order follows the table order. Its sent items count for the cart bar as
    // well, so that bar is refreshed together with the options.
    if (param_ && param_->isRestaurantOrder()) {
        connect(&holders.tableOrder(), &zt_core::StateNotifier::stateChanged, this, [this] {
            refreshCartOptions();
            refreshCartBar();
        });
    }
    // The cart bar's amount is the priced cart's total once the priced view has one.
    connect(&holders.calculateCart(), &zt_core::StateNotifier::stateChanged, this, [this] {
        // With no items the handler leaves before touching the bar or cartAmount_, so a price
        // change that arrives after the cart was emptied does not write an amount back.
        if (closing_ || !state_->cartOptions().hasItems()) return;
        cartAmount_ = state_->holders().calculateCart().state().amountDetail.total();
        scaffold_->setCartBar(cartAmount_, state_->cartQtyDisplay());
    });
    // The subscriptions fire only on later changes, so the first set of options is drawn by hand.
    refreshCartOptions();
}

// Rebuilds the whole set of options from the current state on every change instead of patching it,
// so it can be called at any time and repeatedly. Before the scaffold exists, or while the page is
// closing, it does nothing. A page without a restaurant order stops after the action bar and the
// proceed text.
void BillingPage::refreshCartOptions() {
    if (closing_ || !scaffold_) return;
    BillingCartOptions& options = state_->cartOptions();
    scaffold_->setActionBarOptions(options.buildActionBar());
    scaffold_->setProceedText(options.proceedText());
    if (!param_ || !param_->isRestaurantOrder()) return;
    if (fineDinePage_) fineDinePage_->setActionBarOptions(options.buildActionBar());
    // The cart bar's ticket, bill, re-open and void buttons.
    const TableOrderState& order = state_->holders().tableOrder().current();
    // Read once so that the ticket and the bill exclude each other. With two sent items and one
    // new line only onCreateKot is set; once that line is sent and the order has its ticket, only
    // onPrintBill is.
    const bool newLines = options.hasNewLines();
    QPointer<BillingPage> self(this);
    // The scaffold keeps these callbacks and runs them later, so each one tests the page again. A
    // page that is closing counts as gone even though the object still exists.
    const auto alive = [](const QPointer<BillingPage>& page) { return page && !page->closing_; };
    BillingTableActions table;
    if (newLines) {
        table.onCreateKot = [self, alive](bool shouldPrint) {
            if (alive(self)) self->state_->restaurant().createKot(shouldPrint);
        };
    }
    // Printing a bill needs at least one ticket and one item on the order, besides having no
    // unsent lines.
    if (!newLines && !order.kots.empty() && !order.items.empty()) {
        table.onPrintBill = [self, alive](bool shouldPrint) {
            if (alive(self)) self->state_->restaurant().openPrintBillDialog(shouldPrint);
        };
    }
    table.onReopenBill = [self, alive] {
        if (alive(self)) self->state_->restaurant().reOpenBill();
    };
    // The toggle is offered only while void mode is on, so here it serves to leave the mode;
    // clearVoid runs before the mode flips. Submitting additionally needs at least one item marked
    // for voiding.
    if (order.isVoidMode) {
        table.onToggleVoidMode = [self, alive] {
            if (!alive(self)) return;
            TableOrderCubit& orders = self->state_->holders().tableOrder();
            orders.clearVoid();
            orders.toggleVoidMode();
        };
        if (order.hasVoidItems()) {
            table.onSubmitVoid = [self, alive] {
                if (alive(self)) zt_logging::runGuarded(self->state_->restaurant().showConfirmVoidDialog(), kCartOptionsPageTag);
            };
        }
    }
    table.tableStatus = order.status;
    table.isVoidMode = order.isVoidMode;
    table.hasNewItems = newLines;
    scaffold_->setTableActions(std::move(table));
}

// ---- the option menu and its sheets ----

QCoro::Task<CartOptionAnswer> BillingPage::runCartOption(QString label) {
    // The weak pointer goes to the state, not the page: state_ is destroyed with the page, so a
    // menu still open at that time finds null instead of a dangling object.
    QPointer<BillingPageState> page(state_.get());
    return BillingOptionMenu::handleCartMoreOptionTap(this, page, std::move(label), state_->cartOptions().showProforma());
}

// The cart bar's and the more-options' "Proforma Invoice": the proforma flow
// without payment, whatever the store's record-payment setting says.
QCoro::Task<void> BillingPage::startProformaFlow() {
    if (!checkout_ || closing_) co_return;
    co_await checkout_->checkout().startProformaFlow(false);
}

QCoro::Task<CartOptionAnswer> BillingPage::openMoreOptionCart() {
    QPointer<BillingPageState> page(state_.get());
    // One flag decides both table extras, so the split bill and the void entry appear or stay away
    // together. The fine-dine variant sets them separately.
    const bool extras = state_->cartOptions().tableExtrasAllowed();
    return BillingOptionMenu::openMoreOptionCart(this, page, extras, extras, state_->cartOptions().showProforma());
}

QCoro::Task<CartOptionAnswer> BillingPage::openFineDineMoreOptions(bool includeSplitBill, bool includeVoid) {
    QPointer<BillingPageState> page(state_.get());
    // The final false stands where openMoreOptionCart passes showProforma().
    auto opening = BillingOptionMenu::openMoreOptionCart(this, page, includeSplitBill, includeVoid, false);
    CartOptionAnswer answer = co_await std::move(opening);
    // The proforma goes back to the fine-dine cart, which runs its own; every
    // other answer is applied as the action bar's are (the running order's
    // update, the split bills' print), so the panel has nothing left to do.
    if (const auto* text = std::get_if<QString>(&answer); text && *text == u"Proforma Invoice") co_return answer;
    // Covers two cases after the wait: the page went away while the sheet was open, or the sheet
    // was dismissed without a choice. The caller receives the same empty answer as after an
    // applied option, and so cannot tell these apart.
    if (!page || !page->mounted() || std::holds_alternative<std::monostate>(answer)) co_return CartOptionAnswer{};
    auto applying = page->cartOptions().handleCartOptionResult(std::move(answer));
    co_await std::move(applying);
    // The answer was moved into the handler above, so a fresh empty one is returned.
    co_return CartOptionAnswer{};
}

QCoro::Task<bool> BillingPage::holdSale() {
    return HoldOrderHelper::handleHoldOrder(this, state_->billingMode(), false);
}

QCoro::Task<bool> BillingPage::confirmClearCart() { return showConfirmClearCart(this); }

QCoro::Task<bool> BillingPage::showClearCartSuggestion(BillingMode mode, bool canHold) {
    // Both callables may run after this call has returned, so they hold the page weakly.
    // Discarding does nothing once the page is closing.
    QPointer<BillingPage> self(this);
    auto hold = [self, mode] { return holdFromSuggestion(self, mode); };
    auto discard = [self] {
        if (self && !self->closing_) self->state_->holders().cart().add(cart::ClearCartEvent{});
    };
    // The rodi:: prefix is required: inside the class the bare name finds this member function,
    // which hides the free function.
    return rodi::showClearCartSuggestion(this, canHold, hold, discard);
}

void BillingPage::focusSearch() {
    if (!scaffold_ || !scaffold_->searchField()) return;
    scaffold_->searchField()->lineEdit()->setFocus(Qt::ShortcutFocusReason);
}

void BillingPage::openAddCustomer() {
    // The shortcut only adds a customer: the sale's customer stays as it is.
    zt_logging::runGuarded(AddCustomerPage::navigate(this), kCartOptionsPageTag);
}

void BillingPage::handleMoreOptionTap() {
    // Anchored at the window's right edge less 16, below the top bar.
    QWidget* window = this->window();
    // The point is taken in window coordinates and then mapped through the screen into the page's
    // own, since the page need not start at the window's corner. In a window 1280 wide it is
    // (1264, 56).
    const QPoint at(window->width() - 16, 56);
    openAccountMenu(this, mapFromGlobal(window->mapToGlobal(at)), [this] {
        zt_logging::runGuarded(UserLogoutConfirmation::navigate(this, dayShiftAfterSignIn()), kCartOptionsPageTag);
    });
}

// ---- the price detail sheet ----

void BillingPage::togglePriceDetailSheet(QWidget* tapped) {
    (void)tapped;
    // priceSheet_ doubles as the open flag: a second tap closes the sheet and builds nothing.
    // Being a QPointer, it also turns null if the sheet is destroyed in some other way.
    if (priceSheet_) {
        closePriceDetailSheet();
        return;
    }
    auto* sheet = new QFrame(this);
    sheet->setObjectName(QStringLiteral("billingPriceDetailSheet"));
    sheet->setStyleSheet(QStringLiteral("#billingPriceDetailSheet { background: white; border-top: 1px solid #E6E6E6; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(new zt_widgets::PriceDetailWidget(state_->holders().calculateCart().state().amountDetail,
                                                        std::nullopt, {}, sheet));
    sheet->adjustSize();
    const int barHeight = scaffold_ ? scaffold_->findChild<QWidget*>(QStringLiteral("billingCartBar"))->height() : 0;
    // The width is 35 percent of the page, at least 360, but never more than the page itself: 1280
    // gives 448, 800 gives 360 (35 percent would be 280), and 320 gives 320. The sheet is then set
    // against the right edge, its bottom on the cart bar's top.
    const int width = std::min(this->width(), std::max(360, this->width() * 35 / 100));
    sheet->setGeometry(this->width() - width, this->height() - barHeight - sheet->sizeHint().height(), width,
                       sheet->sizeHint().height());
    sheet->show();
    sheet->raise();
    priceSheet_ = sheet;
}

bool BillingPage::closeViewDetailSheet() {
    // Must be read before closing, which clears the pointer; the result tells the caller whether
    // there was a sheet to close.
    const bool open = priceSheet_ != nullptr;
    closePriceDetailSheet();
    return open;
}

void BillingPage::scheduleUpdateOrderSync() { state_->restaurant().scheduleUpdateOrderSync(); }

// The pay shortcuts reach the embedded cart page's one-tap payment.
void BillingPage::quickPay(QuickPayKind kind) {
    // Without the embedded retail cart page, as with a restaurant order, the shortcut does
    // nothing.
    cart::CartPage* panel = cartPanel();
    if (!panel) return;
    // Any kind other than cash or card falls through to UPI, so a new QuickPayKind needs its own
    // branch here.
    const zt_core::PaymentKeys mode = kind == QuickPayKind::cash   ? zt_core::PaymentKeys::cash
                                      : kind == QuickPayKind::card ? zt_core::PaymentKeys::card
                                                                   : zt_core::PaymentKeys::upi;
    zt_logging::runGuarded(panel->quickPay(mode), kCartOptionsPageTag);
}

QCoro::Task<void> BillingPage::printSplitBills(QVariant jobs) {
    // The jobs arrive untyped, so the type is tested first; a variant holding something else ends
    // the call without reaching the printer.
    if (closing_ || !jobs.canConvert<std::vector<SplitBillPrintJob>>()) co_return;
    co_await state_->restaurant().printSplitBills(jobs.value<std::vector<SplitBillPrintJob>>());
}

void BillingPage::closePriceDetailSheet() {
    // Closing never fails visibly; a sheet already gone is nothing to close.
    if (QWidget* sheet = priceSheet_) {
        // Cleared before deleteLater, because the sheet lives on until the event loop deletes it.
        // Otherwise a tap in between would still find it open and close it again instead of
        // opening a new one.
        priceSheet_ = nullptr;
        sheet->hide();
        sheet->deleteLater();
    }
}

// ---- the drawer ----

void BillingPage::openDrawer() {
    if (closing_) return;
    // The drawer keeps these hooks while it is open, so they hold the page weakly, and the guard
    // and the release each cope with a page that has gone.
    QPointer<BillingPage> self(this);
    PageDrawerOptions hooks;
    hooks.selectedTitle = state_->title;
    hooks.beforeChange = [self](const QString&) { return drawerGuardOf(self); };
    hooks.releaseCoupons = [self] { return drawerCouponReleaseOf(self); };
    openPageDrawer(this, std::move(hooks));
}

// ---- the camera ----

QCoro::Task<void> BillingPage::handleOnScanTap() {
    // The camera can stay open longer than the page, so after the wait only self may be used. A
    // scan that yields no code ends here; a read one goes to the same barcode handling as the
    // scanner's.
    QPointer<BillingPage> self(this);
    const std::optional<QString> code = co_await scanWithCamera(this);
    if (!code || !self || self->closing_) co_return;
    self->state_->barcode().handleScannedBarcode(*code);
}

// ---- logout ----

void BillingPage::onUserLogout() {
    // A page already closing must not open a sign-in over itself. The sign-in gets the same
    // dayShiftAfterSignIn() step as the logout confirmation of the account menu.
    if (closing_) return;
    UserLoginPage::navigate(this, dayShiftAfterSignIn());
}

void BillingPage::onMasterLogout() {
    if (closing_) return;
    // The host call is a plain void, so the logout task is started detached, and its failures are
    // left to runGuarded.
    zt_logging::runGuarded(MasterLogoutHelper::handleMasterLogoutState(this), kCartOptionsPageTag);
}

}  // namespace rodi
