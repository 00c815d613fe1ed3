/*
 * Shows the proforma invoices of a date range as a searchable list, with the chosen invoice beside
 * it on large windows or on a pushed page otherwise. A new date range starts a fetch, and its
 * result refills the list data and the search index. The selection rules then pick an invoice, and
 * the change of piDetail_ redraws both list and detail. A finished delete clears the choice and
 * fetches the same range again. The redraws replace widgets instead of updating them, so focus is
 * carried over by hand and the callbacks hold a QPointer to the page.
 */
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/date_range_bar.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_detail_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_core/models/catalogue/today_date.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kProformaListTag = QStringLiteral("ProformaInvoicePage");
const QString kProformaRoute = QStringLiteral("/proforma-invoice");

// Makes a new object at each call; it is the range used at the start and wherever none is given.
ProformaInvoicePage::Range proformaTodayRange() { return std::make_shared<zt_core::TodayDate>(); }

// Packs a suggestion for the search field, which passes values around as QVariant. The keys must
// match those read in proformaSuggestionRow and in onSelected: a misspelt key raises no error and
// just reads as empty.
QVariant proformaSuggestionValue(const ProformaSuggestion& s) {
    return QVariantMap{{QStringLiteral("id"), s.proformaInvoiceId},
                       {QStringLiteral("customer"), s.customerSummary},
                       {QStringLiteral("amount"), s.amount}};
}

// One suggestion: the number, the customers under it, the amount on the right.
QWidget* proformaSuggestionRow(const QVariant& value) {
    const QVariantMap map = value.toMap();
    // Made without a parent, so whoever calls the builder has to take the row over.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("proformaSuggestion"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 6, 12, 6);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QLabel* id = sales_elements::plainTextLabel(map.value(QStringLiteral("id")).toString(), sales_elements::kInk, 600,
                                                13, row);
    id->setObjectName(QStringLiteral("proformaSuggestionId"));
    texts->addWidget(id);
    const QString customer = map.value(QStringLiteral("customer")).toString();
    if (!customer.isEmpty()) {
        QLabel* who = sales_elements::plainTextLabel(customer, sales_elements::kMuted, 400, 12, row);
        who->setObjectName(QStringLiteral("proformaSuggestionCustomer"));
        texts->addWidget(who);
    }
    line->addLayout(texts, 1);
    QLabel* amount = sales_elements::plainTextLabel(map.value(QStringLiteral("amount")).toString(),
                                                    sales_elements::kInk, 600, 13, row);
    amount->setObjectName(QStringLiteral("proformaSuggestionAmount"));
    line->addWidget(amount);
    return row;
}

// Empties the column for a redraw. takeAt hands over the layout item but not its widget, so the
// two are released separately; a stretch has no widget and just its item is deleted.
void clearProformaColumn(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once, because deleteLater leaves the widget alive until control is back in
            // the event loop and it would show behind the new content. The delay is needed: a
            // redraw can start from the click of a tile that is itself being removed.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

}  // namespace

// Builds the two cubits from the given sources and ties them to a new page. The page is returned
// without a parent, so the caller must place it somewhere or delete it.
ProformaInvoicePage* ProformaInvoicePage::withBlocProvider(QString initialProformaInvoiceId, bool showAppBar,
                                                           ProformaInvoiceSources sources) {
    auto* invoices = new GetProformaInvoicesCubit(std::move(sources.invoices));
    auto* deletes = new DeleteProformaInvoiceCubit(std::move(sources.remove));
    // The constructor already starts the first fetch, so both cubits must be complete before this
    // line. They can get their parent only after it, when the page exists.
    auto* page = new ProformaInvoicePage(invoices, deletes, showAppBar, std::move(initialProformaInvoiceId));
    // The holders live as long as the page.
    invoices->setParent(page);
    deletes->setParent(page);
    return page;
}

