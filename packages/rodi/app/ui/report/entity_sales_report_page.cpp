/*
 * Builds a sales report page for entities together with its row card and its filter sheet. The
 * page borrows two state holders: one fetches and holds the rows, the other holds the filter
 * choices. A load turns the selected dates, store, user and filter into a request, and the answer
 * comes back only as a state change, on which the page replaces its whole report area. Searching
 * and paging work on rows already held and cause a rebuild without a fetch. Dialogs and sheets are
 * coroutines, so code that resumes after one checks that its objects still exist.
 */
#include "rodi/app/ui/report/entity_sales_report_page.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/report/report_filter_sheet.h"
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

// Goes to runGuarded with the coroutines this page starts without awaiting them.
const QString kEntitySalesTag = QStringLiteral("EntitySales");
// These strings are both the group names given to the sheet and the keys its value callback
// compares, so the two uses must stay identical.
const QString kSalesTypeGroup = QStringLiteral("Sales Type");
const QString kEntityTypeGroup = QStringLiteral("Entity Type");

// The catalogue's text of a table header key.
QString entityHeaderText(const zt_l10n::AppLocalizations& t, const QString& key) {
    if (key == QLatin1String("product_name")) return t.product_name();
    if (key == QLatin1String("unit")) return t.unit();
    if (key == QLatin1String("category")) return t.category();
    if (key == QLatin1String("subcategory")) return t.subcategory();
    if (key == QLatin1String("brand")) return t.brand();
    if (key == QLatin1String("barcode")) return t.barcode();
    if (key == QLatin1String("sku")) return t.sku();
    if (key == QLatin1String("order_count")) return t.order_count();
    if (key == QLatin1String("sales")) return t.sales();
    if (key == QLatin1String("discounts")) return t.discounts();
    if (key == QLatin1String("taxes")) return t.taxes();
    if (key == QLatin1String("charges")) return t.charges();
    if (key == QLatin1String("total")) return t.total();
    if (key == QLatin1String("total_products")) return t.total_products();
    if (key == QLatin1String("quantity")) return t.quantity();
    // The comparison is case-sensitive and this key is in camel case, unlike void_quantity below,
    // so the spelling matters.
    if (key == QLatin1String("netQuantity")) return t.netQuantity();
    if (key == QLatin1String("void_quantity")) return t.void_quantity();
    // A key with no branch above becomes the header text itself: a column added to the table
    // without its text here shows its raw key.
    return key;
}

// The name is both object name and style selector. QLabel derives from QFrame, so a plain QFrame
// rule would also paint the two labels inside; the id limits the background to the card. The name
// must therefore be valid in a selector and differ between cards.
QWidget* entityTotalCard(const QString& caption, const QString& value, const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("QFrame#%1{background:#F5F7FB;border-radius:10px;}").arg(name));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget(reportText(caption, card, 9, false, QStringLiteral("#7B8794")));
    auto* shown = reportText(value, card, 13, true, QStringLiteral("#1F2933"));
    // The value labels of the total cards share this object name, so a lookup has to start from
    // the card, whose own name is distinct.
    shown->setObjectName(QStringLiteral("totalValue"));
    column->addWidget(shown);
    return card;
}

QWidget* entityFigure(const QString& caption, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(reportText(caption, box, 9, false, QStringLiteral("#7B8794")));
    auto* shown = reportText(value, box, 0, true, QStringLiteral("#1F2933"));
    shown->setObjectName(QStringLiteral("figureValue"));
    column->addWidget(shown);
    return box;
}

QLabel* entityChip(const QString& text, QWidget* parent) {
    auto* label = reportText(text, parent, 9, false, QStringLiteral("#3E4C59"));
    // Setting a style sheet replaces one already on the label, which is why the text colour is
    // repeated here beside the background.
    label->setStyleSheet(QStringLiteral("color:#3E4C59;background:#EEF2F7;border-radius:8px;padding:2px 8px;"));
    return label;
}

}  // namespace

// ---- the card ----

