/*
 * Shows one sales quotation, loaded by its id, with the actions its status allows, either embedded
 * or as a page under an app bar. Two cubits drive it: the detail cubit's state changes rebuild the
 * whole content through render(), while the status cubit's changes drive the progress, the
 * messages and a reload. The buttons start coroutines that wait on dialogs, requests or the
 * billing screen. The view may be destroyed during such a wait, so each coroutine goes on through
 * a QPointer that it tests after resuming. A finished approve, reject, edit or conversion ends in
 * reload(), which also tells the owner.
 */
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_detail_view.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/domain/sales_documents/quotation/sales_bundle_cart_reconstructor.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_billing.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_config_guard.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_detail_cubits.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

// Handed to runGuarded with each task this view starts.
const QString kSqDetailTag = QStringLiteral("SalesQuotationDetailView");

// primary picks the filled style, otherwise the button is outlined; both share the same focus
// border. The name is read as Latin-1 and becomes the object name.
QPushButton* sqActionButton(const QString& text, const char* name, bool primary, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(44);
    // Enter presses the focused action, as Space does.
    button->setAutoDefault(true);
    button->setStyleSheet(primary ? QStringLiteral("QPushButton { background: #161747; color: white; border-radius: 8px;"
                                                   " font-weight: 600; padding: 0 16px; }"
                                                   "QPushButton:focus { border: 2px solid #F68E1E; }")
                                  : QStringLiteral("QPushButton { background: white; color: #161747; border: 1px solid"
                                                   " #161747; border-radius: 8px; font-weight: 600; padding: 0 16px; }"
                                                   "QPushButton:focus { border: 2px solid #F68E1E; }"));
    return button;
}

// Matches exact upper-case text, so the caller has to normalise first: "approved" passed as it
// stands would get the default colour. That default has the same digits as the #161747 of the
// action buttons.
quint32 sqStatusColour(const QString& status) {
    if (status == QLatin1String("APPROVED")) return sales_colours::kDone;
    if (status == QLatin1String("REJECTED")) return sales_colours::kRejected;
    return 0xFF161747u;
}

}  // namespace

// Returns a reference to one function-local static, created on the first call. Assigning through
// it replaces the opener for all views in the process, and both editQuotation() and
// createSalesOrder() read it at the moment they open billing. A replacement must return a task
// they can await, because they reload once that task ends.
SalesQuotationDetailView::BillingOpener& SalesQuotationDetailView::billingOpener() {
    static BillingOpener opener = [](QWidget* context, std::shared_ptr<const BillingParam> param) {
        return openBillingPage(context, std::move(param));
    };
    return opener;
}

SalesQuotationDetailView::SalesQuotationDetailView(zt_core::SalesQuotationSummary summary,
                                                   std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("salesQuotationDetailView"));
    // A child widget paints its own Window colour only with this switched on; the white palette
    // set below would otherwise have no effect on the background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    detail_ = new SalesQuotationDetailCubit(
        zt_core::CoreDependencyInjection::inject<GetSalesQuotationDetailUseCase>(), this);
    status_ = new UpdateSalesQuotationStatusCubit(
        zt_core::CoreDependencyInjection::inject<UpdateSalesQuotationStatusUseCase>(), this);
    slot_ = new QVBoxLayout(this);
    slot_->setContentsMargins(0, 0, 0, 0);
    // Both connections come before load(), since a QCoro task runs at once up to its first
    // suspension and could change the state before the call returns. render() in turn needs
    // detail_ and slot_ to be set already.
    connect(detail_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    connect(status_, &zt_core::StateNotifier::stateChanged, this, [this] { onStatusChanged(); });
    // Draws the state the cubit starts in, so the view has content without waiting for the first
    // state change.
    render();
    zt_logging::runGuarded(detail_->load(summary_.salesQuotationID), kSqDetailTag);
}

// Only a status request still being sent is considered here; after one has finished,
// onStatusChanged() has already hidden the progress.
SalesQuotationDetailView::~SalesQuotationDetailView() {
    // A progress opened for this view's send goes with it.
    if (status_ && status_->isSending()) zt_core::ProgressHelper::hideProgress();
}

// Loads only when the id differs. With the same id the stored summary is replaced but nothing is
// redrawn or fetched; the new values then serve as the fallback in the next render, where the
// answer carries no summary.
void SalesQuotationDetailView::setQuotation(const zt_core::SalesQuotationSummary& summary) {
    const bool other = summary.salesQuotationID != summary_.salesQuotationID;
    summary_ = summary;
    if (other) zt_logging::runGuarded(detail_->load(summary_.salesQuotationID), kSqDetailTag);
}

