/*
 * Shows HSN codes and their tax slabs as a scrolling column of cards, filled page by page from a
 * cubit that the page owns. Typing, Retry and scrolling ask the cubit for work; its stateChanged
 * signal runs render(), which picks one of four stacked views: spinner, failure, empty text or
 * list. renderList() compares the cubit's mappings with shown_, the record of the cards on screen,
 * and replaces the cards that differ. build() must come before the first render(), which uses the
 * widgets it creates.
 */
#include "rodi/app/ui/settings/hsn_mapping/hsn_mapping_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kHsnRoute = QStringLiteral("/settings/hsn-mapping");
const QString kHsnTag = QStringLiteral("HsnMappingPage");

// The plain text format matters for texts that come from outside, such as an error message: angle
// brackets in them are shown as typed and not read as rich text.
QLabel* hsnPlainLabel(const QString& text, int pixelSize, int weight, const QString& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                             .arg(color)
                             .arg(pixelSize)
                             .arg(weight));
    return label;
}

// Asks for the use case only when it is registered; otherwise the page is still built and its
// cubit receives a null pointer.
std::shared_ptr<GetHsnMappingsUseCase> locatorHsnUseCase() {
    if (!zt_core::CoreDependencyInjection::isRegistered<GetHsnMappingsUseCase>()) return nullptr;
    return zt_core::CoreDependencyInjection::inject<GetHsnMappingsUseCase>();
}

// Compares the slabs by the texts a card would show, position by position, so a difference that
// does not reach the screen causes no new card. The same slabs in another order count as
// different.
bool sameSlabs(const std::vector<zt_core::HsnCodeTaxSlabMappingDTO>& a,
               const std::vector<zt_core::HsnCodeTaxSlabMappingDTO>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (HsnMappingCard::slabTexts(a[i]) != HsnMappingCard::slabTexts(b[i])) return false;
    }
    return true;
}

}  // namespace

// ---- the card ----

QStringList HsnMappingCard::slabTexts(const zt_core::HsnCodeTaxSlabMappingDTO& slab) {
    // The slabs are the Indian tax's: the rupee sign whatever the store's currency.
    const QString rupee = QStringLiteral("₹");
    // A slab from 0 to 1000 with a tax rate of 5 and an empty cess rate gives "₹0", "₹1000", "5%",
    // "N/A". The order must match the header of the card's table, as the cells are placed by
    // index.
    return {rupee + QString::number(slab.fromAmount), rupee + QString::number(slab.toAmount),
            QString::number(slab.taxRate) + QLatin1Char('%'),
            slab.cessRate.isEmpty() ? QStringLiteral("N/A") : slab.cessRate + QLatin1Char('%')};
}

