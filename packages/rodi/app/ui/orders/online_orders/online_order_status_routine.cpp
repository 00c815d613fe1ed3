/*
 * Draws the action buttons of an online order and carries a tap through to the status sent or to
 * the start of a bill. A tap reads the order from the detail view, goes through a dialog where one
 * is needed, and ends either in updateOrderStatus, which hands the resolved status to the cubit,
 * or in processOrder, which hands the order to the bill run. The cubit answers through onState,
 * which drives the progress overlay, the snackbars, the waiting kitchen ticket and the reloads.
 * Dialogs and requests are coroutines, so the routine or its page may be gone when they resume;
 * both are held by QPointer and tested again after a wait.
 */
#include "rodi/app/ui/orders/online_orders/online_order_status_routine.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/orders/online_orders/online_order_bill_run.h"
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/online_order_line_dialogs.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/tracker_info_dialog.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/orders/online_order_status_cubit.h"
#include "rodi/domain/orders/online_order_status_rules.h"
#include "rodi/domain/remarks/global_remarks_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/services/network_guard.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kStatusRoutineTag = QStringLiteral("OnlineOrderStatus");
// On a billing button: the order it bills, and whether its status lets it.
constexpr const char* kBillsOrderProperty = "billsOnlineOrder";
// Holds the status rule's own answer, apart from whether a sale is kept, so a button disabled by a
// kept sale can get its former state back once that sale is no longer kept.
constexpr const char* kDrawnEnabledProperty = "billsWhenNotKept";

// The colours set before the switch are those of a forward button, so that case changes nothing.
// The text colour fills %2 twice: once for the label and once for the focus border.
QString statusButtonStyle(OnlineOrderButtonKind kind) {
    const char* background = "#E6F7F5";
    const char* text = "#016A5E";
    switch (kind) {
        case OnlineOrderButtonKind::forward: break;
        case OnlineOrderButtonKind::back:
            background = "#FEF2F2";
            text = "#EF4444";
            break;
        case OnlineOrderButtonKind::information:
            background = "#F0F9FF";
            text = "#2A6AB4";
            break;
        case OnlineOrderButtonKind::disabled:
            background = "#EEEEEE";
            text = "#9E9E9E";
            break;
    }
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                          " padding: 8px 14px; font-weight: 700; } QPushButton:focus { border: 2px solid %2; }")
        .arg(QLatin1String(background), QLatin1String(text));
}

}  // namespace

// The function-local static is made at the first call and returned by reference, so assigning to
// the result changes the tracker for all routines of the process until it is assigned again.
std::function<QCoro::Task<bool>(QWidget*, OnlineOrderUiModel)>& OnlineOrderStatusRoutine::trackerHook() {
    static std::function<QCoro::Task<bool>(QWidget*, OnlineOrderUiModel)> hook = &TrackerInfoDialog::show;
    return hook;
}

