/*
 * Shows the merchant's transactions as a searchable, filterable list beside the details of the
 * selected one. Search text, filter and page number are kept here and combined by currentRequest,
 * which serves both the list load and the export. Three cubits drive the drawing: history states
 * redraw the list, selection changes redraw list and detail, and export states show progress or an
 * outcome. The first load waits for the first show event; later ones come from a search, an
 * applied filter or scrolling near the end. A new search or filter goes back to page 1, and
 * loading a first page drops the selection.
 */
#include "rodi/app/ui/tavoro/transaction_history_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/payment/rail_page_support.h"
#include "rodi/app/ui/tavoro/account_balance_widgets.h"
#include "rodi/app/ui/tavoro/transaction_filter_widget.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/services/download_helper.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

using namespace rail_pages;
using tavoro::AmountTone;
using tavoro::StatusKind;

namespace {

// Red for debit and green for credit; zero leaves the switch and gets the grey below.
QString toneColour(AmountTone tone) {
    switch (tone) {
        case AmountTone::debit: return QStringLiteral("#D32F2F");
        case AmountTone::credit: return QStringLiteral("#2E7D32");
        case AmountTone::zero: break;
    }
    return QStringLiteral("#9E9E9E");
}

// The label text and the kind both come from statusChip, and the kind then picks the colours.
QLabel* historyStatusChip(const zt_core::TransactionHistories& t, QWidget* parent) {
    const tavoro::StatusChip chip = tavoro::statusChip(t.status);
    const bool debit = tavoro::isDebit(t);
    QString style;
    switch (chip.kind) {
        case StatusKind::successful:
            // Success is the one status whose colours depend on direction: red for money going
            // out, green for money coming in. The other kinds look the same for both.
            style = debit ? QStringLiteral("color: #C62828; background: #FDECEA;")
                          : QStringLiteral("color: #2E7D32; background: #E8F5E9;");
            break;
        case StatusKind::failed: style = QStringLiteral("color: #757575; background: #FAFAFA;"); break;
        case StatusKind::expired: style = QStringLiteral("color: #37474F; background: #ECEFF1;"); break;
        case StatusKind::pending: style = QStringLiteral("color: #B26A00; background: #FFF4E0;"); break;
        case StatusKind::cancelled: style = QStringLiteral("color: #8E0000; background: #FDECEA;"); break;
        case StatusKind::other: style = QStringLiteral("color: #9E9E9E;"); break;
    }
    auto* label = textLabel(chip.label, QStringLiteral("historyStatus"), parent,
                            style + QStringLiteral(" border-radius: 8px; padding: 2px 8px; font-size: 11px;"));
    // The kind is also stored as a number on the label, so it can be read from the widget without
    // interpreting its text or colours.
    label->setProperty("statusKind", static_cast<int>(chip.kind));
    return label;
}

QLabel* historyTypeChip(const zt_core::TransactionHistories& t, QWidget* parent) {
    return textLabel(t.paymentMethod, QStringLiteral("historyTypeChip"), parent,
                     QStringLiteral("color: #0D3C7A; background: #E3F0FF; border-radius: 8px; padding: 2px 8px; "
                                    "font-size: 11px;"));
}

}  // namespace

// Creates a fresh page for each call, so search, filter and selection start empty. The replace
// flag is passed on to the navigator.
void TransactionHistoryPage::navigate(QWidget* context, bool replace) {
    zt_core::PushOptions options;
    options.replace = replace;
    zt_core::AppNavigator::openPush(context, withBlocProvider(), options);
}

TransactionHistoryPage* TransactionHistoryPage::withBlocProvider(QWidget* parent) { return new TransactionHistoryPage(parent); }

