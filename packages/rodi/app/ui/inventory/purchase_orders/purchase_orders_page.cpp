/*
 * Shows the purchase orders of a date range as a searchable list of cards, with the chosen order's
 * detail beside it on a large window or on a page of its own on a smaller one. Fetches go through
 * the order cubit, and each state it reports puts either a message or the filtered list into a
 * stacked area. The list model copies no orders: it points into the cubit's current result and
 * keeps the indexes that passed the search. The chosen order lives in the selection cubit, whose
 * changes re-mark the cards and rebuild the detail pane.
 */
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"

#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"
#include "rodi/app/ui/inventory/purchase_orders/kept_purchase_order_offer.h"
#include "rodi/app/ui/inventory/purchase_orders/po_requisition_selection_page.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/inventory/inventory_page_front.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_order_detail_widget.h"
#include "rodi/domain/inventory/purchase_orders/purchase_order_detail_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kPurchaseOrdersTag = QStringLiteral("PurchaseOrdersPage");
const QColor kPoListInk(0xFF111827u);
const QColor kPoListMuted(0xFF6B7280u);
const QColor kPoSelectedBorder(0xFF03A9F4u);  // light blue
// Height of a list row, not of the white card: paint() takes 5 px off the top and the bottom, so
// 100 leaves a 90 px card with 70 px inside its padding. The id and time lines fill 40 of those
// and the bottom row 24, which leaves 6 between them; a row under 94 px would make them overlap.
constexpr int kPoCardHeight = 100;

QString poDateCardText(const zt_core::DateTimeRange& range) {
    return zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.start) + QStringLiteral(" to ") +
           zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.end);
}

// The label sits in a holder with its own layout, so the text stays centred whatever size the
// holder is stretched to. With a null parent the result has no owner until the caller adds it to a
// layout.
QWidget* poCentredText(const QString& text, const QString& name, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    auto* label = rodi::plainLabel(text, name, 15, 600, kPoListMuted, holder);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label, 0, Qt::AlignCenter);
    return holder;
}

}  // namespace

// ---- the model ----

void PurchaseOrderListModel::setOrders(const std::vector<zt_core::PurchaseOrder>* orders, std::vector<int> kept) {
    // The orders are borrowed, not copied, and `kept` holds indexes into them, so the vector has
    // to stay in place while the model uses it. The page passes the vector inside the cubit's
    // result, and passes null when another kind of state is reported. Null orders drop the indexes
    // too, so the row count falls to 0.
    beginResetModel();
    orders_ = orders;
    kept_ = orders ? std::move(kept) : std::vector<int>{};
    endResetModel();
}

void PurchaseOrderListModel::setSelectedId(std::optional<QString> id) {
    selectedId_ = std::move(id);
    // With no rows, rowCount() - 1 would be -1 and give an invalid index, so nothing is emitted
    // then. Otherwise the whole range is announced, since both the card that loses the mark and
    // the one that gains it must be repainted.
    if (!kept_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

int PurchaseOrderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kept_.size());
}

const zt_core::PurchaseOrder* PurchaseOrderListModel::orderAt(int row) const {
    // A row is a position in kept_, which in turn holds the position in the full list: with kept_
    // = {2, 5}, row 1 gives orders[5] and row 2 gives null. An invalid index has row -1 and gives
    // null as well, so callers test the pointer instead of the row.
    if (!orders_ || row < 0 || row >= rowCount()) return nullptr;
    return &(*orders_)[static_cast<std::size_t>(kept_[static_cast<std::size_t>(row)])];
}

