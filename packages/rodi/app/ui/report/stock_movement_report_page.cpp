/*
 * Shows the stock movement of a chosen date range as a table on large windows and as cards on
 * smaller ones, with a search, a filter dialog, paging and a CSV export. The page holds no reply
 * logic: it asks the cubit for a range, and the cubit's state changes lead to rebuildArea, which
 * throws the old result area away and builds a new one. Search, filter, paging, the cost right and
 * a change of layout end in that same rebuild, so the members it reads must be set before it is
 * called. The rows on screen and in the export are pointers into the cubit's shared reply, so that
 * reply has to be held for as long as they are.
 */
#include "rodi/app/ui/report/stock_movement_report_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/report/sales_report_export.h"
#include "rodi/app/ui/report/sales_report_parts.h"
#include "rodi/app/utils/report_exporter.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/excel_table_view.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kStockMovementTag = QStringLiteral("StockMovement");
// Counted from the last key, because each key starts the timer again.
constexpr int kSearchPauseMs = 300;

// Turns a column key into its translated heading. A key with no translation here comes back as it
// is, so a new column still gets a heading, only an untranslated one.
QString movementHeaderText(const zt_l10n::AppLocalizations& t, const QString& key) {
    if (key == QLatin1String("product_name")) return t.product_name();
    if (key == QLatin1String("barcode")) return t.barcode();
    if (key == QLatin1String("brand")) return t.brand();
    if (key == QLatin1String("sku")) return t.sku();
    if (key == QLatin1String("unit")) return t.unit();
    if (key == QLatin1String("opening")) return t.opening();
    if (key == QLatin1String("stock_in")) return t.stock_in();
    if (key == QLatin1String("stock_out")) return t.stock_out();
    if (key == QLatin1String("transfer")) return t.transfer();
    if (key == QLatin1String("validation")) return t.validation();
    if (key == QLatin1String("net")) return t.net();
    if (key == QLatin1String("closing")) return t.closing();
    if (key == QLatin1String("closing_cost")) return t.closing_cost();
    if (key == QLatin1String("avg_cost")) return t.avg_cost();
    if (key == QLatin1String("itr")) return t.itr();
    if (key == QLatin1String("dsi")) return t.dsi();
    if (key == QLatin1String("avg_stock")) return t.avg_stock();
    return key;
}