EntitySalesItemView::EntitySalesItemView(const zt_core::EntityWiseSalesItem& item, QWidget* parent) : QWidget(parent) {
    // The constructor keeps no pointer to the item, so a changed row needs a new card. buildCards
    // selects on this object name to colour the card; renaming it here alone would lose the
    // stripes.
    setObjectName(QStringLiteral("entitySalesItemView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* head = new QHBoxLayout();
    auto* quantity = reportText(reportCount(item.netQuantity), this, 0, true, QStringLiteral("#1E3A8A"));
    quantity->setAlignment(Qt::AlignCenter);
    // With the width rule below, a hint of 30 px gives max(40, 38) = 40, and a hint of 60 px gives
    // 68; the height stays 40.
    quantity->setStyleSheet(QStringLiteral("color:#1E3A8A;background:#E2F4FF;border-radius:8px;"));
    // A square of 40 px; a longer figure (12345.75) widens it rather than
    // being cut.
    quantity->setFixedSize(std::max(40, quantity->sizeHint().width() + 8), 40);
    head->addWidget(quantity, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout();
    // A blank batch name reads as none: the product's name is the title.
    auto* title = reportText(item.batchVariantName.trimmed().isEmpty() ? item.productName : item.batchVariantName, this, 0, true,
                             QStringLiteral("#1F2933"));
    title->setObjectName(QStringLiteral("entityTitle"));
    title->setWordWrap(true);
    // Limits the wrapped title to two lines: a line spacing of 17 px allows 17 * 2 + 2 = 36 px.
    // Text beyond that is cut off, not shortened with dots.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    middle->addWidget(title);
    auto* chips = new QHBoxLayout();
    // Empty fields get no chip, so a row without a brand leaves no gap. The stretch after the loop
    // keeps the chips to the left.
    for (const QString& text : {item.categoryName, item.brandName, item.soldIn}) {
        if (!text.isEmpty()) chips->addWidget(entityChip(text, this));
    }
    chips->addStretch();
    middle->addLayout(chips);
    head->addLayout(middle, 1);
    auto* right = new QVBoxLayout();
    auto* total = new zt_widgets::PriceTextWrapper(item.total, {}, this);
    total->setObjectName(QStringLiteral("entityTotal"));
    right->addWidget(total, 0, Qt::AlignRight);
    toggle_ = new QPushButton(QStringLiteral("\u25BE"), this);
    toggle_->setObjectName(QStringLiteral("expandToggle"));
    toggle_->setFixedSize(32, 32);
    // The button's text is only an arrow glyph, so this gives screen readers a word. It stays the
    // same whether the details are open or closed.
    toggle_->setAccessibleName(QStringLiteral("Details"));
    right->addWidget(toggle_, 0, Qt::AlignRight);
    head->addLayout(right);
    column->addLayout(head);
    column->addWidget(reportDivider(this));

    const std::vector<std::pair<QString, QString>> figures = {
        {QStringLiteral("Orders"), reportCount(item.orderCount)},  {QStringLiteral("Sales"), reportPrice(item.sales)},
        {QStringLiteral("Discounts"), reportPrice(item.discounts)}, {QStringLiteral("Net Sales"), reportPrice(item.netSales)},
        {QStringLiteral("UPT"), reportCount(item.UPT)},            {QStringLiteral("ATV"), reportPrice(item.ATV)}};
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // Two columns on a phone-wide window, else blocks of 150 px wrapped to
    // the width the card has (the window less the page's and card's margins).
    const int windowWidth = parent && parent->window() ? parent->window()->width() : 800;
    const bool mobile = zt_core::ContextExt::isMobileWidth(windowWidth);
    // n blocks need n * 150 + (n - 1) * 12 px, so one gap is added before dividing by block plus
    // gap. For 800 px, (800 - 80 + 12) / 162 gives 4, and the six figures fall into lines of 4 and
    // 2. The lower bound of 1 also keeps the divisions below from dividing by zero on a very
    // narrow width.
    const int perLine = mobile ? 2 : std::clamp((windowWidth - 80 + 12) / (150 + 12), 1, 6);
    for (size_t i = 0; i < figures.size(); ++i) {
        QWidget* f = entityFigure(figures[i].first, figures[i].second, this);
        // This width and the grid's horizontal spacing are the 150 and 12 of the calculation
        // above; change them together.
        if (!mobile) f->setFixedWidth(150);
        grid->addWidget(f, static_cast<int>(i) / perLine, static_cast<int>(i) % perLine);
    }
    column->addLayout(grid);

    // The details are built at once and only hidden, so expanding needs no data. The open state
    // lives in this card alone: a rebuild of the page's area makes new cards, which start closed.
    details_ = new QWidget(this);
    auto* detailRow = new QHBoxLayout(details_);
    detailRow->setContentsMargins(0, 0, 0, 0);
    detailRow->addWidget(reportSmallInfo(QStringLiteral("Barcode"), item.barcode, details_));
    detailRow->addWidget(reportSmallInfo(QStringLiteral("HSN/SAC"), item.HSNOrSACCode, details_));
    detailRow->addWidget(reportSmallInfo(QStringLiteral("Void Qty"), reportCount(item.voidQuantity), details_));
    detailRow->addWidget(reportSmallInfo(QStringLiteral("Net Qty"), reportCount(item.netQuantity), details_));
    detailRow->addStretch();
    details_->setVisible(false);
    column->addWidget(details_);
    connect(toggle_, &QPushButton::clicked, this, [this] {
        // The flag flips first because both the arrow and the visibility are derived from it.
        expanded_ = !expanded_;
        toggle_->setText(expanded_ ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
        details_->setVisible(expanded_);
    });
}

// ---- the filter sheet ----

QCoro::Task<std::optional<EntitySalesFilterState>> EntitySalesFilter::navigate(QWidget* context,
                                                                                EntitySalesFilterCubit* filters) {
    // Completes with the chosen state when the sheet is applied or cleared, and with nullopt when
    // it is closed without a result. Choices go into the holder as soon as they are picked, so
    // closing without a result does not undo them.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("entitySalesFilter"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#entitySalesFilter{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(zt_widgets::textsOf(context)->filter(), {}, true, page));
    // The callbacks below and the code after the co_await can run when the holder or the page has
    // already been deleted; these pointers then read as null.
    const QPointer<EntitySalesFilterCubit> holder(filters);
    const QPointer<QWidget> shown(page);
    ReportFilterSheetOptions options;
    options.firstGroup = kSalesTypeGroup;
    options.groups = [] { return QStringList{kSalesTypeGroup, kEntityTypeGroup}; };
    options.isLoading = [] { return false; };
    options.values = [holder](const QString& group) {
        std::vector<ReportFilterValue> values;
        if (!holder) return values;
        // Any group other than the sales type is treated as the entity type, so a third group
        // would need its own case here and in the callback.
        const bool sales = group == kSalesTypeGroup;
        // Read from the holder at each call rather than once at opening, so a call made after a
        // selection marks the new option as current.
        const QString current = sales ? holder->state().salesType : holder->state().entityType;
        const QStringList all = sales ? EntitySalesFilterCubit::salesTypeOptions() : EntitySalesFilterCubit::entityTypeOptions();
        for (const QString& option : all) {
            values.push_back({option, option == current, [holder, sales, option] {
                                  if (!holder) return;
                                  if (sales) holder->selectSalesType(option);
                                  else holder->selectEntityType(option);
                              }});
        }
        return values;
    };
    const auto close = [shown, holder] {
        // The value true is not read later; it only makes the result valid, which is how navigate
        // tells a confirmed sheet from a dismissed one.
        if (shown && holder) zt_core::AppNavigator::pop(shown, QVariant::fromValue(true));
    };
    // "Clear All" puts the choices back to their first values before it
    // returns them, so it asks what an untouched sheet asks.
    options.onClearAll = [holder, close] {
        if (holder) holder->clearAll();
        close();
    };
    options.onApply = close;
    auto* sheet = new ReportFilterSheet(std::move(options), page);
    column->addWidget(sheet, 1);
    // The sheet is the receiver, so Qt drops the connection when the sheet is destroyed, even if
    // the holder lives on.
    QObject::connect(filters, &zt_core::StateNotifier::stateChanged, sheet, &ReportFilterSheet::refresh);
    // Deferred to the event loop so that the focus moves after the push below has started. With
    // the sheet as context, the timer is dropped if the sheet goes first.
    QTimer::singleShot(0, sheet, [sheet] { sheet->groupList()->setFocus(Qt::OtherFocusReason); });
    auto sheetOpen = zt_core::AppNavigator::adaptivePush(context, page);
    const QVariant closed = co_await std::move(sheetOpen);
    // The holder is tested again because it may have been deleted while the sheet was open. The
    // state is returned by value, so the caller does not depend on the holder.
    if (!closed.isValid() || !holder) co_return std::nullopt;
    co_return holder->state();
}

// ---- the page ----

EntitySalesReportPage::EntitySalesReportPage(EntitySalesCubit* sales, EntitySalesFilterCubit* filters, QWidget* parent)
    : QWidget(parent), sales_(sales), filters_(filters) {
    // The page does not take ownership of the two holders, and its callbacks use them unchecked.
    // They must live as long as the page, which withOwnHolders arranges by making them its
    // descendants.
    setObjectName(QStringLiteral("entitySalesReportPage"));
    // A QWidget subclass without its own paintEvent draws a style sheet background only with this
    // attribute set. The id in the selector keeps the white off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#entitySalesReportPage{background:white;}"));
    const auto& session = zt_auth::SessionManager::instance();
    // Read once, so an open page keeps its store; the user id, in contrast, is read at each load.
    // Without a store the request carries an empty string.
    storeId_ = session.storeID() ? QString::number(*session.storeID()) : QString();
    const QDateTime now = QDateTime::currentDateTime();
    range_ = new ReportRangeSelection(ReportDateRange{now, now}, this);
    const auto texts = zt_widgets::textsOf(this);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    const int width = window() ? window()->width() : 0;
    appBar_ = new zt_widgets::ActionAppBar(
            texts->entity_wise_sales(),
            {{QStringLiteral("calendar_search"), [this] { zt_logging::runGuarded(pickDateRange(), kEntitySalesTag); }},
             {QStringLiteral("filter"), [this] { zt_logging::runGuarded(openFilter(), kEntitySalesTag); }},
             {QStringLiteral("download"), [this] { exportCsv(); }}},
            zt_core::ContextExt::isMobileWidth(width) || zt_core::ContextExt::isMediumWidth(width), this);
    column_->addWidget(appBar_);

    search_ = reportSearchField(this, QStringLiteral("entitySalesSearch"), column_, [this](const QString& query) {
        query_ = query;
        // The old page number may lie past the end of a shorter list of hits, so a new query
        // starts at the first page.
        paging_.page = 1;
        rebuildArea();
    });
    search_->setMinimumHeight(56);

    // The callback ignores the range it is given, since loadReportData reads it from range_, the
    // selection shared with this bar. The current filter choices go along, so a new date keeps
    // them.
    dateBar_ = new ReportDateRangePicker(range_, [this](const ReportDateRange&) { loadReportData(&filters_->state()); }, this);
    column_->addWidget(dateBar_);

    // Connected before the first load, so that a state change made while the fetch starts already
    // reaches rebuildArea.
    connect(sales_, &zt_core::StateNotifier::stateChanged, this, &EntitySalesReportPage::rebuildArea);
    // The first load asks for the holder's first choices.
    loadReportData(nullptr);
}

// The page's constructor needs both holders, so they are created first under a plain QObject.
// Giving that object to the page afterwards means that deleting the page deletes all three.
EntitySalesReportPage* EntitySalesReportPage::withOwnHolders(QWidget* parent) {
    auto* holders = new QObject();
    auto* sales = new EntitySalesCubit({}, holders);
    auto* filters = new EntitySalesFilterCubit(holders);
    auto* page = new EntitySalesReportPage(sales, filters, parent);
    holders->setParent(page);
    return page;
}

QCoro::Task<void> EntitySalesReportPage::navigate(QWidget* context) {
    QWidget* page = withOwnHolders();
    auto opened = zt_core::AppNavigator::adaptivePush(context, page);
    // Nothing touches the page after this wait, as it may be gone by then.
    co_await std::move(opened);
}

QPushButton* EntitySalesReportPage::action(const QString& iconName) const {
    // Repeats the icon names given to the app bar in the constructor, in the same order; keep the
    // two lists in step.
    return appBarAction(appBar_, {QStringLiteral("calendar_search"), QStringLiteral("filter"), QStringLiteral("download")},
                        iconName);
}

const std::vector<const zt_core::EntityWiseSalesItem*>& EntitySalesReportPage::matchingRows() {
    // Static, so that there is a null result to pass by reference in states that hold no rows.
    static const std::shared_ptr<const zt_core::EntityWiseSales> none;
    const auto* result = std::get_if<EntitySalesResult>(&sales_->state());
    // The returned reference comes from memo_, and its pointers lead into the shared result. Use
    // it right away; code that needs the rows later must copy the vector and hold the result too,
    // as exportCsv does.
    return memo_.rows(result ? result->sales : none, query_);
}

// A null filter asks for the default choices. Callers pass pointers to locals that end soon after
// the call, so the filter must not be kept beyond it.
void EntitySalesReportPage::loadReportData(const EntitySalesFilterState* filter) {
    paging_.page = 1;
    rebuildArea();
    const QString userId = zt_auth::SessionManager::instance().userId().value_or(QString());
    zt_logging::runGuarded(sales_->fetchEntitySales(entitySalesRequest(selectedRange(range_), storeId_, userId, filter)),
                           kEntitySalesTag);
}

QCoro::Task<void> EntitySalesReportPage::openFilter() {
    const QPointer<EntitySalesReportPage> self(this);
    auto sheet = EntitySalesFilter::navigate(this, filters_);
    const std::optional<EntitySalesFilterState> chosen = co_await std::move(sheet);
    // Without a choice nothing is reloaded. Members are reached through self because the page may
    // have been destroyed while the sheet was open.
    if (self && chosen) self->loadReportData(&*chosen);
}

QCoro::Task<void> EntitySalesReportPage::pickDateRange() {
    const QPointer<EntitySalesReportPage> self(this);
    // A copy, not a reference: the coroutine is suspended while the dialog is open, and the holder
    // may change or vanish in that time.
    const EntitySalesFilterState filter = filters_->state();
    const ReportDateRange current = selectedRange(range_);
    const std::optional<zt_core::DateTimeRange> initial = zt_core::DateTimeRange{current.start, current.end};
    auto dialog = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, initial);
    const auto picked = co_await std::move(dialog);
    // Covers both a page destroyed under the dialog and a dialog left without a range.
    if (!self || !picked) co_return;
    // Must come before the load, which takes its dates from range_.
    self->range_->select({picked->start, picked->end});
    self->loadReportData(&filter);
}

void EntitySalesReportPage::rebuildArea() {
    if (area_) {
        // The old area leaves the layout at once but is deleted later. The paging footer sits
        // inside it and calls this method, so deleting it directly would destroy a widget whose
        // callback is still running.
        column_->removeWidget(area_);
        area_->hide();
        area_->setParent(nullptr);
        area_->deleteLater();
    }
    const auto texts = zt_widgets::textsOf(this);
    QWidget* body = nullptr;
    // Stays 0 in all branches without rows, and the footer is still built with it.
    int total = 0;
    const EntitySalesState& state = sales_->state();
    if (std::holds_alternative<EntitySalesInitial>(state)) {
        body = new QWidget();
    } else if (std::holds_alternative<EntitySalesLoading>(state)) {
        body = reportBusy();
    } else if (const auto* failed = std::get_if<EntitySalesError>(&state)) {
        body = reportMessage(texts->error_message(failed->message));
    } else if (std::holds_alternative<EntitySalesEmpty>(state)) {
        body = reportMessage(texts->no_data_available());
    } else {
        const auto& rows = matchingRows();
        total = static_cast<int>(rows.size());
        // A search without hits shows the same message as a report without data.
        if (rows.empty()) {
            body = reportMessage(texts->no_data_available());
        } else {
            // A page left past the rows shows the last page for this frame
            // and becomes it once the frame is out.
            ReportPaging shown = paging_;
            shown.page = paging_.clampedPage(total);
            if (shown.page != paging_.page && !clampQueued_) {
                // The flag stops further rebuilds in the same turn from queueing more corrections.
                // The timer clears it, then clamps against the rows of that moment, as the search
                // or result may have changed. The rebuild after it finds the page in range and
                // queues nothing.
                clampQueued_ = true;
                const QPointer<EntitySalesReportPage> self(this);
                QTimer::singleShot(0, this, [self] {
                    if (!self) return;
                    self->clampQueued_ = false;
                    self->paging_.page = self->paging_.clampedPage(static_cast<qsizetype>(self->matchingRows().size()));
                    self->rebuildArea();
                });
            }
            const auto visible = shown.visibleSlice(rows);
            // Takes all searched rows, not the visible slice, so the totals stay the same from
            // page to page. The widget has no parent yet, so each branch below must adopt it.
            QWidget* totals = buildTotalsRow(rows);
            // Above the table the totals stay in place; among the cards they are the first item
            // and scroll away with them.
            if (zt_core::ContextExt::isLarge(this)) {
                body = new QWidget();
                auto* stack = new QVBoxLayout(body);
                stack->setContentsMargins(0, 0, 0, 0);
                stack->addWidget(totals);
                stack->addWidget(buildLargeView(visible), 1);
            } else {
                body = buildCards(visible, totals);
            }
        }
    }
    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("entitySalesCard"));
    card->setStyleSheet(QStringLiteral("QFrame#entitySalesCard{background:white;border:1px solid #E4E7EB;border-radius:12px;}"));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    // The body was made without a parent; from here the card owns it, and it is deleted with the
    // area.
    body->setParent(card);
    inside->addWidget(body, 1);
    ReportPaging footerPaging = paging_;
    // The footer names the page actually drawn, even while paging_ still waits for the queued
    // correction.
    if (total > 0) footerPaging.page = paging_.clampedPage(total);
    inside->addWidget(reportPagingFooter(total, footerPaging, this,
                                         [this](const ReportPaging& next) {
                                             paging_ = next;
                                             rebuildArea();
                                         },
                                         card));
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("reportArea"));
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(12, 0, 12, 12);
    card->setParent(host);
    hostColumn->addWidget(card, 1);
    // Appended at the end, so the area has to remain the last item of the column; the stretch
    // gives it the height the bars leave.
    column_->addWidget(host, 1);
    area_ = host;
    // A child created under an already visible parent stays hidden until it is shown. Before the
    // page's first show this is not needed, as that show includes the area.
    if (isVisible()) host->show();
    // Records which layout this area was built for; resizeEvent compares against it, so each
    // rebuild must set it.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
}

QWidget* EntitySalesReportPage::buildTotalsRow(const std::vector<const zt_core::EntityWiseSalesItem*>& rows) {
    const auto texts = zt_widgets::textsOf(this);
    const EntitySalesTotals totals = entitySalesTotals(rows);
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("entityTotals"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 12, 12, 8);
    line->setSpacing(12);
    // The four cards have equal stretch and so share the width evenly, whatever the length of
    // their values.
    line->addWidget(entityTotalCard(texts->net_sales(), reportPrice(totals.netSales), QStringLiteral("totalNetSales"), row), 1);
    line->addWidget(entityTotalCard(texts->gross_sales(), reportPrice(totals.grossSales), QStringLiteral("totalGrossSales"), row), 1);
    line->addWidget(entityTotalCard(texts->netQuantity(), reportCount(totals.netQuantity), QStringLiteral("totalNetQuantity"), row), 1);
    line->addWidget(entityTotalCard(texts->orders(), reportCount(totals.orders), QStringLiteral("totalOrders"), row), 1);
    return row;
}

QWidget* EntitySalesReportPage::buildLargeView(const std::vector<const zt_core::EntityWiseSalesItem*>& rows) {
    const auto texts = zt_widgets::textsOf(this);
    if (rows.empty()) return reportMessage(texts->no_data_available());
    // The table builder asks for header texts by key and formats figures with the same two
    // functions as the cards, so both views show a number alike.
    EntityTableTexts cellTexts{[texts](const char* key) { return entityHeaderText(*texts, QString::fromLatin1(key)); },
                               &reportCount, &reportPrice};
    EntityTable built = entitySalesTable(rows, cellTexts);
    zt_widgets::ExcelTableView::Table table;
    table.headers = std::move(built.headers);
    table.rows = std::move(built.rows);
    table.columnWidth = 170;
    auto* view = new zt_widgets::ExcelTableView(std::move(table));
    view->setObjectName(QStringLiteral("entitySalesTable"));
    // Only headers and rows were moved out of built, so its layout is still valid here. The
    // property lets a caller read the layout from the widget.
    view->setProperty("layout", static_cast<int>(built.layout));
    return view;
}

QWidget* EntitySalesReportPage::buildCards(const std::vector<const zt_core::EntityWiseSalesItem*>& rows, QWidget* totals) {
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("entitySalesCards"));
    // Makes the list follow the width of the viewport instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The list takes over the totals row, so the caller must not place it elsewhere.
    totals->setParent(list);
    column->addWidget(totals);
    for (size_t i = 0; i < rows.size(); ++i) {
        column->addWidget(reportDivider(list));
        auto* card = new EntitySalesItemView(*rows[i], list);
        card->setAttribute(Qt::WA_StyledBackground);
        // The stripe depends on the position within the visible page, so the first card of a page
        // is tinted even when its overall index is odd.
        card->setStyleSheet(i % 2 == 0 ? QStringLiteral("QWidget#entitySalesItemView{background:#F8FAFD;}")
                                       : QStringLiteral("QWidget#entitySalesItemView{background:white;}"));
        column->addWidget(card);
    }
    // Keeps a few cards at the top instead of spreading them over the height.
    column->addStretch();
    // Called once the layout is in place, as QScrollArea requires; the scroll area then owns the
    // list.
    scroll->setWidget(list);
    return scroll;
}