QVariant PurchaseOrderListModel::data(const QModelIndex& index, int role) const {
    const zt_core::PurchaseOrder* order = orderAt(index.row());
    if (!order) return {};
    const zt_core::PurchaseOrderSummary& s = order->summary;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case IdRole: return s.purchaseOrderID;
        case DateRole: return PurchaseOrderDetailRules::cardDateAndTime(s.orderCreationTimeLocal).first;
        case TimeRole: return PurchaseOrderDetailRules::cardDateAndTime(s.orderCreationTimeLocal).second;
        case AmountRole: return zt_core::NumberFormatter::roundDouble(s.grossBill);
        // Trimmed so that a status made of blanks counts as empty, which makes paint() leave the
        // pill out.
        case StatusRole: return s.fulfillmentStatus.trimmed();
        // The mark goes by id, not by row, so it stays on the same order when a search or a new
        // answer moves that order to another row.
        case SelectedRole: return selectedId_ && *selectedId_ == s.purchaseOrderID;
        default: return {};
    }
}

// ---- the card ----

QSize PurchaseOrderCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The height does not depend on the index, which the list's uniform item sizes rely on.
    return QSize(option.rect.width(), kPoCardHeight);
}

void PurchaseOrderCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // The view uses one painter for many rows, so the pen, brush, font and render hint set here
    // are put back by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // For a row 300 px wide at the origin the card runs from (10, 5) to (290, 95) and the inner
    // box from (24, 15) to (276, 85), 252 by 70 px. Neighbouring cards end up 10 px apart.
    const QRectF card = QRectF(option.rect).adjusted(10, 5, -10, -5);
    const bool selected = index.data(PurchaseOrderListModel::SelectedRole).toBool();
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    painter->setBrush(Qt::white);
    painter->setPen(selected ? QPen(kPoSelectedBorder, 2) : QPen(QColor(0xFFE5E7EBu), 1));
    painter->drawRoundedRect(card, 10, 10);
    // Keyboard focus is drawn apart from the selection, because the arrow keys can rest on a card
    // that is not the chosen order. The dashed ring lies 3 px inside the border so that both stay
    // visible.
    if (focused) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(0xFF2A6AB4u), 1, Qt::DashLine));
        painter->drawRoundedRect(card.adjusted(3, 3, -3, -3), 8, 8);
    }
    const QRectF inner = card.adjusted(14, 10, -14, -10);
    QFont base = option.font;
    base.setPixelSize(12);
    QFont bold = base;
    bold.setPixelSize(15);
    bold.setWeight(QFont::Bold);
    const QString date = index.data(PurchaseOrderListModel::DateRole).toString();
    painter->setFont(base);
    // The date is measured before the id is placed, since the id gets what the date leaves. In an
    // inner box of 252 px, a 70 px date and the 12 px gap leave 170 px, and a longer id is elided
    // at that width. The font measured must be the one the date is drawn with.
    const int dateWidth = QFontMetrics(base).horizontalAdvance(date);
    painter->setPen(kPoListMuted);
    painter->drawText(QRectF(inner.right() - dateWidth, inner.top(), dateWidth, 20), Qt::AlignRight | Qt::AlignVCenter,
                      date);
    painter->setFont(bold);
    painter->setPen(kPoListInk);
    const QRectF idBox(inner.left(), inner.top(), inner.width() - dateWidth - 12, 20);
    painter->drawText(idBox, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(index.data(PurchaseOrderListModel::IdRole).toString(),
                                                    Qt::ElideRight, static_cast<int>(idBox.width())));
    painter->setFont(base);
    painter->setPen(kPoListMuted);
    painter->drawText(QRectF(inner.left(), inner.top() + 22, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(PurchaseOrderListModel::TimeRole).toString());
    QFont amountFont = base;
    amountFont.setPixelSize(17);
    amountFont.setWeight(QFont::Bold);
    painter->setFont(amountFont);
    painter->setPen(QColor(0xFF2A6AB4u));
    const QString amount = zt_widgets::PriceText::textFor(index.data(PurchaseOrderListModel::AmountRole).toDouble(),
                                                          zt_auth::SessionManager::instance().currencyCode(), false, {});
    // The bottom row hangs from the inner bottom edge, not from the lines above. The amount has
    // the left half, 126 of 252 px, and the status pill grows leftwards from the right edge.
    painter->drawText(QRectF(inner.left(), inner.bottom() - 24, inner.width() / 2, 24), Qt::AlignLeft | Qt::AlignVCenter,
                      amount);
    const QString status = index.data(PurchaseOrderListModel::StatusRole).toString();
    if (!status.isEmpty()) {
        const zt_widgets::StatusChipStyle chip =
            zt_widgets::statusChipStyle(status, QStringLiteral("assets/svg/currency_rupee.svg"), option.widget);
        QFont chipFont = base;
        chipFont.setWeight(QFont::DemiBold);
        painter->setFont(chipFont);
        // Measured in the semi-bold chip font, then widened by 10 px on each side: a 50 px label
        // gives a 70 px pill. The corner radius of 12 is half the height of 24, which makes the
        // ends round.
        const int textWidth = QFontMetrics(chipFont).horizontalAdvance(chip.label);
        const QRectF pill(inner.right() - textWidth - 20, inner.bottom() - 24, textWidth + 20, 24);
        painter->setPen(Qt::NoPen);
        painter->setBrush(chip.background);
        painter->drawRoundedRect(pill, 12, 12);
        painter->setPen(chip.text);
        painter->drawText(pill, Qt::AlignCenter, chip.label);
    }
    painter->restore();
}