// A label small and grey on one line over its value on at most two.
QWidget* movementField(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("movementField"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(reportText(label, box, 9, false, QStringLiteral("#7B8794")));
    auto* shown = reportText(dashIfEmpty(value), box, 0, true, QStringLiteral("#1F2933"));
    shown->setObjectName(QStringLiteral("movementValue"));
    shown->setWordWrap(true);
    // Word wrap alone sets no limit, so the height is capped at two lines and 2 px of slack: with
    // a line spacing of 17 px that is 36 px. Longer text is cut off below.
    shown->setMaximumHeight(shown->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(shown);
    return box;
}

// The default permission check, used when the page's caller gives none. The use case is looked up
// at each question, not when the check is made, so the service has to be registered only by then.
EmployeePermissionCheck serviceLocatorCheck() {
    return [](std::optional<qint64> employee, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
        // The use case stays in the coroutine's frame, so it lives until the awaited call has
        // finished.
        const auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::VerifyEmployeePermissionUseCase>();
        auto asking = useCase->call(employee, std::move(key));
        co_return co_await std::move(asking);
    };
}

}  // namespace

// ---- the card ----

StockMovementItemView::StockMovementItemView(const StockVariant& v, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stockMovementItemView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* title = reportText(dashIfEmpty(v.productName), this, 14, true, QStringLiteral("#1F2933"));
    title->setObjectName(QStringLiteral("movementTitle"));
    title->setWordWrap(true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(title);
    identityBox_ = new QWidget(this);
    figureBox_ = new QWidget(this);
    // Given the box as parent, each grid becomes that box's layout. The casts from layout() to
    // QGridLayout below and in layFields rely on this.
    new QGridLayout(identityBox_);
    new QGridLayout(figureBox_);
    for (auto* box : {identityBox_, figureBox_}) {
        auto* grid = static_cast<QGridLayout*>(box->layout());
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(6);
    }
    // The order in these two lists is the reading order on the card: layFields places fields by
    // their index, left to right and then down.
    identity_ = {movementField(QStringLiteral("Variant"), v.variantName, identityBox_),
                 movementField(QStringLiteral("Barcode"), v.barcode, identityBox_),
                 movementField(QStringLiteral("Brand"), v.brandName, identityBox_),
                 movementField(QStringLiteral("SKU"), v.sku, identityBox_),
                 movementField(QStringLiteral("Unit"), v.unitName, identityBox_)};
    figures_ = {movementField(QStringLiteral("Opening"), stockCardNumber(v.stockOpening), figureBox_),
                movementField(QStringLiteral("In"), stockCardNumber(v.stockIn), figureBox_),
                movementField(QStringLiteral("Out"), stockCardNumber(v.stockOut), figureBox_),
                movementField(QStringLiteral("Transfer"), stockCardNumber(v.stockTransfer), figureBox_),
                movementField(QStringLiteral("Closing"), stockCardNumber(v.stockClosing), figureBox_),
                movementField(QStringLiteral("Net"), stockCardNumber(v.stockNet), figureBox_)};
    column->addWidget(identityBox_);
    column->addWidget(reportDivider(this));
    column->addWidget(figureBox_);
    // Gives the fields a first place in the grids. The width is not final yet, and resizeEvent
    // lays them again once the card gets its real one.
    layFields();
}

// Sets three fields on a line above 480 px and two otherwise, all of one width. At 600 px, 568
// remain inside the margins and each field gets (568 - 24) / 3 = 181 px; at 320 px it is (288 -
// 12) / 2 = 138 px.
void StockMovementItemView::layFields() {
    // The 32 px are the card's left and right margins of 16 each, and the 12 below is the grids'
    // horizontal spacing. These numbers must change together with those in the constructor.
    const int available = std::max(0, width() - 32);
    const int perLine = width() > 480 ? 3 : 2;
    // Wide cards stop at 320 px a field: at 1200 px the division gives 381, which is cut to 320.
    // Narrow ones do not go below 120.
    const int fieldWidth = std::clamp((available - (perLine - 1) * 12) / perLine, 120, 320);
    // Leaves the grids alone when neither the number per line nor the field width changes, which
    // spares a new layout on resizes that alter only the height.
    if (perLine == perLine_ && !identity_.empty() && identity_.front()->width() == fieldWidth) return;
    perLine_ = perLine;
    for (auto [box, fields] : {std::pair{identityBox_, &identity_}, std::pair{figureBox_, &figures_}}) {
        auto* grid = static_cast<QGridLayout*>(box->layout());
        for (size_t i = 0; i < fields->size(); ++i) {
            QWidget* field = (*fields)[i];
            // A field is taken out of its old cell first, since the number per line may have moved
            // it to another one. With three on a line the field at index 4 sits in row 1, column
            // 1; with two, in row 2, column 0.
            grid->removeWidget(field);
            field->setFixedWidth(fieldWidth);
            grid->addWidget(field, static_cast<int>(i) / perLine, static_cast<int>(i) % perLine, Qt::AlignLeft);
        }
        grid->setColumnStretch(perLine, 1);
    }
}

void StockMovementItemView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layFields();
}

// ---- the page ----

StockMovementReportPage::StockMovementReportPage(StockMovementCubit* movement, EmployeePermissionCheck costCheck,
                                                 QWidget* parent)
    : QWidget(parent), movement_(movement) {
    setObjectName(QStringLiteral("stockMovementReportPage"));
    // A QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#stockMovementReportPage{background:#F5F7FB;}"));
    const QDateTime now = QDateTime::currentDateTime();
    // The selection starts as the current moment at both ends. The date bar shares this object,
    // and the export reads the range from it.
    range_ = new ReportRangeSelection(ReportDateRange{now, now}, this);
    const auto texts = zt_widgets::textsOf(this);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    const int width = window() ? window()->width() : 0;
    appBar_ = new zt_widgets::ActionAppBar(
            texts->stock_movement(),
            {{QStringLiteral("download"), [this] { exportCsv(); }},
             {QStringLiteral("filter"), [this] { zt_logging::runGuarded(openFilterDialog(), kStockMovementTag); }}},
            zt_core::ContextExt::isMobileWidth(width) || zt_core::ContextExt::isMediumWidth(width), this);
    column_->addWidget(appBar_);

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, [this] {
        // Text that was changed and put back within the pause, such as a letter typed and deleted,
        // needs no rebuild and keeps the current page.
        if (pendingQuery_ == query_) return;
        query_ = pendingQuery_;
        // Other rows match now, so paging starts from the front.
        paging_.page = 1;
        rebuildArea();
    });
    search_ = reportSearchField(this, QStringLiteral("stockMovementSearch"), column_, [this](const QString& query) {
        pendingQuery_ = query;
        searchTimer_->start();
    });

    dateBar_ = new ReportDateRangePicker(
            range_,
            [this](const ReportDateRange& range) {
                // The rows on hand belong to the old range, while the export takes its dates from
                // the selection. Dropping them here means an export before the new reply arrives
                // says there is nothing to export, and old rows are not written under the new
                // dates.
                lastRows_.clear();
                lastShared_.reset();
                zt_logging::runGuarded(movement_->fetchStockMovement(range), kStockMovementTag);
            },
            this);
    column_->addWidget(dateBar_);

    // The holder may have changed state before this connection. Nothing is lost by that, because
    // the last line of the constructor draws from the state it finds.
    connect(movement_, &zt_core::StateNotifier::stateChanged, this, &StockMovementReportPage::rebuildArea);
    // Runs after the bars are in the column, because the answer can lead to rebuildArea, which
    // appends the result area below whatever is there. Until a yes arrives, showCostPrice_ keeps
    // its starting value.
    zt_logging::runGuarded(resolveCost(costCheck ? std::move(costCheck) : serviceLocatorCheck()), kStockMovementTag);
    rebuildArea();
}

