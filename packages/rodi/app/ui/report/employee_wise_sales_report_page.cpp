/*
 * Shows sales per employee for a date range, with search, paging, totals and a CSV export. A
 * change of dates goes through loadReportData() to the cubit, and its state changes come back to
 * rebuildArea(), which draws the whole area below the date bar afresh. Search and paging work on
 * rows already loaded and call rebuildArea() directly. Rows are passed around as pointers into the
 * loaded result, so they are good only while that result is alive. Large widths get a table,
 * others a scrolling list of cards that can each unfold further figures.
 */
#include "rodi/app/ui/report/employee_wise_sales_report_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/report/report_footer.h"
#include "rodi/app/ui/report/sales_report_export.h"
#include "rodi/app/ui/report/sales_report_parts.h"
#include "rodi/app/utils/report_exporter.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/excel_table_view.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Gives null in every state but the loaded one. The pointer is borrowed from the cubit's state and
// must not be kept past the next state change.
const zt_core::EmployeeSales* employeeResultOf(const EmployeeSalesCubit* sales) {
    const auto* result = std::get_if<EmployeeSalesResult>(&sales->state());
    return result ? result->sales.get() : nullptr;
}

QString employeeOrdersText(const zt_core::EmployeeSalesItem& row) {
    // A missing order count is shown as a dash, so it cannot be mistaken for a real 0.
    const std::optional<qint64> orders = employeeOrderCount(row);
    return orders ? QString::number(*orders) : QStringLiteral("-");
}

QString employeeCountAmount(double count, double amount) { return reportCount(count) + QStringLiteral(" / ") + reportPrice(amount); }

// A label over its value element.
QWidget* employeeMetric(const QString& label, QWidget* value, QWidget* parent, int width = 150) {
    auto* box = new QWidget(parent);
    // A width of 0 sets no fixed width, and the box then follows its grid column.
    if (width > 0) box->setFixedWidth(width);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(reportText(label, box, 0, false, QStringLiteral("#7B8794")));
    // Values are created without a parent; from here on the box owns them.
    value->setParent(box);
    column->addWidget(value);
    return box;
}

QWidget* employeeMetricText(const QString& text) {
    auto* label = reportText(dashIfEmpty(text), nullptr, 0, true, QStringLiteral("#1F2933"));
    label->setObjectName(QStringLiteral("metricValue"));
    return label;
}

QWidget* employeeMetricPrice(double amount) {
    zt_widgets::PriceTextOptions options;
    // The same tone as the #1F2933 of the text metrics. This QColor constructor ignores the
    // leading FF, which would be the alpha.
    options.color = QColor(0xFF1F2933u);
    return new zt_widgets::PriceTextWrapper(amount, options);
}

}  // namespace

// ---- the card ----