QCoro::Task<QVariant> ProformaInvoicePage::navigate(QWidget* context, QString initialProformaInvoiceId) {
    // Without an invoice number the page opens under its named route; with one it is pushed
    // directly, already carrying the number to select. Both ways wait for the page to close and
    // return its result.
    if (initialProformaInvoiceId.isEmpty()) {
        co_return co_await rodiNavigate(context, kProformaRoute, withBlocProvider({}, true));
    }
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(std::move(initialProformaInvoiceId), true));
}

// Keeps pointers to the cubits without taking ownership, so they must stay alive as long as the
// page; withBlocProvider sees to that by making them its children. The initial number goes to
// selection_, which can use it once a result is there.
ProformaInvoicePage::ProformaInvoicePage(GetProformaInvoicesCubit* invoices, DeleteProformaInvoiceCubit* deletes,
                                         bool showAppBar, QString initialProformaInvoiceId, QWidget* parent)
    : QWidget(parent),
      invoices_(invoices),
      deletes_(deletes),
      selection_(std::move(initialProformaInvoiceId)),
      debouncer_(std::make_unique<zt_core::Debouncer>(zt_widgets::SearchField::typeAheadPauseMs)) {
    setObjectName(QStringLiteral("proformaInvoicePage"));
    setAttribute(Qt::WA_StyledBackground);
    dateRange_ = new zt_core::SingleSelectionCubit<Range>(proformaTodayRange(), this);
    piDetail_ = new zt_core::SingleSelectionCubit<ProformaData>(std::nullopt, this);

    // Stays null without an app bar, and the scaffold below then gets no bar.
    QWidget* bar = nullptr;
    if (showAppBar) {
        bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("proformaListBar"));
        bar->setFixedHeight(56);
        auto* barRow = new QHBoxLayout(bar);
        barRow->setContentsMargins(8, 4, 12, 4);
        auto* back = new QPushButton(QStringLiteral("←"), bar);
        back->setObjectName(QStringLiteral("proformaListBack"));
        back->setAccessibleName(QStringLiteral("Back"));
        back->setFlat(true);
        back->setFixedSize(40, 40);
        connect(back, &QPushButton::clicked, this, [this] {
            zt_core::Navigator* nav = zt_core::Navigator::of(this);
            // The page may be the first one on its navigator, with nothing below it to return to;
            // going back then leads to the home page.
            if (nav && nav->canPop()) {
                zt_core::AppNavigator::pop(this);
            } else {
                rodiPopToHome(this);
            }
        });
        barRow->addWidget(back);
        auto* title = new QLabel(QStringLiteral("Proforma Invoice"), bar);
        title->setObjectName(QStringLiteral("proformaListTitle"));
        title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
        barRow->addWidget(title, 1);
    }

    auto* listPane = new QWidget;
    listPane->setObjectName(QStringLiteral("proformaListPane"));
    auto* paneColumn = new QVBoxLayout(listPane);
    paneColumn->setContentsMargins(12, 12, 12, 12);
    paneColumn->setSpacing(10);
    rangeSlot_ = new QWidget(listPane);
    auto* rangeColumn = new QVBoxLayout(rangeSlot_);
    rangeColumn->setContentsMargins(0, 0, 0, 0);
    paneColumn->addWidget(rangeSlot_);

    QPointer<ProformaInvoicePage> self(this);
    zt_widgets::SearchFieldOptions options;
    options.hint = QStringLiteral("Search");
    options.showClear = true;
    zt_widgets::TypeAheadParam typeAhead;
    // The page owns the debouncer and the search field gets a bare pointer to it.
    typeAhead.debouncer = debouncer_.get();
    // From the loaded list, never from the server: the summaries were made
    // once for the result, so a keystroke only compares texts.
    typeAhead.suggestionsCallback = [self](QString query) -> QCoro::Task<QVariantList> {
        // The capture lives in the lambda, not in the coroutine's frame. That holds here because
        // nothing is awaited; if a wait is added, copy `self` into a local before it.
        QVariantList values;
        if (!self) co_return values;
        for (const ProformaSuggestion& s : self->index_.suggestions(query)) values << proformaSuggestionValue(s);
        co_return values;
    };
    typeAhead.itemBuilder = &proformaSuggestionRow;
    typeAhead.onSelected = [self](const QVariant& value) {
        if (!self) return;
        const QString id = value.toMap().value(QStringLiteral("id")).toString();
        self->search_->lineEdit()->clear();
        // The invoice is looked up at the moment of the choice. If a reload has dropped it since
        // the suggestions were made, the search is cleared and nothing opens.
        if (const std::optional<ProformaData> found = self->index_.invoiceOf(id)) self->openProforma(*found);
    };
    options.typeAhead = typeAhead;
    search_ = new zt_widgets::SearchField(options, listPane);
    search_->setObjectName(QStringLiteral("proformaSearch"));
    paneColumn->addWidget(search_);

    auto* scroll = new QScrollArea(listPane);
    scroll->setObjectName(QStringLiteral("proformaListScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listArea_ = new QWidget(scroll);
    listArea_->setObjectName(QStringLiteral("proformaListArea"));
    listColumn_ = new QVBoxLayout(listArea_);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    listColumn_->setSpacing(8);
    scroll->setWidget(listArea_);
    paneColumn->addWidget(scroll, 1);

    detailPane_ = new QWidget;
    detailPane_->setObjectName(QStringLiteral("proformaDetailPane"));
    auto* detailColumn = new QVBoxLayout(detailPane_);
    detailColumn->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(bar, listPane, detailPane_, 0.3, QColor(0xF5, 0xF7, 0xFA), this);
    column->addWidget(scaffold_);

    connect(invoices_, &zt_core::StateNotifier::stateChanged, this, &ProformaInvoicePage::onInvoicesChanged);
    connect(deletes_, &zt_core::StateNotifier::stateChanged, this, &ProformaInvoicePage::onDeleteChanged);
    // The single place where a change of selection reaches the screen: code that sets piDetail_
    // does not redraw by itself. The list is included because the selected tile has a different
    // border.
    connect(piDetail_, &zt_core::StateNotifier::stateChanged, this, [this] {
        renderList();
        renderDetail();
    });
    // Changing dateRange_ is enough to load the new range, so selectDateRange does not fetch.
    connect(dateRange_, &zt_core::StateNotifier::stateChanged, this, [this] {
        renderRangeBar();
        fetchPIs(dateRange());
    });
    // The starting values were set before the connections were made, so the first drawing is done
    // by hand. The fetch comes last, once the handlers are connected and the panes exist, because
    // its state may change before the call returns.
    renderRangeBar();
    renderList();
    renderDetail();
    fetchPIs();
}

// Defined in this file, where Debouncer is a complete type, as the unique_ptr needs to delete it.
ProformaInvoicePage::~ProformaInvoicePage() = default;

// A null range means today. Nothing is returned: the outcome arrives through onInvoicesChanged,
// and an exception goes to runGuarded.
void ProformaInvoicePage::fetchPIs(Range range) {
    const Range asked = range ? range : proformaTodayRange();
    zt_logging::runGuarded(invoices_->getProformaInvoices(zt_core::PIRequest::forRange(*asked)), kProformaListTag);
}

void ProformaInvoicePage::selectDateRange(Range range) {
    // A null range is ignored and the current one stays.
    if (range) dateRange_->select(std::move(range));
}

QCoro::Task<void> ProformaInvoicePage::pickDateRange() {
    QPointer<ProformaInvoicePage> self(this);
    const Range current = dateRange();
    std::optional<zt_core::DateTimeRange> initial;
    // The picker opens on the range in use, or without a preset when there is none.
    if (current) initial = zt_core::DateTimeRange{current->getFromDate(), current->getToDate()};
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, initial);
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    // The page can be closed while the dialog is open, and a cancelled dialog gives no range; in
    // both cases nothing changes.
    if (!self || !picked) co_return;
    self->selectDateRange(std::make_shared<zt_core::CustomDateRange>(picked->start, picked->end));
}