// The card is drawn once from the slabs and has no way to update them; the page swaps in a new
// card when they change. With no slabs just the row of column titles remains.
HsnMappingCard::HsnMappingCard(qint64 code, const std::vector<zt_core::HsnCodeTaxSlabMappingDTO>& slabs,
                               QWidget* parent)
    : QWidget(parent), code_(code) {
    setObjectName(QStringLiteral("hsnMappingCard"));
    setProperty("hsnCode", code);
    // A QWidget subclass paints its style sheet background only with this attribute. The id
    // selector below keeps the border off the labels inside the card.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hsnMappingCard { background: white; border: 1px solid #E3E8EF; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(zt_widgets::widgetIcon(QStringLiteral("sell"), 18, 18, zt_widgets::themePrimary(), this));
    auto* heading = hsnPlainLabel(QStringLiteral("HSN Code: %1").arg(code), 15, 600, QStringLiteral("#161747"), this);
    heading->setObjectName(QStringLiteral("hsnCardTitle"));
    title->addWidget(heading);
    title->addStretch();
    column->addLayout(title);

    auto* table = new QWidget(this);
    table->setObjectName(QStringLiteral("hsnSlabTable"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const QStringList header{QStringLiteral("From Amount"), QStringLiteral("To Amount"), QStringLiteral("Tax Rate"),
                             QStringLiteral("Cess Rate")};
    // Widths in the ratio 2 : 2 : 1.2 : 1.2.
    const int stretch[] = {20, 20, 12, 12};
    // One index serves both header and stretch, so the two need equal lengths. The factors add up
    // to 64: an amount column gets about 20/64 of the width (31%) and a rate column 12/64 (19%).
    for (int c = 0; c < header.size(); ++c) {
        grid->addWidget(hsnPlainLabel(header[c], 12, 600, QStringLiteral("#6B7280"), table), 0, c);
        grid->setColumnStretch(c, stretch[c]);
    }
    // Row 0 holds the column titles, so the slabs start at row 1.
    int row = 1;
    for (const auto& slab : slabs) {
        const QStringList texts = slabTexts(slab);
        for (int c = 0; c < texts.size(); ++c) {
            auto* cell = hsnPlainLabel(texts[c], 13, 400, QStringLiteral("#161747"), table);
            cell->setObjectName(QStringLiteral("hsnSlabCell"));
            grid->addWidget(cell, row, c);
        }
        ++row;
    }
    column->addWidget(table);
}

// ---- the page ----

QCoro::Task<QVariant> HsnMappingPage::navigate(QWidget* context) {
    // The page is constructed, and has already asked for its first load, before rodiNavigate is
    // entered.
    co_return co_await rodiNavigate(context, kHsnRoute, new HsnMappingPage(), false);
}

HsnMappingPage::HsnMappingPage(QWidget* parent) : HsnMappingPage(locatorHsnUseCase(), parent) {}

HsnMappingPage::HsnMappingPage(std::shared_ptr<GetHsnMappingsUseCase> useCase, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hsnMappingPage"));
    setProperty("screenTitle", QStringLiteral("HSN Taxation Mapping"));
    // The cubit and the timer come before build(), whose connections lead to handlers that use
    // them.
    cubit_ = new HsnMappingCubit(std::move(useCase), this);
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(searchPauseMs);
    // Reads typed_ when the timer fires, not when it was started, so the latest text is searched,
    // without spaces at its ends.
    connect(searchTimer_, &QTimer::timeout, this,
            [this] { zt_logging::runGuarded(cubit_->search(typed_.trimmed()), kHsnTag); });
    build();
    // Connected before the load is started, so no state change of that load is missed; the direct
    // render() call draws the state the cubit starts with.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &HsnMappingPage::render);
    render();
    zt_logging::runGuarded(cubit_->loadInitial(), kHsnTag);
}

bool HsnMappingPage::searchPending() const { return searchTimer_->isActive(); }

// The pointers are good until the next renderList(), which may delete cards.
std::vector<HsnMappingCard*> HsnMappingPage::cards() const {
    std::vector<HsnMappingCard*> out;
    for (const ShownCard& shown : shown_) out.push_back(shown.card);
    return out;
}

void HsnMappingPage::build() {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hsnMappingPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("HSN Taxation Mapping"), {}, true, this));

    zt_widgets::SearchFieldOptions options;
    options.hint = QStringLiteral("Search by HSN Code...");
    options.showClear = true;
    search_ = new zt_widgets::SearchField(options, this);
    search_->setObjectName(QStringLiteral("hsnSearchField"));
    // Every change (a key, the clear button) waits again for the pause.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        typed_ = text;
        // start() on a running timer begins the pause anew: "84" typed at 0 ms and "847" at 300 ms
        // give a single search, for "847", at 800 ms.
        searchTimer_->start();
    });
    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 8);
    searchLayout->addWidget(search_);
    outer->addWidget(searchRow);

    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("hsnBody"));
    loading_ = zt_widgets::CommonStates::loading(body_);
    body_->addWidget(loading_);

    failure_ = new QWidget(body_);
    failure_->setObjectName(QStringLiteral("hsnFailure"));
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->addStretch();
    failureColumn->addWidget(zt_widgets::widgetIcon(QStringLiteral("warning"), 40, 40, QColor(0xD32F2F), failure_), 0,
                             Qt::AlignHCenter);
    failureText_ = hsnPlainLabel(QString(), 14, 500, QStringLiteral("#161747"), failure_);
    failureText_->setObjectName(QStringLiteral("hsnFailureText"));
    failureText_->setWordWrap(true);
    failureText_->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(failureText_);
    auto* retry = new QPushButton(QStringLiteral("Retry"), failure_);
    retry->setObjectName(QStringLiteral("hsnRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(cubit_->loadInitial(), kHsnTag); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch();
    body_->addWidget(failure_);

    empty_ = hsnPlainLabel(QStringLiteral("No mappings found."), 14, 500, QStringLiteral("#6B7280"), body_);
    empty_->setObjectName(QStringLiteral("hsnEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty_);

    scroll_ = new QScrollArea(body_);
    scroll_->setObjectName(QStringLiteral("hsnList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it; the arrows and Page keys scroll
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("hsnListContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#hsnListContent { background: #F4F6FA; }"));
    cardColumn_ = new QVBoxLayout(content);
    cardColumn_->setContentsMargins(16, 4, 16, 16);
    cardColumn_->setSpacing(10);
    progressRow_ = zt_widgets::CommonStates::loading(content);
    progressRow_->setObjectName(QStringLiteral("hsnProgressRow"));
    progressRow_->setFixedHeight(48);
    // The progress row stays below the cards because renderList() inserts at its index. The
    // stretch after it keeps a short list at the top.
    cardColumn_->addWidget(progressRow_);
    cardColumn_->addStretch();
    scroll_->setWidget(content);
    body_->addWidget(scroll_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &HsnMappingPage::maybeLoadMore);
    // The range changes when cards are added or the window is resized, without the user scrolling,
    // so the need for more is checked then too.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &HsnMappingPage::maybeLoadMore);
    outer->addWidget(body_, 1);
}

// Failure is tested first and leaves before renderList(): the cards and shown_ stay as they were
// behind the failure view, ready to be compared with the next good state.
void HsnMappingPage::render() {
    const HsnMappingState& s = cubit_->state();
    if (s.status == HsnMappingStatus::failure) {
        failureText_->setText(s.errorMessage.value_or(QStringLiteral("Something went wrong")));
        body_->setCurrentWidget(failure_);
        return;
    }
    if (s.mappings.empty()) {
        renderList();  // lets the cards of an earlier search go
        // The cast gives both branches of the conditional the same pointer type.
        body_->setCurrentWidget(s.status == HsnMappingStatus::loading ? loading_ : static_cast<QWidget*>(empty_));
        return;
    }
    renderList();
    // Mappings already there keep the list in view even while the status is loading, so the
    // spinner does not replace it.
    body_->setCurrentWidget(scroll_);
}

// Works in three steps: keep the leading cards whose codes match, drop the rest, then append what
// is new. With 1001, 1002, 1003 shown and 1001, 1002, 1005, 1006 in the state, kept is 2, the card
// of 1003 goes and two cards are added.
void HsnMappingPage::renderList() {
    const HsnMappingState& s = cubit_->state();
    // A later page only appends (and may renew a code already shown): the
    // cards of the codes already there stay, so the scroll position holds.
    size_t kept = 0;
    while (kept < shown_.size() && kept < s.mappings.size() && shown_[kept].code == s.mappings[kept].first) ++kept;
    while (shown_.size() > kept) {
        // Deleting a widget also takes it out of its layout; the entry is popped with it so that
        // shown_ holds no dangling pointer.
        delete shown_.back().card;
        shown_.pop_back();
    }
    for (size_t i = 0; i < kept; ++i) {
        if (sameSlabs(shown_[i].slabs, s.mappings[i].second)) continue;
        auto* renewed = new HsnMappingCard(s.mappings[i].first, s.mappings[i].second);
        // The new card goes in while the old one still marks the place. Were the old one deleted
        // first, indexOf() would give -1 and the card would land at the very end, below the
        // stretch.
        cardColumn_->insertWidget(cardColumn_->indexOf(shown_[i].card), renewed);
        delete shown_[i].card;
        shown_[i] = {s.mappings[i].first, s.mappings[i].second, renewed};
    }
    // Each insertion pushes the progress row down by one: with 50 cards it is at index 50, the
    // next card takes 50 and the row moves to 51.
    int insertAt = cardColumn_->indexOf(progressRow_);
    for (size_t i = kept; i < s.mappings.size(); ++i) {
        auto* card = new HsnMappingCard(s.mappings[i].first, s.mappings[i].second);
        cardColumn_->insertWidget(insertAt++, card);
        shown_.push_back({s.mappings[i].first, s.mappings[i].second, card});
    }
    progressRow_->setVisible(!s.mappings.empty() && !s.hasReachedMax);
}

void HsnMappingPage::maybeLoadMore() {
    const HsnMappingState& s = cubit_->state();
    if (s.hasReachedMax || s.status != HsnMappingStatus::success || s.mappings.empty()) return;
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // A list that does not fill the page cannot be scrolled: it asks at once.
    if (bar->maximum() > 0 && bar->value() < 0.9 * bar->maximum()) return;
    // Reached only when the last status was success, more is expected and at least one mapping is
    // there.
    zt_logging::runGuarded(cubit_->loadMore(), kHsnTag);
}

}  // namespace rodi

#include "moc_hsn_mapping_page.cpp"
