/*
 * Shows product sales for a date range as a table or as cards, with search, filter, paging and CSV
 * export, all fed by two state holders. A load builds its request from the range, the session's
 * ids and an optional filter; the sales holder's state change then runs rebuildArea, which
 * replaces the whole report area. The area and the export both take their rows from filteredRows,
 * so they agree on search, no-charge filter and sort. The filter sheet works on the filter holder
 * and hands back its state when closed by a button, which starts a new load. Code that follows an
 * awaited dialog first checks that the page still exists.
 */
#include "rodi/app/ui/report/product_sales_report_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/report/report_filter_sheet.h"
#include "rodi/app/ui/report/report_footer.h"
#include "rodi/app/ui/report/sales_report_export.h"
#include "rodi/app/ui/report/sales_report_parts.h"
#include "rodi/app/utils/report_exporter.h"
#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_formatter.h"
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

// ---- the card ----

ProductSalesItemView::ProductSalesItemView(const zt_core::ProductSummaryItem& row, QWidget* parent) : QWidget(parent) {
    // The row is read only while the card is built; no member keeps it, and expanding later works
    // on the widgets made here.
    setObjectName(QStringLiteral("productSalesItemView"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* head = new QHBoxLayout();
    auto* name = reportText(row.productName, this, 16, true, QStringLiteral("#1F2933"));
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    head->addWidget(name, 1);
    head->addWidget(new zt_widgets::PriceTextWrapper(productSaleAmount(row), {}, this));
    column->addLayout(head);
    auto* infoRow = new QHBoxLayout();
    infoRow->addWidget(reportSmallInfo(texts->order_count(), reportCount(row.orderCount), this));
    infoRow->addWidget(reportSmallInfo(texts->unit(), row.unitName, this));
    infoRow->addStretch();
    toggle_ = new QPushButton(QStringLiteral("\u25BE"), this);
    toggle_->setObjectName(QStringLiteral("expandToggle"));
    toggle_->setFixedSize(32, 32);
    toggle_->setAccessibleName(QStringLiteral("Details"));
    infoRow->addWidget(toggle_);
    column->addLayout(infoRow);
    details_ = new QWidget(this);
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout();
    first->addWidget(reportSmallInfo(texts->category_colon(), row.category, details_));
    first->addWidget(reportSmallInfo(texts->brand_colon(), row.brandName, details_));
    first->addStretch();
    auto* second = new QHBoxLayout();
    second->addWidget(reportSmallInfo(texts->barcode_colon(), row.barcode, details_));
    second->addWidget(reportSmallInfo(texts->current_stock_level_colon(), reportCount(row.inventryLevel), details_));
    second->addStretch();
    detailColumn->addLayout(first);
    detailColumn->addLayout(second);
    // Hidden to match expanded_, which starts as false. The click handler below flips the flag and
    // then sets the arrow and the details from it, so the three stay in step.
    details_->setVisible(false);
    column->addWidget(details_);
    connect(toggle_, &QPushButton::clicked, this, [this] {
        expanded_ = !expanded_;
        toggle_->setText(expanded_ ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
        details_->setVisible(expanded_);
    });
}

// ---- the filter sheet ----

QCoro::Task<std::optional<ProductSalesFilterState>> ProductSalesFilter::navigate(QWidget* context,
                                                                                   ProductSalesFilterCubit* filters) {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("productSalesFilter"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#productSalesFilter{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(zt_widgets::textsOf(context)->filter(), {}, true, page));
    // The sheet stays open across an await, during which the holder may be destroyed with its
    // page. The guarded pointers let each callback notice this: without a holder the sheet gets no
    // groups and no values, is not loading, and its buttons do nothing.
    const QPointer<ProductSalesFilterCubit> holder(filters);
    const QPointer<QWidget> shown(page);
    ReportFilterSheetOptions options;
    options.firstGroup = QStringLiteral("User");
    options.groups = [holder] { return holder ? holder->optionList() : QStringList{}; };
    options.isLoading = [holder] { return holder && holder->state().isLoading; };
    options.values = [holder](const QString& group) {
        std::vector<ReportFilterValue> values;
        if (!holder) return values;
        for (ProductSalesOption& option : holder->optionValues(group)) {
            values.push_back({option.text, option.selected, std::move(option.choose)});
        }
        return values;
    };
    // The popped value marks a close by button. It arrives below as a valid QVariant, while a
    // close that brings no value gives an invalid one and ends in an empty result.
    const auto close = [shown, holder] {
        if (shown && holder) zt_core::AppNavigator::pop(shown, QVariant::fromValue(true));
    };
    // The reset has to come before the close, because the result is read from the holder once the
    // sheet has closed and must then hold the cleared choices.
    options.onClearAll = [holder, close] {
        if (holder) holder->clearAll();
        close();
    };
    options.onApply = close;
    auto* sheet = new ReportFilterSheet(std::move(options), page);
    column->addWidget(sheet, 1);
    QObject::connect(filters, &zt_core::StateNotifier::stateChanged, sheet, &ReportFilterSheet::refresh);
    // The focus waits for the event loop, by which time adaptivePush below has been called. With
    // the sheet as context object, the call is dropped if the sheet is deleted first.
    QTimer::singleShot(0, sheet, [sheet] { sheet->groupList()->setFocus(Qt::OtherFocusReason); });
    auto sheetOpen = zt_core::AppNavigator::adaptivePush(context, page);
    const QVariant closed = co_await std::move(sheetOpen);
    // The holder is tested again because it may have gone while the sheet was open. The caller
    // receives a copy of the state, so later changes in the holder do not alter what was applied.
    if (!closed.isValid() || !holder) co_return std::nullopt;
    co_return holder->state();
}

// ---- the page ----

ProductSalesReportPage::ProductSalesReportPage(ProductSalesCubit* sales, ProductSalesFilterCubit* filters,
                                               QWidget* parent)
    : QWidget(parent), sales_(sales), filters_(filters) {
    setObjectName(QStringLiteral("productSalesReportPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#productSalesReportPage{background:#F5F7FB;}"));
    const auto& session = zt_auth::SessionManager::instance();
    // Both ids are read once and serve every load of this page. A session without a store or user
    // leaves the string empty, and it goes into the request like that.
    storeId_ = session.storeID() ? QString::number(*session.storeID()) : QString();
    userId_ = session.userId().value_or(QString());
    const QDateTime now = QDateTime::currentDateTime();
    // One reading of the clock serves both ends, so start and end cannot land on different days
    // around midnight. The date bar, the dialog of the app bar, the loads and the export all share
    // this selection.
    range_ = new ReportRangeSelection(ReportDateRange{now, now}, this);
    const auto texts = zt_widgets::textsOf(this);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    // The date dialog and the filter sheet are coroutines that a click handler cannot await, so
    // they run under runGuarded; the export is a plain call.
    appBar_ = new zt_widgets::ActionAppBar(
            texts->product_wise_sales(),
            {{QStringLiteral("calendar_search"), [this] { zt_logging::runGuarded(pickDateRange(), QStringLiteral("ProductSales")); }},
             {QStringLiteral("filter"), [this] { zt_logging::runGuarded(openFilter(), QStringLiteral("ProductSales")); }},
             {QStringLiteral("download"), [this] { exportCsv(); }}},
            zt_core::ContextExt::isMobileWidth(window() ? window()->width() : 0), this);
    column_->addWidget(appBar_);

    // A new query goes back to page 1, so the first matches show even when a later page was open.
    // Nothing is fetched, as the query only narrows the rows already there.
    search_ = reportSearchField(this, QStringLiteral("productSalesSearch"), column_, [this](const QString& query) {
        query_ = query;
        paging_.page = 1;
        rebuildArea();
    });

    // The bar has stored the new range in range_ before it calls this, so loadReportData reads it
    // from there and the argument is not needed.
    dateBar_ = new ReportDateRangePicker(range_, [this](const ReportDateRange&) { loadReportData(&filters_->state()); }, this);
    column_->addWidget(dateBar_);

    connect(sales_, &zt_core::StateNotifier::stateChanged, this, &ProductSalesReportPage::rebuildArea);
    // The no-charge filter and the sort act on the rows shown at once.
    connect(filters_, &zt_core::StateNotifier::stateChanged, this, [this] {
        // rebuildArea notes the two values it last used, and an equal pair means the visible rows
        // cannot have changed. Choosing another user in the sheet therefore returns here, while a
        // new sort order goes on to the rebuild.
        const ProductSalesFilterState& now = filters_->state();
        if (now.showNoChargeProducts == shownNoCharge_ && now.sortBy == shownSort_) return;
        rebuildArea();
    });
    // The connections are made before this load so that none of its state changes is missed. The
    // rebuild after it gives the page an area even if the load has not changed the state yet.
    loadReportData(nullptr);
    rebuildArea();
}

ProductSalesReportPage* ProductSalesReportPage::withOwnHolders(QWidget* parent) {
    // The page's constructor needs both holders, so they are made first under a plain object. Once
    // the page exists that object becomes its child, and the holders are deleted along with the
    // page.
    auto* holders = new QObject();
    auto* sales = new ProductSalesCubit({}, holders);
    auto* filters = new ProductSalesFilterCubit(ProductSalesFilterSources::fromServiceLocator(), holders);
    // Started without waiting, so the page can open while the options load; until then the sheet
    // learns of it through isLoading.
    zt_logging::runGuarded(filters->loadFilters(), QStringLiteral("ProductSales"));
    auto* page = new ProductSalesReportPage(sales, filters, parent);
    holders->setParent(page);
    return page;
}

QCoro::Task<void> ProductSalesReportPage::navigate(QWidget* context) {
    QWidget* page = withOwnHolders();
    auto opened = zt_core::AppNavigator::push(context, page);
    co_await std::move(opened);
}

QPushButton* ProductSalesReportPage::action(const QString& iconName) const {
    // The names repeat the app bar's icons in the order the constructor gives them, so an action
    // added or moved there has to be changed here too.
    return appBarAction(appBar_, {QStringLiteral("calendar_search"), QStringLiteral("filter"), QStringLiteral("download")},
                        iconName);
}

const std::vector<const zt_core::ProductSummaryItem*>& ProductSalesReportPage::filteredRows() {
    // Before there is a result, this empty pointer takes the place of the summary. The rows
    // returned are pointers to items, not copies, so they may be used only as long as the summary
    // that owns the items is alive.
    static const std::shared_ptr<const zt_core::ProductSummary> none;
    const auto* result = std::get_if<ProductSalesResult>(&sales_->state());
    const ProductSalesFilterState& filter = filters_->state();
    return memo_.rows(result ? result->summary : none, {query_, filter.showNoChargeProducts, filter.sortBy});
}

// Not awaited: the outcome reaches the page through the sales holder's stateChanged. The page
// number is left alone, so a shorter result may leave it past the end, which rebuildArea corrects.
// A null filter means a request without filter choices.
void ProductSalesReportPage::loadReportData(const ProductSalesFilterState* filter) {
    zt_logging::runGuarded(sales_->fetchProductSales(productSalesRequest(selectedRange(range_), storeId_, userId_, filter)),
                           QStringLiteral("ProductSales"));
}

QCoro::Task<void> ProductSalesReportPage::openFilter() {
    const QPointer<ProductSalesReportPage> self(this);
    auto sheet = ProductSalesFilter::navigate(this, filters_);
    const std::optional<ProductSalesFilterState> chosen = co_await std::move(sheet);
    // A sheet closed without a button leaves chosen empty, and the rows stay as they are. The page
    // is tested first, since it can be destroyed while the sheet is open.
    if (self && chosen) self->loadReportData(&*chosen);
}

QCoro::Task<void> ProductSalesReportPage::pickDateRange() {
    const QPointer<ProductSalesReportPage> self(this);
    const ReportDateRange current = selectedRange(range_);
    const std::optional<zt_core::DateTimeRange> initial = zt_core::DateTimeRange{current.start, current.end};
    auto dialog = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, initial);
    const auto picked = co_await std::move(dialog);
    if (!self || !picked) co_return;
    // The range is stored before the load because loadReportData takes it from range_. Selecting
    // it here updates the date bar's label but does not run the bar's callback, so the page has to
    // start the load itself.
    self->range_->select({picked->start, picked->end});
    self->loadReportData(&self->filters_->state());
}

void ProductSalesReportPage::rebuildArea() {
    if (area_) {
        // Out of the page at once, deleted once the event that rebuilt it
        // (a click inside it, say) has returned.
        column_->removeWidget(area_);
        area_->hide();
        area_->setParent(nullptr);
        area_->deleteLater();
    }
    const auto texts = zt_widgets::textsOf(this);
    // Every branch below makes one widget without a parent, and the new host takes it over at the
    // end. The last branch handles the fetched result.
    QWidget* next = nullptr;
    const ProductSalesState& state = sales_->state();
    if (std::holds_alternative<ProductSalesInitial>(state)) {
        next = reportMessage(texts->please_wait());
    } else if (std::holds_alternative<ProductSalesLoading>(state)) {
        next = reportBusy();
    } else if (const auto* failed = std::get_if<ProductSalesError>(&state)) {
        next = reportMessage(texts->error_message(failed->message));
    } else if (std::holds_alternative<ProductSalesEmpty>(state)) {
        next = reportMessage(texts->no_data_available());
    } else {
        const auto& rows = filteredRows();
        if (rows.empty()) {
            next = reportMessage(texts->no_matching_products());
        } else {
            const qsizetype total = static_cast<qsizetype>(rows.size());
            // A page left past the rows shows what of it exists for this
            // frame, then moves to the last page.
            if (paging_.clampedPage(total) != paging_.page && !clampQueued_) {
                // The flag allows one pending correction however often the area is rebuilt
                // meanwhile. If page 3 is open and a filter leaves rows for one page, clampedPage
                // gives 1, which differs from 3, so a correction is queued. It counts the rows
                // afresh when it runs, as they may have changed by then, and gives up if there is
                // no result any more.
                clampQueued_ = true;
                QTimer::singleShot(0, this, [this] {
                    clampQueued_ = false;
                    const auto* result = std::get_if<ProductSalesResult>(&sales_->state());
                    if (!result) return;
                    paging_.page = paging_.clampedPage(static_cast<qsizetype>(filteredRows().size()));
                    rebuildArea();
                });
            }
            // The table or the cards receive only the current page's rows, while the footer gets
            // the count of all matching rows.
            const auto visible = paging_.visibleSlice(rows);
            auto* card = new QFrame();
            card->setObjectName(QStringLiteral("productSalesCard"));
            card->setStyleSheet(QStringLiteral("QFrame#productSalesCard{background:white;border-radius:12px;}"));
            auto* inside = new QVBoxLayout(card);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(zt_core::ContextExt::isLarge(this) ? buildLargeView(visible) : buildCards(visible), 1);
            inside->addWidget(reportPagingFooter(static_cast<int>(total), paging_, this,
                                                 [this](const ReportPaging& next) {
                                                     paging_ = next;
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
    // Qt does not show a child added to a visible parent by itself at once, so this does it.
    // Before the page is first shown nothing is needed, because the host appears together with it.
    if (isVisible()) host->show();
    // These three record what the area was built with. resizeEvent and the filter connection
    // compare against them, so they have to be set on every rebuild.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
    shownNoCharge_ = filters_->state().showNoChargeProducts;
    shownSort_ = filters_->state().sortBy;
}

QWidget* ProductSalesReportPage::buildLargeView(const std::vector<const zt_core::ProductSummaryItem*>& rows) {
    const auto texts = zt_widgets::textsOf(this);
    if (rows.empty()) return reportMessage(texts->no_data_available());
    zt_widgets::ExcelTableView::Table table;
    table.headers = {texts->product_name(), texts->order_count(), texts->category(), texts->brand(),
                     texts->barcode(),      texts->current_stock_level(), texts->sale_amount()};
    table.columnWidth = 170;
    table.rowHeight = 76;
    for (const auto* r : rows) {
        // Cells match the seven headers by position, so a new column belongs at the same place in
        // both lists.
        table.rows.push_back({r->productName, reportCount(r->orderCount), r->category, r->brandName, dashIfEmpty(r->barcode),
                              reportCount(r->inventryLevel), reportPrice(productSaleAmount(*r))});
    }
    // The name in semi-bold, the unit under it when there is one.
    table.cellBuilders[0] = [rows](int index) -> QWidget* {
        // The builder holds its own copy of the pointer list, because the parameter does not
        // outlive this method. The index counts within the current page, not within all matching
        // rows.
        const auto* r = rows.at(static_cast<size_t>(index));
        auto* cell = new QWidget();
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(8, 4, 8, 4);
        column->setSpacing(2);
        auto* name = reportText(r->productName, cell, 0, true, QStringLiteral("#1F2933"));
        column->addWidget(name);
        if (!r->unitName.trimmed().isEmpty()) column->addWidget(reportText(r->unitName, cell, 9, false, QStringLiteral("#7B8794")));
        return cell;
    };
    auto* view = new zt_widgets::ExcelTableView(std::move(table));
    view->setObjectName(QStringLiteral("productSalesTable"));
    return view;
}

QWidget* ProductSalesReportPage::buildCards(const std::vector<const zt_core::ProductSummaryItem*>& rows) {
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("productSalesCards"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Dividers stand only between cards: three rows get two, a single row none.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            column->addWidget(reportDivider(list));
        }
        column->addWidget(new ProductSalesItemView(*rows[i], list));
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    column->addStretch();
    scroll->setWidget(list);
    return scroll;
}

void ProductSalesReportPage::exportCsv() {
    const auto* result = std::get_if<ProductSalesResult>(&sales_->state());
    // Every matching row is exported, not just the page on view. The list is copied into the job
    // below, since later typing or filtering may change what filteredRows returns.
    const auto& rows = filteredRows();
    if (!result || rows.empty()) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->no_data_available(), {});
        return;
    }
    const ReportDateRange range = selectedRange(range_);
    const zt_core::CustomDateRange dates(range.start, range.end);
    SalesReportExport job{QStringLiteral("product_sales_report"), {ReportExporter::dateRangeLine(&dates)},
                          productSalesCsvHeader(),
                          // The shared result keeps the rows alive while the worker reads them.
                          [summary = result->summary, shown = rows] { return productSalesCsvRows(shown); }};
    job.run(this, exportTimers_);
}

void ProductSalesReportPage::mousePressEvent(QMouseEvent* event) {
    // A press that reaches the page, such as one on its background, takes the focus out of the
    // search field or whichever child has it.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void ProductSalesReportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the width limit rebuilds: going from 1300 to 1250 px keeps the table, going on
    // to 1100 px switches to cards. This also corrects the area built in the constructor, before
    // the page had its final size.
    if (zt_core::ContextExt::isLarge(this) != wasLarge_) rebuildArea();
}

}  // namespace rodi

#include "moc_product_sales_report_page.cpp"