// page_ is read from host_ after host was moved into it. This relies on host_ being declared
// before page_ in the class, as members are initialised in declaration order.
OnlineOrderStatusRoutine::OnlineOrderStatusRoutine(Host host, QObject* parent)
    : QObject(parent), host_(std::move(host)), page_(host_.page) {
    cubit_ = UpdateOnlineOrderStatusCubitForOrderDetailPage::fromLocator(this);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrderStatusRoutine::onState);
    // Billing needs all three holders. With one missing, billRun_ stays null, status changes still
    // work, and processOrder answers with a snackbar instead.
    if (host_.calculateCart && host_.selectedCustomer && host_.createOrder) {
        QPointer<OnlineOrderStatusRoutine> self(this);
        OnlineOrderBillHost bill;
        bill.shown = [self] { return self && self->pageShown(); };
        // The captures of a coroutine lambda live in the lambda object and not in the coroutine's
        // frame, so self is read only before the wait. The parameter is taken by value and belongs
        // to the frame. A page that is gone counts as no batches picked.
        bill.pickBatches = [self](BatchVariantParam param) -> QCoro::Task<std::optional<BatchVariantSelection>> {
            if (!self || !self->pageShown()) co_return std::nullopt;
            auto picking = BatchVariantPage::navigate(self->page_, std::move(param));
            co_return co_await std::move(picking);
        };
        bill.lowStockAlert = [self](QStringList names) -> QCoro::Task<void> {
            if (!self || !self->pageShown()) co_return;
            const auto texts = zt_widgets::textsOf(self->page_);
            zt_core::AlertDialogOptions options;
            // With the names "Rice" and "Oil", the text is the low stock message, a line break,
            // then "Rice, Oil". The dialog only informs: it has no negative button and returns no
            // choice to the bill run.
            options.message = texts->low_stock_message() + QLatin1Char('\n') + names.join(QStringLiteral(", "));
            options.showNegativeButton = false;
            co_await zt_core::alertDialog(self->page_, texts->ok(), QStringLiteral("Low Stock Alert"), options);
        };
        bill.ensureOnline = [self]() -> QCoro::Task<bool> {
            if (!self || !self->pageShown()) co_return false;
            // Uses the registered guard, or a new one where none is registered. The local
            // shared_ptr keeps the guard alive while the check is awaited.
            const std::shared_ptr<zt_core::NetworkGuard> guard =
                zt_core::CoreDependencyInjection::isRegistered<zt_core::NetworkGuard>()
                    ? zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>()
                    : std::make_shared<zt_core::NetworkGuard>();
            auto checking = guard->ensureOnline(self->page_);
            co_return co_await std::move(checking);
        };
        bill.snack = [self](const QString& message) {
            if (self && self->pageShown()) zt_core::showSnackBar(self->page_, message);
        };
        // Tests the routine but not the page: the work is left to the host's callbacks, and either
        // of them may be unset.
        bill.reload = [self](const QString& id) {
            if (!self) return;
            if (self->host_.refreshList) self->host_.refreshList();
            if (self->host_.reloadDetail) self->host_.reloadDetail(id);
        };
        billRun_ = new OnlineOrderBillRun(std::move(bill), host_.calculateCart, host_.selectedCustomer,
                                          host_.createOrder, this);
        // The run's busy signal carries the change to the buttons already drawn; buttons drawn
        // later read busy() themselves in buildButtons.
        connect(billRun_, &OnlineOrderBillRun::busyChanged, this, &OnlineOrderStatusRoutine::applyBusy);
        // The outbox answered for the order shown: its billing buttons follow.
        connect(billRun_, &OnlineOrderBillRun::saleKeptChanged, this, [self](const QString& id, bool kept) {
            if (!self) return;
            // enabled is a reference into buttons_, so the stored rule itself changes and later
            // calls of applyBusy keep it. A button whose rule allowed billing goes to false when
            // the sale is kept and back to true when it is not; one drawn disabled stays false in
            // both cases.
            for (auto& [button, enabled] : self->buttons_) {
                if (!button || button->property(kBillsOrderProperty).toString() != id) continue;
                enabled = !kept && button->property(kDrawnEnabledProperty).toBool();
            }
            self->applyBusy();
        });
    }
}

// Combines the stored rule with the busy flag and never writes the flag back. A button stored as
// true is disabled during a bill and enabled after it, while one stored as false stays disabled
// throughout.
void OnlineOrderStatusRoutine::applyBusy() {
    const bool busy = billRun_ && billRun_->busy();
    for (auto& [button, enabled] : buttons_) {
        if (button) button->setEnabled(enabled && !busy);
    }
}

// Both billing buttons end here: the process button directly, the dispatch button after its
// confirmation.
void OnlineOrderStatusRoutine::processOrder(const OnlineOrderUiModel& order) {
    if (billRun_) {
        billRun_->start(order);
    } else if (pageShown()) {
        zt_core::showSnackBar(page_, QStringLiteral("This page cannot bill an online order."));
    }
}

// A routine destroyed between loading and its answer gets no further onState, so the overlay it
// put up is taken down here. No page is passed, as the page may already be gone.
OnlineOrderStatusRoutine::~OnlineOrderStatusRoutine() {
    if (progressShown_) zt_core::ProgressHelper::hideProgress();
}