void ProformaInvoicePage::renderRangeBar() {
    // The cast relies on the constructor having given rangeSlot_ a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(rangeSlot_->layout());
    // Must be read before the column is cleared, since hiding the old bar takes the focus away
    // from it. The new bar then gets it back, so keyboard users do not lose their place.
    const bool hadFocus = rangeSlot_->isAncestorOf(QApplication::focusWidget());
    clearProformaColumn(column);
    const Range range = dateRange() ? dateRange() : proformaTodayRange();
    QPointer<ProformaInvoicePage> self(this);
    auto* barWidget = new DateRangeBar(*range, [self] {
        if (self) zt_logging::runGuarded(self->pickDateRange(), kProformaListTag);
    }, rangeSlot_);
    barWidget->setObjectName(QStringLiteral("proformaRangeBar"));
    column->addWidget(barWidget);
    if (hadFocus) barWidget->setFocus();
}

void ProformaInvoicePage::onInvoicesChanged() {
    const GetProformaInvoicesState& state = invoices_->state();
    if (const auto* result = std::get_if<GetProformaInvoicesResult>(&state)) {
        // The list data and the index are replaced before the selection is touched, because
        // selecting redraws the list, and that reads both.
        loaded_ = result->invoices;
        index_ = ProformaSearchIndex(loaded_);
        // The rules get the new invoices together with the previous choice, which may no longer be
        // among them. No pick means nothing is to be shown as chosen.
        const std::optional<ProformaData> pick = selection_.onResult(loaded_, selected());
        if (pick) {
            piDetail_->select(*pick);
            return;  // the selection redraws the list and the detail
        }
        piDetail_->remove();
        return;
    }
    // Loading and errors redraw the list alone. The detail stays on screen, and loaded_ and index_
    // keep the last result, so the search still answers from it.
    renderList();
}