// Creates the cubits and the two panes, then draws their first state. No request is sent from
// here; showEvent does that.
TransactionHistoryPage::TransactionHistoryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("transactionHistoryPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#transactionHistoryPage { background: #F5F7FA; }"));
    history_ = new tavoro::TransactionHistoryCubit(this);
    export_ = new tavoro::ExportTransactionHistoryCubit(this);
    selection_ = new TransactionSelectionCubit(std::nullopt, this);
    connect(history_, &zt_core::StateNotifier::stateChanged, this, &TransactionHistoryPage::onHistory);
    connect(export_, &zt_core::StateNotifier::stateChanged, this, &TransactionHistoryPage::onExport);
    // A selection affects both panes: the list moves its highlight and the detail pane shows the
    // new transaction. This connection is what keeps the detail pane current, because history
    // changes redraw the list alone.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        redrawList();
        redrawDetail();
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // Search bar and rows share one container, so rebuildLayout can size the whole list side
    // through a single widget.
    listPane_ = new QWidget(this);
    listPane_->setObjectName(QStringLiteral("historyListPane"));
    auto* column = new QVBoxLayout(listPane_);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    field_ = new QLineEdit(listPane_);
    field_->setObjectName(QStringLiteral("historySearch"));
    field_->setPlaceholderText(QStringLiteral("Search"));
    // The search runs on Enter, not on each keystroke, so typing sends no requests.
    connect(field_, &QLineEdit::returnPressed, this, [this] { submitSearch(field_->text()); });
    bar->addWidget(field_, 1);
    auto* download = new QPushButton(QStringLiteral("Download"), listPane_);
    download->setObjectName(QStringLiteral("historyDownload"));
    download->setToolTip(QStringLiteral("Download"));
    connect(download, &QPushButton::clicked, this, &TransactionHistoryPage::startExport);
    auto* filterButton = new QPushButton(QStringLiteral("Filter"), listPane_);
    filterButton->setObjectName(QStringLiteral("historyFilter"));
    filterButton->setToolTip(QStringLiteral("Filter (date)"));
    connect(filterButton, &QPushButton::clicked, this, [this] { openFilter(); });
    bar->addWidget(download);
    bar->addWidget(filterButton);
    column->addLayout(bar);
    scroll_ = new QScrollArea(listPane_);
    scroll_->setObjectName(QStringLiteral("historyScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    rows_ = new QVBoxLayout(inner);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(6);
    scroll_->setWidget(inner);
    // Reaching the lower end of the list is what asks for the next page.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TransactionHistoryPage::onScrolled);
    column->addWidget(scroll_, 1);
    row->addWidget(listPane_);
    divider_ = new DashedVerticalDivider(this);
    row->addWidget(divider_);
    auto* detailScroll = new QScrollArea(this);
    detailScroll->setObjectName(QStringLiteral("historyDetailPane"));
    detailScroll->setWidgetResizable(true);
    detailScroll->setFrameShape(QFrame::NoFrame);
    // The scroll area is kept for showing and hiding the pane, while detail_ below is the layout
    // that redrawDetail fills.
    detailHolder_ = detailScroll;
    auto* detailInner = new QWidget;
    detail_ = new QVBoxLayout(detailInner);
    detail_->setContentsMargins(0, 0, 0, 0);
    detailScroll->setWidget(detailInner);
    row->addWidget(detailScroll, 1);
    // These calls need the panes, the divider and the layouts created above. With the history
    // still in its initial state, the list starts with its loading text.
    rebuildLayout();
    redrawList();
    redrawDetail();
}

void TransactionHistoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hiding and showing the page again does not reload it. The state test also skips this load
    // when a search or filter has already moved the history out of its initial state before the
    // page was shown.
    if (!started_ && std::holds_alternative<tavoro::TransactionHistoryInitial>(history_->state())) {
        started_ = true;
        load();
    }
}

void TransactionHistoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuildLayout();
}

