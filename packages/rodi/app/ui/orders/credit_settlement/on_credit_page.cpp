/*
 * Finds a customer's unpaid orders by mobile number, lets the user tick them and settles the
 * ticked ones together. A search runs through cubit_, whose state change refills orders_, clears
 * the ticks and rebuilds the cards. selection_ holds row numbers into orders_, so the ticks mean
 * nothing once that list is replaced. Two watches on the outbox supply the orders whose settlement
 * still waits and the refused settlements. Before a settlement starts the dues are read again, and
 * a difference shows the fresh list instead of asking for money.
 */
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/orders/credit_settlement/credit_settlement_launcher.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/domain/common/sales_generation_gate.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/validation/validator_helper.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/watch_query.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kOnCreditTag = QStringLiteral("OnCreditPage");

// Gives the settle caption a currency even when the session has none.
QString onCreditCurrencyCode() {
    const QString code = zt_widgets::sessionCurrencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// Tries the formats in turn and lets the first valid one win: a text without seconds fails the
// first two and matches the third. Empty or unreadable text gives an invalid QDateTime, so a
// caller has to test isValid() before formatting it.
QDateTime onCreditMoment(const QString& text) {
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime moment = QDateTime::fromString(text.trimmed(), QString::fromLatin1(format));
        if (moment.isValid()) return moment;
    }
    return QDateTime::fromString(text.trimmed(), Qt::ISODate);
}

void openOrderByDefault(QWidget* context, QString orderId, bool isSalesOrder) {
    if (isSalesOrder) {
        // The sales-order detail lives on the transactions page, opened on
        // the sales orders with this one selected.
        openSalesOrderDetail(context, std::move(orderId));
        return;
    }
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine frame. Captures would die with the temporary lambda once the
    // coroutine suspends. The QPointer parameter covers a page deleted before the body runs.
    zt_logging::runGuarded(
        [](QPointer<QWidget> from, QString id) -> QCoro::Task<void> {
            if (!from) co_return;
            co_await OrderDetailPage::navigate(from, id);
        }(context, std::move(orderId)),
        kOnCreditTag);
}

QString segmentStyle() {
    return QStringLiteral(
        "QPushButton { border: none; border-radius: 8px; padding: 8px; color: #475467; background: transparent;"
        " font-weight: 600; }"
        "QPushButton:checked { background: white; color: #101828; }"
        "QPushButton:focus { outline: none; border: 2px solid #1570EF; }");
}

}  // namespace

// ---- the card ----