// The holder has to exist before the page, whose constructor takes it, so it starts without a
// parent and is handed to the page afterwards. From then on the cubit is destroyed with the page.
StockMovementReportPage* StockMovementReportPage::withOwnHolder(QWidget* parent) {
    auto* holder = new QObject();
    auto* movement = new StockMovementCubit({}, {}, holder);
    zt_logging::runGuarded(movement->fetchStockMovement(), kStockMovementTag);
    auto* page = new StockMovementReportPage(movement, {}, parent);
    holder->setParent(page);
    return page;
}

QCoro::Task<void> StockMovementReportPage::navigate(QWidget* context) {
    QWidget* page = withOwnHolder();
    // The page is made without a parent and given to the navigator. This task ends when the push
    // does.
    auto opened = zt_core::AppNavigator::push(context, page);
    co_await std::move(opened);
}

QPushButton* StockMovementReportPage::action(const QString& iconName) const {
    // The icon names repeat those given to the app bar in the constructor, in the same order. Keep
    // both lists in step when an action is added.
    return appBarAction(appBar_, {QStringLiteral("download"), QStringLiteral("filter")}, iconName);
}

// Asks for the cost right of the signed-in user and redraws only when the answer differs from what
// is shown, so a refusal at the start costs no rebuild.
QCoro::Task<void> StockMovementReportPage::resolveCost(EmployeePermissionCheck check) {
    const QPointer<StockMovementReportPage> self(this);
    auto asking = resolveShowCostPrice(std::move(check), zt_auth::SessionManager::instance().userId());
    const bool allowed = co_await std::move(asking);
    // The page may have been closed during the wait, so no member is touched before this check.
    if (!self || allowed == self->showCostPrice_) co_return;
    self->showCostPrice_ = allowed;
    self->rebuildArea();
}

