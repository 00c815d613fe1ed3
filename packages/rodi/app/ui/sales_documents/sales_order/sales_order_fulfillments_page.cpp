/*
 * Shows the fulfilments of one sales order as a list beside the chosen one's detail, or, where the
 * scaffold has no room for both, as a list that pushes the detail as its own page. The list view
 * draws from a cubit owned by its page, while a detail view owns two of its own, one for reading
 * the fulfilment and one for invoicing it. Views are not patched: a state change builds a new
 * widget tree and carries the keyboard focus over. Invoicing runs from a confirmation through the
 * store's configuration check to the invoice cubit, whose states drive the progress, the messages
 * and the follow-up. That follow-up reloads the detail, tells the list to reload and prints, and
 * the reloaded list hands its fresh row back to the open detail.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_order_fulfillments_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_config_guard.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

// Given with each coroutine that is started here without being awaited.
const QString kFulfilmentsTag = QStringLiteral("SalesOrderFulfillments");
// The chip colours are plain ARGB words because SalesStatusChip is given them as quint32; the text
// colour below is a QColor for the label.
constexpr quint32 kFulfilledGreen = 0xFF16A34Au;
constexpr quint32 kReturnedOrange = 0xFFF68E1Eu;
constexpr quint32 kInvoicedBlue = 0xFF2563EBu;
constexpr quint32 kPendingNavy = 0xFF161747u;
const QColor kReturnedText{0xFFC2410Cu};

// Two decimals with a dot and no grouping, whatever the locale: 1234.5 becomes "1234.50".
QString money(double value) { return QString::number(value, 'f', 2); }

// One delivered line: name; quantity, unit, price and taxes; what came back.
QWidget* fdItemRow(const zt_core::FulfillmentDetailItem& item, QWidget* parent) {
    // The left column takes all spare width, so long names and tax lists wrap there and the sales
    // value stays at the top right.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("fulfilmentItemRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    QLabel* name = plainTextLabel(item.productName, kInk, 600, 13, row);
    name->setObjectName(QStringLiteral("fulfilmentItemName"));
    name->setWordWrap(true);
    left->addWidget(name);
    QString quantity = quantityTimesPrice(item.fulfilledQuantity, sales_elements::shownUnitOf(std::nullopt, item.soldIn),
                                          item.productActualPrice);
    // Taxes join the quantity line behind a bullet; a missing or empty list of names adds nothing,
    // so no bullet is left hanging.
    if (item.taxNames && !item.taxNames->isEmpty()) quantity += QStringLiteral("  \u2022  ") + *item.taxNames;
    QLabel* quantityLabel = plainTextLabel(quantity, kMuted, 400, 12, row);
    quantityLabel->setObjectName(QStringLiteral("fulfilmentItemQuantity"));
    quantityLabel->setWordWrap(true);
    left->addWidget(quantityLabel);
    // Zero returned adds no label at all, so a search for this object name finds one just on lines
    // that had something come back.
    if (item.quantityReturned > 0) {
        QLabel* back = plainTextLabel(QStringLiteral("Returned ") + qtyText(item.quantityReturned), kReturnedText, 500, 12, row);
        back->setObjectName(QStringLiteral("fulfilmentItemReturned"));
        left->addWidget(back);
    }
    line->addLayout(left, 1);
    QLabel* sales = plainTextLabel(money(item.itemSales), kInk, 600, 13, row);
    sales->setObjectName(QStringLiteral("fulfilmentItemSales"));
    line->addWidget(sales, 0, Qt::AlignTop);
    return row;
}

// A bundle: its icon, name ("Bundle" without one) and value, then its lines
// behind a thin rule.
QWidget* fdBundleGroup(const zt_core::FulfillmentDetailItemGroup& group, QWidget* parent) {
    // The lines inside are built by fdItemRow, the same as loose items, so a change there shows in
    // both places. The value in the head comes from the group and is not added up here.
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("fulfilmentBundleGroup"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->addWidget(zt_widgets::widgetIcon(QStringLiteral("layers"), 18, 18, zt_widgets::themePrimary(), card));
    // A missing name and an empty one are treated alike.
    const QString name = group.bundleName && !group.bundleName->isEmpty() ? *group.bundleName : QStringLiteral("Bundle");
    QLabel* title = plainTextLabel(name, kInk, 700, 14, card);
    title->setObjectName(QStringLiteral("fulfilmentBundleTitle"));
    head->addWidget(title, 1);
    head->addWidget(plainTextLabel(money(group.itemSales()), kInk, 600, 13, card));
    column->addLayout(head);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 0, 0, 0);
    body->setSpacing(10);
    auto* rule = new QFrame(card);
    rule->setObjectName(QStringLiteral("fulfilmentBundleRule"));
    rule->setFixedWidth(2);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("QFrame#fulfilmentBundleRule { background: #BFDBFE; }"));
    body->addWidget(rule);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    for (const auto& item : group.lines) lines->addWidget(fdItemRow(item, card));
    body->addLayout(lines, 1);
    column->addLayout(body);
    return card;
}

// The name goes to the row, so each kind of row can be found by itself, while the value label has
// the same name in every row. The fixed caption width makes the values of rows below each other
// start at one edge.
QWidget* fdInfoRow(const QString& label, const QString& value, const char* name, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* caption = plainTextLabel(label, kMuted, 400, 12, row);
    caption->setFixedWidth(110);
    line->addWidget(caption);
    QLabel* text = plainTextLabel(value, kInk, 500, 12, row);
    text->setObjectName(QStringLiteral("fulfilmentInfoValue"));
    text->setWordWrap(true);
    line->addWidget(text, 1);
    return row;
}

// The page of one fulfilment below 1200 points: its id in the app bar.
class FulfillmentDetailPage : public QWidget {
public:
    // Holds no state of its own: the view inside copies the fulfilment and the summary, loads the
    // detail and calls onChanged after an invoice.
    FulfillmentDetailPage(const zt_core::SalesOrderFulfillment& fulfillment, const zt_core::SalesOrderSummary& summary,
                          std::function<void()> onChanged) {
        setObjectName(QStringLiteral("salesOrderFulfillmentDetailPage"));
        setAutoFillBackground(true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* bar = new zt_widgets::ActionAppBar(fulfillment.fulfillmentID, {}, true, this);
        bar->setObjectName(QStringLiteral("salesOrderFulfillmentDetailAppBar"));
        column->addWidget(bar);
        column->addWidget(new SalesOrderFulfillmentDetailView(fulfillment, summary, std::move(onChanged), this), 1);
    }
};

}  // namespace

// ---- one fulfilment ----

SalesOrderFulfillmentDetailView::SalesOrderFulfillmentDetailView(zt_core::SalesOrderFulfillment fulfillment,
                                                                 zt_core::SalesOrderSummary summary,
                                                                 std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), fulfillment_(std::move(fulfillment)), summary_(std::move(summary)), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("salesOrderFulfillmentDetailView"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Both cubits are children of this view and end with it, so their signals cannot reach a view
    // that is gone.
    detail_ = new SalesOrderFulfillmentDetailCubit(
        zt_core::CoreDependencyInjection::inject<GetSalesOrderFulfillmentDetailUseCase>(), this);
    invoice_ = new InvoiceSalesOrderCubit(InvoiceSalesOrderCubit::locatedUseCase(), this);
    slot_ = new QVBoxLayout(this);
    slot_->setContentsMargins(0, 0, 0, 0);
    // Connected before load() below starts, so that no state change of the first load is missed.
    // The render() in between gives the view something to show until then.
    connect(detail_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    connect(invoice_, &zt_core::StateNotifier::stateChanged, this, [this] { onInvoiceState(); });
    render();
    zt_logging::runGuarded(detail_->load(fulfillment_.fulfillmentID), kFulfilmentsTag);
}

// Closing the view while an invoice request is out would otherwise leave the progress up: the
// cubit whose next state hides it goes away together with the view.
SalesOrderFulfillmentDetailView::~SalesOrderFulfillmentDetailView() {
    if (progressShown_) zt_core::ProgressHelper::hideProgress(this);
}

// Called by the list after each of its renders with the selected row. The same id just replaces
// the stored copy, which is used at the next render where the loaded detail has no summary;
// another id starts a load. Without that test each render of the list would read the detail again.
void SalesOrderFulfillmentDetailView::setFulfillment(const zt_core::SalesOrderFulfillment& fulfillment) {
    const bool other = fulfillment.fulfillmentID != fulfillment_.fulfillmentID;
    fulfillment_ = fulfillment;
    if (other) zt_logging::runGuarded(detail_->load(fulfillment_.fulfillmentID), kFulfilmentsTag);
}

// Null while the detail is loading or has failed, and also when it has no items, since then no
// action bar is built.
QPushButton* SalesOrderFulfillmentDetailView::invoiceButton() const {
    return shown_ ? shown_->findChild<QPushButton*>(QStringLiteral("fulfilmentInvoiceButton")) : nullptr;
}

// Runs on each change of either cubit and builds the content anew from the detail state; the
// invoice state enters through buildActions(). Focus has to be read first, while the old tree is
// still the shown one.
void SalesOrderFulfillmentDetailView::render() {
    const bool hadFocus = shown_ && shown_->isAncestorOf(focusWidget());
    // Deleted later, not at once, because the old tree may still be handling the event that led
    // here.
    if (shown_) shown_->deleteLater();
    QWidget* view = nullptr;
    const SalesOrderFulfillmentDetailState& state = detail_->state();
    if (const auto* failed = std::get_if<SalesOrderFulfillmentDetailError>(&state)) {
        view = zt_widgets::CommonStates::error(failed->message, this);
    } else if (const auto* loaded = std::get_if<SalesOrderFulfillmentDetailSuccess>(&state)) {
        view = buildBody(loaded->response, this);
    } else {
        // Any state that is neither an error nor a success counts as loading, including the one
        // before the first load.
        view = zt_widgets::CommonStates::loading(this);
    }
    // Must be set before the focus is put back, as invoiceButton() searches in shown_.
    shown_ = view;
    slot_->addWidget(view);
    if (hadFocus) {
        if (QPushButton* button = invoiceButton()) button->setFocus();
    }
}

QWidget* SalesOrderFulfillmentDetailView::buildBody(const zt_core::SalesOrderFulfillmentDetailResponse& response,
                                                    QWidget* parent) {
    // The loaded summary wins over the row the list passed in, so an invoice status that changed
    // since the list was read shows up here. buildActions() gets the same copy, which keeps the
    // chips and the button in agreement.
    const zt_core::SalesOrderFulfillment current = response.summary ? *response.summary : fulfillment_;
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("fulfilmentDetailBody"));
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(frame);
    scroll->setObjectName(QStringLiteral("fulfilmentDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    QLabel* time = plainTextLabel(SalesDetailFormat::dateTime(current.fulfillmentTimeLocal), kMuted, 400, 12, body);
    time->setObjectName(QStringLiteral("fulfilmentTime"));
    column->addWidget(time);
    QLabel* id = plainTextLabel(current.fulfillmentID, kInk, 700, 16, body);
    id->setObjectName(QStringLiteral("fulfilmentId"));
    column->addWidget(id);
    zt_widgets::PriceTextOptions bold;
    bold.fontSize = 18;
    bold.color = kInk;
    auto* value = new zt_widgets::PriceTextWrapper(current.grossFulfillmentValue, bold, body);
    value->setObjectName(QStringLiteral("fulfilmentValue"));
    column->addWidget(value);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // Each chip appears only when it has something to say: with 3 fulfilled, 0 returned and no
    // invoice status, the row holds just the "Fulfilled x" chip.
    if (current.fulfilledQuantity > 0) {
        auto* chip = new SalesStatusChip(QStringLiteral("Fulfilled x ") + qtyText(current.fulfilledQuantity),
                                         kFulfilledGreen, kSalesChipFontSize, body);
        chip->setObjectName(QStringLiteral("fulfilmentFulfilledChip"));
        chips->addWidget(chip);
    }
    if (current.quantityReturned > 0) {
        auto* chip = new SalesStatusChip(QStringLiteral("Returned x ") + qtyText(current.quantityReturned),
                                         kReturnedOrange, kSalesChipFontSize, body);
        chip->setObjectName(QStringLiteral("fulfilmentReturnedChip"));
        chips->addWidget(chip);
    }
    if (current.invoiceStatus && !current.invoiceStatus->isEmpty()) {
        // The text is the status as it came, but the colour follows isInvoiced(), the same test
        // that turns the button into "Invoiced".
        auto* chip = new SalesStatusChip(*current.invoiceStatus, current.isInvoiced() ? kInvoicedBlue : kPendingNavy,
                                         kSalesChipFontSize, body);
        chip->setObjectName(QStringLiteral("fulfilmentInvoiceChip"));
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    column->addWidget(fdInfoRow(QStringLiteral("Sales Order"), current.salesOrderID, "fulfilmentSalesOrderRow", body));
    if (current.billingUsername && !current.billingUsername->isEmpty()) {
        column->addWidget(fdInfoRow(QStringLiteral("Billed By"), *current.billingUsername, "fulfilmentBilledByRow", body));
    }
    if (current.fulfillmentRemarks && !current.fulfillmentRemarks->isEmpty()) {
        column->addWidget(fdInfoRow(QStringLiteral("Remarks"), *current.fulfillmentRemarks, "fulfilmentRemarksRow", body));
    }

    if (!response.items.empty()) {
        const std::vector<zt_core::FulfillmentDetailItemGroup> groups = response.groupedItems();
        // Counts groups, not lines: one bundle group of three lines beside one loose group reads
        // "2 Items".
        const QString count = QString::number(groups.size()) + (groups.size() == 1 ? QStringLiteral(" Item") : QStringLiteral(" Items"));
        QLabel* items = plainTextLabel(count, kInk, 600, 13, body);
        items->setObjectName(QStringLiteral("fulfilmentItemCount"));
        column->addWidget(items);
        for (const auto& group : groups) {
            // A group without a bundle id draws its first line only, so this counts on
            // groupedItems() giving each loose item a group of its own. The empty test guards
            // front(), which must not be called on an empty vector.
            if (group.bundleID > 0) {
                column->addWidget(fdBundleGroup(group, body));
            } else if (!group.lines.empty()) {
                column->addWidget(fdItemRow(group.lines.front(), body));
            }
        }
    }

    // The amounts come from the loaded response, not from the lines drawn above. Subtotal and base
    // price are both the net bill; tax, discount and charge are passed beside them.
    zt_core::AmountDetail::Fields totals;
    totals.total = response.grossBill();
    totals.subtotal = response.netBill();
    totals.basePrice = response.netBill();
    totals.totalTax = response.totalTax();
    totals.totalDiscount = response.totalDiscount();
    totals.totalCharge = response.totalCharge();
    auto* breakdown = new PriceDetailWidgetWrapper(zt_core::AmountDetail(totals), QMargins(0, 8, 0, 0), body);
    breakdown->setObjectName(QStringLiteral("fulfilmentPriceBreakdown"));
    column->addWidget(breakdown);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // The bar sits outside the scroll area, so it stays in view however long the list of items is.
    // Null means there is no bar.
    if (QWidget* actions = buildActions(response, current, frame)) outer->addWidget(actions);
    return frame;
}

// The enabled state is worked out once, when the bar is built. It is right later on only because
// onInvoiceState() renders after each state of the invoice cubit.
QWidget* SalesOrderFulfillmentDetailView::buildActions(const zt_core::SalesOrderFulfillmentDetailResponse& response,
                                                       const zt_core::SalesOrderFulfillment& current, QWidget* parent) {
    if (response.items.empty()) return nullptr;
    auto* bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("fulfilmentActionBar"));
    // The selector names the bar itself; a bare rule would cascade and give the border to the
    // child widgets too.
    bar->setStyleSheet(QStringLiteral("QFrame#fulfilmentActionBar { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 8, 16, 8);
    const bool invoiced = current.isInvoiced();
    const bool running = invoice_->blocksInvoiceOf(summary_.salesOrderID, fulfillment_.fulfillmentID);
    // Three separate reasons to block: already invoiced, nothing fulfilled, or a request that the
    // invoice cubit says stands in the way. generateInvoice() tests the same three again, so a
    // change here belongs there as well.
    const bool disabled = invoiced || current.fulfilledQuantity == 0 || running;
    auto* button = new QPushButton(invoiced ? QStringLiteral("Invoiced") : QStringLiteral("Generate Invoice"), bar);
    button->setObjectName(QStringLiteral("fulfilmentInvoiceButton"));
    button->setMinimumHeight(44);
    // Outside a dialog a push button is not auto-default, and then Enter does nothing on it; this
    // makes Enter press it like Space does.
    button->setAutoDefault(true);
    button->setStyleSheet(invoiced ? QStringLiteral("QPushButton { background: #E5E7EB; color: #6B7280; border-radius: 8px;"
                                                    " font-weight: 600; border: none; }")
                                   : QStringLiteral("QPushButton { background: #161747; color: white; border-radius: 8px;"
                                                    " font-weight: 600; border: none; }"
                                                    "QPushButton:focus { border: 2px solid #F68E1E; }"));
    // An invoiced fulfilment keeps its button as a label of the state, with no handler behind it.
    if (!invoiced) {
        QPointer<SalesOrderFulfillmentDetailView> self(this);
        connect(button, &QPushButton::clicked, button, [self] {
            if (self) zt_logging::runGuarded(self->generateInvoice(), kFulfilmentsTag);
        });
    }
    column->addWidget(new zt_core::DisabledBox(button, disabled, 0.6, {}, bar));
    return bar;
}

// Repeats the checks of the button, because the state may have moved on since the bar was drawn.
// The view can be destroyed during each wait, so `self` is tested after each one before any member
// is touched.
QCoro::Task<void> SalesOrderFulfillmentDetailView::generateInvoice() {
    const zt_core::SalesOrderFulfillmentDetailResponse* shown = detail_->response();
    if (!shown || shown->items.empty() || busy_) co_return;
    // Copied before the first wait: `shown` points into the state of the detail cubit, which a
    // reload may replace while the dialog is open. The same goes for the order id below.
    const zt_core::SalesOrderFulfillment current = shown->summary ? *shown->summary : fulfillment_;
    if (current.isInvoiced() || current.fulfilledQuantity == 0) co_return;
    if (invoice_->blocksInvoiceOf(summary_.salesOrderID, fulfillment_.fulfillmentID)) co_return;
    // The order id of the loaded summary is used if it has one; a missing summary or an empty id
    // falls back to the row from the list.
    const QString salesOrderID = shown->summary && !shown->summary->salesOrderID.isEmpty() ? shown->summary->salesOrderID
                                                                                           : fulfillment_.salesOrderID;
    QPointer<SalesOrderFulfillmentDetailView> self(this);
    // Stays set through the dialog and the configuration check, so a second tap opens no second
    // dialog. Each way out from here on, other than the view being gone, has to clear it.
    busy_ = true;
    // Shared with the callback, so the flag lives as long as either side needs it. It stays false
    // when the dialog ends without a confirmation, and that counts as a no.
    auto confirmed = std::make_shared<bool>(false);
    co_await zt_widgets::ConfirmDialog::show(this, QStringLiteral("Generate Invoice"),
                                             QStringLiteral("Are you sure you want to generate invoice?"),
                                             [confirmed] { *confirmed = true; });
    if (!self) co_return;
    if (!*confirmed) {
        self->busy_ = false;
        co_return;
    }
    // One fulfilment is invoiced, never the whole order.
    const auto block = co_await SalesOrderConfigGuard::resolve().checkInvoice(true, false, summary_.paymentStatus,
                                                                             summary_.storeID);
    if (!self) co_return;
    // Cleared before the request goes out: the flag covers the dialog and the check, while the
    // request is followed through the states of the invoice cubit.
    self->busy_ = false;
    if (block) {
        zt_core::showSnackBar(self, invoiceBlockMessage(*zt_widgets::textsOf(self.data()), *block),
                              zt_core::SnackBarOptions{.alertType = zt_core::AlertType::warning});
        co_return;
    }
    // A session without a chain sends "0".
    const QString chainId = QString::number(zt_auth::SessionManager::instance().chainID().value_or(0));
    // The outcome is not read here; it arrives as a state change in onInvoiceState().
    co_await self->invoice_->invoiceOrder(chainId, salesOrderID, self->fulfillment_.fulfillmentID);
}

// Turns each invoice state into its effect on the screen. Showing and hiding the progress must
// stay paired with progressShown_, which the destructor relies on.
void SalesOrderFulfillmentDetailView::onInvoiceState() {
    const InvoiceSalesOrderState& state = invoice_->state();
    if (std::holds_alternative<InvoiceSalesOrderLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this, zt_widgets::textsOf(this)->generating_invoice());
        progressShown_ = true;
    } else if (const auto* done = std::get_if<InvoiceSalesOrderSuccess>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
        // Started without waiting, since a slot cannot wait. The message is a by-value parameter,
        // so the coroutine has its own copy even after the cubit moves to another state.
        zt_logging::runGuarded(afterInvoice(done->message), kFulfilmentsTag);
    } else if (const auto* failed = std::get_if<InvoiceSalesOrderError>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
        zt_core::showSnackBar(this, failed->message, zt_core::SnackBarOptions{.alertType = zt_core::AlertType::error});
    }
    // Needed after every state, errors included: the button is rebuilt with the current answer of
    // blocksInvoiceOf() and would otherwise stay as the previous state left it.
    render();
}

// Nothing follows until the success dialog is closed; then the detail reloads, the list is told
// and the receipt is printed, in that order.
QCoro::Task<void> SalesOrderFulfillmentDetailView::afterInvoice(QString message) {
    QPointer<SalesOrderFulfillmentDetailView> self(this);
    co_await zt_widgets::LiteSuccessDialog::show(this, message);
    if (!self) co_return;
    // Not waited for, so telling the list and printing go ahead while the detail is still being
    // read.
    zt_logging::runGuarded(self->detail_->load(self->fulfillment_.fulfillmentID), kFulfilmentsTag);
    // The list shows the new invoice status too.
    if (self->onChanged_) self->onChanged_();
    // The callback is foreign code and may have led to this view being closed, so it is tested
    // once more before printing.
    if (!self) co_return;
    co_await SalesOrderDetailView::printInvoicedOrder(self.data(), summary_.salesOrderID, summary_.externalSalesOrderID);
}

// ---- the list ----

SalesOrderFulfillmentsView::SalesOrderFulfillmentsView(SalesOrderFulfillmentsCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    // Does not load anything itself: it draws the state the cubit has now and follows its changes.
    // Both slots must exist before the first renders at the end; buildList() sets one of them
    // while the scaffold is being made.
    setObjectName(QStringLiteral("salesOrderFulfillmentsView"));
    const auto t = zt_widgets::textsOf(this);
    auto* appBar = new zt_widgets::ActionAppBar(t->fulfilments() + QStringLiteral(" \u00B7 ") + cubit_->summary().salesOrderID,
                                                {}, true);
    appBar->setObjectName(QStringLiteral("salesOrderFulfillmentsAppBar"));
    auto* detailPane = new QWidget;
    detailPane->setObjectName(QStringLiteral("salesOrderFulfillmentsDetailPane"));
    detailSlot_ = new QVBoxLayout(detailPane);
    detailSlot_->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, buildList(), detailPane, 0.32, QColor(0xFFF1F5F9u), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scaffold_);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { renderList(); });
    renderList();
    renderDetail();
}

bool SalesOrderFulfillmentsView::isWide() const { return scaffold_ && scaffold_->showsSecondary(); }

// Null when nothing is selected, because the slot then holds a plain label and the cast fails.
SalesOrderFulfillmentDetailView* SalesOrderFulfillmentsView::detailView() const {
    return qobject_cast<SalesOrderFulfillmentDetailView*>(detailView_.data());
}

// Null during loading, on failure and for an empty list, as the count is built only together with
// rows.
QLabel* SalesOrderFulfillmentsView::countLabel() const {
    return listView_ ? listView_->findChild<QLabel*>(QStringLiteral("fulfilmentsCount")) : nullptr;
}

std::vector<FulfillmentTile*> SalesOrderFulfillmentsView::tiles() const {
    std::vector<FulfillmentTile*> out;
    if (!listView_) return out;
    for (auto* tile : listView_->findChildren<FulfillmentTile*>()) out.push_back(tile);
    return out;
}

// Makes just the empty pane and its slot; renderList() fills it and replaces the content from then
// on.
QWidget* SalesOrderFulfillmentsView::buildList() {
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("salesOrderFulfillmentsListPane"));
    listSlot_ = new QVBoxLayout(pane);
    listSlot_->setContentsMargins(12, 12, 12, 12);
    return pane;
}

// Replaces the list but never the detail pane. That matters after an invoice: the reload comes
// from the open detail view, which still has to print and stops if it is destroyed.
void SalesOrderFulfillmentsView::renderList() {
    const SalesOrderFulfillmentsState& state = cubit_->state();
    // The selection is kept by its id and takes the reloaded row.
    if (selected_ && state.status == FulfillmentsStatus::success) {
        // A selected fulfilment that is not in the reloaded list keeps its old row, so the detail
        // stays open with what it had.
        for (const auto& fulfillment : state.fulfillments) {
            if (fulfillment.fulfillmentID == selected_->fulfillmentID) selected_ = fulfillment;
        }
    }
    const bool hadFocus = listView_ && listView_->isAncestorOf(focusWidget());
    // Focus is remembered by fulfilment id, since the tiles themselves are replaced. It must be
    // read before the old list is retired; a focused widget without this property gives an empty
    // text.
    const QString focusedId = hadFocus && focusWidget() ? focusWidget()->property("fulfillmentID").toString() : QString();
    sales_elements::retireView(listView_);
    QWidget* view = nullptr;
    std::vector<FulfillmentTile*> made;
    // Failure and loading are tested before emptiness, so a list without rows reads as empty only
    // when neither applies.
    if (state.status == FulfillmentsStatus::failure) {
        view = zt_widgets::CommonStates::error(state.message.value_or(QString()));
    } else if (state.status == FulfillmentsStatus::loading) {
        view = zt_widgets::CommonStates::loading();
    } else if (state.fulfillments.empty()) {
        view = zt_widgets::CommonStates::empty();
    } else {
        view = new QWidget;
        auto* column = new QVBoxLayout(view);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        QLabel* count = plainTextLabel(zt_widgets::textsOf(this)->fulfilment_count(static_cast<qint64>(state.fulfillments.size())),
                                       kMuted, 500, 13, view);
        count->setObjectName(QStringLiteral("fulfilmentsCount"));
        column->addWidget(count);
        auto* scroll = new QScrollArea(view);
        scroll->setObjectName(QStringLiteral("fulfilmentsList"));
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* host = new QWidget(scroll);
        auto* rows = new QVBoxLayout(host);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        QPointer<SalesOrderFulfillmentsView> self(this);
        for (const auto& fulfillment : state.fulfillments) {
            const bool selected = selected_ && selected_->fulfillmentID == fulfillment.fulfillmentID;
            // The handler keeps its own copy of the fulfilment, because `state` refers to the
            // cubit's data, which the next load may replace.
            auto* tile = new FulfillmentTile(fulfillment, selected, [self, fulfillment] {
                if (self) self->open(fulfillment);
            }, host);
            tile->setProperty("fulfillmentID", fulfillment.fulfillmentID);
            rows->addWidget(tile);
            made.push_back(tile);
        }
        rows->addStretch(1);
        scroll->setWidget(host);
        column->addWidget(scroll, 1);
    }
    // A state widget that brings its own name keeps it; only an unnamed one gets this.
    if (view->objectName().isEmpty()) view->setObjectName(QStringLiteral("fulfilmentsListState"));
    listView_ = view;
    listSlot_->addWidget(view);
    // Chains the tiles so that Tab walks them in list order. Starting at 1 means that no tile or a
    // single one needs no chaining.
    for (std::size_t i = 1; i < made.size(); ++i) setTabOrder(made[i - 1], made[i]);
    for (FulfillmentTile* tile : made) {
        if (hadFocus && tile->property("fulfillmentID").toString() == focusedId) tile->setFocus();
    }
    // Runs for every status, so the open detail has the newest row known. With an unchanged id
    // this costs no request.
    if (auto* view = detailView(); view && selected_) view->setFulfillment(*selected_);
}

// Called at the start and when another fulfilment is opened in the wide layout, not on a reload.
// The callback given to the detail reloads the list, which ends in setFulfillment() on that same
// view.
void SalesOrderFulfillmentsView::renderDetail() {
    sales_elements::retireView(detailView_);
    QWidget* view = nullptr;
    if (selected_) {
        QPointer<SalesOrderFulfillmentsView> self(this);
        view = new SalesOrderFulfillmentDetailView(*selected_, cubit_->summary(), [self] {
            if (self) self->reload();
        }, detailSlot_->parentWidget());
    } else {
        auto* none = new QLabel(zt_widgets::textsOf(this)->select_a_fulfilment(), detailSlot_->parentWidget());
        none->setObjectName(QStringLiteral("fulfilmentsNoneSelected"));
        none->setAlignment(Qt::AlignCenter);
        view = none;
    }
    detailView_ = view;
    detailSlot_->addWidget(view);
}

void SalesOrderFulfillmentsView::reload() { zt_logging::runGuarded(cubit_->load(), kFulfilmentsTag); }

// The wide layout selects and shows the detail beside the list; the narrow one pushes a page and
// leaves selected_ alone, so no tile is marked there by opening it.
void SalesOrderFulfillmentsView::open(const zt_core::SalesOrderFulfillment& fulfillment) {
    if (isWide()) {
        // The same one again keeps its view (no reload); another makes a fresh one.
        if (selected_ && selected_->fulfillmentID == fulfillment.fulfillmentID) return;
        selected_ = fulfillment;
        renderList();
        renderDetail();
        return;
    }
    QPointer<SalesOrderFulfillmentsView> self(this);
    auto* page = new FulfillmentDetailPage(fulfillment, cubit_->summary(), [self] {
        if (self) self->reload();
    });
    zt_logging::runGuarded(
        [](QWidget* context, QWidget* pushed) -> QCoro::Task<void> {
            co_await zt_core::AppNavigator::push(context, pushed);
        }(this, page),
        kFulfilmentsTag);
}

// ---- the page ----

SalesOrderFulfillmentsPage::SalesOrderFulfillmentsPage(SalesOrderFulfillmentsCubit* cubit, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("salesOrderFulfillmentsPage"));
    setAutoFillBackground(true);
    // The page becomes the owner of the cubit, so the view's plain pointer to it needs no cleanup
    // of its own.
    cubit->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new SalesOrderFulfillmentsView(cubit, this);
    column->addWidget(view_);
}

// The page is built before the load starts, so the view is already connected and sees the first
// state change. The page has no parent yet; navigate() passes it straight to the navigator.
SalesOrderFulfillmentsPage* SalesOrderFulfillmentsPage::withBlocProvider(const zt_core::SalesOrderSummary& summary) {
    auto* cubit = new SalesOrderFulfillmentsCubit(zt_core::CoreDependencyInjection::inject<GetSalesOrderFulfillmentsUseCase>(),
                                                  summary);
    auto* page = new SalesOrderFulfillmentsPage(cubit);
    zt_logging::runGuarded(cubit->load(), kFulfilmentsTag);
    return page;
}

// The summary is taken by value because a coroutine may outlive a reference passed to it. The
// result is whatever the navigator returns for the page.
QCoro::Task<QVariant> SalesOrderFulfillmentsPage::navigate(QWidget* context, zt_core::SalesOrderSummary summary) {
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(summary));
}

}  // namespace rodi
