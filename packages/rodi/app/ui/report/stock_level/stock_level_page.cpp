/*
 * Shows the stock of a store as a searchable, filterable and paged report, drawn as a table on
 * large widths and as cards on smaller ones. Rows come from a fetch held by one cubit, while the
 * filter choices live in a second cubit that the page and the filter sheet share. State changes, a
 * settled search text, a page choice or a width change lead to rebuildArea(), which throws the old
 * result area away and builds a new one from the current state. Export and print take the same
 * filtered rows as the screen, but across all pages. Coroutines here hold the page by QPointer,
 * because it may be closed while they wait.
 */
#include "rodi/app/ui/report/stock_level/stock_level_page.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/stock_sheets/stock_sheets_ui.h"
#include "rodi/app/ui/report/report_filter_sheet.h"
#include "rodi/app/ui/report/sales_report_export.h"
#include "rodi/app/ui/report/sales_report_parts.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/report/stock_level/stock_level_printing.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/excel_table_view.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kStockLevelTag = QStringLiteral("StockLevel");
// The pause is counted from the last change of the search text: changes at 0, 100 and 200 ms give
// a single rebuild at about 500 ms.
constexpr int kStockSearchPauseMs = 300;
const QString kAccentBlue = QStringLiteral("#2A6AB4");
// Names the same icons in the same order as the actions given to the app bar in the page's
// constructor. action() looks a button up through this list, so a change to one has to be made in
// the other too.
const QStringList kStockLevelIcons = {QStringLiteral("filter"), QStringLiteral("print"), QStringLiteral("download")};

// Turns a column key into its header text. An unknown key comes back unchanged, so a column added
// without a text here shows its raw key as the header.
QString stockHeaderText(const zt_l10n::AppLocalizations& t, const QString& key) {
    if (key == QLatin1String("product_name")) return t.product_name();
    if (key == QLatin1String("sku")) return QStringLiteral("SKU");
    if (key == QLatin1String("barcode")) return t.barcode();
    if (key == QLatin1String("stock_level")) return t.stock_level();
    if (key == QLatin1String("stock_cost")) return t.stock_cost();
    if (key == QLatin1String("category")) return t.category();
    if (key == QLatin1String("brand")) return t.brand();
    return key;
}

// The permission check used when the page is given none. The use case is looked up when the check
// is called, not when it is made. The lambda captures nothing, so the running coroutine does not
// depend on the function object that started it; the use case and both arguments live in its own
// frame until the answer is in.
EmployeePermissionCheck locatorPermissionCheck() {
    return [](std::optional<qint64> employee, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
        const auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::VerifyEmployeePermissionUseCase>();
        auto asking = useCase->call(employee, std::move(key));
        co_return co_await std::move(asking);
    };
}

void stockSnack(QWidget* page, const QString& text) { zt_core::showSnackBar(page, text); }

// A text link with a small forward arrow, in the accent colour.
QPushButton* actionLink(const QString& text, const QString& name, QWidget* parent) {
    auto* link = new QPushButton(text + QStringLiteral(" \u203A"), parent);
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    // Both %1 places are filled by the one arg() call, so the text and the focus border share the
    // colour.
    link->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:2px 4px;font-weight:600;text-align:left;}"
                                       "QPushButton:focus{border:1px solid %1;border-radius:4px;}")
                                .arg(kAccentBlue));
    return link;
}

QWidget* smallInfo(const QString& label, const QString& value, QWidget* parent) {
    return reportSmallInfo(label, value, parent);
}

}  // namespace

// ---- the row actions ----

