/*
 * Draws the sales summary report and keeps its body in step with the states of a summary holder. A
 * range arrives from the date bar or the filter, passes the previous-day check when it is not
 * today's, becomes committed_ and goes out through loadSummaryData(). The figures are not returned
 * to the caller: they come back as a state change, and showState() then swaps the body and refills
 * the rows that printing uses. Filter, print and mail are coroutines that share busy_, so one of
 * them runs at a time. After a wait they look at a QPointer before touching the page, which may
 * have been closed meanwhile.
 */
#include "rodi/app/ui/report/sales_summary/sales_summary_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_filter.h"
#include "rodi/app/ui/report/send_dsr/send_dsr_sheet.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/report/sales_summary/sales_summary_printing.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kSummaryTag = QStringLiteral("SalesSummaryPage");
const QString kSummaryRoute = QStringLiteral("/reports/sales-summary");

ReportDateRange summaryTodayRange() {
    return {zt_core::DateTimeUtils::startOfToday(), zt_core::DateTimeUtils::endOfToday()};
}

// Plain text format keeps markup characters in a message visible as typed instead of letting the
// label render them.
QLabel* summaryCentredText(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Equal stretches above and below hold the view in the middle. The layout makes the box the view's
// parent, so callers can build the view with a null parent and still have it deleted with the box.
QWidget* summaryCentred(QWidget* view, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(view, 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

}  // namespace

// The filter holders are only watched through QPointers, so onFilter() and onMail() must allow for
// one that has gone. The order inside matters: services and the summary holder are settled first,
// then the range selection the date bar needs, then the body, and the first load comes last.
SalesSummaryPage::SalesSummaryPage(SelectedUserCubit* user, ViewDataForCubit* scope, SelectDateCubit* dates,
                                   SalesSummaryCubit* summary, SalesSummaryPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), user_(user), scope_(scope), dates_(dates) {
    setObjectName(QStringLiteral("salesSummaryPage"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#salesSummaryPage { background: #F5F7FA; }"));
    // Only empty callbacks are filled in, so a caller may replace one service and keep the default
    // of the other.
    if (!services_.gate) services_.gate = &PermissionGate::ensure;
    if (!services_.sendReport) services_.sendReport = &SendDsrSheet::navigate;
    summary_ = summary ? summary : new SalesSummaryCubit(nullptr, this);
    summary_->setParent(this);
    committed_ = summaryTodayRange();
    range_ = new ReportRangeSelection(committed_, this);

    const auto texts = zt_widgets::textsOf(this);
    // Turns a member coroutine into a plain click callback. The click returns at the coroutine's
    // first real wait, and runGuarded() takes charge of the running task.
    const auto run = [this](QCoro::Task<void> (SalesSummaryPage::*action)()) {
        return [this, action] { zt_logging::runGuarded((this->*action)(), kSummaryTag); };
    };
    auto* bar = new zt_widgets::ActionAppBar(texts->summary(),
                                             {{QStringLiteral("filter"), run(&SalesSummaryPage::onFilter)},
                                              {QStringLiteral("print"), run(&SalesSummaryPage::onPrint)},
                                              {QStringLiteral("mail"), run(&SalesSummaryPage::onMail)}},
                                             zt_core::ContextExt::isMobile(parent ? parent : this), this);
    bar->setObjectName(QStringLiteral("salesSummaryBar"));
    // The bar is searched for its buttons by object name. Without such a card options_ stays empty
    // and option() returns null for each name.
    if (QWidget* card = bar->findChild<QWidget*>(QStringLiteral("appBarOptions"))) {
        // Names are matched to buttons by position, so this list must keep the order of the
        // options handed to the bar above. The loop stops at the shorter of the two lists.
        const QStringList names{QStringLiteral("filter"), QStringLiteral("print"), QStringLiteral("mail")};
        const auto buttons = card->findChildren<zt_widgets::ZtIconButton*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < buttons.size() && i < names.size(); ++i) {
            buttons[i]->setObjectName(QStringLiteral("summaryOption_") + names[i]);
            buttons[i]->setAccessibleName(names[i]);
            buttons[i]->setToolTip(names[i] == QLatin1String("filter")  ? texts->filter()
                                   : names[i] == QLatin1String("print") ? QStringLiteral("Print")
                                                                        : QStringLiteral("E-mail"));
            options_[names[i]] = buttons[i];
        }
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    dateBar_ = new ReportDateRangePicker(
        range_, [this](const ReportDateRange& range) { zt_logging::runGuarded(onDateBarChanged(range), kSummaryTag); }, this);
    column->addWidget(dateBar_);
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("salesSummaryBody"));
    // The stack holds one view at a time; showState() takes the old one out before it adds the new
    // one.
    stack_ = new QStackedLayout(host);
    column->addWidget(host, 1);

    // Connected before the first load so that its state changes reach the body. The direct call
    // after it draws the state the holder has already, for which no signal will come.
    connect(summary_, &zt_core::StateNotifier::stateChanged, this, &SalesSummaryPage::showState);
    showState();
    // The first load: today, and no device id whatever the scope holder says.
    loadSummaryData(summaryRequest(committed_, SummaryLoadPath::firstLoad, std::nullopt, session()));
}

QCoro::Task<void> SalesSummaryPage::navigate(QWidget* context) {
    auto opening = rodiNavigate(context, kSummaryRoute, route());
    co_await std::move(opening);
}

// The holders need an owner before the page exists, so a bare QObject takes them first and is then
// handed to the page. Everything made here is deleted with the page.
QWidget* SalesSummaryPage::route() {
    auto* holders = new QObject;
    auto* page = new SalesSummaryPage(new SelectedUserCubit(holders), new ViewDataForCubit(zt_core::ViewDataFor::thisDevice, holders),
                                      new SelectDateCubit(std::nullopt, holders), new SalesSummaryCubit());
    holders->setParent(page);
    return page;
}

QPushButton* SalesSummaryPage::option(const QString& iconName) const {
    const auto it = options_.find(iconName);
    return it == options_.end() ? nullptr : it->second;
}

// Looks only at the cards now on screen, because showState() empties the map before each new view.
// If two cells carry the same label, the one built last is found.
QString SalesSummaryPage::cellValue(const QString& label) const {
    const auto it = cells_.find(label);
    return it == cells_.end() || !it->second ? QString() : it->second->text();
}

// Read afresh for each request, so a request carries the session as it is at that moment. Missing
// values become 0 or an empty string.
SummarySession SalesSummaryPage::session() const {
    const auto& s = zt_auth::SessionManager::instance();
    return {s.storeID().value_or(0), s.userName().value_or(QString()), s.deviceId().value_or(QString())};
}

// Starts the fetch and returns without waiting; the outcome is seen only through the summary
// holder's state. Without a chain id an empty string is passed on.
void SalesSummaryPage::loadSummaryData(zt_core::SalesSummaryRequest request) {
    const auto chain = zt_auth::SessionManager::instance().chainID();
    zt_logging::runGuarded(summary_->fetchSalesSummary(chain ? QString::number(*chain) : QString(), std::move(request)),
                           kSummaryTag);
}

// Asks the gate service and reduces its answer to yes or no. The caller decides whether the
// question is needed at all: the date bar and the filter skip it for today, while mail asks for
// every range.
QCoro::Task<bool> SalesSummaryPage::ensurePreviousDayGate() {
    QPointer<SalesSummaryPage> self(this);
    PermissionGateOptions options;
    options.inverted = true;
    // Whether the page still exists: a dialog over it (the range dialog just
    // closed) may leave it hidden for a moment.
    options.mountedCheck = [self] { return !self.isNull(); };
    auto asking = services_.gate(this, kPreviousDayGateMessage, kPreviousDayOnlyKey, options);
    const bool allowed = co_await std::move(asking);
    co_return allowed == true;
}

// committed_ moves only after the gate has agreed, so until then it still names the range of the
// last request. For example, with today committed and yesterday picked, a refusal selects today
// again and sends no request.
QCoro::Task<void> SalesSummaryPage::onDateBarChanged(ReportDateRange range) {
    QPointer<SalesSummaryPage> self(this);
    if (!isTodayRange(range, zt_core::DateTimeUtils::now())) {
        auto asking = ensurePreviousDayGate();
        const bool allowed = co_await std::move(asking);
        if (!self) co_return;
        if (!allowed) {
            range_->select(committed_);
            co_return;
        }
    }
    committed_ = range;
    loadSummaryData(summaryRequest(range, SummaryLoadPath::dateBar, std::nullopt, session()));
}

// The three holders are checked up front because they may belong to the hub and be gone. An empty
// choice means the sheet closed without Save, and then the range and the figures stay as they are.
QCoro::Task<void> SalesSummaryPage::onFilter() {
    if (busy_ || !dates_ || !user_ || !scope_) co_return;
    busy_ = true;
    QPointer<SalesSummaryPage> self(this);
    auto opening = SalesSummaryFilter::navigate(this, dates_, user_, scope_);
    const std::optional<SalesSummaryFilterData> choice = co_await std::move(opening);
    if (!self) co_return;
    // Released as soon as the sheet has closed and taken again only if the gate has to ask, so a
    // choice for today goes straight on to the load.
    busy_ = false;
    if (!choice) co_return;
    const ReportDateRange range{choice->start, choice->end};
    if (!isTodayRange(range, zt_core::DateTimeUtils::now())) {
        busy_ = true;
        auto asking = ensurePreviousDayGate();
        const bool allowed = co_await std::move(asking);
        if (!self) co_return;
        busy_ = false;
        if (!allowed) co_return;
    }
    // Selection and committed_ are set together, so the date bar shows the range that is about to
    // be loaded. The chosen scope travels in the request, which the other two load paths send as
    // std::nullopt.
    range_->select(range);
    committed_ = range;
    loadSummaryData(summaryRequest(range, SummaryLoadPath::filter, choice->viewDataFor, session()));
}

// Uses the app-wide printer holder if the surrounding scope has one, otherwise makes one for this
// print only.
QCoro::Task<void> SalesSummaryPage::onPrint() {
    if (busy_) co_return;
    busy_ = true;
    QPointer<SalesSummaryPage> self(this);
    GetPrinterCubit* printers = nullptr;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) printers = scope->holder<GetPrinterCubit>();
    // Kept as a local of the coroutine, so a printer holder made here lives until the wait for the
    // printers is over, even if the page closes before that.
    std::unique_ptr<GetPrinterCubit> own;
    if (!printers) {
        own = std::make_unique<GetPrinterCubit>(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                                                zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
        printers = own.get();
    }
    // The rows and the range of the figures shown: a load empties the rows,
    // so an older result is never printed under a newer range.
    auto printing = printSalesSummaryRows(*printers, salesRows_, paymentRows_, committed_, services_.printOptions);
    const GenericPrintResponse printed = co_await std::move(printing);
    if (!self) co_return;
    busy_ = false;
    PrinterErrorHelper::showPrinterErrorMessage(this, printed);
}

// The gate comes before anything is read, so the device, store and range are those in force once
// it has agreed. busy_ stays set until the report sheet has closed, which also holds off filter
// and print.
QCoro::Task<void> SalesSummaryPage::onMail() {
    if (busy_) co_return;
    busy_ = true;
    QPointer<SalesSummaryPage> self(this);
    auto asking = ensurePreviousDayGate();
    const bool allowed = co_await std::move(asking);
    if (!self) co_return;
    if (!allowed) {
        busy_ = false;
        co_return;
    }
    const auto& s = zt_auth::SessionManager::instance();
    // Only the "this device" scope names a device. For all devices, or when the scope holder is
    // gone, the id is empty, and the sheet turns an empty id into no device at all.
    const QString device = scope_ && scope_->state() == zt_core::ViewDataFor::thisDevice
                               ? s.deviceId().value_or(QString())
                               : QString();
    // Takes what the date bar has selected and falls back to the committed range when nothing is
    // selected.
    const ReportDateRange range = range_->state().selected.value_or(committed_);
    auto sending = services_.sendReport(this, device, zt_core::DateTimeUtils::formatDate(range.start),
                                        s.storeID() ? QString::number(*s.storeID()) : QString(),
                                        zt_core::DateTimeUtils::formatDate(range.end));
    co_await std::move(sending);
    if (self) busy_ = false;
}

void SalesSummaryPage::keyPressEvent(QKeyEvent* event) {
    // On its own page Escape goes back; in the hub's panel the hub decides.
    if (event->key() == Qt::Key_Escape) {
        bool inHub = false;
        // Walks up the parents and stops at the first ReportPage. Inside the hub the key goes on
        // to QWidget, which ignores it and so lets the parents have it.
        for (QWidget* up = parentWidget(); up && !inHub; up = up->parentWidget()) inHub = qobject_cast<ReportPage*>(up);
        if (!inHub) {
            zt_core::AppNavigator::pop(this);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Replaces the whole body for each state instead of updating it in place. The printable rows
// follow the same states: Loading empties them, a result fills them, and the other branches leave
// them alone, so after a load that ends empty or in an error there is nothing left to print.
void SalesSummaryPage::showState() {
    const auto texts = zt_widgets::textsOf(this);
    QWidget* view = nullptr;
    // Cleared first because the map points at labels of the view that is about to be deleted.
    cells_.clear();
    const SalesSummaryState& state = summary_->state();
    if (std::holds_alternative<SalesSummaryInitial>(state)) {
        view = summaryCentred(summaryCentredText(texts->please_wait(), QStringLiteral("summaryWait"), nullptr), nullptr);
    } else if (std::holds_alternative<SalesSummaryLoading>(state)) {
        salesRows_.clear();
        paymentRows_.clear();
        view = summaryCentred(zt_widgets::CommonStates::loading(), nullptr);
        view->setObjectName(QStringLiteral("summaryLoading"));
    } else if (const auto* result = std::get_if<SalesSummaryResult>(&state)) {
        // front() needs at least one item, so a SalesSummaryResult must not be set with empty
        // data; SalesSummaryEmpty is the state for that case.
        const zt_core::SalesSummaryItem& item = result->summary.data.front();
        salesRows_ = summarySalesRows(item, *texts);
        paymentRows_ = summaryPaymentRows(item, *texts);
        view = buildResult(item);
    } else if (std::holds_alternative<SalesSummaryEmpty>(state)) {
        view = summaryCentred(zt_widgets::CommonStates::empty(), nullptr);
        view->setObjectName(QStringLiteral("summaryEmpty"));
    } else if (const auto* failed = std::get_if<SalesSummaryError>(&state)) {
        view = summaryCentred(zt_widgets::CommonStates::error(texts->error_message(failed->message)), nullptr);
        view->setObjectName(QStringLiteral("summaryError"));
    }
    if (content_) {
        // Taken out of the stack at once but deleted only when control is back in the event loop,
        // so a signal still being handled by a widget in the old view can finish.
        stack_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = view;
    stack_->addWidget(view);
    stack_->setCurrentWidget(view);
}

// The scroll area and its cards are built new for each result, and the labels of the cells are
// entered in cells_ on the way.
QWidget* SalesSummaryPage::buildResult(const zt_core::SalesSummaryItem& item) {
    const auto texts = zt_widgets::textsOf(this);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("summaryResult"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("summaryCards"));
    body->setStyleSheet(QStringLiteral("#summaryCards { background: #F5F7FA; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    const std::vector<SummaryCard> cards =
        summaryCards(item, *texts, zt_auth::SessionManager::instance().currencyCode());
    // These object names go by position, so they rely on summaryCards() returning sales, payments
    // and credit notes in that order. value() gives an empty name for an index past the end
    // instead of reading out of range.
    const QStringList names{QStringLiteral("summarySalesCard"), QStringLiteral("summaryPaymentCard"),
                            QStringLiteral("summaryCreditCard")};
    for (size_t i = 0; i < cards.size(); ++i) column->addWidget(buildSummaryCard(cards[i], names.value(int(i))));
    // The stretch takes up spare height, so short cards stay at the top instead of being pulled
    // apart.
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

// Each row fills two grid columns of equal width. A card with three rows therefore gets six boxes,
// whether or not each side has a cell.
QWidget* SalesSummaryPage::buildSummaryCard(const SummaryCard& card, const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    // The selector carries the object name so that the white rounded style does not spread to the
    // table and the labels, which are QFrames too.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px; }").arg(name));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(card.title, frame);
    title->setObjectName(QStringLiteral("summaryCardTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #111827;"));
    column->addWidget(title);
    // Light-grey lines between the rows and the columns: the grid's gaps over a grey table.
    auto* table = new QFrame(frame);
    table->setObjectName(QStringLiteral("summaryTable"));
    table->setStyleSheet(QStringLiteral("QFrame#summaryTable { background: #E5E7EB; border: 1px solid #E5E7EB; }"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // A missing cell still gets a white box with empty labels; without it the grey of the table
    // would show through as a solid block. Only real cells are entered in cells_.
    const auto gridItem = [this, table](const std::optional<SummaryCell>& cell) {
        auto* box = new QWidget(table);
        box->setObjectName(QStringLiteral("summaryCell"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#summaryCell { background: white; }"));
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 8, 12, 8);
        lines->setSpacing(2);
        auto* label = new QLabel(cell ? cell->label : QString(), box);
        label->setObjectName(QStringLiteral("summaryCellLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 12px; font-weight: 600;"));
        auto* value = new QLabel(cell ? cell->value : QString(), box);
        value->setObjectName(QStringLiteral("summaryCellValue"));
        value->setTextFormat(Qt::PlainText);
        value->setStyleSheet(QStringLiteral("color: #111827; font-size: 15px; font-weight: 600;"));
        lines->addWidget(label);
        lines->addWidget(value);
        if (cell) cells_[cell->label] = value;
        return box;
    };
    int row = 0;
    for (const SummaryRow& r : card.rows) {
        grid->addWidget(gridItem(r.left), row, 0);
        grid->addWidget(gridItem(r.right), row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addWidget(table);
    return frame;
}

// The hub calls these functions later. makeHubHolders gives the filter holders the hub as parent,
// so a choice made in the filter outlives the panel it was made in.
void registerSalesSummaryReport() {
    ReportRegistration registration;
    registration.makeHubHolders = [](QObject* hub) -> QObject* {
        auto* holders = new QObject(hub);
        holders->setObjectName(QStringLiteral("salesSummaryFilters"));
        new SelectedUserCubit(holders);
        new ViewDataForCubit(zt_core::ViewDataFor::thisDevice, holders);
        new SelectDateCubit(std::nullopt, holders);
        return holders;
    };
    registration.buildPanel = [](QObject* hubHolders, QWidget* panel) -> QWidget* {
        // The holders are found by type among the children, so exactly one of each type belongs
        // under this object. If one is missing the panel gets a page with its own holders instead.
        auto* user = hubHolders ? hubHolders->findChild<SelectedUserCubit*>() : nullptr;
        auto* scope = hubHolders ? hubHolders->findChild<ViewDataForCubit*>() : nullptr;
        auto* dates = hubHolders ? hubHolders->findChild<SelectDateCubit*>() : nullptr;
        if (!user || !scope || !dates) return SalesSummaryPage::route();
        // The null summary makes the page create its own, so a newly built panel starts again with
        // today's figures even though the filter holders are kept.
        return new SalesSummaryPage(user, scope, dates, nullptr, {}, panel);
    };
    registration.navigate = &SalesSummaryPage::navigate;
    ReportRegistry::add(QStringLiteral("Summary"), std::move(registration));
}

}  // namespace rodi

#include "moc_sales_summary_page.cpp"