UnpaidOrderListWidget::UnpaidOrderListWidget(const UnpaidOrder& order, bool selected, bool waiting,
                                             std::function<void()> onIdTap, std::function<void()> onToggle,
                                             QWidget* parent)
    : QFrame(parent), onToggle_(std::move(onToggle)), waiting_(waiting) {
    setObjectName(QStringLiteral("unpaidOrderCard"));
    // rebuildList() reads this property from the focused widget to find which order had the focus.
    // The tick and waiting looks are fixed in this constructor, so a change of either needs a new
    // card.
    setProperty("orderId", order.orderID);
    setFocusPolicy(Qt::StrongFocus);
    const QString background = selected ? QStringLiteral("#EFF8FF") : QStringLiteral("white");
    const QString stroke = selected ? QStringLiteral("#84CAFF") : QStringLiteral("white");
    setStyleSheet(QStringLiteral("#unpaidOrderCard { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                 "#unpaidOrderCard:focus { border: 2px solid #1570EF; }")
                      .arg(background, stroke));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("unpaidOrderCheck"));
    check_->setChecked(selected);
    check_->setEnabled(!waiting);
    // The box and the id button refuse the focus so that it stays on the card, where Space is
    // handled and the orderId property is found.
    check_->setFocusPolicy(Qt::NoFocus);
    // The box has already flipped itself when clicked arrives. The page then decides through
    // onToggle_, and the rebuilt card takes its tick from the page's selection.
    connect(check_, &QCheckBox::clicked, this, [this] {
        if (onToggle_) onToggle_();
    });
    top->addWidget(check_, 0, Qt::AlignTop);
    id_ = new QPushButton(order.orderID, this);
    id_->setObjectName(QStringLiteral("unpaidOrderId"));
    id_->setFlat(true);
    id_->setCursor(Qt::PointingHandCursor);
    id_->setFocusPolicy(Qt::NoFocus);
    id_->setStyleSheet(QStringLiteral("QPushButton { font-size: 15px; font-weight: 700; color: #101828; border: none;"
                                      " text-align: left; padding: 0; } QPushButton:hover { color: #1570EF; }"));
    connect(id_, &QPushButton::clicked, this, [onIdTap = std::move(onIdTap)] {
        if (onIdTap) onIdTap();
    });
    top->addWidget(id_, 1, Qt::AlignTop | Qt::AlignLeft);
    // A creation time that cannot be read leaves both labels empty; the order is still listed and
    // can be settled.
    const QDateTime created = onCreditMoment(order.orderCreationTimeLocal);
    auto* when = new QVBoxLayout;
    when->setSpacing(2);
    auto* date = new QLabel(created.isValid() ? zt_core::DateTimeUtils::formatDateAsDayMonthYear(created) : QString(), this);
    date->setObjectName(QStringLiteral("unpaidOrderDate"));
    date->setAlignment(Qt::AlignRight);
    date->setStyleSheet(QStringLiteral("color: #344054;"));
    auto* time = new QLabel(created.isValid() ? zt_core::DateTimeUtils::displayOrderTime(created) : QString(), this);
    time->setObjectName(QStringLiteral("unpaidOrderTime"));
    time->setAlignment(Qt::AlignRight);
    time->setStyleSheet(QStringLiteral("color: #667085;"));
    when->addWidget(date);
    when->addWidget(time);
    top->addLayout(when);
    column->addLayout(top);

    zt_widgets::PriceTextOptions price;
    price.fontSize = 16;
    price.amountColor = QColor(0xFF101828u);
    auto* due = new zt_widgets::PriceTextWrapper(order.amountDue, price, this);
    due->setObjectName(QStringLiteral("unpaidOrderDue"));
    QFont bold = due->priceText()->font();
    bold.setBold(true);
    due->priceText()->setFont(bold);
    column->addWidget(due);
    column->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD0D5DDu), this));

    auto* bottom = new QHBoxLayout;
    const QString icon = zt_core::doDoreroRir() ? QStringLiteral("assets/tavoro/currency_naira.svg")
                                                : QStringLiteral("assets/svg/currency_rupee.svg");
    auto* chip = new zt_widgets::StatusChip(order.paymentStatus.toLower(), 12, icon, this);
    chip->setObjectName(QStringLiteral("unpaidOrderStatus"));
    bottom->addWidget(chip, 0, Qt::AlignLeft);
    bottom->addStretch(1);
    if (waiting) {
        auto* note = new QLabel(QStringLiteral("Settlement waiting to be sent"), this);
        note->setObjectName(QStringLiteral("unpaidOrderWaiting"));
        note->setStyleSheet(QStringLiteral("color: #B54708; font-weight: 600;"));
        bottom->addWidget(note);
    }
    column->addLayout(bottom);
}

void UnpaidOrderListWidget::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is excluded so that holding Space does not flip the tick over and over. A
    // waiting card swallows the key without toggling, the keyboard's match for its disabled box.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (!waiting_ && onToggle_) onToggle_();
        return;
    }
    QFrame::keyPressEvent(event);
}

void UnpaidOrderListWidget::mousePressEvent(QMouseEvent* event) {
    // A click on the card's surface moves the focus and no more; ticking goes through the box or
    // Space.
    setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}

// ---- the page ----

QWidget* OnCreditPage::withBlocProvider(OnCreditPageOptions options) { return new OnCreditPage(std::move(options)); }

QCoro::Task<void> OnCreditPage::navigate(QWidget* context) {
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    co_await zt_core::AppNavigator::adaptivePush(context, withBlocProvider(), options);
}