// ---- the page ----

PurchaseOrdersPage* PurchaseOrdersPage::withBlocProvider() {
    // The page takes both cubits in its constructor, so they have to exist first and are made
    // without a parent. They are handed to the page afterwards and deleted with it; a caller that
    // uses the constructor directly keeps the ownership of its own cubits.
    auto* cubit = new PurchaseOrderCubit();
    auto* selection = new zt_core::SingleSelectionCubit<zt_core::PurchaseOrder>();
    auto* page = new PurchaseOrdersPage(cubit, selection);
    cubit->setParent(page);
    selection->setParent(page);
    return page;
}

QCoro::Task<QVariant> PurchaseOrdersPage::navigate(QWidget* context) {
    auto opening = rodiNavigate(context, QStringLiteral("/purchase-orders"), withBlocProvider());
    co_return co_await std::move(opening);
}

PurchaseOrdersPage::PurchaseOrdersPage(PurchaseOrderCubit* cubit,
                                       zt_core::SingleSelectionCubit<zt_core::PurchaseOrder>* selection,
                                       QWidget* parent)
    : QWidget(parent), cubit_(cubit), selection_(selection) {
    setObjectName(QStringLiteral("purchaseOrdersPage"));
    // Set before the list pane is built, because buildSearchAndDate() writes the range on the date
    // card. Both ends are the same moment, so the card opens with today's date on both sides.
    const QDateTime now = zt_core::DateTimeUtils::now();
    dateRange_ = {now, now};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    pane_ = new QWidget;
    pane_->setObjectName(QStringLiteral("purchaseOrderPane"));
    auto* paneBox = new QVBoxLayout(pane_);
    paneBox->setContentsMargins(0, 0, 0, 0);
    // purchaseOrderListWidget() creates model_, list_, area_ and keptOffer_ as a side effect. The
    // calls below use them without a null check, so the list pane has to be built before any of
    // those calls.
    auto* scaffold = new zt_widgets::CustomAdaptiveScaffold(nullptr, purchaseOrderListWidget(), pane_, 0.3,
                                                            QColor(0xFFF5F7FAu), this);
    column->addWidget(scaffold);
    QPointer<PurchaseOrdersPage> self(this);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->buildPurchaseOrderSummary();
    });
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (!self) return;
        // The single path from a selection to the screen: code that changes the choice calls
        // select() on the cubit and leaves the card mark and the detail pane to this handler.
        const auto& chosen = self->selection_->state().selected;
        self->model_->setSelectedId(chosen ? std::optional<QString>(chosen->summary.purchaseOrderID) : std::nullopt);
        self->showDetail();
    });
    // The connections above carry later changes, so the first message and the first pane content
    // are drawn by hand. The fetch comes last, with the handlers in place, so that a state it sets
    // at once is shown too.
    buildPurchaseOrderSummary();
    showDetail();
    fetchPurchaseOrdersData();
}