// Shows the dialog and waits for it to close. Only "Apply" closes it with a map, and that map is
// what tells a choice from a dismissal; the page's filter stays untouched until then.
QCoro::Task<void> StockMovementReportPage::openFilterDialog() {
    const QPointer<StockMovementReportPage> self(this);
    const auto texts = zt_widgets::textsOf(this);
    auto* dialog = new QWidget();
    dialog->setObjectName(QStringLiteral("stockMovementFilter"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(QStringLiteral("QWidget#stockMovementFilter{background:white;border-radius:12px;}"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    column->addWidget(reportText(texts->filter(), dialog, 15, true, QStringLiteral("#1F2933")));
    auto* only = new QCheckBox(texts->only_with_stock(), dialog);
    only->setObjectName(QStringLiteral("onlyWithStock"));
    // Opens with the filter now in force, so applying without a change keeps it.
    only->setChecked(onlyWithStock_);
    column->addWidget(only);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(texts->cancel(), dialog);
    cancel->setObjectName(QStringLiteral("filterCancel"));
    auto* apply = new QPushButton(texts->apply(), dialog);
    apply->setObjectName(QStringLiteral("filterApply"));
    apply->setDefault(true);
    apply->setMinimumHeight(36);
    cancel->setMinimumHeight(36);
    apply->setStyleSheet(QStringLiteral("QPushButton{background:#2A6AB4;color:white;border:none;border-radius:6px;"
                                        "padding:0 18px;font-weight:600;}QPushButton:focus{outline:none;border:2px solid #1E3A8A;}"));
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:white;color:#2A6AB4;border:1px solid #2A6AB4;"
                                         "border-radius:6px;padding:0 18px;}QPushButton:focus{outline:none;border:2px solid #1E3A8A;}"));
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    const QPointer<QWidget> shown(dialog);
    connect(cancel, &QPushButton::clicked, dialog, [shown] {
        if (shown) zt_core::AppNavigator::pop(shown);
    });
    connect(apply, &QPushButton::clicked, dialog, [shown, only] {
        // The checkbox is read at the click, while the dialog still exists, and its value travels
        // in the result. The code after the wait then needs nothing from the dialog's widgets.
        if (shown) zt_core::AppNavigator::pop(shown, QVariantMap{{QStringLiteral("onlyWithStock"), only->isChecked()}});
    });
    // Focus is set from the event loop, once the dialog has been put on screen. With the checkbox
    // as context, the call is dropped if the checkbox is deleted before that.
    QTimer::singleShot(0, only, [only] { only->setFocus(Qt::OtherFocusReason); });
    auto showing = zt_core::AppNavigator::showDialog(this, dialog, true, 360);
    const QVariant closed = co_await std::move(showing);
    // Leaves if the page is gone, or if the dialog closed without a map, as "Cancel" does.
    if (!self || closed.typeId() != QMetaType::QVariantMap) co_return;
    const bool chosen = closed.toMap().value(QStringLiteral("onlyWithStock"), false).toBool();
    zt_core::SnackBarOptions note;
    note.alertType = zt_core::AlertType::info;
    note.durationMs = 2000;
    zt_core::showSnackBar(self, chosen ? texts->showing_items_with_stock_only() : texts->showing_all_items(), note);
    self->onlyWithStock_ = chosen;
    self->paging_.page = 1;
    self->rebuildArea();
}

// Replaces the whole result area with one that fits the cubit's state: blank, busy, error message,
// empty message, or rows with a footer. It keeps nothing of the old area, so scroll position and
// the like start afresh.
void StockMovementReportPage::rebuildArea() {
    if (area_) {
        column_->removeWidget(area_);
        area_->hide();
        area_->setParent(nullptr);
        // The footer's callback calls this method from inside the area being replaced. Deleting at
        // once would destroy a widget whose code is still running, so it is hidden, detached and
        // deleted later.
        area_->deleteLater();
    }
    const auto texts = zt_widgets::textsOf(this);
    QWidget* next = nullptr;
    const StockMovementState& state = movement_->state();
    if (std::holds_alternative<StockMovementInitial>(state)) {
        next = new QWidget();
    } else if (std::holds_alternative<StockMovementLoading>(state)) {
        next = reportBusy();
    } else if (const auto* failed = std::get_if<StockMovementError>(&state)) {
        next = reportMessage(texts->error_message(failed->message));
    } else {
        // The last case takes for granted that the state is StockMovementLoaded. A further state
        // needs its own branch above, or std::get throws here.
        const auto& loaded = std::get<StockMovementLoaded>(state);
        const auto& rows = memo_.rows(loaded.variants, {query_, onlyWithStock_});
        // The export takes the filtered rows of every page, not just the visible slice. The reply
        // is stored beside them because the rows are only pointers into it.
        lastRows_ = rows;
        lastShared_ = loaded.variants;
        if (rows.empty()) {
            next = reportMessage(texts->no_data_available());
        } else {
            const qsizetype total = static_cast<qsizetype>(rows.size());
            // A search, filter or new reply can leave fewer pages than the one being shown, so the
            // page is brought back into range before the slice is cut.
            paging_.page = paging_.clampedPage(total);
            const auto visible = paging_.visibleSlice(rows);
            auto* card = new QFrame();
            card->setObjectName(QStringLiteral("stockMovementCard"));
            card->setStyleSheet(QStringLiteral("QFrame#stockMovementCard{background:white;border-radius:12px;}"));
            auto* inside = new QVBoxLayout(card);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(zt_core::ContextExt::isLarge(this) ? buildTable(visible) : buildCards(visible), 1);
            // The footer gets the count of all filtered rows, not of the slice, and a new choice
            // of paging is stored before the rebuild reads it.
            inside->addWidget(reportPagingFooter(static_cast<int>(total), paging_, this,
                                                 [this](const ReportPaging& chosen) {
                                                     paging_ = chosen;
                                                     rebuildArea();
                                                 },
                                                 card));
            next = card;
        }
    }
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("reportArea"));
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(12, 0, 12, 12);
    next->setParent(host);
    hostColumn->addWidget(next, 1);
    column_->addWidget(host, 1);
    area_ = host;
    // Qt does not show a child that is added to an already visible parent by itself. Before the
    // page is first shown this is not needed, as the child then appears with it.
    if (isVisible()) host->show();
    // Records the layout just built, so that resizeEvent can tell when the window crosses the
    // limit.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
}

QWidget* StockMovementReportPage::buildTable(const std::vector<const StockVariant*>& rows) {
    const auto texts = zt_widgets::textsOf(this);
    zt_widgets::ExcelTableView::Table table;
    // Headings and rows are both built from the same showCostPrice_, which keeps each value under
    // its own heading with and without the cost columns.
    for (const QString& key : stockMovementHeaderKeys(showCostPrice_)) table.headers << movementHeaderText(*texts, key);
    table.columnWidth = 170;
    table.rows.reserve(rows.size());
    for (const auto* v : rows) table.rows.push_back(stockMovementTableRow(*v, showCostPrice_));
    auto* view = new zt_widgets::ExcelTableView(std::move(table));
    view->setObjectName(QStringLiteral("stockMovementTable"));
    return view;
}

QWidget* StockMovementReportPage::buildCards(const std::vector<const StockVariant*>& rows) {
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("stockMovementCards"));
    // The list follows the width of the viewport, and this is what brings each card to its
    // resizeEvent and to the right number of fields per line.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) column->addWidget(reportDivider(list));
        column->addWidget(new StockMovementItemView(*rows[i], list));
    }
    // Takes the spare height when there are few rows, so that the cards stay at the top at their
    // own height.
    column->addStretch();
    scroll->setWidget(list);
    return scroll;
}