EmployeeSalesItemView::EmployeeSalesItemView(const zt_core::EmployeeSalesItem& row, bool hasMultipleStores,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("employeeSalesItemView"));
    const auto texts = zt_widgets::textsOf(this);
    const QString name = employeeDisplayName(row, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto* head = new QHBoxLayout();
    // The tile shows the first letter in upper case, so "anna" gives "A"; an empty name leaves it
    // blank.
    auto* tile = reportText(name.left(1).toUpper(), this, 16, true, QStringLiteral("#2A6AB4"));
    tile->setObjectName(QStringLiteral("employeeInitial"));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background:#E4ECF8;color:#2A6AB4;border-radius:8px;"));
    head->addWidget(tile);
    auto* names = new QVBoxLayout();
    auto* shownName = reportText(name, this, 0, true, QStringLiteral("#2A6AB4"));
    shownName->setObjectName(QStringLiteral("employeeName"));
    shownName->setWordWrap(true);
    names->addWidget(shownName);
    // The store is named only when the report covers several, and a name of nothing but spaces
    // counts as missing.
    if (hasMultipleStores && !row.storeName.trimmed().isEmpty()) {
        auto* store = reportText(row.storeName, this, 9, false, QStringLiteral("#7B8794"));
        store->setObjectName(QStringLiteral("employeeStore"));
        names->addWidget(store);
    }
    head->addLayout(names, 1);
    auto* right = new QVBoxLayout();
    zt_widgets::PriceTextOptions net;
    net.fontSize = 14;
    right->addWidget(new zt_widgets::PriceTextWrapper(row.netSales, net, this), 0, Qt::AlignRight);
    toggle_ = new QPushButton(QStringLiteral("\u25BE"), this);
    toggle_->setObjectName(QStringLiteral("expandToggle"));
    toggle_->setAccessibleName(QStringLiteral("Details"));
    toggle_->setFixedSize(32, 32);
    right->addWidget(toggle_, 0, Qt::AlignRight);
    head->addLayout(right);
    column->addLayout(head);
    column->addWidget(reportDivider(this));

    const bool mobile = zt_core::ContextExt::isMobileWidth(parent && parent->window() ? parent->window()->width() : 0);
    auto* metrics = new QGridLayout();
    metrics->setHorizontalSpacing(mobile ? 8 : 12);
    metrics->setVerticalSpacing(8);
    // The order here is the order on screen, filled row by row from the left.
    const std::vector<std::pair<QString, QWidget*>> items = {
            {texts->orders(), employeeMetricText(employeeOrdersText(row))},
            {texts->products(), employeeMetricText(reportCount(row.ProductCount))},
            {texts->sales(), employeeMetricPrice(row.sales)},
            {texts->discounts(), employeeMetricPrice(row.discounts)},
            {QStringLiteral("Gross Sales"), employeeMetricPrice(row.grossSales)},
            {QStringLiteral("Net Sales"), employeeMetricPrice(row.netSales)},
            {QStringLiteral("UPT"), employeeMetricText(reportCount(row.UPT))},
            {QStringLiteral("ATV"), employeeMetricPrice(row.ATV)},
    };
    // Item 5, the net sales, lands in row 1, column 1 with four to a row, and in row 2, column 1
    // with two.
    const int perRow = mobile ? 2 : 4;
    for (size_t i = 0; i < items.size(); ++i) {
        metrics->addWidget(employeeMetric(items[i].first, items[i].second, this, mobile ? 0 : 150), static_cast<int>(i) / perRow,
                           static_cast<int>(i) % perRow);
    }
    column->addLayout(metrics);

    // The further figures are built at once and kept hidden, so unfolding only changes visibility
    // and needs no data again.
    details_ = new QWidget(this);
    auto* detail = new QGridLayout(details_);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->addWidget(employeeMetric(texts->taxes(), employeeMetricPrice(row.taxes), details_), 0, 0);
    detail->addWidget(employeeMetric(texts->charges(), employeeMetricPrice(row.charges), details_), 0, 1);
    detail->addWidget(employeeMetric(texts->rounding(), employeeMetricPrice(row.rounding), details_), 1, 0);
    // The two figures pairing a count with an amount pass a width of 0, so that the longer text is
    // not held to 150 px.
    detail->addWidget(employeeMetric(QStringLiteral("Voids"), employeeMetricText(employeeCountAmount(row.voidCount, row.voidSales)), details_, 0), 1, 1);
    detail->addWidget(employeeMetric(QStringLiteral("No Charge"), employeeMetricText(employeeCountAmount(row.NCCount, row.NCSales)), details_, 0), 2, 0);
    details_->setVisible(false);
    column->addWidget(details_);
    // Whether a card is unfolded is known to the card alone. Each rebuildArea() makes new cards,
    // so a search, a page turn or a reload folds them all again.
    connect(toggle_, &QPushButton::clicked, this, [this] {
        expanded_ = !expanded_;
        toggle_->setText(expanded_ ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
        details_->setVisible(expanded_);
    });
}

// ---- the page ----

EmployeeWiseSalesReportPage::EmployeeWiseSalesReportPage(EmployeeSalesCubit* sales, QWidget* parent)
    : QWidget(parent), sales_(sales) {
    setObjectName(QStringLiteral("employeeWiseSalesReportPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#employeeWiseSalesReportPage{background:white;}"));
    const auto& session = zt_auth::SessionManager::instance();
    // Read once and reused by every load, so a change of store in the session does not reach a
    // page that is already open.
    storeId_ = session.storeID() ? QString::number(*session.storeID()) : QString();
    const QDateTime now = QDateTime::currentDateTime();
    // The range starts with both ends at the present moment. The selection object is shared with
    // the date bar, which changes it, while loads and the export read it.
    range_ = new ReportRangeSelection(ReportDateRange{now, now}, this);
    const auto texts = zt_widgets::textsOf(this);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    const int width = window() ? window()->width() : 0;
    appBar_ = new zt_widgets::ActionAppBar(
            texts->employee_wise_sales(),
            {{QStringLiteral("calendar_search"),
              [this] { zt_logging::runGuarded(pickDateRange(), QStringLiteral("EmployeeSales")); }},
             {QStringLiteral("download"), [this] { exportCsv(); }}},
            zt_core::ContextExt::isMobileWidth(width) || zt_core::ContextExt::isMediumWidth(width), this);
    column_->addWidget(appBar_);

    search_ = reportSearchField(this, QStringLiteral("employeeSalesSearch"), column_, [this](const QString& query) {
        query_ = query;
        // A new query starts again at the first page, since the old page number belonged to a
        // different set of rows. Nothing is fetched.
        paging_.page = 1;
        rebuildArea();
    });

    dateBar_ = new ReportDateRangePicker(range_, [this](const ReportDateRange&) { loadReportData(); }, this);
    column_->addWidget(dateBar_);
    // Connected before the first load, so that its state changes already reach rebuildArea(). The
    // constructor does not build the area itself.
    connect(sales_, &zt_core::StateNotifier::stateChanged, this, &EmployeeWiseSalesReportPage::rebuildArea);
    loadReportData();
}

EmployeeWiseSalesReportPage* EmployeeWiseSalesReportPage::withOwnHolder(QWidget* parent) {
    auto* holder = new EmployeeSalesCubit();
    auto* page = new EmployeeWiseSalesReportPage(holder, parent);
    // The page needs the cubit in its constructor, so the cubit is made first and handed over as a
    // child afterwards. It is then deleted along with the page.
    holder->setParent(page);
    return page;
}

// Finishes when the task returned by the navigator does. The page gives no result back.
QCoro::Task<void> EmployeeWiseSalesReportPage::navigate(QWidget* context) {
    QWidget* page = withOwnHolder();
    auto opened = zt_core::AppNavigator::adaptivePush(context, page);
    co_await std::move(opened);
}

QPushButton* EmployeeWiseSalesReportPage::action(const QString& iconName) const {
    return appBarAction(appBar_, {QStringLiteral("calendar_search"), QStringLiteral("download")}, iconName);
}

// Applies the current query to the whole loaded result, before any paging. rebuildArea() and
// exportCsv() both use it, so the screen and the exported file follow the same search.
std::vector<const zt_core::EmployeeSalesItem*> EmployeeWiseSalesReportPage::searchedRows() const {
    const zt_core::EmployeeSales* result = employeeResultOf(sales_);
    return result ? searchEmployeeRows(result->data, query_) : std::vector<const zt_core::EmployeeSalesItem*>{};
}

// Does not wait for the data: the fetch runs on under the guard and its outcome arrives through
// stateChanged. The page number is reset because the new range brings different rows.
void EmployeeWiseSalesReportPage::loadReportData() {
    paging_.page = 1;
    zt_logging::runGuarded(sales_->fetchEmployeeSales(employeeSalesRequest(selectedRange(range_), storeId_)),
                           QStringLiteral("EmployeeSales"));
}

QCoro::Task<void> EmployeeWiseSalesReportPage::pickDateRange() {
    // The page may be destroyed while the dialog is open. After the co_await members are reached
    // through this pointer only, and not before it has been checked.
    const QPointer<EmployeeWiseSalesReportPage> self(this);
    const ReportDateRange current = selectedRange(range_);
    const std::optional<zt_core::DateTimeRange> initial = zt_core::DateTimeRange{current.start, current.end};
    auto dialog = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, initial);
    const auto picked = co_await std::move(dialog);
    // Closing the dialog without a choice keeps the range and the rows as they are.
    if (!self || !picked) co_return;
    // Must come before the load, which reads the dates from range_.
    self->range_->select({picked->start, picked->end});
    self->loadReportData();
}