// The load is started but not awaited, so the owner's callback runs while the answer may still be
// on its way. An empty onChanged_ is allowed.
void SalesQuotationDetailView::reload() {
    zt_logging::runGuarded(detail_->load(summary_.salesQuotationID), kSqDetailTag);
    if (onChanged_) onChanged_();
}

// Hands out a copy, or nullopt while loading or after an error. The coroutines keep that copy
// across their waits, so a load that replaces the cubit's state meanwhile cannot change the items
// they work on.
std::optional<zt_core::SalesQuotationDetailResponse> SalesQuotationDetailView::loaded() const {
    if (const auto* ok = std::get_if<SalesQuotationDetailSuccess>(&detail_->state())) return ok->response;
    return std::nullopt;
}

// Rebuilds everything from the cubit's current state rather than updating widgets in place, so
// pointers to widgets inside the content must not be kept between renders.
void SalesQuotationDetailView::render() {
    // Deletion is deferred to the event loop because a render can be set off by a signal of a
    // widget inside the old content, which must survive until its handler returns.
    if (shown_) shown_->deleteLater();
    QWidget* view = nullptr;
    const SalesQuotationDetailState& state = detail_->state();
    if (const auto* ok = std::get_if<SalesQuotationDetailSuccess>(&state)) {
        view = new QWidget(this);
        auto* column = new QVBoxLayout(view);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* scroll = new QScrollArea(view);
        scroll->setObjectName(QStringLiteral("salesQuotationDetailScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(buildBody(ok->response, scroll));
        // The scroll area takes all spare height, which keeps the action bar below it in view
        // however long the item list is. A null from buildActions() means no bar at all.
        column->addWidget(scroll, 1);
        if (QWidget* actions = buildActions(ok->response, view)) column->addWidget(actions);
    } else if (const auto* failed = std::get_if<SalesQuotationDetailError>(&state)) {
        view = zt_widgets::CommonStates::error(failed->message, this);
    } else {
        // Any state that is neither success nor error lands here, including the one before the
        // first load.
        view = zt_widgets::CommonStates::loading(this);
    }
    // The success view has no name at this point and takes this one; a name already given to an
    // error or loading widget is kept.
    view->setObjectName(view->objectName().isEmpty() ? QStringLiteral("salesQuotationDetailState") : view->objectName());
    shown_ = view;
    slot_->addWidget(view);
}

// Prefers the summary inside the answer and falls back to the one the view was given. Optional
// parts such as customer, notes and status are left out when empty, so no blank rows appear.
QWidget* SalesQuotationDetailView::buildBody(const zt_core::SalesQuotationDetailResponse& response, QWidget* parent) {
    const zt_core::SalesQuotationSummary current = response.summary.value_or(summary_);
    // Made inside the view: the price breakdown reads its texts from the
    // screen it is on.
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("salesQuotationBody"));
    body->setAutoFillBackground(true);
    body->setPalette(palette());
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    // The figures come from the answer just read: the summary the list gave
    // may be older than a change made on another terminal.
    const std::optional<QString> createdAt =
        current.salesQuotationCreationTimeLocal ? current.salesQuotationCreationTimeLocal : current.posDate;
    // The creation time wins over posDate; if the formatted text comes out empty, the line is
    // dropped.
    const QString created = SalesDetailFormat::dateTime(createdAt);
    if (!created.isEmpty()) {
        QLabel* time = plainTextLabel(created, kMuted, 400, 12, body);
        time->setObjectName(QStringLiteral("salesQuotationCreated"));
        column->addWidget(time);
    }
    auto* expiry = new SalesExpiryLabel(current.expiryDate, body);
    column->addWidget(expiry);
    QLabel* heading = plainTextLabel(summary_.salesQuotationID, kInk, 700, 18, body);
    heading->setObjectName(QStringLiteral("salesQuotationHeading"));
    column->addWidget(heading);
    auto* amount = new zt_widgets::PriceTextWrapper(current.payableAmount, zt_widgets::PriceTextOptions{.fontSize = 16}, body);
    amount->setObjectName(QStringLiteral("salesQuotationAmount"));
    column->addWidget(amount, 0, Qt::AlignLeft);
    // Trimming and upper-casing make the text fit the exact comparison in sqStatusColour(): "
    // approved " becomes "APPROVED" and gets the approved colour. A missing or blank status shows
    // no chip.
    const QString status = current.quotationStatus.value_or(QString()).trimmed().toUpper();
    if (!status.isEmpty()) {
        auto* chip = new SalesStatusChip(status, sqStatusColour(status), kSalesChipFontSize, body);
        chip->setObjectName(QStringLiteral("salesQuotationDetailStatus"));
        column->addWidget(chip, 0, Qt::AlignLeft);
    }
    // The card depends on the name alone: a phone number without a name is not shown.
    if (current.customerName && !current.customerName->isEmpty()) {
        column->addWidget(new SalesCustomerCard(*current.customerName, current.customerPhone, body));
    }
    const std::vector<zt_core::SalesOrderItemGroup> groups = response.groupedItems();
    if (!groups.empty()) {
        // Counts groups, not item lines. A bundle group and two single lines give 3, however many
        // lines the bundle holds.
        QLabel* count = plainTextLabel(quotationItemCountText(groups.size()), kInk, 600, 14, body);
        count->setObjectName(QStringLiteral("salesQuotationItemCount"));
        column->addWidget(count);
    }
    for (const zt_core::SalesOrderItemGroup& group : groups) {
        // A bundle id of 1 or more marks a bundle, drawn as one card with its lines inside; 0 or
        // below is a plain line, taken from the group with single().
        if (group.bundleID >= 1) {
            column->addWidget(new SalesBundleGroupCard(group, &salesQuotationLineRow, body));
        } else {
            column->addWidget(salesQuotationLineRow(group.single(), body));
        }
    }
    if (current.notes && !current.notes->isEmpty()) {
        QLabel* notes = plainTextLabel(*current.notes, kMuted, 400, 12, body);
        notes->setObjectName(QStringLiteral("salesQuotationNotes"));
        QFont italic = notes->font();
        italic.setItalic(true);
        notes->setFont(italic);
        notes->setWordWrap(true);
        column->addWidget(notes);
    }
    // The bill figures are taken from the summary instead of being added up from the rows above;
    // the item lines go into the breakup separately.
    zt_core::SalesOrderItem::BreakupTotals totals;
    totals.grossBill = current.grossBill;
    totals.netBill = current.netBill;
    totals.orderLevelChargeNet = current.totalChargeValue;
    totals.rounding = current.rounding;
    totals.taxes = current.taxes;
    column->addWidget(new PriceDetailWidgetWrapper(zt_core::SalesOrderItem::buildBreakupAmount(response.items, totals),
                                                   std::nullopt, body));
    // The body is stretched to the viewport when it is shorter, and this takes up the extra height
    // so the rows stay at the top.
    column->addStretch(1);
    return body;
}

// Returns null when no action applies. A pending quotation gets edit, reject and approve;
// otherwise there is a single button, which either converts the quotation or, once processed, is
// only a label. Edit and convert are therefore never offered in the same bar.
QWidget* SalesQuotationDetailView::buildActions(const zt_core::SalesQuotationDetailResponse& response, QWidget* parent) {
    const SalesQuotationActions actions = quotationActions(response.summary, summary_);
    if (actions == SalesQuotationActions::none) return nullptr;
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("salesQuotationActions"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    QPointer<SalesQuotationDetailView> self(this);
    if (actions == SalesQuotationActions::pending) {
        QPushButton* edit = sqActionButton(QStringLiteral("Edit Quotation"), "quotationEdit", false, bar);
        connect(edit, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->editQuotation(), kSqDetailTag);
        });
        column->addWidget(edit);
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        QPushButton* reject = sqActionButton(QStringLiteral("Reject"), "quotationReject", false, bar);
        QPushButton* approve = sqActionButton(QStringLiteral("Approve"), "quotationApprove", true, bar);
        connect(reject, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->confirmStatus(QStringLiteral("REJECTED")), kSqDetailTag);
        });
        connect(approve, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->confirmStatus(QStringLiteral("APPROVED")), kSqDetailTag);
        });
        row->addWidget(reject, 1);
        row->addWidget(approve, 1);
        column->addLayout(row);
        setTabOrder(edit, reject);
        setTabOrder(reject, approve);
        return bar;
    }
    const bool processed = actions == SalesQuotationActions::processed;
    QPushButton* convert = sqActionButton(processed ? QStringLiteral("Processed") : QStringLiteral("Create Sales Order"),
                                        "quotationCreateSalesOrder", !processed, bar);
    // A processed quotation keeps its button as information only: it is disabled, skipped by the
    // keyboard and has no click handler, so createSalesOrder() cannot be started from it.
    if (processed) {
        convert->setEnabled(false);
        convert->setFocusPolicy(Qt::NoFocus);
    } else {
        connect(convert, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->createSalesOrder(), kSqDetailTag);
        });
    }
    column->addWidget(new zt_core::DisabledBox(convert, processed, 0.6, {}, bar));
    return bar;
}