QWidget* PurchaseOrdersPage::purchaseOrderListWidget() {
    const auto t = zt_widgets::textsOf(this);
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("purchaseOrderListPane"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(t->purchase_orders(), {}, true, left);
    bar->setObjectName(QStringLiteral("purchaseOrdersBar"));
    column->addWidget(bar);
    column->addWidget(buildSearchAndDate(left));
    // An order kept without an answer is offered above the list, where the
    // buyer who raised it looks for it; the list stays usable beside it.
    auto* offerBox = new QWidget(left);
    auto* offerRow = new QVBoxLayout(offerBox);
    offerRow->setContentsMargins(12, 0, 12, 6);
    keptOffer_ = new KeptPurchaseOrderOffer([] { return CreatePurchaseOrderServices::fromLocator(); }, offerBox);
    offerRow->addWidget(keptOffer_);
    column->addWidget(offerBox);
    QPointer<PurchaseOrdersPage> page(this);
    // The reload keeps the date range and the search text as they are.
    connect(keptOffer_, &KeptPurchaseOrderOffer::listChanged, this, [page] {
        if (page) page->fetchPurchaseOrdersData();
    });
    auto* area = new QWidget(left);
    area->setObjectName(QStringLiteral("purchaseOrdersArea"));
    area_ = new QStackedLayout(area);
    list_ = new QListView(area);
    list_->setObjectName(QStringLiteral("purchaseOrdersList"));
    list_->setFrameShape(QFrame::NoFrame);
    // Lets the view take one size for every row instead of asking for each; this holds as long as
    // the delegate returns a fixed height.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection is off because the chosen card comes from SelectedRole. The current
    // row still moves with the keyboard, and the delegate draws it as the focus ring.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    model_ = new PurchaseOrderListModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new PurchaseOrderCardDelegate(list_));
    QPointer<PurchaseOrdersPage> self(this);
    // clicked brings the mouse and activated the Enter key; both end in onCardActivated(), so the
    // two ways of opening an order cannot drift apart.
    connect(list_, &QListView::clicked, this, [self](const QModelIndex& index) {
        if (self) self->onCardActivated(index);
    });
    connect(list_, &QListView::activated, this, [self](const QModelIndex& index) {
        if (self) self->onCardActivated(index);
    });
    // The list stays in the stack for the life of the page. Messages are added beside it and only
    // the current widget changes, so the list need not be rebuilt after a reload.
    area_->addWidget(list_);
    column->addWidget(area, 1);
    column->addWidget(buildBottomActions(left));
    return left;
}

QWidget* PurchaseOrdersPage::buildSearchAndDate(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 6);
    column->setSpacing(8);
    QPointer<PurchaseOrdersPage> self(this);
    cart::SearchBarWidget::Options options;
    options.showFilter = true;
    options.onFilter = [self] {
        if (self) zt_logging::runGuarded(self->showFilterSheet(), kPurchaseOrdersTag);
    };
    options.showClear = true;
    options.onChanged = [self](const QString& text) {
        if (self) self->onSearchChanged(text);
    };
    search_ = new cart::SearchBarWidget(std::move(options), box);
    search_->setObjectName(QStringLiteral("purchaseOrdersSearch"));
    search_->lineEdit()->setObjectName(QStringLiteral("purchaseOrdersSearchField"));
    column->addWidget(search_);
    // The text is a copy of the range at this moment; setDateRange() has to write it again
    // whenever the range changes.
    dateCard_ = new QPushButton(poDateCardText(dateRange_), box);
    dateCard_->setObjectName(QStringLiteral("purchaseOrdersDateCard"));
    dateCard_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    dateCard_->setCursor(Qt::PointingHandCursor);
    dateCard_->setMinimumHeight(40);
    dateCard_->setStyleSheet(QStringLiteral(
        "QPushButton#purchaseOrdersDateCard { background: white; border: 1px solid #E5E7EB; border-radius: 8px;"
        " color: #111827; font-size: 13px; text-align: left; padding: 0 12px; }"
        "QPushButton#purchaseOrdersDateCard:focus { border: 1px solid #2A6AB4; }"));
    connect(dateCard_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->pickDateRange(), kPurchaseOrdersTag);
    });
    column->addWidget(dateCard_);
    return box;
}