// Redraws everything from the cubit's state, query_ and paging_. The app bar, search field and
// date bar lie outside the area, so typing in the search field goes on undisturbed while the rows
// change.
void EmployeeWiseSalesReportPage::rebuildArea() {
    if (area_) {
        // Out of the page at once, deleted once the event that rebuilt it
        // (a click inside it, say) has returned.
        column_->removeWidget(area_);
        area_->hide();
        area_->setParent(nullptr);
        area_->deleteLater();
    }
    const auto texts = zt_widgets::textsOf(this);
    const EmployeeSalesState& state = sales_->state();
    // Holds every row matching the query; the page shown is cut from it further down.
    const std::vector<const zt_core::EmployeeSalesItem*> rows = searchedRows();
    const zt_core::EmployeeSales* result = employeeResultOf(sales_);
    QWidget* content = nullptr;
    if (std::holds_alternative<EmployeeSalesInitial>(state)) {
        content = new QWidget();
    } else if (std::holds_alternative<EmployeeSalesLoading>(state)) {
        content = reportBusy();
    } else if (const auto* failed = std::get_if<EmployeeSalesError>(&state)) {
        // After a failed load only the message is shown, with none of the rows loaded earlier.
        content = reportMessage(texts->error_message(failed->message));
    } else if (!result || rows.empty()) {
        // A result without rows and a search without hits end in the same message.
        content = reportMessage(texts->no_data_available());
    } else {
        const qsizetype total = static_cast<qsizetype>(rows.size());
        // The page number can lie outside the rows now present. The correction waits for the next
        // turn of the event loop, so that this function does not call itself halfway through, and
        // clampQueued_ keeps it to one pending correction.
        if (paging_.clampedPage(total) != paging_.page && !clampQueued_) {
            clampQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                clampQueued_ = false;
                // The rows are counted again, because the query or the state may have changed
                // since the timer was set.
                paging_.page = paging_.clampedPage(static_cast<qsizetype>(searchedRows().size()));
                rebuildArea();
            });
        }
        const auto visible = paging_.visibleSlice(rows);
        const bool stores = result->hasMultipleStores();
        if (zt_core::ContextExt::isLarge(this)) {
            content = new QWidget();
            auto* stack = new QVBoxLayout(content);
            stack->setContentsMargins(0, 0, 0, 0);
            // Totals cover all rows found by the search, not just the page on view. Here they stay
            // above the table, while in the card layout they scroll along with the cards.
            stack->addWidget(buildTotalsRow(rows));
            stack->addWidget(buildLargeView(visible, stores), 1);
        } else {
            auto* scroll = new QScrollArea();
            scroll->setObjectName(QStringLiteral("employeeSalesCards"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto* list = new QWidget(scroll);
            auto* listColumn = new QVBoxLayout(list);
            listColumn->setContentsMargins(0, 0, 0, 0);
            listColumn->setSpacing(0);
            listColumn->addWidget(buildTotalsRow(rows));
            for (size_t i = 0; i < visible.size(); ++i) {
                listColumn->addWidget(reportDivider(list));
                auto* card = new EmployeeSalesItemView(*visible[i], stores, list);
                // A plain QWidget subclass does not paint a style sheet background without this
                // attribute, and the tint below would not show.
                card->setAttribute(Qt::WA_StyledBackground);
                // The first card and every second one after it on a tint.
                if (i % 2 == 0) card->setStyleSheet(QStringLiteral("QWidget#employeeSalesItemView{background:#F3F6FA;}"));
                listColumn->addWidget(card);
            }
            // Keeps a few cards at the top instead of spreading them over the height.
            listColumn->addStretch();
            scroll->setWidget(list);
            content = scroll;
        }
    }
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("reportArea"));
    card->setStyleSheet(QStringLiteral("QFrame#reportArea{background:white;border:1px solid #E4E7EB;border-radius:12px;}"));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    content->setParent(card);
    inside->addWidget(content, 1);
    // The footer counts the search hits, and 0 while there is no result. Its callback runs from a
    // widget inside the area that is about to be replaced, which is why the old area is deleted
    // later and not on the spot.
    inside->addWidget(reportPagingFooter(result ? static_cast<int>(rows.size()) : 0, paging_, this,
                                         [this](const ReportPaging& next) {
                                             paging_ = next;
                                             rebuildArea();
                                         },
                                         card));
    // The outer column has no margins, so this wrapper supplies the space around the framed card.
    // It is also the single widget to remove at the next rebuild.
    auto* host = new QWidget(this);
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(12, 0, 12, 12);
    card->setParent(host);
    hostColumn->addWidget(card);
    column_->addWidget(host, 1);
    area_ = host;
    // On a page already visible a new child does not appear at once by itself. Before that,
    // showing the page will show the area with it.
    if (isVisible()) host->show();
    // Remembers which layout was drawn, for resizeEvent() to compare against.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
}

