/*
 * Shows one sales order and runs the actions on it. The detail holder loads the order, and a
 * change of its state makes render() throw the shown view away and build a new one, so widgets
 * must not be kept across a render. An action reads the current response, copies what it needs,
 * sets busy_ while its dialogs and checks are open, and reloads once the order has changed. After
 * a co_await the view may be gone, which is why a QPointer is tested before members are touched
 * again. The page at the end puts a bar with back and print above this view and prints the order
 * it last loaded.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/credit_settlement/credit_settlement_launcher.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_delivery_plan_section.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_fulfillments_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_return_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "zt_widgets/common/status_chip.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/sales_documents/sales_order/process_return_posting.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_config_guard.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_detail_rules.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tillprint/layouts/common_print_text_helper.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/payment_mode.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/watch_query.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

using namespace sales_elements;

namespace {

const QString kSoDetailTag = QStringLiteral("SalesOrderDetailView");

// Without a chain in the session this is 0, and the requests below are sent with that value.
qint64 soChainId() { return zt_auth::SessionManager::instance().chainID().value_or(0); }

// A session without a currency code falls back to INR, so the amount on the settle button is never
// formatted with an empty code.
QString soCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// The braces at the call sites fill this by position: text colour first, then fill.
struct SoButtonLook {
    const char* text;
    const char* fill;
};

// `enabled` picks only the colours here, grey on grey when false; the button itself stays enabled.
// The blocking is done by the DisabledBox that place() puts around it, so both must be given the
// same flag. The style takes fill before text, the reverse of SoButtonLook.
QPushButton* soActionButton(const QString& label, const char* name, SoButtonLook look, bool enabled, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(44);
    button->setAutoDefault(true);
    const QString text = enabled ? QString::fromLatin1(look.text) : QStringLiteral("#9CA3AF");
    const QString fill = enabled ? QString::fromLatin1(look.fill) : QStringLiteral("#E5E7EB");
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 8px; font-weight: 600;"
                                         " padding: 0 12px; border: none; }"
                                         "QPushButton:focus { border: 2px solid #161747; }")
                              .arg(fill, text));
    return button;
}

QWidget* soDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #D1D5DB;"));
    return line;
}

// One order line: name and badge, quantity, then what was fulfilled if there is such a text.
// `child` is true for a line inside a bundle and leaves out the price at the right.
QWidget* soLineRow(const zt_core::SalesOrderItem& line, bool child, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("salesOrderLine"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* name = plainTextLabel(line.productName, kInk, QFont::DemiBold, 13, row);
    name->setObjectName(QStringLiteral("salesOrderLineName"));
    top->addWidget(name);
    // A line with nothing ordered gets no badge, as there is no total to set the fulfilled units
    // against.
    if (line.quantityOrdered > 0) top->addWidget(new FulfillmentBadge(line.quantityOrdered, line.fulfilledQuantity, 10.5, row));
    top->addStretch(1);
    column->addLayout(top);
    auto* quantity = plainTextLabel(lineQuantityText(line), kMuted, QFont::Normal, 12, row);
    quantity->setObjectName(QStringLiteral("salesOrderLineQuantity"));
    column->addWidget(quantity);
    if (const auto fulfilled = lineFulfilledText(line)) {
        auto* done = plainTextLabel(*fulfilled, kMuted, QFont::Normal, 11, row);
        done->setObjectName(QStringLiteral("salesOrderLineFulfilled"));
        column->addWidget(done);
    }
    h->addLayout(column, 1);
    if (!child) {
        h->addWidget(new zt_widgets::PriceTextWrapper(line.productValue, zt_widgets::PriceTextOptions{}, row), 0,
                     Qt::AlignTop);
    }
    return row;
}

}  // namespace

// The order of the steps matters. Holders and layout exist before the signals are connected, the
// signals are connected before the load starts, and a first render() fills the view until the load
// brings an answer. Starting the load earlier could lose its first state change.
SalesOrderDetailView::SalesOrderDetailView(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("salesOrderDetailView"));
    setAutoFillBackground(true);
    detail_ = new SalesOrderDetailCubit(SalesOrderDetailCubit::Services::fromLocator(), this);
    invoice_ = new InvoiceSalesOrderCubit(InvoiceSalesOrderCubit::locatedUseCase(), this);
    slot_ = new QVBoxLayout(this);
    slot_->setContentsMargins(0, 0, 0, 0);
    // The view is rebuilt before onLoaded runs, so a caller that looks for a button in the
    // callback finds the new one. Loading and error states do not reach the callback.
    connect(detail_, &zt_core::StateNotifier::stateChanged, this, [this] {
        render();
        if (const auto* loaded = std::get_if<SalesOrderDetailSuccess>(&detail_->state()); loaded && args_.onLoaded) {
            args_.onLoaded(loaded->response);
        }
    });
    connect(invoice_, &zt_core::StateNotifier::stateChanged, this, [this] { onInvoiceState(); });
    // Another screen's invoice of this order starting or ending changes the button.
    connect(&InvoicesInFlight::instance(), &InvoicesInFlight::changed, this, [this] { onInvoicesInFlight(); });
    // Without a registered outbox nothing is watched: keptRefunds_ stays empty and the returns are
    // drawn with no refund waiting.
    if (zt_core::CoreDependencyInjection::isRegistered<zt_database::SyncOutboxDao>()) {
        const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        QPointer<SalesOrderDetailView> self(this);
        keptRefundsWatch_ = ProcessReturnPosting::watchWaiting(*outbox, [self](const std::map<QString, KeptRefund>& kept) {
            // The same map again changes nothing on screen, and a rebuild would throw the scroll
            // position away. The QPointer is tested first because the watch can report after the
            // view is gone.
            if (!self || self->keptRefunds_ == kept) return;
            const auto* r = self->detail_->response();
            // A refund of this order that waited and is kept no more was sent
            // by the outbox: the order shown was read before the back office
            // processed its return, and without a fresh read it would offer
            // "Process Return" again.
            bool sent = false;
            if (r) {
                for (const zt_core::SalesOrderReturn& given : r->returns) {
                    const QString id = given.refundOrderID.value_or(QString());
                    // With "R1" in keptRefunds_, a new map without it and a return of this order
                    // whose refund is "R1", `sent` becomes true. A refund of another order leaves
                    // it false, as does the first map to arrive, since nothing was kept before it.
                    if (!id.isEmpty() && self->keptRefunds_.count(id) > 0 && kept.count(id) == 0) sent = true;
                }
            }
            // Stored before the reload or render below, because buildBody reads keptRefunds_ for
            // the timeline and the next report is compared with it.
            self->keptRefunds_ = kept;
            if (sent) {
                self->reload();
                return;
            }
            // Kept refunds appear only in the timeline of returns, so an order without returns
            // needs no new view.
            if (r && !r->returns.empty()) self->render();
        });
    }
    // An invoice already running elsewhere is noted at once. Otherwise its end would find nothing
    // noted in onInvoicesInFlight and would redraw without a fresh read.
    if (InvoicesInFlight::instance().overlaps(args_.salesOrderID, QString())) othersInvoice_ = args_.salesOrderID;
    render();
    zt_logging::runGuarded(detail_->load(args_.salesOrderID, args_.externalSalesOrderId.value_or(QString())), kSoDetailTag);
}

// Three outcomes. An invoice of this order that another screen runs is noted and the button
// redrawn. The end of a noted one reads the order again. Anything else, this view's own invoice
// included, only redraws; the own one reloads from onInvoiceState after its success dialog.
void SalesOrderDetailView::onInvoicesInFlight() {
    const bool out = InvoicesInFlight::instance().overlaps(args_.salesOrderID, QString());
    if (out && !ownInvoice_) {
        othersInvoice_ = args_.salesOrderID;
    } else if (!out && othersInvoice_ == args_.salesOrderID) {
        // The detail shown was read while that invoice ran: without a fresh
        // read the button would come back on an order already invoiced.
        othersInvoice_.reset();
        reload();
        return;
    }
    render();
}

// The watch goes first so that it cannot report into a view that is being taken down. A progress
// display still up would otherwise stay with nobody left to hide it, as onInvoiceState will not
// run again.
SalesOrderDetailView::~SalesOrderDetailView() {
    keptRefundsWatch_.reset();
    if (progressShown_) zt_core::ProgressHelper::hideProgress();
}

// Turns the same view to another order. The same salesOrderID does nothing, even with a different
// external one. The noted invoice belongs to the old order and is dropped before the new order is
// tested, or its end would be matched against the wrong order. The load's state changes draw the
// view.
void SalesOrderDetailView::setOrder(const QString& salesOrderID, const std::optional<QString>& externalSalesOrderId) {
    if (salesOrderID == args_.salesOrderID) return;
    args_.salesOrderID = salesOrderID;
    args_.externalSalesOrderId = externalSalesOrderId;
    othersInvoice_.reset();
    if (InvoicesInFlight::instance().overlaps(salesOrderID, QString())) othersInvoice_ = salesOrderID;
    zt_logging::runGuarded(detail_->load(args_.salesOrderID, args_.externalSalesOrderId.value_or(QString())), kSoDetailTag);
}

// A plain refresh. It is skipped while an action is open and, unlike reload(), does not tell the
// caller that the order changed.
void SalesOrderDetailView::readAgain() {
    if (busy_) return;
    zt_logging::runGuarded(detail_->load(args_.salesOrderID, args_.externalSalesOrderId.value_or(QString())), kSoDetailTag);
}

// For use after the order itself changed. It does not look at busy_, because the sheets' callbacks
// call it while their action may still hold that flag. onChanged runs straight after the load is
// started and does not wait for its answer.
void SalesOrderDetailView::reload() {
    zt_logging::runGuarded(detail_->load(args_.salesOrderID, args_.externalSalesOrderId.value_or(QString())), kSoDetailTag);
    if (args_.onChanged) args_.onChanged();
}

// Looks only inside the current view. A replaced view stays a child of this widget until its
// deferred delete, so a search from `this` could return a button of the old one. The result is
// null when the button is not shown, and it must not be kept past the next render.
QPushButton* SalesOrderDetailView::button(const char* objectName) const {
    if (!shown_) return nullptr;
    return shown_->findChild<QPushButton*>(QString::fromLatin1(objectName));
}

void SalesOrderDetailView::warn(const QString& text) {
    zt_core::showSnackBar(this, text, zt_core::SnackBarOptions{.alertType = zt_core::AlertType::warning});
}

void SalesOrderDetailView::returnActiveWarning() { warn(zt_widgets::textsOf(this)->return_active_error()); }

// Rebuilds the whole content from the holder's state: the order, "no data", the error text, or the
// loading text for any other state. Nothing is updated in place, so whatever must survive a render
// has to live in a member.
void SalesOrderDetailView::render() {
    // Deleted later and not at once, since a render can be set off from a click in the old view,
    // and that button must outlive its own signal.
    if (shown_) shown_->deleteLater();
    QWidget* view = new QWidget(this);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const SalesOrderDetailState& state = detail_->state();
    QPalette look = palette();
    // Window is set to white on each render before a tint is chosen. The palette starts from the
    // one now in use, so the tint of a fully returned order would otherwise stay for the next
    // order.
    look.setColor(QPalette::Window, Qt::white);
    if (const auto* loaded = std::get_if<SalesOrderDetailSuccess>(&state)) {
        // A successful answer can come without a summary. It is caught here because buildBody
        // dereferences the summary without a test.
        if (!loaded->response.summary) {
            auto* none = plainTextLabel(zt_widgets::textsOf(this)->no_data_found(), kMuted, QFont::Normal, 14, view);
            none->setObjectName(QStringLiteral("salesOrderNoData"));
            none->setAlignment(Qt::AlignCenter);
            column->addWidget(none, 1);
        } else {
            // A fully returned order tints the background with the returned colour at 5 % opacity.
            if (loaded->response.isFullyReturned()) look.setColor(QPalette::Window, colourOf(sales_colours::withOpacity(sales_colours::kReturned, 0.05)));
            auto* scroll = new QScrollArea(view);
            scroll->setObjectName(QStringLiteral("salesOrderDetailScroll"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The scroll area and its inner widgets are transparent so that the Window colour,
            // painted by this widget through autoFillBackground, shows through them.
            scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
            scroll->setWidget(buildBody(*loaded, scroll));
            column->addWidget(scroll, 1);
            // The action bar is placed below the scroll area and not in it, so the buttons stay in
            // reach however long the order is.
            column->addWidget(buildActionBar(loaded->response, loaded->deliveryPlanEnabled, view));
        }
    } else if (const auto* failed = std::get_if<SalesOrderDetailError>(&state)) {
        auto* error = plainTextLabel(failed->message, kMuted, QFont::Normal, 14, view);
        error->setObjectName(QStringLiteral("salesOrderDetailError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        column->addWidget(error, 1);
    } else {
        auto* loading = plainTextLabel(QStringLiteral("Loading..."), kMuted, QFont::Normal, 14, view);
        loading->setObjectName(QStringLiteral("salesOrderDetailLoading"));
        loading->setAlignment(Qt::AlignCenter);
        column->addWidget(loading, 1);
    }
    setPalette(look);
    slot_->addWidget(view);
    shown_ = view;
}

// Builds the scrolled part from top to bottom. `loaded` must have a summary, which render()
// checks. The references point into the holder's state and hold only during this call, so anything
// a later click needs is copied into its lambda.
QWidget* SalesOrderDetailView::buildBody(const SalesOrderDetailSuccess& loaded, QWidget* parent) {
    const zt_core::SalesOrderDetailResponse& response = loaded.response;
    const zt_core::SalesOrderSummary& summary = *response.summary;
    const auto t = zt_widgets::textsOf(this);
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("salesOrderDetailBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    if (showsReturnedBanner(response.returnStatus())) column->addWidget(new ReturnedBanner(body));
    if (const auto date = orderDateText(summary)) {
        auto* line = plainTextLabel(*date, kMuted, QFont::Normal, 12, body);
        line->setObjectName(QStringLiteral("salesOrderDate"));
        column->addWidget(line);
    }
    auto* id = plainTextLabel(summary.salesOrderID, kInk, QFont::DemiBold, 16, body);
    id->setObjectName(QStringLiteral("salesOrderId"));
    auto* header = new QHBoxLayout;
    header->addWidget(id, 1);
    // Offered once at least something was fulfilled; before that there is nothing to list.
    if (response.totalFulfilledQuantity() > 0) {
        auto* fulfilments = new QPushButton(QStringLiteral("View Fulfilments"), body);
        fulfilments->setObjectName(QStringLiteral("salesOrderViewFulfilments"));
        fulfilments->setFlat(true);
        fulfilments->setAutoDefault(true);
        zt_widgets::ensureWidgetAssets();
        fulfilments->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/ic_fd_delivery.svg")));
        fulfilments->setStyleSheet(QStringLiteral("QPushButton { color: #161747; font-weight: 600; border: none; padding: 4px 8px; }"
                                                  "QPushButton:focus { border: 2px solid #161747; border-radius: 6px; }"));
        const zt_core::SalesOrderSummary opened = summary;
        QPointer<SalesOrderDetailView> self(this);
        connect(fulfilments, &QPushButton::clicked, fulfilments, [self, opened] {
            if (!self) return;
            // The lambda gets its values as parameters and has no captures. A coroutine copies its
            // parameters into its own frame, while captures would die with the temporary lambda at
            // the first suspension.
            zt_logging::runGuarded(
                [](QWidget* context, zt_core::SalesOrderSummary order) -> QCoro::Task<void> {
                    co_await SalesOrderFulfillmentsPage::navigate(context, std::move(order));
                }(self, opened),
                kSoDetailTag);
        });
        header->addWidget(fulfilments);
    }
    column->addLayout(header);
    zt_widgets::PriceTextOptions bold;
    bold.fontSize = 18;
    bold.color = kInk;
    column->addWidget(new zt_widgets::PriceTextWrapper(summary.payableAmount, bold, body));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    if (summary.paymentStatus && !summary.paymentStatus->isEmpty()) {
        // The office's code ("PARTIALLY_PAID") read as the list's row reads
        // it ("Partially Paid"), in the same colours.
        auto* pay = new zt_widgets::StatusChip(*summary.paymentStatus, kSalesChipFontSize,
                                               QStringLiteral("assets/svg/currency_rupee.svg"), body);
        pay->setObjectName(QStringLiteral("salesOrderPaymentChip"));
        pay->setToolTip(t->pay());
        chips->addWidget(pay);
    }
    auto* invoiceChip = new SalesInvoiceStatusChip(summary.invoiceStatus, kSalesChipFontSize, body);
    invoiceChip->setToolTip(t->invoice());
    chips->addWidget(invoiceChip);
    // The badge adds up the quantities of the order's lines: one line with 2 of 5 fulfilled and
    // one with 3 of 3 give 5 of 8. An order with no active line gets no badge.
    if (!response.activeItems().empty()) {
        double ordered = 0, fulfilled = 0;
        for (const zt_core::SalesOrderItem& line : response.items) {
            ordered += line.quantityOrdered;
            fulfilled += line.fulfilledQuantity;
        }
        auto* badge = new FulfillmentBadge(ordered, fulfilled, kSalesChipFontSize, body);
        badge->setObjectName(QStringLiteral("salesOrderFulfilmentBadge"));
        chips->addWidget(badge);
    }
    if (response.returnStatus() != zt_core::SalesOrderReturnStatus::none) {
        chips->addWidget(new ReturnStatusChip(response.returnStatus(), body));
    }
    chips->addStretch(1);
    column->addLayout(chips);
    if (const auto fulfilled = orderFulfilledText(response)) {
        auto* line = plainTextLabel(*fulfilled, kMuted, QFont::Normal, 12, body);
        line->setObjectName(QStringLiteral("salesOrderFulfilledText"));
        column->addWidget(line);
    }
    if (summary.customerName && !summary.customerName->isEmpty()) {
        auto* customer = new SalesCustomerCard(*summary.customerName, summary.customerPhone, body);
        customer->setObjectName(QStringLiteral("salesOrderCustomer"));
        column->addWidget(customer);
    }
    if (const auto count = itemCountText(response)) {
        auto* items = plainTextLabel(*count, kInk, QFont::DemiBold, 13, body);
        items->setObjectName(QStringLiteral("salesOrderItemCount"));
        column->addWidget(items);
    }
    for (const zt_core::SalesOrderItemGroup& group : response.activeGroupedItems()) {
        // Guards the front() calls that follow, which need at least one line.
        if (group.lines.empty()) continue;
        // The first line decides for the group. A bundleID below 1 is a line of its own and is
        // drawn with its price; otherwise the group becomes a bundle card whose lines are drawn as
        // children, without prices.
        if (group.lines.front().bundleID < 1) {
            column->addWidget(soLineRow(group.lines.front(), false, body));
        } else {
            column->addWidget(new SalesBundleGroupCard(
                group, [](const zt_core::SalesOrderItem& line, QWidget* p) { return soLineRow(line, true, p); }, body));
        }
    }
    // The price breakup takes its lines from the active items but its bill totals, order-level
    // charge, rounding and taxes from the summary, so the totals are the summary's own and not
    // sums made here.
    zt_core::SalesOrderItem::BreakupTotals totals;
    totals.grossBill = summary.grossBill;
    totals.netBill = summary.netBill;
    totals.orderLevelChargeNet = summary.orderLevelChargeNet();
    totals.rounding = summary.rounding;
    totals.taxes = summary.taxes;
    column->addWidget(new PriceDetailWidgetWrapper(
        zt_core::SalesOrderItem::buildBreakupAmount(response.activeItems(), totals, summary.orderChargeCalculatedTaxes()),
        std::nullopt, body));
    if (!response.payments.empty()) {
        column->addWidget(soDivider(body));
        column->addWidget(plainTextLabel(QStringLiteral("Payments"), kInk, QFont::DemiBold, 13, body));
        for (const zt_core::SalesOrderPayment& payment : response.payments) {
            auto* row = new QHBoxLayout;
            const QString mode =
                zt_core::paymentModeLabel(tillprint::CommonPrintTextHelper::getPaymentModeType(payment.paymentType));
            auto* modeLabel = plainTextLabel(mode, kMuted, QFont::Normal, 12, body);
            modeLabel->setObjectName(QStringLiteral("salesOrderPaymentMode"));
            row->addWidget(modeLabel);
            row->addStretch(1);
            zt_widgets::PriceTextOptions strong;
            strong.color = kInk;
            row->addWidget(new zt_widgets::PriceTextWrapper(payment.amount, strong, body));
            column->addLayout(row);
        }
    }
    if (response.hasDeliveryPlan()) {
        column->addWidget(soDivider(body));
        SalesOrderDeliveryPlanSectionInput input;
        input.plans = response.deliveryPlans;
        input.deliveredPlanCount = response.deliveredPlanCount();
        // Two conditions in one flag: plans switched on for the order, and something left that was
        // not returned. An active return is passed separately because it holds the buttons back
        // and does not hide them.
        input.mayFulfil = loaded.deliveryPlanEnabled && !response.isFullyReturned();
        input.returnActive = response.hasActiveReturn();
        QPointer<SalesOrderDetailView> self(this);
        input.onBlocked = [self] {
            if (self) self->returnActiveWarning();
        };
        input.onFulfil = [self](const zt_core::SalesOrderDeliveryPlan& plan) {
            if (self) zt_logging::runGuarded(self->fulfilPlan(plan), kSoDetailTag);
        };
        // The section calls lineFor with items of its plans. The lambda owns a copy of the
        // response, as a reference into the holder's state would dangle once a reload replaces
        // that state.
        const zt_core::SalesOrderDetailResponse lookup = response;
        input.lineFor = [lookup](const zt_core::SalesOrderDeliveryPlanItem& item) { return lookup.orderItemFor(item); };
        column->addWidget(new SalesOrderDeliveryPlanSection(std::move(input), body));
    }
    if (!response.returns.empty()) {
        column->addWidget(soDivider(body));
        column->addWidget(new SalesOrderReturnsTimeline(response.returns, body, keptRefunds_));
    }
    // Takes the spare height, so a short order stays at the top and its rows are not spread over
    // the window.
    column->addStretch(1);
    return body;
}

// Turns the answer of detailActionBar into buttons: settle in a row of its own, the others side by
// side below. Which are shown, enabled and how they are named is decided there; only the return
// label is translated here. An invoice that is already running enters through blocksInvoiceOf, so
// the bar has to be rebuilt when that changes.
QWidget* SalesOrderDetailView::buildActionBar(const zt_core::SalesOrderDetailResponse& response, bool planSwitch,
                                              QWidget* parent) {
    const DetailActionBar bar = detailActionBar(response, planSwitch, invoice_->blocksInvoiceOf(args_.salesOrderID));
    const auto t = zt_widgets::textsOf(this);
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("salesOrderActionBar"));
    frame->setStyleSheet(QStringLiteral("QFrame#salesOrderActionBar { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 8, 16, 8);
    QPointer<SalesOrderDetailView> self(this);
    // Gives the DisabledBox something to run on a blocked tap only where the rules ask for the
    // active-return warning. Other blocked taps get an empty function.
    const auto tapWhileDisabled = [self](DisabledTap tap) -> std::function<void()> {
        if (tap != DisabledTap::returnActiveWarning) return {};
        return [self] {
            if (self) self->returnActiveWarning();
        };
    };
    // Connects a button and puts it into the layout inside a DisabledBox, at opacity 0.6 when
    // blocked. The connection is made even for a blocked action, so the actions test the state
    // again for themselves.
    const auto place = [&](QLayout* into, const DetailAction& action, QPushButton* button, std::function<void()> run) {
        QObject::connect(button, &QPushButton::clicked, button, [run = std::move(run)] { run(); });
        into->addWidget(new zt_core::DisabledBox(button, !action.enabled, 0.6, tapWhileDisabled(action.onDisabledTap), frame));
    };
    if (bar.settle.shown) {
        // The amount is part of the label, formatted in the session's currency.
        const QString label = bar.settle.label + zt_core::NumberFormatter::price(bar.settleAmount, soCurrency());
        place(column, bar.settle, soActionButton(label, "salesOrderSettle", {"#FFFFFF", "#161747"}, bar.settle.enabled, frame),
              [self] {
                  if (self) zt_logging::runGuarded(self->settle(), kSoDetailTag);
              });
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (bar.fulfil.shown) {
        place(row, bar.fulfil, soActionButton(bar.fulfil.label, "salesOrderFulfil", {"#C2410C", "#FFEDD5"}, bar.fulfil.enabled, frame),
              [self] {
                  if (self) zt_logging::runGuarded(self->fulfil(), kSoDetailTag);
              });
    }
    // Unlike its neighbours the invoice button is placed without a test of `shown`, so the row is
    // never empty.
    place(row, bar.invoice,
          soActionButton(bar.invoice.label, "salesOrderInvoice", {"#1D4ED8", "#DBEAFE"}, bar.invoice.enabled, frame), [self] {
              if (self) zt_logging::runGuarded(self->generateInvoice(), kSoDetailTag);
          });
    if (bar.giveBack.shown) {
        const QString label = bar.returnLabel == ReturnLabel::processReturn
                                  ? t->process_return()
                                  : (bar.returnLabel == ReturnLabel::returnPending ? t->return_pending() : t->return_text());
        place(row, bar.giveBack,
              soActionButton(label, "salesOrderReturn", {"#B91C1C", "#FEE2E2"}, bar.giveBack.enabled, frame), [self] {
                  if (self) zt_logging::runGuarded(self->returnOrder(), kSoDetailTag);
              });
    }
    column->addLayout(row);
    return frame;
}

// Opens the credit settlement for what is still owed on this order. The active return is tested
// here again, as the button shown may be older than the response.
QCoro::Task<void> SalesOrderDetailView::settle() {
    const zt_core::SalesOrderDetailResponse* response = detail_->response();
    if (!response || !response->summary || busy_) co_return;
    if (response->hasActiveReturn()) {
        returnActiveWarning();
        co_return;
    }
    // Filled before the first suspension because `response` points into the holder's state, and a
    // load finishing meanwhile replaces that state.
    CreditSettlementContext context;
    context.orderIds = {args_.salesOrderID};
    context.dueAmount = response->outstandingCreditAmount();
    context.isSalesOrder = true;
    context.customerId = response->summary->customerID;
    context.customerAccountId = response->summary->customerAccountID;
    context.customerName = response->summary->customerName;
    context.customerPhone = response->summary->customerPhone;
    QPointer<SalesOrderDetailView> self(this);
    // Set before the co_await so that a second tap during the settlement stops at the test above.
    // Whoever sets busy_ must clear it on each way out while the view still exists, or the buttons
    // stay dead.
    busy_ = true;
    const bool settled = co_await CreditSettlementLauncher::start(this, context, CreditSettlementSuccessDisplay::liteDialog);
    if (!self) co_return;
    self->busy_ = false;
    if (settled) self->reload();
}

// Fulfils the order as a whole: first the rules on the response, then the configuration check,
// then the sheet. The response is copied at the start because it is still needed after the check
// has suspended.
QCoro::Task<void> SalesOrderDetailView::fulfil() {
    const zt_core::SalesOrderDetailResponse* shown = detail_->response();
    if (!shown || busy_) co_return;
    const zt_core::SalesOrderDetailResponse response = *shown;
    switch (fulfilStep(response)) {
        case FulfilStep::nothing:
            co_return;
        case FulfilStep::returnActiveWarning:
            returnActiveWarning();
            co_return;
        case FulfilStep::fullyReturnedWarning:
            warn(QString::fromUtf8(kFullyReturnedFulfilMessage));
            co_return;
        case FulfilStep::checkGuard:
            break;
    }
    QPointer<SalesOrderDetailView> self(this);
    busy_ = true;
    const zt_core::SalesOrderSummary summary = *response.summary;
    // The check goes by the order's creation time, payment status and store. An empty answer means
    // go on; otherwise the answer names the reason, and the warning is made from it.
    const auto block = co_await SalesOrderConfigGuard::resolve().checkFulfil(summary.salesOrderCreationTimeLocal,
                                                                             summary.paymentStatus, summary.storeID);
    if (!self) co_return;
    if (block) {
        self->busy_ = false;
        self->warn(fulfilBlockMessage(*zt_widgets::textsOf(self.data()), *block));
        co_return;
    }
    FulfillSalesOrderSheet::Args args;
    args.summary = summary;
    args.items = response.activeItems();
    // Runs when the sheet reports a fulfilment and reads the order again. Closing the sheet
    // without one only clears busy_.
    args.onFulfilled = [self] {
        if (self) self->reload();
    };
    co_await FulfillSalesOrderSheet::open(self, std::move(args));
    if (self) self->busy_ = false;
}

// The same path as fulfil(), but for the items of one plan. The plan is taken by value: the caller
// has only a reference from the click, and this coroutine goes on after that click has ended.
QCoro::Task<void> SalesOrderDetailView::fulfilPlan(zt_core::SalesOrderDeliveryPlan plan) {
    const zt_core::SalesOrderDetailResponse* shown = detail_->response();
    // A second tap (or Enter) while the first one's check or sheet is open
    // opens nothing more.
    if (!shown || busy_) co_return;
    const zt_core::SalesOrderDetailResponse response = *shown;
    switch (fulfilStep(response)) {
        case FulfilStep::nothing:
            co_return;
        case FulfilStep::returnActiveWarning:
            returnActiveWarning();
            co_return;
        case FulfilStep::fullyReturnedWarning:
            warn(QString::fromUtf8(kFullyReturnedFulfilMessage));
            co_return;
        case FulfilStep::checkGuard:
            break;
    }
    QPointer<SalesOrderDetailView> self(this);
    busy_ = true;
    const zt_core::SalesOrderSummary summary = *response.summary;
    const auto block = co_await SalesOrderConfigGuard::resolve().checkFulfil(summary.salesOrderCreationTimeLocal,
                                                                             summary.paymentStatus, summary.storeID);
    if (!self) co_return;
    if (block) {
        self->busy_ = false;
        self->warn(fulfilBlockMessage(*zt_widgets::textsOf(self.data()), *block));
        co_return;
    }
    // Matches the plan's items with the lines of the order. When nothing is left to give out, the
    // cashier gets a warning in place of an empty sheet.
    PlanFulfilment lines = planFulfilment(plan, response);
    if (lines.lines.empty()) {
        self->busy_ = false;
        self->warn(zt_widgets::textsOf(self.data())->delivery_plan_no_items());
        co_return;
    }
    FulfillSalesOrderSheet::Args args;
    args.summary = summary;
    // The lines and the contexts come from the same planFulfilment answer and belong together;
    // replace or filter both or neither. The plan's ID tells the sheet which plan it fulfils.
    args.items = std::move(lines.lines);
    args.deliveryPlanId = plan.deliveryPlanID;
    args.planContexts = std::move(lines.contexts);
    args.onFulfilled = [self] {
        if (self) self->reload();
    };
    co_await FulfillSalesOrderSheet::open(self, std::move(args));
    if (self) self->busy_ = false;
}

// Asks for confirmation, checks the configuration and then starts the invoice. It ends with the
// start and the flag around it; progress, result, reload and print are handled in onInvoiceState,
// which runs on the invoice holder's state changes.
QCoro::Task<void> SalesOrderDetailView::generateInvoice() {
    const zt_core::SalesOrderDetailResponse* shown = detail_->response();
    if (!shown || !shown->summary || busy_) co_return;
    if (shown->hasActiveReturn()) {
        returnActiveWarning();
        co_return;
    }
    // Leaves without a word: the order cannot be invoiced in its present state, or an invoice that
    // covers it is already running.
    if (!shown->canGenerateInvoiceFromDetail() || invoice_->blocksInvoiceOf(args_.salesOrderID)) co_return;
    const zt_core::SalesOrderDetailResponse response = *shown;
    QPointer<SalesOrderDetailView> self(this);
    busy_ = true;
    // Shared with the dialog's callback, so the flag stays valid for whichever of the two lives
    // longer. It stays false when the dialog is closed without confirming, which ends the action.
    auto confirmed = std::make_shared<bool>(false);
    co_await zt_widgets::ConfirmDialog::show(this, QStringLiteral("Generate Invoice"),
                                             QStringLiteral("Are you sure you want to generate invoice?"),
                                             [confirmed] { *confirmed = true; });
    if (!self) co_return;
    if (!*confirmed) {
        self->busy_ = false;
        co_return;
    }
    const auto block = co_await SalesOrderConfigGuard::resolve().checkInvoice(
        response.totalFulfilledQuantity() > 0, true, response.summary->paymentStatus, response.summary->storeID);
    if (!self) co_return;
    // Released before the invoice itself starts. From there on a second tap is held off by
    // blocksInvoiceOf and no longer by busy_.
    self->busy_ = false;
    if (block) {
        self->warn(invoiceBlockMessage(*zt_widgets::textsOf(self.data()), *block));
        co_return;
    }
    // Set before the call, since the invoice may be announced as in flight while it starts.
    // onInvoicesInFlight would then take it for another screen's invoice, and its end would reload
    // the order a second time.
    self->ownInvoice_ = true;
    co_await self->invoice_->invoiceOrder(QString::number(soChainId()), self->args_.salesOrderID, QString());
    if (self) self->ownInvoice_ = false;
}

// Follows this view's own invoice: progress while it runs, then the success dialog with reload and
// print, or the error text. progressShown_ mirrors the progress display so that the destructor
// knows whether to hide one.
void SalesOrderDetailView::onInvoiceState() {
    const InvoiceSalesOrderState& state = invoice_->state();
    if (std::holds_alternative<InvoiceSalesOrderLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this, zt_widgets::textsOf(this)->generating_invoice());
        progressShown_ = true;
    } else if (const auto* done = std::get_if<InvoiceSalesOrderSuccess>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
        QPointer<SalesOrderDetailView> self(this);
        // Copied because `done` points into the holder's state, which can change while the dialog
        // is open.
        const QString message = done->message;
        // Dialog, reload and print run one after another, so the order is neither read again nor
        // printed before the dialog has closed. The view is tested after the dialog; between
        // reload and print there is no suspension, so one test serves both.
        zt_logging::runGuarded(
            [](QPointer<SalesOrderDetailView> self, QString message) -> QCoro::Task<void> {
                co_await zt_widgets::LiteSuccessDialog::show(self, message);
                if (!self) co_return;
                self->reload();
                co_await self->printAfterInvoice();
            }(self, message),
            kSoDetailTag);
    } else if (const auto* failed = std::get_if<InvoiceSalesOrderError>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
        zt_core::showSnackBar(this, failed->message, zt_core::SnackBarOptions{.alertType = zt_core::AlertType::error});
    }
    // Run for each state, because whether the invoice button is blocked depends on the invoice
    // that has just started or ended.
    render();
}

QCoro::Task<void> SalesOrderDetailView::printAfterInvoice() {
    co_await printInvoicedOrder(this, args_.salesOrderID, args_.externalSalesOrderId);
}

// Reads the order afresh instead of using the shown one: the reload before it has only been
// started, and the detail in memory may still be from before the invoice. The arguments are taken
// by value, so the work does not depend on the view's members.
QCoro::Task<void> SalesOrderDetailView::printInvoicedOrder(QPointer<QWidget> self, QString salesOrderID,
                                                           std::optional<QString> externalSalesOrderId) {
    zt_core::GetSalesOrderDetailRequest request;
    request.chainID = soChainId();
    request.salesOrderID = salesOrderID;
    request.externalSalesOrderID = externalSalesOrderId.value_or(QString());
    const auto useCase = zt_core::CoreDependencyInjection::inject<GetSalesOrderDetailUseCase>();
    const auto answer = co_await useCase->call(std::move(request));
    const auto* ok = std::get_if<zt_core::Result<zt_core::SalesOrderDetailResponse>>(&answer);
    // A failed read ends here without a message or a print; the invoice itself is not affected.
    if (!ok || !self) co_return;
    const zt_core::OrderPrintData data = co_await OrderPrintDataHelper().getSalesOrderPrintData(ok->data);
    if (!self) co_return;
    // The helper works on this cubit by reference, so the cubit must outlive the print. As a local
    // of the coroutine it is kept until the printing has finished.
    auto printers = std::make_unique<GetPrinterCubit>(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                                                      zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    PrintHelper helper(*printers);
    const GenericPrintResponse printed = co_await helper.printSalesOrder(data);
    if (self) PrinterErrorHelper::showPrinterErrorMessage(self, printed);
}

// One button with several meanings, chosen by returnStep: warn about a return that waits for
// approval, process an approved one, or start a new one. A new return goes from source to
// configuration check to sheet, and each of the three can end it.
QCoro::Task<void> SalesOrderDetailView::returnOrder() {
    const zt_core::SalesOrderDetailResponse* shown = detail_->response();
    if (!shown || busy_) co_return;
    const zt_core::SalesOrderDetailResponse response = *shown;
    const bool planSwitch = detail_->deliveryPlanEnabled();
    QPointer<SalesOrderDetailView> self(this);
    const auto onDone = [self] {
        if (self) self->reload();
    };
    switch (returnStep(response)) {
        case ReturnStep::nothing:
            co_return;
        case ReturnStep::pendingWarning:
            warn(QString::fromUtf8(kPendingApprovalMessage));
            co_return;
        case ReturnStep::processApproved: {
            ProcessReturnSalesOrderSheet::Args args;
            args.summary = *response.summary;
            args.payments = response.payments;
            // Takes the first return that waits to be processed. front() needs a list that is not
            // empty, so returnStep may answer processApproved only when there is one.
            args.salesReturn = response.processPendingReturns().front();
            args.orderReturns = response.returns;
            args.onProcessed = onDone;
            busy_ = true;
            co_await ProcessReturnSalesOrderSheet::open(this, std::move(args));
            if (self) self->busy_ = false;
            co_return;
        }
        case ReturnStep::chooseSource:
            break;
    }
    // A source is a part of the order that can be returned. A single one is taken without asking,
    // several are put to the cashier, and with none `chosen` stays empty and the action ends
    // below.
    std::vector<ReturnSource> sources = returnSourcesOf(response, planSwitch);
    const bool single = returnSourcePick(sources) == ReturnSourcePick::single;
    std::optional<ReturnSource> chosen;
    busy_ = true;
    if (returnSourcePick(sources) == ReturnSourcePick::single) {
        chosen = sources.front();
    } else if (returnSourcePick(sources) == ReturnSourcePick::choose) {
        chosen = co_await chooseReturnSource(this, sources);
    }
    if (!self) co_return;
    if (!chosen) {
        self->busy_ = false;
        co_return;
    }
    // The first argument is true for each source type except `unfulfilled`.
    const auto block = co_await SalesOrderConfigGuard::resolve().checkReturn(
        chosen->returnType != zt_core::SalesOrderReturnType::unfulfilled, response.summary->storeID);
    if (!self) co_return;
    // approvalRequired is the one answer that does not stop here: the sheet still opens. Any other
    // block is shown as a warning and ends the return.
    if (block && *block != SoReturnBlock::approvalRequired) {
        self->busy_ = false;
        self->warn(returnBlockMessage(*zt_widgets::textsOf(self.data()), *block));
        co_return;
    }
    ReturnSalesOrderSheet::Args args;
    args.source = ReturnSalesOrderSource::of(*chosen, *response.summary, chosen->lines, chosen->planQuantities);
    // Taken from the pick made before the chooser opened, so the sheet can tell a source that was
    // the only one from one the cashier chose.
    args.singleSource = single;
    args.onReturned = onDone;
    co_await ReturnSalesOrderSheet::open(self, std::move(args));
    if (self) self->busy_ = false;
}

// Shows one card per source and gives back the one tapped, or nothing when the dialog was
// dismissed. The list is taken by value because it is still needed after the dialog has suspended
// the coroutine.
QCoro::Task<std::optional<ReturnSource>> SalesOrderDetailView::chooseReturnSource(QWidget* context,
                                                                                  std::vector<ReturnSource> sources) {
    // Created without a parent; the dialog call below receives it together with the context.
    auto* sheet = new QFrame;
    sheet->setObjectName(QStringLiteral("returnSourceSheet"));
    sheet->setStyleSheet(QStringLiteral("QFrame#returnSourceSheet { background: white; border-top-left-radius: 20px;"
                                        " border-top-right-radius: 20px; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    auto* handle = new QFrame(sheet);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #D1D5DB; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* title = plainTextLabel(QStringLiteral("What are you returning?"), kInk, QFont::DemiBold, 16, sheet);
    title->setObjectName(QStringLiteral("returnSourceTitle"));
    column->addWidget(title);
    auto* subtitle = plainTextLabel(QStringLiteral("Pick which items to send back"), kMuted, QFont::Normal, 12, sheet);
    subtitle->setObjectName(QStringLiteral("returnSourceSubtitle"));
    column->addWidget(subtitle);
    QPointer<QFrame> guard(sheet);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The card closes the dialog with its position as an int and ignores the source handed to
        // it. Position 0 is still a valid QVariant, so the first card is not mistaken for a
        // dismissal. The guard covers a tap that arrives after the sheet is gone.
        auto* card = new ReturnSourceCard(sources[i], [guard, i](const ReturnSource&) {
            if (guard) zt_core::AppNavigator::pop(guard, QVariant(static_cast<int>(i)));
        }, sheet);
        column->addWidget(card);
    }
    // Wide enough for a card's title, stage chip and units side by side: half
    // of a wide window, nearly all of a narrow one.
    const int windowWidth = context && context->window() ? context->window()->width() : 1280;
    // A window 1366 wide gives a dialog of 683, one 1000 wide gives 900. Without a context or
    // window the width counts as 1280, so the ratio is 0.5.
    const double ratio = windowWidth >= 1200 ? 0.5 : 0.9;
    const QVariant picked = co_await zt_core::AppNavigator::adaptiveDialog(
        context, sheet,
        zt_core::AdaptiveDialogOptions{.barrierDismissible = true, .dialogWidthRatio = ratio, .isScrollControlled = true});
    if (!picked.isValid()) co_return std::nullopt;
    const int index = picked.toInt();
    // The result comes back through an untyped QVariant, so its range is checked before it is used
    // as an index.
    if (index < 0 || index >= static_cast<int>(sources.size())) co_return std::nullopt;
    co_return sources[static_cast<std::size_t>(index)];
}

// Both IDs are moved into members first, and the body reads the members from then on. The caller's
// onChanged goes straight to the view; the page adds only the bar and the memory of the last
// loaded order.
SalesOrderDetailPage::SalesOrderDetailPage(QString salesOrderID, std::optional<QString> externalSalesOrderId,
                                           std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), salesOrderID_(std::move(salesOrderID)), externalSalesOrderId_(std::move(externalSalesOrderId)) {
    setObjectName(QStringLiteral("salesOrderDetailPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("salesOrderDetailAppBar"));
    bar->setStyleSheet(QStringLiteral("QFrame#salesOrderDetailAppBar { background: white; border-bottom: 1px solid #E5E7EB; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    // The house's back arrow, as the other pages' bars draw it.
    zt_widgets::ZtIconButton::Look backLook;
    backLook.size = 40;
    backLook.iconName = QStringLiteral("back_arrow");
    auto* back = new zt_widgets::ZtIconButton(backLook, [this] { zt_core::AppNavigator::pop(this); }, bar);
    back->setObjectName(QStringLiteral("salesOrderDetailBack"));
    back->setToolTip(QStringLiteral("Back"));
    row->addWidget(back);
    row->addWidget(plainTextLabel(salesOrderID_, kInk, QFont::DemiBold, 16, bar), 1);
    // The house's print action, as the other documents' details draw it.
    zt_widgets::ZtIconButton::Look printLook;
    printLook.fill = QColor(0xFFF0F9FFu);
    printLook.iconName = QStringLiteral("print");
    printLook.iconColor = zt_widgets::themePrimary();
    auto* print = new zt_widgets::ZtIconButton(printLook, [this] { zt_logging::runGuarded(this->print(), kSoDetailTag); }, bar);
    print->setObjectName(QStringLiteral("salesOrderDetailPrint"));
    print->setAccessibleName(QStringLiteral("Print"));
    print->setToolTip(QStringLiteral("Print"));
    row->addWidget(print);
    column->addWidget(bar);
    SalesOrderDetailView::Args args;
    args.salesOrderID = salesOrderID_;
    args.externalSalesOrderId = externalSalesOrderId_;
    args.onChanged = std::move(onChanged);
    QPointer<SalesOrderDetailPage> self(this);
    // Keeps a copy of each order the view loads, replacing the one before. print() uses it and so
    // needs no request of its own once the order has been shown.
    args.onLoaded = [self](const zt_core::SalesOrderDetailResponse& response) {
        if (self) self->lastLoaded_ = response;
    };
    view_ = new SalesOrderDetailView(std::move(args), this);
    column->addWidget(view_, 1);
}

// Not a coroutine itself: the page is created at once, and the caller gets the navigator's task,
// which carries the result the page was closed with.
QCoro::Task<QVariant> SalesOrderDetailPage::navigate(QWidget* context, QString salesOrderID,
                                                     std::optional<QString> externalSalesOrderId,
                                                     std::function<void()> onChanged) {
    return zt_core::AppNavigator::push(
        context, new SalesOrderDetailPage(std::move(salesOrderID), std::move(externalSalesOrderId), std::move(onChanged)));
}

// Prints the order last loaded, or reads it first when the view has none yet. A second tap while a
// print runs is ignored.
QCoro::Task<void> SalesOrderDetailPage::print() {
    if (printing_) co_return;
    printing_ = true;
    QPointer<SalesOrderDetailPage> self(this);
    // Copied because the view can load again and replace lastLoaded_ while the print is suspended.
    std::optional<zt_core::SalesOrderDetailResponse> response = lastLoaded_;
    if (!response) {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = soChainId();
        request.salesOrderID = salesOrderID_;
        request.externalSalesOrderID = externalSalesOrderId_.value_or(QString());
        const auto useCase = zt_core::CoreDependencyInjection::inject<GetSalesOrderDetailUseCase>();
        const auto answer = co_await useCase->call(std::move(request));
        if (const auto* ok = std::get_if<zt_core::Result<zt_core::SalesOrderDetailResponse>>(&answer)) response = ok->data;
    }
    if (!self) co_return;
    // The read failed and there is nothing to print. The flag is cleared so that the next tap can
    // try again.
    if (!response) {
        self->printing_ = false;
        co_return;
    }
    const zt_core::OrderPrintData data = co_await OrderPrintDataHelper().getSalesOrderPrintData(*response);
    if (!self) co_return;
    auto printers = std::make_unique<GetPrinterCubit>(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                                                      zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    PrintHelper helper(*printers);
    const GenericPrintResponse printed = co_await helper.printSalesOrder(data);
    if (!self) co_return;
    // Cleared before the outcome is shown, so the button works again by the time the cashier reads
    // the message.
    self->printing_ = false;
    PrinterErrorHelper::showPrinterErrorMessage(self, printed);
}

}  // namespace rodi

#include "moc_sales_order_detail_view.cpp"