QWidget* PurchaseOrdersPage::buildBottomActions(QWidget* parent) {
    const auto t = zt_widgets::textsOf(this);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("purchaseOrdersActions"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, box);
    row->setContentsMargins(10, 8, 10, 12);
    row->setSpacing(8);
    actions_ = row;
    // The page watches the box's resizes in eventFilter(), which picks the direction of the row.
    // actions_ is set first, as the filter ignores events while it is null.
    box->installEventFilter(this);
    QPointer<PurchaseOrdersPage> self(this);
    // The form and the requisition picker open over the list; it is
    // fetched again once the pages above it close after an order was saved.
    // Two equal buttons side by side; in a pane too narrow for both labels
    // whole (30 % of a window just past 1200 px) they stand one above the
    // other.
    zt_widgets::ButtonOptions compact;
    compact.fontSize = 14;
    compact.horizontalPadding = 6;
    compact.verticalPadding = 12;
    auto* requisition = new zt_widgets::PrimaryOutlineButton(t->create_po_using_requisition(), [self] {
        // The press is dropped once the page is gone or another page lies in front of it, so a
        // quick second press does not open a second picker. The create button below has the same
        // check.
        if (!self || !inventoryPageInFront(self)) return;
        zt_logging::runGuarded(PoRequisitionSelectionPage::navigateDialog(self), kPurchaseOrdersTag);
    }, compact, box);
    requisition->setObjectName(QStringLiteral("purchaseOrdersFromRequisition"));
    auto* create = new zt_widgets::PrimaryFilledButton(t->create_purchase_order(), [self] {
        if (self && inventoryPageInFront(self)) CreatePurchaseOrderFormPage::navigate(self);
    }, compact, box);
    create->setObjectName(QStringLiteral("purchaseOrdersCreate"));
    row->addWidget(requisition, 1);
    row->addWidget(create, 1);
    return box;
}

void PurchaseOrdersPage::buildPurchaseOrderSummary() {
    const auto t = zt_widgets::textsOf(this);
    QWidget* next = nullptr;
    const auto& state = cubit_->state();
    // The model points into the result that the cubit held before. It has to let go of it before
    // anything is drawn for a state without orders, or the view would read rows from a vector that
    // is no longer there.
    if (!std::holds_alternative<PurchaseOrdersResult>(state)) model_->setOrders(nullptr, {});
    if (std::holds_alternative<PurchaseOrderInitial>(state)) {
        next = poCentredText(t->please_wait(), QStringLiteral("purchaseOrdersWaiting"), nullptr);
    } else if (std::holds_alternative<PurchaseOrderLoading>(state)) {
        next = zt_widgets::CommonStates::loading();
        next->setObjectName(QStringLiteral("purchaseOrdersLoading"));
    } else if (std::holds_alternative<PurchaseOrderEmpty>(state)) {
        next = zt_widgets::CommonStates::empty();
        next->setObjectName(QStringLiteral("purchaseOrdersEmpty"));
    } else if (const auto* failed = std::get_if<PurchaseOrderError>(&state)) {
        next = zt_widgets::CommonStates::error(t->error_message(failed->message));
        next->setObjectName(QStringLiteral("purchaseOrdersError"));
    } else {
        // What remains is a result. refilter() chooses between the list and its own empty message,
        // so the message code below must not run.
        refilter();
        return;
    }
    // One message is kept at a time. The old one leaves the stack at once but is deleted later by
    // the event loop, so code still running inside it can finish.
    if (message_) {
        area_->removeWidget(message_);
        message_->deleteLater();
    }
    message_ = next;
    area_->addWidget(message_);
    area_->setCurrentWidget(message_);
}