// Sums exactly the rows it is given, so the caller decides what the totals cover.
QWidget* EmployeeWiseSalesReportPage::buildTotalsRow(const std::vector<const zt_core::EmployeeSalesItem*>& rows) {
    const EmployeeSalesTotals totals = employeeSalesTotals(rows);
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("employeeTotals"));
    auto* tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(12, 12, 12, 12);
    tiles->setSpacing(12);
    const auto tile = [row](const QString& label, QWidget* value, const QString& name) {
        auto* box = new QFrame(row);
        box->setObjectName(name);
        // The name serves as object name and as selector, which confines the background to the
        // tile and keeps it off the label and value inside.
        box->setStyleSheet(QStringLiteral("QFrame#%1{background:#EEF3FB;border-radius:8px;}").arg(name));
        auto* column = new QVBoxLayout(box);
        column->addWidget(reportText(label, box, 0, false, QStringLiteral("#7B8794")));
        value->setParent(box);
        column->addWidget(value);
        return box;
    };
    zt_widgets::PriceTextOptions big;
    big.fontSize = 16;
    tiles->addWidget(tile(QStringLiteral("Gross Sales"), new zt_widgets::PriceTextWrapper(totals.grossSales, big),
                          QStringLiteral("totalGross")), 1);
    tiles->addWidget(tile(QStringLiteral("Net Sales"), new zt_widgets::PriceTextWrapper(totals.netSales, big),
                          QStringLiteral("totalNet")), 1);
    auto* orders = reportText(QString::number(totals.orders), nullptr, 16, true, QStringLiteral("#1F2933"));
    orders->setObjectName(QStringLiteral("totalOrdersValue"));
    tiles->addWidget(tile(zt_widgets::textsOf(this)->orders(), orders, QStringLiteral("totalOrders")), 1);
    return row;
}