// Returns null when the rules give no button for the order, so the caller must test the result.
// The row is made without a parent and is the caller's to place.
QWidget* OnlineOrderStatusRoutine::buildButtons(OnlineOrderDetailWidget& view, bool fullWidth) {
    const OnlineOrderUiModel& order = view.order();
    const bool marketplace = onlineOrderMarketplaceHandling(order, UnicommerceConfig::isUnicommerceEnabled(),
                                                            UnicommerceConfig::isEasyEcomEnabled());
    const std::vector<OnlineOrderButtonSpec> buttons =
        onlineOrderButtons(order, view.source(), marketplace, view.trackerConfirmed());
    if (buttons.empty()) return nullptr;
    // Rows of earlier drawings may have been deleted, which leaves null pointers here. Dropping
    // them keeps the list from growing with each redraw.
    std::erase_if(buttons_, [](const auto& drawn) { return drawn.first.isNull(); });
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    QPointer<OnlineOrderStatusRoutine> self(this);
    QPointer<OnlineOrderDetailWidget> shownView(&view);
    // A sale of this order kept on the till for the outbox has billed it.
    const bool billedHere = billRun_ && billRun_->saleKept(order.proformaInvoiceId);
    for (const OnlineOrderButtonSpec& spec : buttons) {
        // These two actions lead to a bill; the others send a status, print, or open the tracker.
        // Only these two are blocked by a sale already kept.
        const bool bills = spec.action == OnlineOrderButtonAction::processOrder ||
                           spec.action == OnlineOrderButtonAction::dispatchConfirm;
        // Leaves out the busy state on purpose of applyBusy: this value is what gets stored, and a
        // button drawn during a bill must be enabled again when the bill ends.
        const bool enabled = spec.enabled && !(bills && billedHere);
        auto* button = new QPushButton(spec.label, row);
        button->setObjectName(QStringLiteral("onlineOrderAction_") + spec.key);
        button->setStyleSheet(statusButtonStyle(spec.kind));
        button->setEnabled(enabled && !(billRun_ && billRun_->busy()));
        button->setCursor(Qt::PointingHandCursor);
        h->addWidget(button, fullWidth ? 1 : 0);
        buttons_.emplace_back(button, enabled);
        if (bills) {
            // The order's id lets the saleKeptChanged handler find the buttons of the order it
            // names, as buttons_ may hold buttons of several orders.
            button->setProperty(kBillsOrderProperty, order.proformaInvoiceId);
            button->setProperty(kDrawnEnabledProperty, spec.enabled);
        }
        // spec is captured by value because the list of specs ends with this method. The order is
        // not captured: it is read from the view at the tap, so a view that has since taken newer
        // data acts on that.
        connect(button, &QPushButton::clicked, this, [self, shownView, spec] {
            if (!self || !shownView) return;
            // A second tap while the order is being billed does nothing.
            if (self->billRun_ && self->billRun_->busy()) return;
            const OnlineOrderUiModel order = shownView->order();
            switch (spec.action) {
                case OnlineOrderButtonAction::actByName: self->actByName(order, spec.actionName); break;
                case OnlineOrderButtonAction::acceptThenKot:
                    // The ticket prints once the acknowledgement went through.
                    self->kotAfterSuccess_ = order;
                    // The ticket's order is stored before this call, since updateOrderStatus
                    // compares it with the order being sent and onState later matches it by id.
                    self->actByName(order, spec.actionName);
                    break;
                case OnlineOrderButtonAction::accept: self->accept(order); break;
                case OnlineOrderButtonAction::reject: zt_logging::runGuarded(self->reject(order), kStatusRoutineTag); break;
                case OnlineOrderButtonAction::dispatchConfirm:
                    zt_logging::runGuarded(self->confirmDispatch(order), kStatusRoutineTag);
                    break;
                case OnlineOrderButtonAction::processOrder: self->processOrder(order); break;
                case OnlineOrderButtonAction::tracker:
                    zt_logging::runGuarded(self->track(shownView, false), kStatusRoutineTag);
                    break;
                case OnlineOrderButtonAction::trackerForInvoice:
                    zt_logging::runGuarded(self->track(shownView, true), kStatusRoutineTag);
                    break;
            }
        });
    }
    if (!fullWidth) h->addStretch(0);
    // What this till kept of the order is read from the outbox, not only
    // from this page's memory: a page opened afresh or after a restart too,
    // and again at each drawing, as a sale read while its post was out may
    // have been booked or withdrawn since.
    if (billRun_) billRun_->checkSaleKept(order.proformaInvoiceId);
    return row;
}