QWidget* stockLevelActions(const zt_core::StockLevelItem& row, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("stockLevelActions"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(4, 0, 4, 0);
    line->setSpacing(6);
    const auto texts = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : box);
    // Id and name are copied out of the row, since the click handlers run long after this call,
    // when the row reference may no longer be valid.
    const qint64 product = row.productId;
    const QString name = row.productName;
    auto* stores = actionLink(texts->view_other_stores(), QStringLiteral("viewOtherStores"), box);
    // With the box as context the connection ends when the box is destroyed, so the captured
    // pointer is not used after a rebuild has deleted the row.
    QObject::connect(stores, &QPushButton::clicked, box, [box, product, name] {
        zt_logging::runGuarded(showStoreInventorySideSheet(box, product, name), kStockLevelTag);
    });
    line->addWidget(stores);
    // The divider belongs to the second link, so both are made only for a product that has groups
    // enabled.
    if (row.isEnableProductGroup) {
        auto* divider = new QFrame(box);
        divider->setFrameShape(QFrame::VLine);
        divider->setStyleSheet(QStringLiteral("color:#CBD2D9;"));
        divider->setFixedHeight(18);
        line->addWidget(divider);
        auto* groups = actionLink(texts->show_product_groups(), QStringLiteral("showProductGroups"), box);
        QObject::connect(groups, &QPushButton::clicked, box, [box, product, name] {
            zt_logging::runGuarded(showProductGroupSideSheet(box, product, name), kStockLevelTag);
        });
        line->addWidget(groups);
    }
    line->addStretch();
    return box;
}

// ---- the card ----