QWidget* EmployeeWiseSalesReportPage::buildLargeView(const std::vector<const zt_core::EmployeeSalesItem*>& rows,
                                                     bool hasMultipleStores) {
    // rebuildArea() has already dealt with an empty search, so this covers a page slice that holds
    // no rows.
    if (rows.empty()) return reportMessage(zt_widgets::textsOf(this)->no_data_available());
    zt_widgets::ExcelTableView::Table table;
    // Headers and cells are put together separately and must stay in the same order: 14 columns,
    // or 15 when the store column is added second.
    table.headers = {QStringLiteral("Employee")};
    if (hasMultipleStores) table.headers << QStringLiteral("Store");
    table.headers << QStringLiteral("Orders") << QStringLiteral("Products") << QStringLiteral("Sales")
                  << QStringLiteral("Discounts") << QStringLiteral("Taxes") << QStringLiteral("Charges")
                  << QStringLiteral("Gross Sales") << QStringLiteral("Net Sales") << QStringLiteral("Rounding")
                  << QStringLiteral("UPT") << QStringLiteral("ATV") << QStringLiteral("Voids")
                  << QStringLiteral("No Charge");
    table.columnWidth = 160;
    for (const auto* r : rows) {
        QStringList cells{employeeDisplayName(*r)};
        // Tied to the same flag as the header; adding the cell without the header, or the reverse,
        // would shift every column after it.
        if (hasMultipleStores) cells << dashIfEmpty(r->storeName);
        cells << employeeOrdersText(*r) << reportCount(r->ProductCount) << reportPrice(r->sales) << reportPrice(r->discounts)
              << reportPrice(r->taxes) << reportPrice(r->charges) << reportPrice(r->grossSales)
              << reportPrice(r->netSales) << reportPrice(r->rounding) << reportCount(r->UPT) << reportPrice(r->ATV)
              << employeeCountAmount(r->voidCount, r->voidSales) << employeeCountAmount(r->NCCount, r->NCSales);
        table.rows.push_back(cells);
    }
    auto* view = new zt_widgets::ExcelTableView(std::move(table));
    view->setObjectName(QStringLiteral("employeeSalesTable"));
    return view;
}

// Exports all rows found by the search, whatever page is on view. Outside the loaded state a press
// does nothing, while a loaded result without matching rows brings up a message.
void EmployeeWiseSalesReportPage::exportCsv() {
    const auto* result = std::get_if<EmployeeSalesResult>(&sales_->state());
    if (!result) return;
    const std::vector<const zt_core::EmployeeSalesItem*> rows = searchedRows();
    if (rows.empty()) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->no_data_available(), {});
        return;
    }
    const bool stores = result->sales->hasMultipleStores();
    const ReportDateRange range = selectedRange(range_);
    const zt_core::CustomDateRange dates(range.start, range.end);
    // The rows are bare pointers into the result. Capturing held keeps that result alive for as
    // long as the job may call the function, even if a new load replaces the cubit's state
    // meanwhile; it looks unused but must stay.
    SalesReportExport job{QStringLiteral("employee_wise_sales_report"), {ReportExporter::dateRangeLine(&dates)},
                          employeeSalesCsvHeader(stores),
                          [held = result->sales, rows, stores] { return employeeSalesCsvRows(rows, stores); }};
    job.run(this, exportTimers_);
}

// A press that no child has taken ends up here and takes the keys away from the search field or
// whatever else on the page had them.
void EmployeeWiseSalesReportPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void EmployeeWiseSalesReportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the limit between table and cards calls for a rebuild. Other size changes are
    // left to the layouts, which also keeps unfolded cards open.
    if (zt_core::ContextExt::isLarge(this) != wasLarge_) rebuildArea();
}

}  // namespace rodi

#include "moc_employee_wise_sales_report_page.cpp"