// The tracker opens for both tracker buttons, but only the invoice one marks the view as
// confirmed, and only when the tracker returned true. That mark is passed to the button rules at
// the next drawing.
QCoro::Task<void> OnlineOrderStatusRoutine::track(QPointer<OnlineOrderDetailWidget> view, bool forInvoice) {
    if (!view) co_return;
    QPointer<OnlineOrderStatusRoutine> self(this);
    auto tracking = trackerHook()(page_, view->order());
    const bool tracked = co_await std::move(tracking);
    if (!self || !view || !forInvoice || !tracked) co_return;
    view->setTrackerConfirmed(true);
}

// confirmed lives in the coroutine's frame, which lasts through the wait, so the dialog's callback
// can write to it. Closing the dialog in another way leaves it false and nothing is billed.
QCoro::Task<void> OnlineOrderStatusRoutine::confirmDispatch(OnlineOrderUiModel order) {
    if (!page_) co_return;
    QPointer<OnlineOrderStatusRoutine> self(this);
    const auto texts = zt_widgets::textsOf(page_);
    bool confirmed = false;
    zt_core::AlertDialogOptions options;
    options.message = texts->dispatch_order_confirm();
    options.negativeButtonText = texts->cancel();
    options.onPositiveTap = [&confirmed] { confirmed = true; };
    co_await zt_core::alertDialog(page_, texts->dispatch(), texts->dispatch_order(), options);
    if (!self || !confirmed || !pageShown()) co_return;
    processOrder(order);
}

// Channels without partial acceptance send the whole order as accepted at once. The others first
// ask for the lines in acceptInPart.
void OnlineOrderStatusRoutine::accept(const OnlineOrderUiModel& order) {
    if (!UnicommerceConfig::isUniCommPartialOrder(order.integrationChannel)) {
        updateOrderStatus(order, true);
        return;
    }
    zt_logging::runGuarded(acceptInPart(order), kStatusRoutineTag);
}

// Gives an empty list when the host has no remarks cubit, when the cubit goes away during the
// load, or when its state afterwards is not a result. The dialogs then open without reasons
// instead of being held back.
QCoro::Task<std::vector<zt_core::GlobalRemark>> OnlineOrderStatusRoutine::cancelReasons() {
    std::vector<zt_core::GlobalRemark> reasons;
    QPointer<GlobalRemarksCubit> remarks(host_.remarks);
    if (!remarks) co_return reasons;
    auto loading = remarks->getGlobalRemarks(QStringLiteral("ORDER_CANCEL"));
    co_await std::move(loading);
    if (!remarks) co_return reasons;
    if (const auto* loaded = std::get_if<GlobalRemarksResult>(&remarks->state())) reasons = loaded->remarks;
    co_return reasons;
}

QCoro::Task<void> OnlineOrderStatusRoutine::acceptInPart(OnlineOrderUiModel order) {
    QPointer<OnlineOrderStatusRoutine> self(this);
    // Every product of the order with its stock; 0 when it cannot be read.
    std::map<qint64, double> stock;
    std::vector<qint64> ids;
    for (const OnlineOrderItemUi& line : order.items) {
        // emplace reports true only for a product seen for the first time. Lines with products 7,
        // 9 and 7 give the ids 7 and 9, each starting at stock 0.
        if (stock.emplace(line.productId, 0.0).second) ids.push_back(line.productId);
    }
    // Without a registered use case, or when the answer is not a result, the zeros stay and the
    // dialog still opens.
    if (!ids.empty() && zt_core::CoreDependencyInjection::isRegistered<GetProductsUseCase>()) {
        auto looking = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>()->productDetailByIds(ids);
        const auto found = co_await std::move(looking);
        if (!self) co_return;
        if (const auto* details = std::get_if<zt_core::Result<std::vector<zt_core::ProductDetail>>>(&found)) {
            for (const zt_core::ProductDetail& detail : details->data) {
                // Products that were not asked for are ignored, so the map keeps exactly the
                // products of the order.
                if (stock.count(detail.product.id) > 0) stock[detail.product.id] = detail.product.inventory;
            }
        }
    }
    if (!pageShown()) co_return;
    auto loading = cancelReasons();
    std::vector<zt_core::GlobalRemark> reasons = co_await std::move(loading);
    if (!self || !pageShown()) co_return;
    // The lines come back through the callback after this coroutine may have ended, so it captures
    // its own copy of the order and tests self. It sends no action, which leaves the status to be
    // chosen by acceptance.
    PartialAcceptDialog::show(
        page_, std::move(stock), order.items,
        [self, order](std::vector<OnlineOrderItemUi> lines) {
            if (self) self->updateOrderStatus(order, true, std::nullopt, onlineItemTrackerEntries(lines));
        },
        std::move(reasons));
}