void PurchaseOrdersPage::refilter() {
    const auto* result = std::get_if<PurchaseOrdersResult>(&cubit_->state());
    // A search typed while the list is loading ends here. The text is already in searchQuery_, and
    // it is applied when the result arrives and this method runs again.
    if (!result) return;
    const auto& orders = result->purchaseOrders.orders;
    std::vector<int> kept = filterPurchaseOrders(orders, searchQuery_);
    // Read before `kept` is moved into the model, since a moved-from vector says nothing reliable
    // about how many rows there were.
    const bool none = kept.empty();
    model_->setOrders(&orders, std::move(kept));
    const auto& chosen = selection_->state().selected;
    model_->setSelectedId(chosen ? std::optional<QString>(chosen->summary.purchaseOrderID) : std::nullopt);
    if (none) {
        // The empty message also stands for a search without a hit, not just for an answer without
        // orders. It replaces whatever message an earlier state left in the stack.
        if (message_) {
            area_->removeWidget(message_);
            message_->deleteLater();
        }
        message_ = zt_widgets::CommonStates::empty();
        message_->setObjectName(QStringLiteral("purchaseOrdersEmpty"));
        area_->addWidget(message_);
        area_->setCurrentWidget(message_);
    } else {
        // A message from an earlier state stays in the stack behind the list until the next
        // message replaces it; it is hidden because the list is the current widget.
        area_->setCurrentWidget(list_);
    }
    // After the frame, and only while the page is open.
    QPointer<PurchaseOrdersPage> self(this);
    // Several calls may queue up before the event loop gets to them. Each one reads the cubit, the
    // search text and the selection at the time it runs, so a late call works on the present list
    // and not on the one that queued it.
    QTimer::singleShot(0, this, [self] {
        if (self) self->selectFirstVisibleOrder();
    });
}

void PurchaseOrdersPage::selectFirstVisibleOrder() {
    // The state may have changed between the timer's start and this call, for example to loading
    // after a new fetch, and then there is nothing to select from.
    const auto* result = std::get_if<PurchaseOrdersResult>(&cubit_->state());
    if (!result) return;
    const auto& orders = result->purchaseOrders.orders;
    const auto& chosen = selection_->state().selected;
    // The index returned counts in the full list, not in the filtered rows, so it is used on
    // `orders` directly and never passed to orderAt().
    const std::optional<int> first =
        firstVisibleSelection(orders, filterPurchaseOrders(orders, searchQuery_),
                              chosen ? std::optional<QString>(chosen->summary.purchaseOrderID) : std::nullopt,
                              zt_core::ContextExt::isLarge(this));
    if (first) {
        selection_->select(orders[static_cast<std::size_t>(*first)]);
        return;
    }
    // A kept selection is the order by its id: when the newest answer holds
    // it changed (another terminal updated it), the pane shows it as now
    // answered, not the copy of an earlier answer.
    if (!chosen) return;
    const QString id = chosen->summary.purchaseOrderID;
    const auto fresh = std::find_if(orders.begin(), orders.end(),
                                    [&id](const zt_core::PurchaseOrder& order) { return order.summary.purchaseOrderID == id; });
    // An equal order is not selected again, as that would rebuild the detail pane and throw away
    // its scroll position on each reload. An id missing from the answer leaves the selection as it
    // is at this point.
    if (fresh != orders.end() && !(*fresh == *chosen)) selection_->select(*fresh);
}

void PurchaseOrdersPage::showDetail() {
    // The old content leaves the layout before the new one goes in, so the two never share the
    // pane. The detail widget is built anew for each choice; it holds its own order and is not
    // updated in place.
    if (paneContent_) {
        pane_->layout()->removeWidget(paneContent_);
        paneContent_->deleteLater();
    }
    const auto& chosen = selection_->state().selected;
    if (chosen) {
        paneContent_ = new PurchaseOrderDetailWidget(*chosen, pane_);
    } else {
        paneContent_ = poCentredText(zt_widgets::textsOf(this)->no_order_selected(),
                                     QStringLiteral("purchaseOrderNoneSelected"), pane_);
    }
    pane_->layout()->addWidget(paneContent_);
}