StockLevelItemView::StockLevelItemView(const zt_core::StockLevelItem& row, bool showCostPrice, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("stockLevelItemView"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute; the
    // white rounded card would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#stockLevelItemView{background:white;border-radius:10px;}"));
    const auto texts = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout();
    auto* name = reportText(row.productName, this, 0, true, QStringLiteral("#1F2933"));
    name->setObjectName(QStringLiteral("stockItemName"));
    name->setWordWrap(true);
    top->addWidget(name, 1);
    auto* stock = reportText(QString::number(stockWhole(row.inventory)), this, 13, true, QStringLiteral("#1F2933"));
    stock->setObjectName(QStringLiteral("stockItemQuantity"));
    top->addWidget(stock, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* second = new QHBoxLayout();
    // The cost is decided once, while the card is built. When the permission answer changes later,
    // resolveCost() has the whole area rebuilt instead of updating cards.
    if (showCostPrice) {
        auto* cost = smallInfo(texts->stock_cost(), reportPrice(row.inventoryCost), this);
        cost->setObjectName(QStringLiteral("stockItemCost"));
        second->addWidget(cost);
    }
    second->addWidget(smallInfo(QStringLiteral("SKU"), row.sku, this));
    second->addStretch();
    expand_ = new QPushButton(QStringLiteral("\u25BE"), this);
    expand_->setObjectName(QStringLiteral("stockItemExpand"));
    expand_->setFixedSize(32, 32);
    expand_->setToolTip(QStringLiteral("More"));
    second->addWidget(expand_);
    column->addLayout(second);
    column->addWidget(stockLevelActions(row, this));
    more_ = new QWidget(this);
    more_->setObjectName(QStringLiteral("stockItemMore"));
    auto* grid = new QVBoxLayout(more_);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout();
    first->addWidget(smallInfo(QStringLiteral("Category: "), row.categoryName, more_));
    first->addWidget(smallInfo(QStringLiteral("Brand: "), row.brandName, more_));
    first->addStretch();
    auto* last = new QHBoxLayout();
    last->addWidget(smallInfo(QStringLiteral("Barcode: "), row.barcode, more_));
    last->addWidget(smallInfo(QStringLiteral("Unit"), row.unitName, more_));
    last->addStretch();
    grid->addLayout(first);
    grid->addLayout(last);
    // The explicit hide keeps the details closed when the card itself is shown, since Qt shows
    // child widgets along with their parent unless they were hidden on purpose.
    more_->hide();
    column->addWidget(more_);
    // The open state is kept in the card alone. Every rebuildArea() makes new cards, so a search,
    // a page change or a new fetch folds them again.
    connect(expand_, &QPushButton::clicked, this, [this] {
        isExpanded_ = !isExpanded_;
        more_->setVisible(isExpanded_);
        expand_->setText(isExpanded_ ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
    });
}

// ---- the filter sheet ----

QCoro::Task<std::optional<StockFilterState>> StockLevelFilter::navigate(QWidget* context, StockFilterCubit* filters) {
    // Builds the sheet around the shared filter cubit and waits until it closes. Choices act on
    // the cubit while the sheet is open; the return value only tells whether the sheet was closed
    // through Apply or Clear all, and nothing is rolled back when it was not.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("stockLevelFilter"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#stockLevelFilter{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(zt_widgets::textsOf(context)->filter(), {}, true, page));
    // The cubit can belong to the page that opened the sheet, and the callbacks below can outlive
    // either of them. Each callback therefore tests its pointer first and does nothing, or gives
    // an empty list, once the object is gone.
    const QPointer<StockFilterCubit> holder(filters);
    const QPointer<QWidget> shown(page);
    ReportFilterSheetOptions options;
    options.firstGroup = QStringLiteral("Store");
    options.groups = [] { return StockFilterCubit::optionList(); };
    options.isLoading = [holder] { return holder && holder->state().isLoading; };
    options.values = [holder, shown](const QString& group) {
        std::vector<ReportFilterValue> values;
        if (!holder) return values;
        // Handed to the cubit with the option list, so that a refused choice can be reported on
        // the sheet without the cubit knowing any widget.
        const auto refused = [shown] {
            if (shown) zt_core::showSnackBar(shown, stockLocationRefusal());
        };
        for (StockFilterOption& option : holder->optionValues(group, refused)) {
            values.push_back({option.text, option.selected, std::move(option.choose)});
        }
        return values;
    };
    const auto close = [shown, holder] {
        // The value true is what makes the result of the push valid, and so marks a deliberate
        // close for the check after the await.
        if (shown && holder) zt_core::AppNavigator::pop(shown, QVariant::fromValue(true));
    };
    options.onClearAll = [holder, close] {
        if (holder) holder->clearAll();
        close();
    };
    options.onApply = close;
    auto* sheet = new ReportFilterSheet(std::move(options), page);
    column->addWidget(sheet, 1);
    QObject::connect(filters, &zt_core::StateNotifier::stateChanged, sheet, &ReportFilterSheet::refresh);
    // Focus is set from the event loop, after the push below has been started, because the sheet
    // is not on screen yet at this point. The sheet is the timer's context, so nothing runs if it
    // is destroyed before.
    QTimer::singleShot(0, sheet, [sheet] { sheet->groupList()->setFocus(Qt::OtherFocusReason); });
    auto sheetOpen = zt_core::AppNavigator::adaptivePush(context, page);
    const QVariant closed = co_await std::move(sheetOpen);
    // An invalid result means the sheet went away without close(). The cubit is tested again
    // because it may have been destroyed during the wait.
    if (!closed.isValid() || !holder) co_return std::nullopt;
    co_return holder->state();
}

// ---- the page ----

StockLevelPage::StockLevelPage(StockLevelCubit* level, StockFilterCubit* filters, EmployeePermissionCheck costCheck,
                               QWidget* parent)
    : QWidget(parent), level_(level), filters_(filters) {
    setObjectName(QStringLiteral("stockLevelPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#stockLevelPage{background:#F5F7FB;}"));
    const auto texts = zt_widgets::textsOf(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    // The mail option has no action, so it is not offered.
    appBar_ = new zt_widgets::ActionAppBar(
            texts->stock_level(),
            {{QStringLiteral("filter"), [this] { zt_logging::runGuarded(openFilter(), kStockLevelTag); }},
             {QStringLiteral("print"), [this] { zt_logging::runGuarded(print(), kStockLevelTag); }},
             {QStringLiteral("download"), [this] { exportCsv(); }}},
            zt_core::ContextExt::isMobileWidth(window() ? window()->width() : 0), this);
    column_->addWidget(appBar_);

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kStockSearchPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, [this] {
        // Text that was changed and put back within the pause, such as "ab", "abc", "ab", costs no
        // rebuild and keeps the current page.
        if (pendingQuery_ == query_) return;
        query_ = pendingQuery_;
        // A new query gives a different set of rows, so the old page number has no meaning for it.
        paging_.page = 1;
        rebuildArea();
    });
    search_ = reportSearchField(this, QStringLiteral("stockLevelSearch"), column_, [this](const QString& query) {
        pendingQuery_ = query;
        // start() on a running timer restarts it, which is what makes the pause count from the
        // last change.
        searchTimer_->start();
    });

    // Connected before loadStockData() below, so that a state change made while the fetch is being
    // started is not missed. The column and the app bar must exist by now, as rebuildArea()
    // inserts into that column.
    connect(level_, &zt_core::StateNotifier::stateChanged, this, &StockLevelPage::rebuildArea);
    // A choice made in the sheet and closed without "Apply" shows at the
    // next rebuild; only the lists arriving rebuild at once.
    filtersLoading_ = filters_->state().isLoading;
    // Looks for the step from loading to loaded: true then false rebuilds, while false then false,
    // as after a choice in the sheet, does not. Without a result there are no rows the lists could
    // affect, so nothing is redrawn.
    connect(filters_, &zt_core::StateNotifier::stateChanged, this, [this] {
        const bool loading = filters_->state().isLoading;
        const bool arrived = filtersLoading_ && !loading;
        filtersLoading_ = loading;
        if (arrived && std::holds_alternative<StockLevelResult>(level_->state())) rebuildArea();
    });
    const std::optional<qint64> store = zt_auth::SessionManager::instance().storeID();
    // Without a store in the session the id is an empty string, which loadStockData() passes on to
    // the request.
    loadStockData(store ? QString::number(*store) : QString());
    // Runs beside the fetch, so the rows do not wait for the permission answer; the area is
    // redrawn if the answer differs from what is shown.
    zt_logging::runGuarded(resolveCost(costCheck ? std::move(costCheck) : locatorPermissionCheck()), kStockLevelTag);
    rebuildArea();
}

StockLevelPage* StockLevelPage::withOwnHolders(QWidget* parent) {
    // The page's constructor needs both cubits, so they cannot be its children from the start. A
    // plain QObject holds them until the page exists.
    auto* holders = new QObject();
    auto* level = new StockLevelCubit({}, holders);
    auto* filters = new StockFilterCubit(StockFilterSources::fromServiceLocator(), holders);
    zt_logging::runGuarded(filters->loadFilters(), kStockLevelTag);
    auto* page = new StockLevelPage(level, filters, {}, parent);
    // From here on the cubits are destroyed together with the page.
    holders->setParent(page);
    return page;
}

QCoro::Task<void> StockLevelPage::navigate(QWidget* context) {
    QWidget* page = withOwnHolders();
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/reports/stock-level");  // as the route table opens it
    auto opened = zt_core::AppNavigator::push(context, page, options);
    co_await std::move(opened);
}

QPushButton* StockLevelPage::action(const QString& iconName) const {
    return appBarAction(appBar_, kStockLevelIcons, iconName);
}

// Fetches the stock of one store. With own store 12, "12" is fetched without asking for the right;
// "15" without the right shows the refusal and returns, leaving the rows on screen as they are. An
// empty id fails the number conversion and is not treated as another store.
void StockLevelPage::loadStockData(const QString& storeId) {
    // The right is checked here too, not only in the sheet: whatever asks for
    // another store's stock is refused without it.
    const std::optional<qint64> own = zt_auth::SessionManager::instance().storeID();
    bool ok = false;
    const qint64 asked = storeId.toLongLong(&ok);
    const bool ownStore = ok && own && *own == asked;
    if (!ownStore && !filters_->state().canAccessAllLocations) {
        if (ok && !storeId.isEmpty()) {
            stockSnack(this, stockLocationRefusal());
            return;
        }
    }
    const auto& chosen = filters_->state().selectedStore;
    // The name is kept with the fetch because the selection in the cubit can change later without
    // a new one, and a printout must name the store its rows came from. It stays empty for the own
    // store and when the selection is not the store asked for.
    fetchedStoreName_ = !ownStore && ok && chosen && chosen->id == asked ? chosen->storeName : QString();
    zt_logging::runGuarded(level_->fetchStockLevel(stockLevelRequest(storeId)), kStockLevelTag);
}

QCoro::Task<void> StockLevelPage::resolveCost(EmployeePermissionCheck check) {
    const QPointer<StockLevelPage> self(this);
    auto asking = resolveShowCostPrice(std::move(check), zt_auth::SessionManager::instance().userId());
    const bool allowed = co_await std::move(asking);
    // The page may have been closed during the wait. An answer equal to the current setting is
    // dropped, which spares a rebuild that would fold cards and lose the scroll position.
    if (!self || allowed == self->showCostPrice_) co_return;
    self->showCostPrice_ = allowed;
    self->rebuildArea();
}

QCoro::Task<void> StockLevelPage::openFilter() {
    const QPointer<StockLevelPage> self(this);
    auto sheet = StockLevelFilter::navigate(this, filters_);
    const std::optional<StockFilterState> chosen = co_await std::move(sheet);
    if (!self) co_return;
    // A chosen store needs a new fetch, whose state changes redraw the area. In the other cases, a
    // dismissed sheet included, the rows already fetched are only filtered again.
    if (chosen && chosen->selectedStore) {
        self->loadStockData(QString::number(chosen->selectedStore->id));
    } else {
        self->rebuildArea();
    }
}

// Gives the rows that match the filters and the query, or null while there is no result. The
// pointers lead into the rows of the current result and the list belongs to memo_, so neither may
// be held across a wait or a state change; copy what is needed later, as print() does.
const std::vector<const zt_core::StockLevelItem*>* StockLevelPage::filteredRows() {
    const auto* result = std::get_if<StockLevelResult>(&level_->state());
    if (!result) return nullptr;
    return &memo_.rows(result->rows, StockLevelQuery::of(filters_->state(), query_));
}

void StockLevelPage::rebuildArea() {
    // Read before the old area is detached, since afterwards it can no longer be told whether the
    // focus was inside it.
    const bool hadFocus = area_ && area_->isAncestorOf(QApplication::focusWidget());
    if (area_) {
        column_->removeWidget(area_);
        area_->hide();
        area_->setParent(nullptr);
        // Deletion is deferred because the call may come from a widget inside this area, such as
        // the paging footer, whose signal handler is still running. Taking it out of the page
        // first keeps old and new area from being found side by side.
        area_->deleteLater();
    }
    const auto texts = zt_widgets::textsOf(this);
    QWidget* next = nullptr;
    const StockLevelState& state = level_->state();
    if (std::holds_alternative<StockLevelInitial>(state)) {
        next = reportMessage(texts->please_wait());
    } else if (std::holds_alternative<StockLevelLoading>(state)) {
        next = reportBusy();
    } else if (std::holds_alternative<StockLevelEmpty>(state)) {
        next = reportMessage(texts->no_data_available());
    } else if (const auto* failed = std::get_if<StockLevelError>(&state)) {
        next = reportMessage(texts->error_message(failed->message));
    } else {
        // The branches above leave only StockLevelResult, for which filteredRows() is never null.
        // A state added to the variant needs its own branch before this one.
        const auto& rows = *filteredRows();
        const qsizetype total = static_cast<qsizetype>(rows.size());
        auto* card = new QFrame();
        card->setObjectName(QStringLiteral("stockLevelCard"));
        card->setStyleSheet(QStringLiteral("QFrame#stockLevelCard{background:white;border-radius:12px;}"));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(0, 0, 0, 0);
        if (rows.empty()) {
            inside->addWidget(reportMessage(texts->no_matching_products()), 1);
        } else {
            // Filters can shrink the list below the current page. On page 5 with rows left for 2
            // pages, page 2 is drawn now and paging_ follows from the timer.
            const int shownPage = paging_.clampedPage(total);
            if (shownPage != paging_.page) {
                // Moved back within range right after this frame.
                QTimer::singleShot(0, this, [this, shownPage] {
                    // Several rebuilds before the timer fires leave several such calls waiting;
                    // the later ones find the page already set and stop here.
                    if (paging_.page == shownPage) return;
                    paging_.page = shownPage;
                    rebuildArea();
                });
            }
            // A copy carries the corrected page for this drawing, while paging_ itself stays
            // unchanged until the timer runs.
            ReportPaging shown = paging_;
            shown.page = shownPage;
            const auto visible = shown.visibleSlice(rows);
            inside->addWidget(zt_core::ContextExt::isLarge(this) ? buildLargeView(visible) : buildCards(visible), 1);
        }
        inside->addWidget(reportPagingFooter(static_cast<int>(total), paging_, this,
                                             [this](const ReportPaging& chosen) {
                                                 paging_ = chosen;
                                                 rebuildArea();
                                             },
                                             card));
        next = card;
    }
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("reportArea"));
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(12, 0, 12, 12);
    next->setParent(host);
    hostColumn->addWidget(next, 1);
    column_->addWidget(host, 1);
    area_ = host;
    // A widget added to a page that is already visible does not appear at once by itself. Before
    // the first show nothing is needed, as the page then shows its children.
    if (isVisible()) host->show();
    // The widget that had the focus is gone, so the new area takes it and the keyboard stays in
    // this part of the page.
    if (hadFocus) host->setFocus(Qt::OtherFocusReason);
    // Remembers which layout was built, for resizeEvent() to compare with.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
}

QWidget* StockLevelPage::buildLargeView(const std::vector<const zt_core::StockLevelItem*>& rows) {
    const auto texts = zt_widgets::textsOf(this);
    if (rows.empty()) return reportMessage(texts->no_data_available());
    zt_widgets::ExcelTableView::Table table;
    for (const QString& key : stockLevelColumnKeys(showCostPrice_)) table.headers << stockHeaderText(*texts, key);
    table.columnWidth = 180;
    table.rowHeight = 72;
    // Columns count from 0 in the order of stockLevelColumnKeys(), so a change of that order has
    // to be followed here, in the colours and in the cell builder for column 0.
    table.boldColumns = {3};
    table.columnColors = {{3, QColor(kAccentBlue)}};
    table.rows.reserve(rows.size());
    for (const auto* row : rows) table.rows.push_back(stockLevelTableRow(*row, showCostPrice_, &reportPrice));
    // The table calls its cell builders later, when the list passed in is gone and the result may
    // have been replaced. Both builders share this copy, filled in the same order as table.rows,
    // so one index means the same product in each.
    const auto shown = std::make_shared<std::vector<zt_core::StockLevelItem>>();
    for (const auto* row : rows) shown->push_back(*row);
    table.cellBuilders[0] = [shown](int index) -> QWidget* {
        const auto& row = shown->at(static_cast<std::size_t>(index));
        auto* cell = new QWidget();
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(8, 4, 8, 4);
        column->setSpacing(2);
        auto* name = zt_widgets::plainStyledLabel(row.productName, QStringLiteral("font-weight:600;color:#1F2933;"), cell,
                                                  QStringLiteral("stockCellName"));
        // 164 is the column width of 180 less the cell's left and right margins of 8 each. The
        // tooltip keeps the full name readable.
        name->setText(name->fontMetrics().elidedText(row.productName, Qt::ElideRight, 164));
        name->setToolTip(row.productName);
        column->addWidget(name);
        if (!row.unitName.trimmed().isEmpty()) {
            column->addWidget(zt_widgets::plainStyledLabel(row.unitName, QStringLiteral("color:#7B8794;font-size:11px;"),
                                                           cell, QStringLiteral("stockCellUnit")));
        }
        return cell;
    };
    table.trailing = zt_widgets::ExcelTableView::TrailingColumn{
            [this, shown](int index) -> QWidget* { return stockLevelActions(shown->at(static_cast<std::size_t>(index)), this); },
            texts->actions_title(), 360};
    auto* view = new zt_widgets::ExcelTableView(std::move(table));
    view->setObjectName(QStringLiteral("stockLevelTable"));
    return view;
}

QWidget* StockLevelPage::buildCards(const std::vector<const zt_core::StockLevelItem*>& rows) {
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("stockLevelCards"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("stockLevelCardList"));
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("QWidget#stockLevelCardList{background:#EAF2FC;}"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    for (const auto* row : rows) column->addWidget(new StockLevelItemView(*row, showCostPrice_, list));
    // The stretch takes the spare height, so a few cards stay at the top instead of spreading out.
    column->addStretch();
    scroll->setWidget(list);
    return scroll;
}

// Writes all rows that match the filters and the search, not just the visible page. Nothing is
// started when there is no result or no match.
void StockLevelPage::exportCsv() {
    const auto texts = zt_widgets::textsOf(this);
    const auto* rows = filteredRows();
    if (!rows || rows->empty()) {
        stockSnack(this, texts->no_data_available());
        return;
    }
    // Fixed once for header and rows, so the columns agree even if the permission answer arrives
    // while the worker is running.
    const bool withCost = showCostPrice_;
    const auto* result = std::get_if<StockLevelResult>(&level_->state());
    SalesReportExport job{QStringLiteral("stock_level_report"), {}, stockLevelCsvHeader(withCost),
                          // The shared answer keeps the rows alive while the worker reads them.
                          [fetched = result->rows, shown = *rows, withCost] { return stockLevelCsvRows(shown, withCost); }};
    job.run(this, exportTimers_);
}

QCoro::Task<void> StockLevelPage::print() {
    const auto texts = zt_widgets::textsOf(this);
    const auto* rows = filteredRows();
    if (!rows) {
        stockSnack(this, texts->no_data_available_to_print());
        co_return;
    }
    if (printing_) co_return;
    // Set before the first wait, so a second tap during a running print returns above without
    // sending another job.
    printing_ = true;
    const QPointer<StockLevelPage> self(this);
    // The rows are copied because a new fetch during the print can replace the result that the
    // pointers lead into.
    std::vector<zt_core::StockLevelItem> copy;
    copy.reserve(rows->size());
    for (const auto* row : *rows) copy.push_back(*row);
    GetPrinterCubit* printers = nullptr;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) printers = scope->holder<GetPrinterCubit>();
    // Used only when the app scope has no printer cubit. It lives in the coroutine's frame, and so
    // lasts until the print has finished even if the page is closed.
    std::unique_ptr<GetPrinterCubit> own;
    if (!printers) {
        own = std::make_unique<GetPrinterCubit>(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                                                zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
        printers = own.get();
    }
    auto printing = printStockLevelRows(*printers, std::move(copy), showCostPrice_, {}, fetchedStoreName_);
    const GenericPrintResponse printed = co_await std::move(printing);
    // Without the page there is no flag to reset and no place to show a message.
    if (!self) co_return;
    self->printing_ = false;
    PrinterErrorHelper::showPrinterErrorMessage(self, printed);
}

void StockLevelPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the limit between cards and table rebuilds. Doing it on each resize step would
    // recreate every row widget and fold opened cards while the window is dragged.
    if (zt_core::ContextExt::isLarge(this) != wasLarge_) rebuildArea();
}

// Focus is cleared only when it lies inside this page, so a field elsewhere keeps it.
void StockLevelPage::mousePressEvent(QMouseEvent* event) {
    // A tap on the page body puts the keyboard away.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

}  // namespace rodi

#include "moc_stock_level_page.cpp"