QCoro::Task<void> OnlineOrderStatusRoutine::rejectLineByLine(OnlineOrderUiModel order) {
    QPointer<OnlineOrderStatusRoutine> self(this);
    auto loading = cancelReasons();
    std::vector<zt_core::GlobalRemark> reasons = co_await std::move(loading);
    if (!self || !pageShown()) co_return;
    // The entries chosen in the dialog are sent as the item list with accepted false. No message
    // goes with them, unlike the single remark sent by reject.
    RejectReasonDialog::show(
        page_, order.items,
        [self, order](zt_core::Json entries) {
            if (self) self->updateOrderStatus(order, false, std::nullopt, std::move(entries));
        },
        std::move(reasons));
}

QCoro::Task<void> OnlineOrderStatusRoutine::reject(OnlineOrderUiModel order) {
    const bool marketplace = onlineOrderMarketplaceHandling(order, UnicommerceConfig::isUnicommerceEnabled(),
                                                            UnicommerceConfig::isEasyEcomEnabled());
    // Marketplace orders are rejected line by line, the others with one remark for the whole
    // order. The early return matters, as order has been moved from in this branch.
    if (marketplace) {
        auto rejecting = rejectLineByLine(std::move(order));
        co_await std::move(rejecting);
        co_return;
    }
    if (!page_) co_return;
    QPointer<OnlineOrderStatusRoutine> self(this);
    // A host that gives no source is treated as zt here, and in updateOrderStatus as well, so the
    // remarks offered and the status sent follow the same source.
    const OnlineOrderType source = host_.source ? host_.source() : OnlineOrderType::zt;
    auto picking = RemarkSelectionBottomSheet::navigate(
        page_, source == OnlineOrderType::urbanPiper ? QStringLiteral("URBANPIPER_CANCEL") : QStringLiteral("ORDER_CANCEL"));
    const std::optional<zt_core::GlobalRemark> remark = co_await std::move(picking);
    // Leaving the picker without a remark cancels the rejection: nothing is sent.
    if (!self || !remark || !pageShown()) co_return;
    updateOrderStatus(order, false, std::nullopt, zt_core::Json::array(), remark->remark);
}

// The false passed for accepted is only a starting value; updateOrderStatus replaces it when the
// action itself says whether it accepts.
void OnlineOrderStatusRoutine::actByName(const OnlineOrderUiModel& order, const QString& name) {
    updateOrderStatus(order, false, parseOrderAction(name));
}

// Works in a fixed order: actions that send nothing return first, then acceptance is settled, then
// the status is chosen, and only then does the cubit send it.
void OnlineOrderStatusRoutine::updateOrderStatus(const OnlineOrderUiModel& order, bool accepted,
                                                 std::optional<OrderAction> action, zt_core::Json itemTrackerList,
                                                 QString message) {
    const OnlineOrderType source = host_.source ? host_.source() : OnlineOrderType::zt;
    // An empty optional equals no enum value, so calls without an action pass this test and the
    // next one.
    if (action == OrderAction::refresh || action == OrderAction::unknown) {
        if (host_.reloadDetail) host_.reloadDetail(order.proformaInvoiceId);
        return;
    }
    if (action == OrderAction::printKOT) {
        zt_logging::runGuarded(printKot(order), kStatusRoutineTag);
        return;
    }
    if (action) {
        // An action that states acceptance wins over the caller's flag; one that gives no answer
        // leaves the flag as passed.
        if (const std::optional<bool> accepts = onlineOrderActionAccepts(*action)) accepted = *accepts;
    }
    std::optional<OnlineOrderStatus> status;
    if (action) status = onlineOrderStatusForAction(*action, source, order.integrationChannel);
    // The action's own status comes first, and acceptance decides only when there is none. This
    // must stay ahead of the send, which dereferences status.
    if (!status) status = onlineOrderStatusByAcceptance(accepted, source, order.integrationChannel);
    // Drops a ticket waiting for another order. If order A waits and a change for order B is sent,
    // A's ticket is forgotten; a change for A itself keeps it.
    if (kotAfterSuccess_ && kotAfterSuccess_->proformaInvoiceId != order.proformaInvoiceId) kotAfterSuccess_.reset();
    zt_logging::runGuarded(cubit_->updateOnlineOrderStatus(std::move(itemTrackerList), std::move(message), *status, source,
                                                           order.itemCount, order.grossBill, order.proformaInvoiceId),
                           kStatusRoutineTag);
}