void PurchaseOrdersPage::onSearchChanged(const QString& text) {
    // Blanks at the ends do not count: typing a space after "PO-1" leaves the query the same, and
    // the list is neither reset nor filtered again.
    const QString trimmed = text.trimmed();
    if (trimmed == searchQuery_) return;
    searchQuery_ = trimmed;
    refilter();
}

void PurchaseOrdersPage::onCardActivated(const QModelIndex& index) {
    // The pointer leads into the cubit's result and is used at once. The detail page takes its
    // order by value, so it keeps a copy that a later reload does not touch.
    const zt_core::PurchaseOrder* order = model_->orderAt(index.row());
    if (!order) return;
    if (zt_core::ContextExt::isLarge(this)) {
        selection_->select(*order);
        return;
    }
    // On a smaller window the selection is left alone and the order opens over the list. The front
    // check stops a second tap from opening a second page.
    if (!inventoryPageInFront(this)) return;
    zt_logging::runGuarded(PurchaseOrderDetailPage::navigate(this, *order), kPurchaseOrdersTag);
}

void PurchaseOrdersPage::fetchPurchaseOrdersData() {
    // Noted before the request starts, not when the answer comes. An order saved while the answer
    // is under way then still differs from this mark, and showEvent() fetches again.
    seenSaves_ = CreatePurchaseOrderCubit::savedInThisRun();
    const QString device = zt_auth::SessionManager::instance().deviceId().value_or(QString());
    zt_logging::runGuarded(cubit_->getPurchaseOrders(purchaseOrderRequestOf(device, dateRange_.start, dateRange_.end)),
                           kPurchaseOrdersTag);
}

void PurchaseOrdersPage::setDateRange(zt_core::DateTimeRange range) {
    // The range is stored first, because both the card text and the request are made from it. The
    // search text is kept and applies to the new orders as well.
    dateRange_ = std::move(range);
    dateCard_->setText(poDateCardText(dateRange_));
    fetchPurchaseOrdersData();
}

QCoro::Task<void> PurchaseOrdersPage::pickDateRange() {
    // The dialog is awaited while the event loop goes on, so another press on the date card can
    // arrive in the meantime; the flag turns it away.
    if (picking_) co_return;
    picking_ = true;
    QPointer<PurchaseOrdersPage> self(this);
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, dateRange_);
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    // The page may have been closed while the dialog was open. From here on members are reached
    // through `self`, and without a picked range the date and the list stay as they were.
    if (!self) co_return;
    self->picking_ = false;
    if (picked) self->setDateRange(*picked);
}