void ProformaInvoicePage::onDeleteChanged() {
    const auto* deleted = std::get_if<ProformaInvoiceDeleted>(&deletes_->state());
    // Other states than a finished delete end here; of these just the error gives a message, while
    // the start of a delete passes silently.
    if (!deleted) {
        if (std::holds_alternative<DeleteProformaInvoiceError>(deletes_->state())) {
            // The body gives its actions back; the cashier is told it did not happen.
            zt_core::showSnackBar(this, QStringLiteral("Proforma Invoice could not be deleted."));
        }
        return;
    }
    // A copy, because `deleted` points into the cubit's state, which may change during the calls
    // below.
    const QString id = deleted->proformaInvoiceId;
    // loaded_ still contains the deleted invoice at this point, so the rules can see where it
    // stood in the list. Fetching first could replace the list under them.
    selection_.onDeleted(loaded_, id);
    piDetail_->remove();
    // A delete that went through is told as done, never in the failure's red.
    zt_core::SnackBarOptions done;
    done.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(this, QStringLiteral("Proforma Invoice Deleted: ") + id + QStringLiteral("."), done);
    // The list is not edited locally; the deleted invoice leaves it when this fetch of the same
    // range comes back.
    fetchPIs(dateRange());
}

void ProformaInvoicePage::renderList() {
    QWidget* focused = QApplication::focusWidget();
    // The focus is noted before the tiles go. For example, Enter on the tile of invoice B selects
    // it and redraws the list, and the new tile of B receives the focus.
    const bool listHadFocus = focused && listArea_->isAncestorOf(focused);
    QString focusedId;
    if (auto* tile = qobject_cast<ProformaInvoiceSummaryTile*>(focused)) focusedId = tile->proformaInvoiceId();
    clearProformaColumn(listColumn_);
    const GetProformaInvoicesState& state = invoices_->state();
    if (std::holds_alternative<GetProformaInvoicesResult>(state)) {
        if (loaded_.empty()) {
            QWidget* empty = zt_widgets::CommonStates::empty(QStringLiteral("No Proforma Invoices"), listArea_);
            empty->setObjectName(QStringLiteral("proformaEmpty"));
            listColumn_->addWidget(empty, 1);
            return;
        }
        const QString selectedId = selected() ? selected()->summary.proformaInvoiceID : QString();
        QPointer<ProformaInvoicePage> self(this);
        ProformaInvoiceSummaryTile* toFocus = nullptr;
        ProformaInvoiceSummaryTile* previous = nullptr;
        for (const ProformaSearchEntry& entry : index_.entries()) {
            // A copy, which the click callback below keeps. A tile can outlive the index entry it
            // came from, as a new result replaces index_ before the old tiles are removed.
            const ProformaData invoice = entry.invoice;
            auto* tile = new ProformaInvoiceSummaryTile(
                invoice.summary, static_cast<int>(invoice.items.size()), entry.customerSummary,
                [self, invoice] {
                    if (self) self->openProforma(invoice);
                },
                !selectedId.isEmpty() && invoice.summary.proformaInvoiceID == selectedId, listArea_);
            listColumn_->addWidget(tile);
            // Chains the new tiles so that Tab follows the order of the list.
            if (previous) QWidget::setTabOrder(previous, tile);
            previous = tile;
            // If the focus was in the list but not on a tile, the selected invoice's tile takes
            // it.
            if (listHadFocus && invoice.summary.proformaInvoiceID == (focusedId.isEmpty() ? selectedId : focusedId)) {
                toFocus = tile;
            }
        }
        listColumn_->addStretch(1);
        if (toFocus) toFocus->setFocus();
        return;
    }
    if (const auto* error = std::get_if<GetProformaInvoicesError>(&state)) {
        auto* label = new QLabel(error->message, listArea_);
        label->setObjectName(QStringLiteral("proformaListError"));
        // The message is shown as it is; left to guess, QLabel could take text with tags for rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        listColumn_->addWidget(label, 1);
        return;
    }
    // Whatever is neither a result nor an error is shown as loading, including the state before
    // the first fetch.
    QWidget* loading = zt_widgets::CommonStates::loading(listArea_);
    loading->setObjectName(QStringLiteral("proformaListLoading"));
    listColumn_->addWidget(loading, 1);
}