// Writes the rows that rebuildArea last stored, with the search and filter applied. With none
// stored, it shows a note and starts no export.
void StockMovementReportPage::exportCsv() {
    if (lastRows_.empty()) {
        zt_core::SnackBarOptions note;
        note.alertType = zt_core::AlertType::info;
        zt_core::showSnackBar(this, QStringLiteral("No data to export"), note);
        return;
    }
    const ReportDateRange range = selectedRange(range_);
    const zt_core::CustomDateRange dates(range.start, range.end);
    // Read once, so the heading line and the rows agree on the cost columns even if the permission
    // answer arrives while the export is running.
    const bool withCost = showCostPrice_;
    SalesReportExport job{QStringLiteral("stock_movement_report"), {ReportExporter::dateRangeLine(&dates)},
                          stockMovementCsvHeader(withCost),
                          // The shared reply keeps the rows alive while the worker reads them.
                          [variants = lastShared_, shown = lastRows_, withCost] {
                              return stockMovementCsvRows(shown, withCost);
                          }};
    job.run(this, exportTimers_);
}

void StockMovementReportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the table and the cards have to change places. Other resizes are left to
    // the layouts, which saves building all rows anew at each step of a drag.
    if (zt_core::ContextExt::isLarge(this) != wasLarge_) rebuildArea();
}

}  // namespace rodi

#include "moc_stock_movement_report_page.cpp"