// Runs on each resize, so the page can switch between two panes and a single list while it is
// open. The divider and detail pane are just hidden on a small layout; their contents are kept.
void TransactionHistoryPage::rebuildLayout() {
    large_ = zt_core::ContextExt::isLarge(this);
    divider_->setVisible(large_);
    detailHolder_->setVisible(large_);
    // On a page 1000 wide the list gets 380 and the detail pane takes the rest. The lower bound of
    // 1 keeps the width positive while the page has next to no size.
    if (large_) listPane_->setFixedWidth(std::max(1, static_cast<int>(0.38 * width())));
    else {
        // setFixedWidth pins both the minimum and the maximum, so both have to be released here.
        // Otherwise the list would keep its old width when it becomes the only pane.
        listPane_->setMinimumWidth(0);
        listPane_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Both load and startExport build their request here, so an export uses the same filter and search
// as the list. Today's date is passed in afresh each time.
zt_core::MerchantTransactionHistoryRequest TransactionHistoryPage::currentRequest() const {
    return tavoro::historyRequest(filter_, search_, page_, QDate::currentDate());
}

void TransactionHistoryPage::load() { history_->loadTransactionHistory(currentRequest()); }

void TransactionHistoryPage::submitSearch(const QString& text) {
    search_ = text;
    // The page number belongs to the previous result, so it is reset before loading; a new search
    // made after scrolling to page 4 would otherwise ask for page 4 of the new result.
    page_ = 1;
    load();
}

// Replaces the previous filter as a whole instead of merging the two, and starts again at page 1.
// The search text stays in force.
void TransactionHistoryPage::applyFilter(std::optional<tavoro::TransactionFilterData> filter) {
    filter_ = std::move(filter);
    page_ = 1;
    load();
}

QCoro::Task<void> TransactionHistoryPage::openFilter() {
    QPointer<TransactionHistoryPage> self(this);
    // The current filter is passed along so the filter page opens with the choices already in
    // effect.
    const auto chosen = co_await TransactionFilterWidget::navigate(this, filter_);
    // The history page may be gone by the time the filter page answers. Without a choice nothing
    // is reloaded, so going back keeps the list and its scroll position.
    if (!self || !chosen) co_return;
    applyFilter(*chosen);
}

void TransactionHistoryPage::startExport() { export_->exportTransactionHistory(currentRequest()); }

void TransactionHistoryPage::onScrolled() {
    const auto* info = std::get_if<tavoro::TransactionHistoryInfo>(&history_->state());
    // More rows are requested just from a loaded state that is not the last page. While a load is
    // in progress the state is not TransactionHistoryInfo, so further scroll events during it do
    // not advance page_ again.
    if (!info || info->lastPage) return;
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // The next page is requested within 100 of the bottom, before the user gets there: with a
    // maximum of 1000, a value of 899 does nothing and 900 loads.
    if (bar->value() < bar->maximum() - 100) return;
    // The number has to go up before load, because currentRequest reads page_.
    ++page_;
    load();
}

void TransactionHistoryPage::onHistory() {
    // A first page means a new result, in which the selected transaction may not appear, so the
    // selection is dropped. Later pages extend the same list and keep it. The check for an
    // existing selection avoids removing nothing.
    if (const auto* loading = std::get_if<tavoro::TransactionHistoryLoading>(&history_->state());
        loading && loading->firstPage && selection_->state().selected) {
        selection_->remove();
    }
    redrawList();
}

void TransactionHistoryPage::onExport() {
    // Runs for every export state, so the progress display is gone before a message appears,
    // whichever way the export ended. The loading state puts it up again just below.
    zt_core::ProgressHelper::hideProgress(this);
    const auto& state = export_->state();
    if (std::holds_alternative<tavoro::ExportTransactionHistoryLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this);
        return;
    }
    if (const auto* error = std::get_if<tavoro::ExportTransactionHistoryError>(&state)) {
        zt_core::showSnackBar(this, error->message, {zt_core::AlertType::error});
        return;
    }
    if (const auto* done = std::get_if<tavoro::ExportTransactionHistoryResult>(&state)) {
        // The address comes from the server: only an absolute https address
        // goes to the browser.
        const bool opened = tavoro::isOpenableExportPath(done->path) &&
                            zt_core::DownloadHelper::downloadAndOpen(done->path.trimmed()).action ==
                                zt_core::DownloadAction::openedInBrowser;
        // Success means the browser was actually opened. A path that was turned down and a
        // download that ended in another action both lead to the failure message.
        if (opened)
            zt_core::showSnackBar(this, QStringLiteral("Opening download in your browser…"), {zt_core::AlertType::success});
        else
            zt_core::showSnackBar(this, QStringLiteral("We couldn't download this file."), {zt_core::AlertType::error});
    }
}

// Builds one tappable row: avatar letter, title and subtitle, then amount above status. A tap only
// changes the selection; the highlight follows when the list is redrawn.
QWidget* TransactionHistoryPage::buildRow(const zt_core::TransactionHistories& t, bool selected, QWidget* parent) {
    QPointer<TransactionHistoryPage> self(this);
    // The handler keeps its own copy of the transaction, because the list that t refers to belongs
    // to the history state and can be replaced while the row exists.
    auto* row = new TapFrame([self, t] {
        if (self) self->selection_->select(t);
    }, parent);
    row->setObjectName(QStringLiteral("historyRow"));
    row->setProperty("selected", selected);
    // The selector names the row's id because QLabel is itself a QFrame; a bare QFrame rule would
    // also draw the background and border on the labels inside.
    row->setStyleSheet(selected ? QStringLiteral("QFrame#historyRow { background: #E8F2FF; border: 1px solid #2A6AB4; "
                                                 "border-radius: 10px; }")
                                : QStringLiteral("QFrame#historyRow { background: white; border-radius: 10px; }"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 8, 10, 8);
    auto* avatar = textLabel(tavoro::avatarLetter(t), QStringLiteral("historyAvatar"), row,
                             QStringLiteral("background: #E3F0FF; color: #0D3C7A; border-radius: 16px; font-weight: 700;"));
    // A square of 32 with a corner radius of 16 gives a round avatar.
    avatar->setFixedSize(32, 32);
    avatar->setAlignment(Qt::AlignCenter);
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->addWidget(textLabel(tavoro::rowTitle(t), QStringLiteral("historyTitle"), row, QStringLiteral("font-weight: 600;")));
    texts->addWidget(textLabel(tavoro::rowSubtitle(t), QStringLiteral("historySubtitle"), row,
                               QStringLiteral("color: #6B7280; font-size: 11px;")));
    layout->addLayout(texts, 1);
    auto* right = new QVBoxLayout;
    const AmountTone tone = tavoro::amountTone(t);
    auto* amount = textLabel(tavoro::amountText(t), QStringLiteral("historyAmount"), row,
                             QStringLiteral("font-weight: 700; color: %1;").arg(toneColour(tone)));
    // The tone is stored as a number too, so it can be read from the widget apart from its colour.
    amount->setProperty("tone", static_cast<int>(tone));
    right->addWidget(amount, 0, Qt::AlignRight);
    right->addWidget(historyStatusChip(t, row), 0, Qt::AlignRight);
    layout->addLayout(right);
    return row;
}

// Rebuilds the list from the history and selection states. A message stands alone while a first
// page loads or when there is nothing to show; otherwise the rows come first, followed by a
// loading or end note.
void TransactionHistoryPage::redrawList() {
    cart_options::clearLayout(rows_);
    QWidget* parent = rows_->parentWidget();
    const auto& state = history_->state();
    auto centred = [&](const QString& text, const QString& name) {
        auto* label = textLabel(text, name, parent, QStringLiteral("color: #6B7280;"));
        label->setAlignment(Qt::AlignCenter);
        // The stretch of 1 lets a lone message take the free height, which puts its centred text
        // in the middle of the pane.
        rows_->addWidget(label, 1);
    };
    // Points into the history state instead of copying the rows, so it is valid just for this
    // redraw.
    const std::vector<zt_core::TransactionHistories>* shown = nullptr;
    bool more = false, last = false;
    if (const auto* loading = std::get_if<tavoro::TransactionHistoryLoading>(&state)) {
        if (loading->firstPage) {
            centred(QStringLiteral("Loading…"), QStringLiteral("historyProgress"));
            return;
        }
        // While a further page loads, the rows already fetched stay visible and the loading text
        // goes below them.
        shown = &loading->loaded;
        more = true;
    } else if (const auto* info = std::get_if<tavoro::TransactionHistoryInfo>(&state)) {
        shown = &info->loaded;
        last = info->lastPage;
    } else if (std::holds_alternative<tavoro::TransactionHistoryInitial>(state)) {
        centred(QStringLiteral("Loading…"), QStringLiteral("historyProgress"));
        return;
    }
    // Reached with an empty list, and also with a state that is none of the three handled above,
    // since shown is then still null.
    if (!shown || shown->empty()) {
        centred(QStringLiteral("No transactions found"), QStringLiteral("historyEmpty"));
        return;
    }
    const auto& chosen = selection_->state().selected;
    // The highlight is found by comparing lastPaymentDate instead of a position or pointer, so it
    // survives a rebuild and the arrival of more rows. Without a selection no row is highlighted.
    for (const auto& t : *shown)
        rows_->addWidget(buildRow(t, chosen && chosen->lastPaymentDate == t.lastPaymentDate, parent));
    if (more) centred(QStringLiteral("Loading…"), QStringLiteral("historyMoreProgress"));
    if (last)
        rows_->addWidget(textLabel(QStringLiteral("No more transactions to show"), QStringLiteral("historyEnd"), parent,
                                   QStringLiteral("color: #9E9E9E; padding: 8px;")),
                         0, Qt::AlignHCenter);
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows_->addStretch(1);
}

// Rebuilds the right pane from the selection: reference and date, account and amount, chips and
// fee, a summary card, then one card per part payment. It runs even while the pane is hidden, so
// the content is ready when the layout grows.
void TransactionHistoryPage::redrawDetail() {
    cart_options::clearLayout(detail_);
    QWidget* parent = detail_->parentWidget();
    const auto& chosen = selection_->state().selected;
    if (!chosen) {
        auto* none = textLabel(QStringLiteral("No transaction selected"), QStringLiteral("historyNoSelection"), parent,
                               QStringLiteral("color: #6B7280;"));
        none->setAlignment(Qt::AlignCenter);
        detail_->addWidget(none, 1);
        return;
    }
    const zt_core::TransactionHistories& t = *chosen;
    // Puts two widgets on one line; the left one takes the spare width, which pushes the right one
    // to the edge.
    auto pair = [&](QWidget* left, QWidget* right) {
        auto* line = new QHBoxLayout;
        line->addWidget(left, 1);
        line->addWidget(right);
        detail_->addLayout(line);
    };
    pair(textLabel(QStringLiteral("Ref ID: ") + tavoro::detailReference(t), QStringLiteral("detailRef"), parent,
                   QStringLiteral("font-weight: 600;")),
         textLabel(tavoro::detailDate(t), QStringLiteral("detailDate"), parent));
    const AmountTone tone = tavoro::amountTone(t);
    // A zero amount is grey whatever its direction. For other amounts isDebit decides between red
    // and green, so the row's tone is not simply reused.
    const QString detailTone = tone == AmountTone::zero ? toneColour(AmountTone::zero)
                               : tavoro::isDebit(t)      ? toneColour(AmountTone::debit)
                                                         : toneColour(AmountTone::credit);
    pair(textLabel(QStringLiteral("NUBAN: ") + t.accountNumber, QStringLiteral("detailNuban"), parent),
         textLabel(tavoro::amountText(t), QStringLiteral("detailAmount"), parent,
                   QStringLiteral("font-size: 22px; font-weight: 700; color: %1;").arg(detailTone)));
    auto* chips = new QWidget(parent);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->addWidget(historyStatusChip(t, chips));
    chipRow->addWidget(historyTypeChip(t, chips));
    chipRow->addStretch(1);
    pair(chips, textLabel(tavoro::detailFee(t), QStringLiteral("detailFee"), parent));
    detail_->addWidget(dashedLine(parent));
    detail_->addWidget(textLabel(QStringLiteral("Payments"), QStringLiteral("detailPayments"), parent,
                                 QStringLiteral("font-weight: 600; font-size: 16px;")));
    // Makes one white box of label and value lines and adds it to the pane. The given name is both
    // the object name and the style selector, so the two have to match for the background to
    // apply.
    auto card = [&](const std::vector<std::pair<QString, QString>>& lines, const QString& name) {
        auto* box = new QFrame(parent);
        box->setObjectName(name);
        box->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 10px; }").arg(name));
        auto* column = new QVBoxLayout(box);
        for (const auto& [label, value] : lines) {
            auto* line = new QHBoxLayout;
            auto* labelWidget = textLabel(label, QStringLiteral("cardLabel"), box, QStringLiteral("color: #6B7280;"));
            // One fixed width lines the values up in a column. A window 1280 wide gives 320, while
            // one 300 wide would give 75 and gets the minimum of 80. The width is taken when the
            // card is built.
            labelWidget->setFixedWidth(std::max(80, window()->width() / 4));
            line->addWidget(labelWidget);
            line->addWidget(textLabel(value, QStringLiteral("cardValue"), box, QStringLiteral("font-weight: 600;")), 1);
            column->addLayout(line);
        }
        detail_->addWidget(box);
    };
    // An absent paid amount is shown as zero money, so the line is never left out.
    card({{QStringLiteral("Amount"), tavoro::money(t.payedAmount.value_or(0))},
          {QStringLiteral("Bank"), t.bankName},
          {QStringLiteral("Payer"), tavoro::detailPayer(t)}},
         QStringLiteral("detailSummary"));
    // The list is optional and may also be empty; in both cases the heading and its cards are left
    // out. With two parts the heading reads "Payment Breakdown (2)".
    if (t.partPayments && !t.partPayments->empty()) {
        detail_->addWidget(textLabel(QStringLiteral("Payment Breakdown (%1)").arg(t.partPayments->size()),
                                     QStringLiteral("detailBreakdown"), parent, QStringLiteral("font-weight: 600;")));
        for (const auto& part : *t.partPayments) {
            // Each part is turned into lines together with its parent transaction, and the cards
            // share one object name.
            card(tavoro::partPaymentRows(part, t), QStringLiteral("partPaymentCard"));
            detail_->addSpacing(12);
        }
    }
    // Keeps the details at the top of the pane when they are shorter than it.
    detail_->addStretch(1);
}

}  // namespace rodi

#include "moc_transaction_history_page.cpp"