OnCreditPage::OnCreditPage(OnCreditPageOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("onCreditPage"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Each option left unset gets its default here, before use: salesOrdersAllowed() is called
    // further down in this constructor.
    if (!options_.salesOrdersAllowed) options_.salesOrdersAllowed = [] { return SalesGenerationGate::salesOrdersAllowed(); };
    if (!options_.settle) {
        options_.settle = [](QWidget* context, CreditSettlementContext settlement) {
            return CreditSettlementLauncher::start(context, std::move(settlement));
        };
    }
    if (!options_.openOrder) options_.openOrder = &openOrderByDefault;
    // Without a registered outbox both watches are skipped: no order is marked as waiting and no
    // refusal notice appears.
    if (!options_.outbox) {
        auto& locator = zt_core::CoreDependencyInjection::locator();
        if (locator.isRegistered<zt_database::SyncOutboxDao>()) options_.outbox = locator.get<zt_database::SyncOutboxDao>();
    }
    cubit_ = new UnpaidOrdersListCubit(options_.fetch, this);
    const auto texts = zt_widgets::textsOf(this);
    label_ = QStringLiteral("Settle Amount");
    setStyleSheet(QStringLiteral("#onCreditPage { background: #F9FAFB; }"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->on_credit(), {}, true, this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(12);
    column->addLayout(body, 1);

    tabs_ = new QFrame(this);
    tabs_->setObjectName(QStringLiteral("onCreditFilter"));
    tabs_->setStyleSheet(QStringLiteral("#onCreditFilter { background: #EAECF0; border-radius: 10px; }") + segmentStyle());
    auto* tabRow = new QHBoxLayout(tabs_);
    tabRow->setContentsMargins(4, 4, 4, 4);
    orderTab_ = new QPushButton(QStringLiteral("Order"), tabs_);
    orderTab_->setObjectName(QStringLiteral("onCreditSegmentOrder"));
    salesOrderTab_ = new QPushButton(texts->salesOrder(), tabs_);
    salesOrderTab_->setObjectName(QStringLiteral("onCreditSegmentSalesOrder"));
    for (QPushButton* tab : {orderTab_, salesOrderTab_}) {
        tab->setCheckable(true);
        // Exclusive among the buttons of the same parent, here the two tabs in tabs_.
        tab->setAutoExclusive(true);
        tabRow->addWidget(tab, 1);
    }
    orderTab_->setChecked(true);
    // Bound to clicked, which setChecked() does not emit, so setFilter() can set the tabs without
    // calling itself again.
    connect(orderTab_, &QPushButton::clicked, this, [this] { setFilter(OrderFilter::order); });
    connect(salesOrderTab_, &QPushButton::clicked, this, [this] { setFilter(OrderFilter::salesOrder); });
    // The tabs' visibility is decided once, at construction. setFilter() and
    // handleSearchCustomer() ask the gate again, so a permission withdrawn later still leads to
    // plain orders.
    tabs_->setVisible(options_.salesOrdersAllowed());
    body->addWidget(tabs_);

    auto* searchRow = new QHBoxLayout;
    zt_widgets::SearchFieldOptions field;
    field.hint = QStringLiteral("Customer mobile number");
    field.maxLength = 15;
    field.onSubmitted = [this](const QString&) { handleSearchCustomer(); };
    search_ = new zt_widgets::SearchField(field, this);
    search_->setObjectName(QStringLiteral("onCreditSearch"));
    // The hint merely suggests a keyboard to the input method and blocks no characters; the check
    // of the number is in handleSearchCustomer().
    search_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    searchRow->addWidget(search_, 1);
    auto* searchButton = new QPushButton(QStringLiteral("Search"), this);
    searchButton->setObjectName(QStringLiteral("onCreditSearchButton"));
    searchButton->setIcon(QIcon(QStringLiteral(":/assets/svg/search.svg")));
    searchButton->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #D0D5DD;"
                                               " border-radius: 8px; padding: 8px 14px; }"));
    connect(searchButton, &QPushButton::clicked, this, [this] { handleSearchCustomer(); });
    searchRow->addWidget(searchButton);
    body->addLayout(searchRow);

    refusedBox_ = new QVBoxLayout;
    refusedBox_->setSpacing(8);
    body->addLayout(refusedBox_);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("onCreditScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    listHost_ = new QWidget(scroll);
    listHost_->setObjectName(QStringLiteral("onCreditList"));
    listHost_->setStyleSheet(QStringLiteral("#onCreditList { background: #F9FAFB; }"));
    list_ = new QVBoxLayout(listHost_);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(10);
    // This stretch stays the last item of the layout and keeps the cards at the top. rebuildList()
    // counts on it when it empties the list down to one item.
    list_->addStretch(1);
    scroll->setWidget(listHost_);
    body->addWidget(scroll, 1);

    loading_ = new QProgressBar(this);
    loading_->setObjectName(QStringLiteral("onCreditLoading"));
    // An empty range makes the bar a busy indicator without a percentage.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setMaximumWidth(160);
    loading_->hide();
    body->addWidget(loading_, 0, Qt::AlignHCenter);
    error_ = new zt_widgets::ErrorText(QString(), this);
    error_->setObjectName(QStringLiteral("onCreditError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    error_->hide();
    body->addWidget(error_);

    settle_ = new zt_core::PrimaryButton(label_, false, {}, this);
    settle_->setObjectName(QStringLiteral("onCreditSettle"));
    settle_->setMinimumWidth(260);
    connect(settle_, &QPushButton::clicked, this, [this] {
        zt_logging::runGuarded(showPayDialog(), kOnCreditTag);
    });
    body->addWidget(settle_, 0, Qt::AlignHCenter);

    connect(cubit_, &UnpaidOrdersListCubit::stateChanged, this, [this] { onState(); });
    connect(&selection_, &zt_core::MultipleSelectionCubit<int>::stateChanged, this, [this] { updateButton(); });
    if (options_.outbox) {
        // The callback may outlive the page, so it holds a QPointer and not this.
        QPointer<OnCreditPage> self(this);
        try {
            waitingWatch_ = CreditSettlementPosting::watchWaitingOrderIds(*options_.outbox, [self](const std::set<QString>& ids) {
                // An unchanged set returns early, which spares the cards a pointless rebuild.
                if (!self || ids == self->waiting_) return;
                self->waiting_ = ids;
                // A waiting order cannot stay ticked: it would be settled twice.
                bool untick = false;
                // Drops the tick of each order that has just begun to wait. An order that waits
                // but was not ticked leaves the selection and the caption alone.
                for (int row = 0; row < static_cast<int>(self->orders_.size()); ++row) {
                    if (ids.count(self->orders_[row].orderID) && self->selection_.state().hasSelected(row)) {
                        self->selection_.remove(row);
                        untick = true;
                    }
                }
                if (untick) {
                    // With nothing left ticked the caption returns to its neutral text; otherwise
                    // it has to show the smaller sum.
                    if (self->selection_.isEmpty()) {
                        self->label_ = QStringLiteral("Settle Amount");
                    } else {
                        self->relabel();
                    }
                }
                self->rebuildList();
                // Each removal above already refreshed the button, but with the caption of that
                // moment; this call brings in the new one.
                self->updateButton();
            });
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(QString::fromUtf8(e.what()), kOnCreditTag);
        }
    }
    if (options_.outbox) {
        QPointer<OnCreditPage> self(this);
        try {
            refusedWatch_ = CreditSettlementPosting::watchRefused(
                *options_.outbox, [self](const std::vector<CreditSettlementPosting::Refused>& refused) {
                    if (self) self->showRefused(refused);
                });
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(QString::fromUtf8(e.what()), kOnCreditTag);
        }
    }
    // Focus given to the page lands in the number field, ready for typing.
    setFocusProxy(search_->lineEdit());
}

OnCreditPage::~OnCreditPage() = default;

// Rebuilds the notices from the whole set on each report. The button of a notice does not remove
// its row; the row goes when a later report no longer contains it.
void OnCreditPage::showRefused(const std::vector<CreditSettlementPosting::Refused>& refused) {
    // takeAt() hands over the layout item but not its widget, so both are disposed of. The widget
    // is hidden at once because deleteLater() waits for the event loop, and the old row would stay
    // visible until then.
    while (QLayoutItem* item = refusedBox_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const CreditSettlementPosting::Refused& one : refused) {
        auto* row = new QFrame(this);
        row->setObjectName(QStringLiteral("onCreditRefused"));
        row->setStyleSheet(QStringLiteral("#onCreditRefused { background: #FEF3F2; border: 1px solid #FDA29B;"
                                          " border-radius: 8px; }"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        // The reason is the back office's text: shown as it is.
        auto* text = new QLabel(
            QStringLiteral("The settlement of %1 for %2 was refused: %3. Give the customer the money back.")
                .arg(zt_core::NumberFormatter::price(one.amount, zt_widgets::sessionCurrencyCode()),
                     one.orderIds.join(QStringLiteral(", ")), one.reason),
            row);
        text->setObjectName(QStringLiteral("onCreditRefusedText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        auto* back = new QPushButton(QStringLiteral("Money Given Back"), row);
        back->setObjectName(QStringLiteral("onCreditRefusedGivenBack"));
        const QString key = one.key;
        const auto outbox = options_.outbox;
        // The handler owns copies of the outbox pointer and the key, as the list passed in is gone
        // by the time of the click. With row as the connection's context it ends with the row. The
        // button is disabled first so that a second click cannot start another withdrawal.
        connect(back, &QPushButton::clicked, row, [back, outbox, key] {
            back->setEnabled(false);
            zt_logging::runGuarded(CreditSettlementPosting::withdrawRefused(outbox, key), kOnCreditTag);
        });
        line->addWidget(back);
        refusedBox_->addWidget(row);
    }
}

// Collects the cards in row order; the closing stretch has no widget and is passed over by the
// cast.
std::vector<UnpaidOrderListWidget*> OnCreditPage::cards() const {
    std::vector<UnpaidOrderListWidget*> out;
    for (int i = 0; i < list_->count(); ++i) {
        if (auto* card = qobject_cast<UnpaidOrderListWidget*>(list_->itemAt(i)->widget())) out.push_back(card);
    }
    return out;
}

void OnCreditPage::handleSearchCustomer() {
    const QString number = search_->lineEdit()->text().trimmed();
    // A returned message means the number was rejected; the list shown and its ticks then stay as
    // they were.
    if (const zt_core::ValidatorHelper::Message problem = zt_core::ValidatorHelper::validateBasicPhoneInput(number)) {
        zt_core::showSnackBar(this, *problem);
        return;
    }
    // Kept apart from the field, which can be edited afterwards: the second reading of the dues
    // and the settlement use the number that was searched.
    mobile_ = number;
    // Cleared before the fetch, so ticks on the old list cannot be settled under the new number
    // while the answer is on its way.
    selection_.clear();
    const bool salesOrder = options_.salesOrdersAllowed() && filter_ == OrderFilter::salesOrder;
    // Remembers the kind of the list on display, which can differ from filter_: a tab pressed
    // while the field is empty changes the filter without a search. Opening an order and settling
    // go by this value.
    shownSalesOrder_ = salesOrder;
    zt_logging::runGuarded(cubit_->fetchUnpaidOrders(number, salesOrder), kOnCreditTag);
}

void OnCreditPage::setFilter(OrderFilter filter) {
    // Falls back to plain orders when sales orders are not allowed, whichever tab was asked for,
    // and the tabs below are set to match.
    if (!options_.salesOrdersAllowed()) filter = OrderFilter::order;
    filter_ = filter;
    orderTab_->setChecked(filter == OrderFilter::order);
    salesOrderTab_->setChecked(filter == OrderFilter::salesOrder);
    if (!search_->lineEdit()->text().trimmed().isEmpty()) handleSearchCustomer();
}

void OnCreditPage::toggle(int row) {
    if (row < 0 || row >= static_cast<int>(orders_.size())) return;
    // A waiting order cannot be ticked, but one that is still ticked may be unticked.
    if (waiting_.count(orders_[row].orderID) && !selection_.state().hasSelected(row)) return;
    selection_.select(row);
    relabel();
    // The cards take their tick at construction, so the list is rebuilt to show the new selection.
    rebuildList();
    // select() has already refreshed the button through stateChanged, but before relabel() ran;
    // this second call shows the new sum.
    updateButton();
}

// Writes the ticked total with two decimals. Dues of 120.50 and 79.25 count as 12050 and 7925
// hundredths, sum to 19975 and read 199.75 after the currency symbol.
void OnCreditPage::relabel() {
    label_ = QStringLiteral("Settle %1%2")
                 .arg(zt_core::NumberFormatter::currencySymbol(onCreditCurrencyCode()))
                 .arg(QString::number(static_cast<double>(selectedDueHundredths()) / 100.0, 'f', 2));
}

// Adds whole hundredths, so many small dues do not gather the rounding error of doubles and two
// totals can be compared exactly. Rows outside orders_ are skipped.
qint64 OnCreditPage::selectedDueHundredths() const {
    qint64 sum = 0;
    for (int row : *selection_.state().selectedItems) {
        if (row >= 0 && row < static_cast<int>(orders_.size())) sum += toHundredths(orders_[row].amountDue);
    }
    return sum;
}

void OnCreditPage::updateButton() {
    settle_->setCaption(label_);
    // Needs a total above zero and no settlement under way, so ticking an order that owes nothing
    // does not enable the button.
    settle_->setEnabled(!settling_ && selectedDueHundredths() > 0);
}

void OnCreditPage::onState() {
    const UnpaidOrdersListState& state = cubit_->state();
    loading_->setVisible(std::holds_alternative<UnpaidOrdersListLoading>(state));
    error_->hide();
    if (const auto* result = std::get_if<UnpaidOrdersListResult>(&state)) {
        customerId_ = result->response.customerID;
        customerAccountId_ = result->response.customerAccountID;
        customerName_ = result->response.name;
        orders_ = result->orders;
    } else {
        // While loading or after an error the old orders are dropped, so no card of an earlier
        // search can be ticked.
        orders_.clear();
        if (const auto* failed = std::get_if<UnpaidOrdersListError>(&state)) {
            error_->setText(failed->message);
            error_->show();
        }
    }
    // The ticks are row numbers, and kept over a new list they would point at different orders.
    // They go before the rebuild, which reads them for each card.
    selection_.clear();
    // A new list starts unticked, and the label says so.
    label_ = QStringLiteral("Settle Amount");
    rebuildList();
    updateButton();
}

void OnCreditPage::rebuildList() {
    // The focused order is noted before the cards are removed, and its new card takes the focus
    // below. Without this a keyboard user would lose their place after each press of Space.
    QWidget* focused = listHost_->focusWidget();
    const QString focusedId = focused ? focused->property("orderId").toString() : QString();
    // Stops at one item, the stretch.
    while (list_->count() > 1) {
        QLayoutItem* item = list_->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            // The rebuild can be running inside a click or key handler of one of these cards, so
            // deletion waits for the event loop and does not destroy the sender under its own
            // call.
            w->deleteLater();
        }
        delete item;
    }
    for (int row = 0; row < static_cast<int>(orders_.size()); ++row) {
        const UnpaidOrder& order = orders_[row];
        const bool waiting = waiting_.count(order.orderID) > 0;
        QPointer<OnCreditPage> self(this);
        const QString id = order.orderID;
        // The toggle handler keeps a row number, which holds because the cards are rebuilt
        // whenever orders_ is replaced. The id is copied, since the order it comes from can be
        // gone by the time of the tap.
        auto* card = new UnpaidOrderListWidget(
            order, selection_.state().hasSelected(row), waiting,
            [self, id] {
                if (self) self->options_.openOrder(self, id, self->shownSalesOrder_);
            },
            [self, row] {
                if (self) self->toggle(row);
            },
            listHost_);
        // Inserted at its own row number, each card lands before the stretch: three orders take
        // places 0 to 2 and the stretch moves to 3.
        list_->insertWidget(row, card);
        if (!focusedId.isEmpty() && focusedId == id) card->setFocus(Qt::OtherFocusReason);
    }
}

// Works in two awaited stages, the second reading of the dues and the settlement itself. settling_
// is raised around each, which keeps the button off and turns away a second call. After each wait
// self is tested before a member is touched, because the page may have been closed.
QCoro::Task<void> OnCreditPage::showPayDialog() {
    if (settling_) co_return;
    QStringList ids;
    for (int row : *selection_.state().selectedItems) {
        if (row < 0 || row >= static_cast<int>(orders_.size())) continue;
        if (!orders_[row].orderID.isEmpty()) ids << orders_[row].orderID;
    }
    // The ids are collected before the first wait, so later changes to the ticks do not alter what
    // this run settles.
    if (ids.isEmpty()) co_return;
    QPointer<OnCreditPage> self(this);
    settling_ = true;
    updateButton();
    // Another terminal may have settled some of it since the search: the
    // dues are read again before any money is taken, and a changed one is
    // shown instead of the payment.
    const qint64 shownDue = selectedDueHundredths();
    auto reading = cubit_->readAgain(mobile_, shownSalesOrder_);
    const zt_core::Resource<UnpaidOrdersResponse> fresh = co_await std::move(reading);
    if (!self) co_return;
    self->settling_ = false;
    // When the dues cannot be read no money is asked for; the ticks stay and the button comes back
    // for another try.
    if (const auto* failed = std::get_if<zt_core::Error<UnpaidOrdersResponse>>(&fresh)) {
        zt_core::showSnackBar(self, QStringLiteral("The amounts due could not be checked: %1")
                                        .arg(failed->message.isEmpty() ? QStringLiteral("no answer") : failed->message));
        self->updateButton();
        co_return;
    }
    const UnpaidOrdersResponse& read = std::get<zt_core::Result<UnpaidOrdersResponse>>(fresh).data;
    QStringList changed;
    qint64 freshDue = 0;
    for (const QString& id : ids) {
        // An order absent from the fresh answer counts as owing 0, which is how one settled
        // elsewhere shows up. With 100.00 and 50.00 ticked and the second already paid, its 0
        // differs from 5000 and it is named in the message. Negative dues count as 0, and entries
        // with the same id are added together.
        qint64 now = 0;
        for (const UnpaidOrder& order : read.data) {
            if (order.orderID == id) now += std::max<qint64>(0, toHundredths(order.amountDue));
        }
        qint64 before = 0;
        for (const UnpaidOrder& order : self->orders_) {
            if (order.orderID == id) before += std::max<qint64>(0, toHundredths(order.amountDue));
        }
        freshDue += now;
        if (now != before) {
            changed << QStringLiteral("%1 now owes %2")
                           .arg(id, zt_core::NumberFormatter::price(static_cast<double>(now) / 100.0,
                                                                    zt_widgets::sessionCurrencyCode()));
        }
    }
    // The total is compared as well because the two checks have different bases: before comes from
    // orders_ as it stands after the wait, shownDue from the ticks at the moment of the click. A
    // list replaced in between can match order by order and still differ in the sum.
    if (!changed.isEmpty() || freshDue != shownDue) {
        self->cubit_->showRead(read);
        zt_core::showSnackBar(self, QStringLiteral("The amount due has changed: %1. Check the orders and settle again.")
                                        .arg(changed.join(QStringLiteral(", "))));
        co_return;
    }
    CreditSettlementContext settlement;
    settlement.orderIds = ids;
    // The settlement is given the fresh total, turned from hundredths back into a currency amount.
    settlement.dueAmount = static_cast<double>(freshDue) / 100.0;
    settlement.isSalesOrder = self->shownSalesOrder_;
    // An id the search did not supply is passed on as -1.
    settlement.customerId = self->customerId_.value_or(-1);
    settlement.customerAccountId = self->customerAccountId_.value_or(-1);
    settlement.customerName = self->customerName_;
    settlement.customerPhone = self->mobile_;
    self->settling_ = true;
    self->updateButton();
    auto settling = self->options_.settle(self, settlement);
    const bool settled = co_await std::move(settling);
    if (!self) co_return;
    self->settling_ = false;
    if (settled) {
        self->selection_.clear();
        // A search made during the settlement may have switched the kind; it is set back to match
        // the list fetched next.
        self->shownSalesOrder_ = settlement.isSalesOrder;
        // The number of the last search: the field may have been edited since.
        co_await self->cubit_->fetchUnpaidOrders(self->mobile_, settlement.isSalesOrder);
        co_return;
    }
    // Not settled: ticks that remain can be tried again, while an order now waiting in the outbox
    // is unticked by the watch.
    self->updateButton();
}

}  // namespace rodi