void EntitySalesReportPage::exportCsv() {
    const auto* result = std::get_if<EntitySalesResult>(&sales_->state());
    // Without a loaded result the action does nothing; a result whose search has no hits gets a
    // message instead.
    if (!result) return;
    // All searched rows are exported, not just the visible page. The job below copies this vector,
    // because the reference belongs to memo_ and a new search could change it while the worker
    // reads.
    const auto& rows = matchingRows();
    if (rows.empty()) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->no_data_available(), {});
        return;
    }
    const ReportDateRange range = selectedRange(range_);
    const zt_core::CustomDateRange dates(range.start, range.end);
    SalesReportExport job{QStringLiteral("entity_sales_report"), {ReportExporter::dateRangeLine(&dates)},
                          entitySalesCsvHeader(),
                          // The shared result keeps the rows alive while the worker reads them.
                          [sales = result->sales, shown = rows] { return entitySalesCsvRows(shown); }};
    job.run(this, exportTimers_);
}

void EntitySalesReportPage::mousePressEvent(QMouseEvent* event) {
    // A press that no child handles arrives here and takes the focus from the search field or
    // another child; focusWidget is null if none has had it.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void EntitySalesReportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the width crosses the large limit. Doing so on each resize would throw
    // away the scroll position and close expanded cards.
    if (zt_core::ContextExt::isLarge(this) != wasLarge_) rebuildArea();
}

}  // namespace rodi

#include "moc_entity_sales_report_page.cpp"