QCoro::Task<void> PurchaseOrdersPage::showFilterSheet() {
    const auto t = zt_widgets::textsOf(this);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("purchaseOrdersFilterSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QWidget#purchaseOrdersFilterSheet { background: white;"
                                        " border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(14);
    QPointer<QWidget> guard(sheet);
    // Shared by the close and the apply button. The guard turns null when the sheet is deleted, so
    // a late press pops nothing; neither button changes the list or its search.
    const auto close = [guard] {
        if (guard) zt_core::AppNavigator::pop(guard);
    };
    auto* header = new QHBoxLayout;
    header->addWidget(rodi::plainLabel(t->filter(), QStringLiteral("purchaseOrdersFilterTitle"), 18, 700, kPoListInk, sheet), 1);
    auto* shut = new zt_widgets::SvgIconButton(QStringLiteral("close_small"), 32, close, sheet);
    shut->setObjectName(QStringLiteral("purchaseOrdersFilterClose"));
    header->addWidget(shut);
    column->addLayout(header);
    // Read only: the list always covers every store and every vendor.
    for (const auto& [caption, value] : {std::pair{QStringLiteral("Store"), QStringLiteral("All Store")},
                                         std::pair{QStringLiteral("Vendor"), QStringLiteral("All Vendor")}}) {
        column->addWidget(rodi::plainLabel(caption, QStringLiteral("purchaseOrdersFilterCaption"), 13, 600, kPoListMuted, sheet));
        auto* box = new QFrame(sheet);
        box->setObjectName(QStringLiteral("purchaseOrdersFilterRow"));
        box->setStyleSheet(QStringLiteral("QFrame#purchaseOrdersFilterRow { border: 1px solid #E5E7EB; border-radius: 8px; }"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 8, 12, 8);
        row->addWidget(rodi::plainLabel(value, QStringLiteral("purchaseOrdersFilterValue"), 14, 500, kPoListInk, box), 1);
        row->addWidget(rodi::plainLabel(QStringLiteral("\u25BE"), QStringLiteral("purchaseOrdersFilterArrow"), 14, 500,
                                  kPoListMuted, box));
        column->addWidget(box);
    }
    auto* apply = new zt_widgets::PrimaryFilledButton(t->apply(), close, {}, sheet);
    apply->setObjectName(QStringLiteral("purchaseOrdersFilterApply"));
    column->addWidget(apply);
    // On a mobile window the sheet leaves 24 px of the width free but never goes under 300: a 360
    // px window gives 336, and one of 310 gives 300 instead of 286. Other windows get a fixed 480.
    const int width = zt_core::ContextExt::isMobile(this) ? std::max(300, window()->width() - 24) : 480;
    auto showing = zt_core::AppNavigator::showDialog(this, sheet, true, width);
    co_await std::move(showing);
}

bool PurchaseOrdersPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && actions_ && watched->objectName() == QLatin1String("purchaseOrdersActions")) {
        auto* box = static_cast<QWidget*>(watched);
        // The size hints are compared, not the present widths, because those depend on the
        // direction now in use. Both buttons get equal room in the row, so the wider one counts
        // twice.
        int widest = 0;
        for (int i = 0; i < actions_->count(); ++i) {
            if (QWidget* button = actions_->itemAt(i)->widget()) widest = std::max(widest, button->sizeHint().width());
        }
        const QMargins m = actions_->contentsMargins();
        // With a widest hint of 200 px, two buttons, the 8 px gap and the margins of 10 each need
        // 428 px: a box of 430 keeps them side by side, one of 420 stacks them. The box already
        // has its new width when the resize event arrives.
        const bool sideBySide = 2 * widest + actions_->spacing() + m.left() + m.right() <= box->width();
        actions_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    // The event is watched, not consumed, so the box still handles its own resize and lays out the
    // buttons.
    return QWidget::eventFilter(watched, event);
}

void PurchaseOrdersPage::keyPressEvent(QKeyEvent* event) {
    // Escape is offered to the shared inventory handling first, and a key it takes goes no
    // further.
    if (popInventoryPageOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

void PurchaseOrdersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // At the first show and each time the pages above close: an order kept
    // by a run that stopped, or by an order page whose answer was lost.
    keptOffer_->check();
    // Back from the pages above with an order saved there: the list is read
    // again, so the order just saved is in it.
    if (shownBefore_ && seenSaves_ != CreatePurchaseOrderCubit::savedInThisRun()) fetchPurchaseOrdersData();
    // The constructor has already started the first fetch, so the first show must not start
    // another. The flag is set after the test above for that reason.
    shownBefore_ = true;
    // The page opens with the focus in its search field, and comes back
    // (the detail page closed) with it where it was, so the keyboard goes on
    // from the card it left; the window itself holds none once the page
    // above is gone.
    QWidget* back = focusWidget();
    // The old focus widget is used again only if it is still inside this page and not hidden in
    // it; otherwise the focus goes to the search field.
    if (!back || !isAncestorOf(back) || !back->isVisibleTo(this)) back = search_->lineEdit();
    back->setFocus(Qt::OtherFocusReason);
}

// Reached by presses that no child widget took, so a press on a button or a card does not take the
// focus from the search field here.
void PurchaseOrdersPage::mousePressEvent(QMouseEvent* event) {
    // A tap beside the controls closes the on-screen keyboard.
    if (QWidget* focused = focusWidget(); focused && focused == search_->lineEdit()) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

}  // namespace rodi

#include "moc_purchase_orders_page.cpp"