void ProformaInvoicePage::renderDetail() {
    // The pointer is cleared at once although the widget lives on until the event loop runs, so
    // the early return below leaves no stale detail_ behind.
    if (detail_) {
        detail_->hide();
        detail_->deleteLater();
        detail_ = nullptr;
    }
    const std::optional<ProformaData>& chosen = selected();
    if (!chosen) return;
    QPointer<ProformaInvoicePage> self(this);
    // The body takes its own copy of the invoice and shares deletes_, so it dims itself during a
    // delete while the page does the deleting.
    detail_ = new ProformaDetailBody(*chosen, [self](const QString& id) {
        if (self) self->deleteProforma(id);
    }, deletes_, detailPane_);
    detailPane_->layout()->addWidget(detail_);
}

void ProformaInvoicePage::openProforma(const ProformaData& proforma) {
    // The window size is checked at each opening. On a large window the selection alone brings up
    // the detail; on a smaller one piDetail_ is left as it was and a page is pushed.
    if (zt_core::ContextExt::isLarge(this)) {
        piDetail_->select(proforma);
        return;
    }
    QPointer<ProformaInvoicePage> self(this);
    // The pushed page uses the same delete callback and the same cubit, so a delete made there is
    // reported by this page and refreshes its list too.
    zt_logging::runGuarded(ProformaDetailPage::navigate(this, [self](const QString& id) {
        if (self) self->deleteProforma(id);
    }, proforma, deletes_), kProformaListTag);
}

// Starts the delete and returns; success or failure is handled in onDeleteChanged.
void ProformaInvoicePage::deleteProforma(const QString& proformaInvoiceId) {
    zt_logging::runGuarded(deletes_->deleteProforma(proformaInvoiceId), kProformaListTag);
}

}  // namespace rodi

#include "moc_proforma_invoice_page.cpp"