// Asks first, then sends. confirming_ covers the time the dialog is open and isSending() the
// request after it, so a second tap in either phase returns without effect. The result is not
// handled here but in onStatusChanged().
QCoro::Task<void> SalesQuotationDetailView::confirmStatus(QString status) {
    if (status_->isSending() || confirming_) co_return;
    confirming_ = true;
    QPointer<SalesQuotationDetailView> self(this);
    const QString verb = status == QLatin1String("APPROVED") ? QStringLiteral("approve") : QStringLiteral("reject");
    // Stays false unless the dialog runs the callback. Shared ownership keeps the flag valid for
    // whichever of the coroutine and the callback lives longer.
    auto confirmed = std::make_shared<bool>(false);
    auto asking = zt_widgets::ConfirmDialog::show(
        this, zt_widgets::textsOf(this)->confirm(),
        QStringLiteral("Are you sure you want to ") + verb + QStringLiteral(" this quotation?"),
        [confirmed] { *confirmed = true; });
    co_await std::move(asking);
    if (!self) co_return;
    // Released before the answer is looked at, so declining leaves the buttons usable again.
    self->confirming_ = false;
    if (!*confirmed) co_return;
    const std::optional<qint64> userId = quotationUserId(zt_auth::SessionManager::instance().userId());
    co_await self->status_->updateStatus(self->summary_.salesQuotationID, status, userId);
}