// Runs at each state change of the cubit. The overlay is handled before the page test, so it is
// hidden and its flag cleared even when the page has gone.
void OnlineOrderStatusRoutine::onState() {
    namespace page = online_order_page;
    const page::UpdateOnlineOrderStatusState& state = cubit_->state();
    const bool loading = std::holds_alternative<page::UpdateOnlineOrderStatusLoading>(state);
    // The flag keeps a repeated loading state from putting up a second overlay and lets only the
    // routine that showed it take it down.
    if (loading && !progressShown_ && pageShown()) {
        zt_core::ProgressHelper::showProgress(page_, zt_widgets::textsOf(page_)->updating_status());
        progressShown_ = true;
    } else if (!loading && progressShown_) {
        zt_core::ProgressHelper::hideProgress(page_);
        progressShown_ = false;
    }
    if (!pageShown()) return;
    if (const auto* done = std::get_if<page::UpdateOnlineOrderStatusSuccess>(&state)) {
        // A success, told as one (the bar's own default is an error's look).
        zt_core::SnackBarOptions told;
        told.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(page_, zt_widgets::textsOf(page_)->order_updated_successfully(), told);
        if (kotAfterSuccess_ && kotAfterSuccess_->proformaInvoiceId == done->proformaInvoiceId) {
            // Copied before the reset, which destroys the stored order. Clearing it first also
            // means a later success for the same order does not print the ticket again.
            const OnlineOrderUiModel order = *kotAfterSuccess_;
            kotAfterSuccess_.reset();
            zt_logging::runGuarded(printKot(order), kStatusRoutineTag);
        }
        if (host_.refreshList) host_.refreshList();
        if (host_.reloadDetail) host_.reloadDetail(done->proformaInvoiceId);
    } else if (const auto* failed = std::get_if<page::UpdateOnlineOrderStatusFailure>(&state)) {
        // A failed change drops the waiting ticket, so the kitchen gets none for an
        // acknowledgement that did not go through.
        kotAfterSuccess_.reset();
        zt_core::showSnackBar(page_, failed->message);
    }
}

// Reached from the print action and from onState after an acknowledged order. The ticket is built
// before a printer is looked up, so an order that cannot be turned into one ends with the
// exception's text in a snackbar.
QCoro::Task<void> OnlineOrderStatusRoutine::printKot(OnlineOrderUiModel order) {
    if (!pageShown()) co_return;
    QPointer<OnlineOrderStatusRoutine> self(this);
    zt_core::KotPrintData kot;
    try {
        kot = KotPrintDataHelper().getKotPrintDataFromOnlineOrderDetail(order);
    } catch (const std::exception& e) {
        zt_core::showSnackBar(page_, QString::fromUtf8(e.what()));
        co_return;
    }
    if (!pageShown()) co_return;
    // printers and helper live in the coroutine's frame until printing has ended. helper is built
    // on printers, so printers must be declared first and is destroyed last.
    GetPrinterCubit printers(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                             zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    PrintHelper helper(printers);
    auto printing = helper.printKot(kot);
    const GenericPrintResponse printed = co_await std::move(printing);
    // The print itself is not stopped when the page closes; only its message is left out.
    if (!self || !pageShown()) co_return;
    PrinterErrorHelper::showPrinterErrorMessage(page_, printed);
}

}  // namespace rodi

#include "moc_online_order_status_routine.cpp"