// Reacts to loading, success and error; other states are ignored. The progress shown for loading
// is hidden in both outcomes before any message appears. Only success reloads: after an error the
// content and its buttons stay as they were.
void SalesQuotationDetailView::onStatusChanged() {
    const UpdateSalesQuotationStatusState& state = status_->state();
    if (std::holds_alternative<UpdateSalesQuotationStatusLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this);
    } else if (const auto* done = std::get_if<UpdateSalesQuotationStatusSuccess>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        const QString message = done->status == QLatin1String("APPROVED") ? QStringLiteral("Quotation approved")
                                                                          : QStringLiteral("Quotation rejected");
        reload();
        zt_core::showSnackBar(this, message, zt_core::SnackBarOptions{.alertType = zt_core::AlertType::success});
    } else if (const auto* failed = std::get_if<UpdateSalesQuotationStatusError>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        zt_core::showSnackBar(this, failed->message);
    }
}

// Turns the quotation's items into cart lines under a progress indicator. nullopt means the view
// is gone or the failure has already been shown, so callers just stop; an empty vector still
// counts as success. The response is taken by value so that its items outlive the wait inside
// reconstruct().
QCoro::Task<std::optional<std::vector<zt_core::CartItem>>> SalesQuotationDetailView::buildInitialCartItems(
        zt_core::SalesQuotationDetailResponse response) {
    QPointer<SalesQuotationDetailView> self(this);
    zt_core::ProgressHelper::showProgress(this);
    std::optional<QString> failure;
    std::vector<zt_core::CartItem> lines;
    try {
        SalesBundleCartReconstructor reconstructor(zt_core::CoreDependencyInjection::inject<GetBundle>());
        lines = co_await reconstructor.reconstruct(response.items);
    } catch (const std::exception& error) {
        // Only the text is kept here, so that the check for a living view and the hiding of the
        // progress below are shared by success and failure.
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return std::nullopt;
    zt_core::ProgressHelper::hideProgress(self);
    if (failure) {
        // The cashier learns why nothing opened; the billing screen stays closed.
        zt_core::showSnackBar(self, failure->isEmpty() ? QStringLiteral("The quotation's items could not be loaded.")
                                                       : *failure);
        co_return std::nullopt;
    }
    co_return lines;
}

// Does nothing before a quotation has loaded or while an earlier edit is still running. editing_
// stays set until the billing opener's task ends, and the reload then follows whatever that screen
// did, since its result is not read.
QCoro::Task<void> SalesQuotationDetailView::editQuotation() {
    const std::optional<zt_core::SalesQuotationDetailResponse> response = loaded();
    if (!response || editing_) co_return;
    editing_ = true;
    QPointer<SalesQuotationDetailView> self(this);
    auto building = buildInitialCartItems(*response);
    std::optional<std::vector<zt_core::CartItem>> lines = co_await std::move(building);
    if (!self) co_return;
    // The reason has been shown by buildInitialCartItems(); what remains is to free the button for
    // another try.
    if (!lines) {
        self->editing_ = false;
        co_return;
    }
    auto param = editQuotationParam(*response, response->summary.value_or(self->summary_), std::move(*lines));
    auto opening = billingOpener()(self, std::move(param));
    co_await std::move(opening);
    if (!self) co_return;
    self->editing_ = false;
    self->reload();
}

// Runs in a fixed order: check the rules, ask the cashier, rebuild the cart, open billing. A
// blocked quotation thus gets its warning without a pointless question, and no bundle is fetched
// before the cashier agrees. Each early end with the view still alive must reset converting_, or
// later taps would be ignored.
QCoro::Task<void> SalesQuotationDetailView::createSalesOrder() {
    const std::optional<zt_core::SalesQuotationDetailResponse> response = loaded();
    if (!response || converting_) co_return;
    converting_ = true;
    QPointer<SalesQuotationDetailView> self(this);
    // The customer and age as last read, not as the list first gave them.
    const zt_core::SalesQuotationSummary current = response->summary.value_or(summary_);
    // Held in the coroutine's frame, so the guard is still there while its check is suspended.
    const SalesQuotationConfigGuard guard = SalesQuotationConfigGuard::resolve();
    auto checking = guard.checkConversion(current.salesQuotationCreationTimeLocal, current.customerID, current.storeID);
    const std::optional<SqConversionBlock> block = co_await std::move(checking);
    if (!self) co_return;
    if (block) {
        self->converting_ = false;
        zt_core::showSnackBar(self, sqConversionBlockMessage(*block),
                              zt_core::SnackBarOptions{.alertType = zt_core::AlertType::warning});
        co_return;
    }
    auto confirmed = std::make_shared<bool>(false);
    auto asking = zt_widgets::ConfirmDialog::show(self, zt_widgets::textsOf(self.data())->confirm(),
                                                  QStringLiteral("Create a Sales Order from this quotation?"),
                                                  [confirmed] { *confirmed = true; });
    co_await std::move(asking);
    if (!self) co_return;
    if (!*confirmed) {
        self->converting_ = false;
        co_return;
    }
    auto building = self->buildInitialCartItems(*response);
    std::optional<std::vector<zt_core::CartItem>> lines = co_await std::move(building);
    if (!self) co_return;
    if (!lines) {
        self->converting_ = false;
        co_return;
    }
    // Uses the summary captured at the start, so the cart and the header belong to the same
    // quotation even if setQuotation() has switched the view during the waits.
    auto param = convertQuotationParam(*response, current, std::move(*lines));
    auto opening = billingOpener()(self, std::move(param));
    co_await std::move(opening);
    if (!self) co_return;
    self->converting_ = false;
    self->reload();
}

// The page is created without a parent and handed to the navigator; the returned value is whatever
// push() yields.
QCoro::Task<QVariant> SalesQuotationDetailPage::navigate(QWidget* context, zt_core::SalesQuotationSummary summary,
                                                         std::function<void()> onChanged) {
    auto* page = new SalesQuotationDetailPage(std::move(summary), std::move(onChanged));
    co_return co_await zt_core::AppNavigator::push(context, page);
}

SalesQuotationDetailPage::SalesQuotationDetailPage(zt_core::SalesQuotationSummary summary,
                                                   std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("salesQuotationDetailPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar must be built before the view: the summary is moved into the view further down, and
    // its id could no longer be relied on for the title after that.
    auto* bar = new zt_widgets::ActionAppBar(summary.salesQuotationID, {}, true, this);
    bar->setObjectName(QStringLiteral("salesQuotationDetailAppBar"));
    column->addWidget(bar);
    view_ = new SalesQuotationDetailView(std::move(summary), std::move(onChanged), this);
    column->addWidget(view_, 1);
}

}  // namespace rodi
