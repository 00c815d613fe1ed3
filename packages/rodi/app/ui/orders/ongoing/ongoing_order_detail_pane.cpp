/*
 * Shows one running order with its lines, its payment facts and the buttons its state allows, and
 * carries those actions out. Each new order rebuilds the whole body, buttons included. A bill
 * action either opens the billing screen or, once confirmed, saves through CreateKotCubit and may
 * print; both completing actions end in closeOrder. The actions are coroutines, and while one
 * waits the pane may be deleted or given another order. They therefore work on copies, hold a Busy
 * where the buttons must stay off, and recheck their QPointers before using the pane again.
 */
#include "rodi/app/ui/orders/ongoing/ongoing_order_detail_pane.h"

#include <map>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/billing/widgets/print_bill_confirmation.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_rules.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/app/utils/helpers/table_order_access_gate.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/orders/ongoing/ongoing_order_item_cart_mapper.h"
#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/split_action_button.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

const QString kPaneTag = QStringLiteral("OngoingOrderDetailPane");
const QString kUnreadableLines = QStringLiteral("This order's lines couldn't be read.");

// Without a context there is nowhere to show the message, and it is dropped.
void paneSnack(QWidget* context, const QString& message, zt_core::AlertType type) {
    if (!context) return;
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

// Plain text keeps product and customer names as typed, even when they look like markup.
// pointDelta is added to the inherited size, so 3 turns 10 points into 13, and 0 leaves the size
// alone.
QLabel* paneLabel(const QString& text, const char* name, QWidget* parent, bool bold = false, int pointDelta = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    if (pointDelta) font.setPointSize(font.pointSize() + pointDelta);
    label->setFont(font);
    return label;
}

// Adding the child to the layout makes the box its parent, whatever parent it was created with, so
// the two are deleted together.
QWidget* paneBox(QWidget* child, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("ongoingPaneBox"));
    box->setStyleSheet(QStringLiteral("QFrame#ongoingPaneBox{background:#F2F4F7;border-radius:8px;}"));
    auto* row = new QVBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(child);
    return box;
}

// Primary buttons are filled, the others outlined. Both have a disabled style, which is what the
// cashier sees while a Busy is held.
QPushButton* paneButton(const QString& text, const char* name, bool primary, QWidget* parent) {
    // "&" is a text here, not a mnemonic.
    auto* button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(44);
    button->setStyleSheet(primary ? QStringLiteral("QPushButton{background:#2A6AB4;color:white;border-radius:8px;"
                                                   "font-weight:bold;padding:0 12px;}"
                                                   "QPushButton:disabled{background:#98A2B3;}")
                                  : QStringLiteral("QPushButton{background:white;color:#2A6AB4;border:1px solid #2A6AB4;"
                                                   "border-radius:8px;font-weight:bold;padding:0 12px;}"
                                                   "QPushButton:disabled{color:#98A2B3;border-color:#98A2B3;}"));
    return button;
}

// A session without a currency code falls back to INR, so amounts are never formatted with an
// empty code.
QString paneCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

}  // namespace

// Holds the pane's buttons off for one action, whatever way it ends.
class OngoingOrderDetailPane::Busy {
public:
    // A counter and not a flag: if two actions overlap, busy_ reaches 2, and the first to end
    // leaves 1, so the buttons stay off until the second ends too.
    explicit Busy(OngoingOrderDetailPane* pane) : pane_(pane) {
        ++pane_->busy_;
        pane_->refreshEnabled();
    }
    ~Busy() {
        // The pane can be deleted while the action waits; the QPointer is then null and there is
        // nothing left to count down.
        if (!pane_) return;
        --pane_->busy_;
        pane_->refreshEnabled();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<OngoingOrderDetailPane> pane_;
};

// Returns a reference to one shared function, so assigning to it changes how every pane opens the
// billing screen.
OngoingOrderDetailPane::BillingOpener& OngoingOrderDetailPane::billingOpener() {
    static BillingOpener open = [](QWidget* context, std::shared_ptr<const BillingParam> param,
                                   DedoDodiSocketOperationsBloc* socket) {
        // The lambda is a coroutine without captures on purpose: its arguments are copied into the
        // coroutine's frame and last across the wait, while captures would die with the temporary
        // lambda at the end of this statement.
        zt_logging::runGuarded(
            [](QWidget* c, std::shared_ptr<const BillingParam> p, DedoDodiSocketOperationsBloc* s) -> QCoro::Task<void> {
                co_await ::rodi::openBillingPage(c, std::move(p), false, s);
            }(context, std::move(param), socket),
            kPaneTag);
    };
    return open;
}

// Replaceable in the same way as billingOpener. The default makes a new helper for each print,
// working with the printer cubit it is handed.
OngoingOrderDetailPane::PrintHelperFactory& OngoingOrderDetailPane::printHelperFactory() {
    static PrintHelperFactory make = [](GetPrinterCubit& printers) { return std::make_unique<PrintHelper>(printers); };
    return make;
}

OngoingOrderDetailPane::OngoingOrderDetailPane(zt_core::OngoingOrderDTO order, OngoingPaneHolders holders,
                                               QWidget* parent)
    : QWidget(parent), order_(std::move(order)), holders_(std::move(holders)) {
    setObjectName(QStringLiteral("ongoingOrderDetailPane"));
    // The outer layout has to exist before rebuild, which adds each new body through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    rebuild();
}

OngoingOrderDetailPane::~OngoingOrderDetailPane() = default;

void OngoingOrderDetailPane::setOrder(zt_core::OngoingOrderDTO order) {
    order_ = std::move(order);
    rebuild();
}

// Messages that must outlast the pane go to the page. Without a page the pane serves itself, and
// the const_cast is needed because a message needs a widget it can change.
QWidget* OngoingOrderDetailPane::messageContext() const {
    if (holders_.page) return holders_.page;
    return const_cast<OngoingOrderDetailPane*>(this);
}

// Replaces everything shown instead of updating single labels, so no label can keep a value of the
// previous order. Called by the constructor and by setOrder, both after order_ is set.
void OngoingOrderDetailPane::rebuild() {
    // Read before the old tabs go, so that a cashier on the payment tab (index 1) is still there
    // after the order is refreshed.
    if (tabs_) shownTab_ = tabs_->currentIndex();
    // Hidden at once so that it takes no more room beside its successor, but deleted only from the
    // event loop: the rebuild may have been set off by a click on one of its own buttons, whose
    // signal is still being delivered.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    const auto texts = zt_widgets::textsOf(this);
    const bool mobile = zt_core::ContextExt::isMobile(this);
    const zt_core::OrderDTO& o = order_.order;
    auto* body = new QWidget(this);
    body_ = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* title = new QHBoxLayout;
    QWidget* bag = zt_widgets::widgetIcon(QStringLiteral("ic_fd_view_cart"), 22, 22, QColor(0xFF2A6AB4u), body);
    bag->setObjectName(QStringLiteral("ongoingPaneBag"));
    title->addWidget(bag);
    QLabel* id = paneLabel(QStringLiteral("#") + o.orderID, "ongoingPaneOrderId", body, true, 3);
    id->setWordWrap(false);
    title->addWidget(id, 1);
    column->addLayout(title);
    // A customer whose first name is blank gets no line, even when there is a phone number.
    if (const auto customer = ongoingCustomerOf(o); customer && !customer->firstName.trimmed().isEmpty()) {
        column->addWidget(paneLabel(texts->order_by_with_customer(customer->firstName, customer->phone),
                                    "ongoingPaneCustomer", body));
    }
    // A creation time that does not parse is shown as unknown, where the card hides its label.
    const QDateTime created = ongoingCreationTime(o.creationTimeLocal);
    column->addWidget(paneLabel(created.isValid() ? zt_core::DateTimeUtils::displayOrderDateTime(created)
                                                  : texts->unknown(),
                                "ongoingPaneCreated", body));
    zt_widgets::PriceTextOptions large;
    auto* total = new zt_widgets::PriceTextWrapper(o.totalAmount, large, body);
    total->setObjectName(QStringLiteral("ongoingPaneTotal"));
    QFont bigger = total->priceText()->font();
    bigger.setPointSize(bigger.pointSize() + 6);
    bigger.setBold(true);
    total->priceText()->setFont(bigger);
    column->addWidget(total);
    if (o.orderRefID && !o.orderRefID->isEmpty()) {
        QLabel* ref = paneLabel(*o.orderRefID, "ongoingPaneRef", body);
        ref->setWordWrap(false);
        ref->setStyleSheet(QStringLiteral("background:#EAF2FB;color:#2A6AB4;border-radius:8px;padding:2px 8px;"));
        auto* row = new QHBoxLayout;
        row->addWidget(ref);
        row->addStretch(1);
        column->addLayout(row);
    }

    auto* tabs = new QTabWidget(body);
    tabs->setObjectName(QStringLiteral("ongoingPaneTabs"));
    tabs_ = tabs;
    // Order details: the lines, then who bills the order.
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("ongoingPaneLines"));
    auto* lineColumn = new QVBoxLayout(lines);
    lineColumn->setContentsMargins(4, 8, 4, 8);
    lineColumn->addWidget(paneLabel(texts->items_with_value(static_cast<qint64>(order_.items.size())),
                                    "ongoingPaneItemCount", lines, true));
    const bool kds = zt_core::SettingHelper::isKDSEnabled();
    for (std::size_t i = 0; i < order_.items.size(); ++i) {
        const zt_core::OrderItemDTO& line = order_.items[i];
        if (i > 0) {
            auto* divider = new QFrame(lines);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color:#E4E7EC;"));
            lineColumn->addWidget(divider);
        }
        auto* row = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        QLabel* name = paneLabel(line.productName, "ongoingPaneLineName", lines);
        // On a phone a long name is held to four lines: with a line spacing of 18 pixels the label
        // is at most 72 high.
        if (mobile) name->setMaximumHeight(name->fontMetrics().lineSpacing() * 4);
        left->addWidget(name);
        auto* facts = new QHBoxLayout;
        QLabel* qty = paneLabel(ongoingQuantityText(line.qty), "ongoingPaneLineQty", lines);
        qty->setWordWrap(false);
        facts->addWidget(qty);
        // The status chip appears only with the KDS setting on, and not for a line whose status is
        // blank.
        if (kds && !line.itemStatus.trimmed().isEmpty()) {
            auto* chip = new zt_widgets::StatusChip(line.itemStatus, 11, QStringLiteral("assets/svg/currency_rupee.svg"),
                                                    lines);
            chip->setObjectName(QStringLiteral("ongoingPaneLineStatus"));
            facts->addWidget(chip);
        }
        facts->addStretch(1);
        left->addLayout(facts);
        row->addLayout(left, 1);
        auto* price = new zt_widgets::PriceTextWrapper(line.price, {}, lines);
        price->setObjectName(QStringLiteral("ongoingPaneLinePrice"));
        row->addWidget(price, 0, Qt::AlignTop);
        lineColumn->addLayout(row);
    }
    // An order that names no billing user is shown under the user signed in on this device, or
    // with an empty name if the session has none.
    QString billingUser = o.billingUserName;
    if (billingUser.isEmpty()) billingUser = zt_auth::SessionManager::instance().userName().value_or(QString());
    lineColumn->addWidget(paneBox(paneLabel(texts->billing_user_with_value(billingUser), "ongoingPaneBillingUser", lines),
                                  lines));
    lineColumn->addStretch(1);
    // Both tab pages are created without a parent; addTab hands them to the tab widget, so they
    // are deleted along with the body.
    tabs->addTab(lines, texts->order_details());

    auto* payment = new QWidget;
    payment->setObjectName(QStringLiteral("ongoingPanePayment"));
    auto* paymentColumn = new QVBoxLayout(payment);
    paymentColumn->setContentsMargins(4, 8, 4, 8);
    paymentColumn->addWidget(
        paneLabel(texts->order_type_with_value(StringUtils::formatDisplayText(o.orderType)), "ongoingPaneOrderType", payment));
    paymentColumn->addWidget(paneLabel(texts->amount_with_value(zt_core::NumberFormatter::price(o.totalAmount, paneCurrency())),
                                       "ongoingPaneAmount", payment));
    // A missing and an empty payment status both read as not paid.
    const QString status = o.paymentStatus && !o.paymentStatus->isEmpty() ? zt_core::toNormalCase(*o.paymentStatus)
                                                                          : texts->not_paid();
    paymentColumn->addWidget(
        paneBox(paneLabel(texts->payment_status_with_value(status), "ongoingPanePaymentStatus", payment), payment));
    paymentColumn->addStretch(1);
    tabs->addTab(payment, texts->payment_details());
    // Only possible now that both tabs exist, as an index without a page would be ignored.
    tabs->setCurrentIndex(shownTab_);
    column->addWidget(tabs, 1);

    auto* dotted = new QFrame(body);
    dotted->setFixedHeight(1);
    dotted->setStyleSheet(QStringLiteral("border-top:1px dashed #98A2B3;"));
    column->addWidget(dotted);
    // Null when the order allows no action; the body then ends at the dotted line.
    buttons_ = buildButtons();
    if (buttons_) column->addWidget(buttons_);
    layout()->addWidget(body);
    // A new row of buttons starts enabled. If the order was replaced while an action is still
    // running, this switches the new row off as well.
    refreshEnabled();
}

// Picks the buttons from the order's facts and from the kind of device, and returns null when none
// apply. Connections made with the pane as receiver end when it is deleted.
QWidget* OngoingOrderDetailPane::buildButtons() {
    const auto texts = zt_widgets::textsOf(this);
    const OngoingPaneFacts facts = ongoingPaneFacts(order_);
    const bool slave = zt_auth::SessionManager::instance().deviceType().value_or(QString()) ==
                       QLatin1String(cart::kSlaveTerminalDeviceType);
    const OngoingBillButton bill =
        ongoingBillButton(order_, slave, zt_core::SettingHelper::isDisableAutomaticPrint());
    auto* row = new QWidget(body_);
    row->setObjectName(QStringLiteral("ongoingPaneButtons"));
    // Buttons stand one under another on a phone and side by side elsewhere, where their equal
    // stretch shares the width evenly.
    QBoxLayout* box = zt_core::ContextExt::isMobile(this) ? static_cast<QBoxLayout*>(new QVBoxLayout(row))
                                                          : static_cast<QBoxLayout*>(new QHBoxLayout(row));
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    QPointer<OngoingOrderDetailPane> self(this);
    if (facts.showsMarkComplete()) {
        QPushButton* b = paneButton(QStringLiteral("Mark Complete"), "ongoingMarkComplete", true, row);
        connect(b, &QPushButton::clicked, this, [this] { askMarkComplete(); });
        box->addWidget(b, 1);
    }
    if (facts.showsAddMoreItems()) {
        QPushButton* b = paneButton(texts->add_more_items(), "ongoingAddMoreItems", false, row);
        connect(b, &QPushButton::clicked, this, [this] { openBilling(); });
        box->addWidget(b, 1);
    }
    if (facts.showsKotDelivered()) {
        QPushButton* b = paneButton(QStringLiteral("KOT Delivered"), "ongoingKotDelivered", true, row);
        connect(b, &QPushButton::clicked, this, [this] { askKotDelivered(); });
        box->addWidget(b, 1);
    }
    // At most one bill button is added. Charge and save-and-print both ask for printing; only the
    // split button lets the cashier save without it.
    switch (bill) {
    case OngoingBillButton::none:
        break;
    case OngoingBillButton::charge: {
        QPushButton* b = paneButton(texts->charge(), "ongoingCharge", true, row);
        connect(b, &QPushButton::clicked, this,
                [this] { zt_logging::runGuarded(handleBillAction(true), kPaneTag); });
        box->addWidget(b, 1);
        break;
    }
    case OngoingBillButton::saveAndPrint: {
        QPushButton* b = paneButton(texts->save_and_print_bill(), "ongoingSaveAndPrint", true, row);
        connect(b, &QPushButton::clicked, this,
                [this] { zt_logging::runGuarded(handleBillAction(true), kPaneTag); });
        box->addWidget(b, 1);
        break;
    }
    case OngoingBillButton::savePrintSplit: {
        // This handler is handed over as a plain function, not as a connection with the pane as
        // receiver, so it has to check for itself that the pane still exists.
        auto* split = zt_widgets::SavePrintSplitButton::build(
            [self](bool print) {
                if (self) zt_logging::runGuarded(self->handleBillAction(print), kPaneTag);
            },
            QColor(0xFF2A6AB4u), QColor(0xFF98A2B3u), Qt::white, 44, 8, texts->save_and_print_bill(),
            QStringLiteral("Save Order"), QStringLiteral("dedoDodiLastSavePrintAction"), row);
        split->setObjectName(QStringLiteral("ongoingSavePrintSplit"));
        box->addWidget(split, 1);
        break;
    }
    }
    // An empty row would still add its spacing to the body. It is in no layout yet, so it can be
    // deleted at once.
    if (box->count() == 0) {
        delete row;
        return nullptr;
    }
    return row;
}

// Called whenever busy_ or the row of buttons changes; without a row there is nothing to switch.
void OngoingOrderDetailPane::refreshEnabled() {
    if (buttons_) buttons_->setEnabled(busy_ == 0);
}

// ---- the billing screen ----

void OngoingOrderDetailPane::openBilling() { zt_logging::runGuarded(openBillingPage(), kPaneTag); }

// Turns the order into the billing parameter of its mode and hands that to the opener. Only a
// dine-in order has to pass the table gate first.
QCoro::Task<void> OngoingOrderDetailPane::openBillingPage() {
    QPointer<OngoingOrderDetailPane> self(this);
    const OngoingPaneFacts facts = ongoingPaneFacts(order_);
    // Copied because setOrder may replace order_ while the gate is awaited; the parameter must
    // describe the order that was clicked.
    const zt_core::OngoingOrderDTO order = order_;
    const QString id = order.order.orderID;
    std::shared_ptr<const BillingParam> param;
    switch (facts.mode) {
    case zt_core::OrderMode::dineIn: {
        // Lives only to the end of this case, so the buttons are on again by the time the billing
        // screen opens.
        Busy busy(this);
        auto gate = TableOrderAccessGate::ensure(this, order.order);
        const bool allowed = co_await std::move(gate);
        // The gate may refuse, or the pane may be gone by the time it answers; either way no
        // billing screen opens.
        if (!allowed || !self) co_return;
        param = std::make_shared<DedoDodiBillingParam>(facts.tableStatus, order.table.tableName, order.table.tableID, id);
        break;
    }
    case zt_core::OrderMode::takeAway:
        param = std::make_shared<TakeawayBillingParam>(id);
        break;
    case zt_core::OrderMode::delivery:
        param = std::make_shared<HomeDeliveryBillingParam>(id);
        break;
    case zt_core::OrderMode::qsr:
        param = std::make_shared<QsrBillingParam>(id);
        break;
    case zt_core::OrderMode::orders:
    case zt_core::OrderMode::onlineOrders:
        // These two modes have no billing parameter here, so the cashier gets a message and the
        // opener is not reached.
        paneSnack(this, zt_widgets::textsOf(this)->unsupported_order_type(), zt_core::AlertType::error);
        co_return;
    }
    // An opener that has been set to empty turns this step into nothing. The socket may be null
    // when it is passed on.
    if (billingOpener()) billingOpener()(this, std::move(param), holders_.socket.data());
}

// Decides between the billing screen and the confirmed print. An order whose bill is printed, or
// one that is like a takeaway, goes to the billing screen and shouldPrint plays no part; any other
// goes through the confirmation to printBill.
QCoro::Task<void> OngoingOrderDetailPane::handleBillAction(bool shouldPrint) {
    // Stops a second start while an action is running, even if it did not come from a disabled
    // button.
    if (busy_) co_return;
    QPointer<OngoingOrderDetailPane> self(this);
    const OngoingPaneFacts facts = ongoingPaneFacts(order_);
    if (facts.billPrinted || facts.takeawayLike) {
        co_await openBillingPage();
        co_return;
    }
    // The billing screen path above runs the gate itself, so it is asked here only for an order
    // that stays on this path, and the cashier is not asked twice.
    if (facts.mode == zt_core::OrderMode::dineIn) {
        Busy busy(this);
        auto gate = TableOrderAccessGate::ensure(this, order_.order);
        const bool allowed = co_await std::move(gate);
        if (!allowed || !self) co_return;
    }
    // The gate's Busy ended with its block, so the buttons are live while the dialog is open. The
    // callback therefore checks again that the pane exists and that no other action has begun
    // meanwhile.
    showPrintBillConfirmation(
        this,
        [self, shouldPrint] {
            if (self && !self->busy_) zt_logging::runGuarded(self->printBill(shouldPrint), kPaneTag);
        },
        shouldPrint);
}

// Saves the bill, tells the other devices, starts the printing if wanted, then reads the list
// again and selects the order in it. The buttons stay off throughout.
QCoro::Task<void> OngoingOrderDetailPane::printBill(bool shouldPrint) {
    QPointer<OngoingOrderDetailPane> self(this);
    Busy busy(this);
    // The copy keeps the lines, charges and table of one and the same order, even if setOrder runs
    // during a wait.
    const zt_core::OngoingOrderDTO order = order_;
    const QString orderId = order.order.orderID;
    std::vector<zt_core::CartItem> lines;
    // All lines are converted before the cubit is created, so one unreadable line stops the action
    // before anything is saved. The cause goes to the log and the cashier sees a general message.
    for (const zt_core::OrderItemDTO& line : order.items) {
        try {
            lines.push_back(OngoingOrderItemCartMapper::toOngoingOrderCartItem(line));
        } catch (const std::exception& e) {
            // A stored column that does not read: no bill from a guessed line.
            zt_logging::LogEngine::instance().error(QStringLiteral("Order %1, line of product %2: %3")
                                                        .arg(orderId)
                                                        .arg(line.productID)
                                                        .arg(QString::fromUtf8(e.what())),
                                                    kPaneTag);
            paneSnack(this, kUnreadableLines, zt_core::AlertType::error);
            co_return;
        }
    }
    const zt_core::OrderMode mode = ongoingPaneFacts(order).mode;
    std::optional<qint64> tableId;
    // In these three modes no table id is passed, not even if the order carries one.
    if (mode != zt_core::OrderMode::takeAway && mode != zt_core::OrderMode::delivery && mode != zt_core::OrderMode::qsr) {
        tableId = order.table.tableID;
    }
    // Taken out of holders_ so that they can still be reached after the pane is gone; each turns
    // null if its own object is deleted.
    QPointer<OngoingOrdersCubit> orders = holders_.orders;
    QPointer<DedoDodiSocketOperationsBloc> socket = holders_.socket;
    auto kots = std::make_unique<CreateKotCubit>();
    auto printing = kots->printBill(lines, order.order.chargesDetails.value_or(QString()),
                                    order.order.discountDetails.value_or(QString()), shouldPrint,
                                    order.order.totalAmount, std::nullopt, orderId, tableId);
    co_await std::move(printing);
    // Copied out because the cubit that owns the state is released on the next line.
    const CreateKotState state = kots->state();
    kots.reset();
    if (!self) co_return;
    // After a failure neither the other devices nor the list hear of the order; the pane stays as
    // it was and the action can be tried again.
    if (const auto* failed = std::get_if<CreateKotError>(&state)) {
        paneSnack(this, failed->message, zt_core::AlertType::error);
        co_return;
    }
    if (const auto* printed = std::get_if<BillPrinted>(&state)) {
        // The order passed on comes from the cubit's answer, not from the copy taken before
        // saving.
        if (socket) socket->add(SyncBillPrintEvent{printed->order});
        paneSnack(messageContext(), zt_widgets::textsOf(this)->bill_printed(), zt_core::AlertType::success);
        // Started without being awaited, so a slow printer does not hold up the reading of the
        // list below. With shouldPrint false the bill is only saved.
        if (printed->shouldPrint) zt_logging::runGuarded(printDedoDodiBill(printed->items, printed->order), kPaneTag);
    }
    if (!orders) co_return;
    auto reading = orders->fetchOrders();
    co_await std::move(reading);
    // The order is selected by id once the reading has finished. Only the cubit is rechecked,
    // since the pane may have been replaced by then and is not needed any more.
    if (orders) orders->selectOrder(orderId);
}

// Runs apart from printBill and may outlast the pane: after its only wait it uses nothing but its
// own locals. Both parameters are taken by value for the same reason.
QCoro::Task<void> OngoingOrderDetailPane::printDedoDodiBill(std::vector<zt_core::CartItem> lines,
                                                            zt_core::OrderDTO order) {
    QPointer<QWidget> context(messageContext());
    std::shared_ptr<GetPrinterCubit> printers;
    if (holders_.printers) {
        // Built from an empty shared_ptr, this one points at the page's cubit without owning it,
        // so letting it go does not delete the cubit.
        printers = std::shared_ptr<GetPrinterCubit>(std::shared_ptr<void>(), holders_.printers.data());
    } else {
        if (!ownPrinters_) {
            // Made at the first print that finds no cubit from the page, and kept for later ones.
            // The local shared_ptr keeps it alive until the print ends, even if the pane goes
            // first.
            ownPrinters_ = std::make_shared<GetPrinterCubit>(zt_core::injectOrNull<PrinterUseCase>(),
                                                             zt_core::injectOrNull<ReceiptSettingUseCase>());
        }
        printers = ownPrinters_;
    }
    auto& session = zt_auth::SessionManager::instance();
    zt_core::StorePrintData store;
    std::optional<QString> upiId;
    // The chain's currency wins over the session's: with an empty session code this starts as INR,
    // and a chain set to USD makes it USD.
    QString currency = paneCurrency();
    if (const std::optional<zt_core::SessionMeta>& meta = session.cachedMeta()) {
        store = buildStorePrintData(meta->store, meta->chain, session.receiptImagePath());
        // Left unset when the store has no id, so that the print data can tell a missing one from
        // an empty text.
        if (!meta->store.upiId.isEmpty()) upiId = meta->store.upiId;
        if (!meta->chain.currencyCode.isEmpty()) currency = meta->chain.currencyCode;
    }
    zt_core::OrderPrintData data;
    try {
        data = OrderPrintDataHelper().getDedoDodiOrderPrintData(lines, order, ongoingBillAmount(order), {}, store,
                                                                upiId, currency);
    } catch (const std::exception& e) {
        // A stored customer text that is no object: the bill is not printed.
        if (context) paneSnack(context, QString::fromUtf8(e.what()), zt_core::AlertType::error);
        co_return;
    }
    std::unique_ptr<PrintHelper> helper = printHelperFactory()(*printers);
    auto job = helper->printOrder(data);
    const GenericPrintResponse response = co_await std::move(job);
    // The printer's answer is shown on the page if there is one; if the widget is gone by now, it
    // is dropped.
    if (context) PrinterErrorHelper::showPrinterErrorMessage(context, response);
}

// ---- take-away delivered ----

void OngoingOrderDetailPane::askKotDelivered() {
    // The dialog takes time to answer, so the state is checked twice: here before asking, and
    // again in the callback, when the pane may be gone or busy.
    if (busy_) return;
    QPointer<OngoingOrderDetailPane> self(this);
    zt_widgets::ConfirmDialog::Labels labels;
    labels.confirm = QStringLiteral("Yes");
    labels.cancel = zt_widgets::textsOf(this)->cancel();
    zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to mark this order delivered?"),
        [self] {
            if (self && !self->busy_) zt_logging::runGuarded(self->kotDelivered(), kPaneTag);
        },
        labels);
}

// Marks the lines delivered first and closes the order after that. The Busy spans both steps, so
// no other button can act on an order that is half done.
QCoro::Task<void> OngoingOrderDetailPane::kotDelivered() {
    QPointer<OngoingOrderDetailPane> self(this);
    Busy busy(this);
    QPointer<OngoingOrdersCubit> orders = holders_.orders;
    QPointer<DedoDodiSocketOperationsBloc> socket = holders_.socket;
    const QString orderId = order_.order.orderID;
    auto updating = updateAllItemsStatus();
    co_await std::move(updating);
    if (!self) co_return;
    // Sent before the order is closed, and only with one of the two settings on; markQsrComplete
    // sends the same event without asking the settings.
    if ((zt_core::SettingHelper::isCaptainAppEnabled() || zt_core::SettingHelper::isKDSEnabled()) && socket) {
        socket->add(SyncCompleteOrderEvent{orderId});
    }
    auto closing = closeOrder(orders, orderId);
    co_await std::move(closing);
}

// Marks every line not yet delivered, one sub id at a time, and collects the ids by ticket so that
// each ticket is announced once.
QCoro::Task<void> OngoingOrderDetailPane::updateAllItemsStatus() {
    QPointer<OngoingOrderDetailPane> self(this);
    // The loop waits between lines, and a setOrder in between would replace order_.items under it;
    // the copy keeps the iteration valid.
    const zt_core::OngoingOrderDTO order = order_;
    QPointer<OngoingOrdersCubit> orders = holders_.orders;
    QPointer<DedoDodiSocketOperationsBloc> socket = holders_.socket;
    const std::shared_ptr<DedoDodiOrderUseCase> useCase = zt_core::injectOrNull<DedoDodiOrderUseCase>();
    std::vector<std::pair<qint64, std::vector<qint64>>> byKot;  // first-seen order of ticket numbers
    for (const zt_core::OrderItemDTO& line : order.items) {
        // The comparison ignores case, so "Delivered" is passed over too and is neither updated
        // nor announced again.
        if (line.itemStatus.toUpper() == QLatin1String("DELIVERED")) continue;
        // Lines of one ticket are gathered even when they are apart: ticket 5 with sub id 1,
        // ticket 7 with 2, ticket 5 with 3 give 5:[1,3] and 7:[2]. The iterator stays valid across
        // the waits below, as the vector grows only here.
        auto at = std::find_if(byKot.begin(), byKot.end(), [&](const auto& entry) { return entry.first == line.kotNumber; });
        if (at == byKot.end()) at = byKot.insert(byKot.end(), {line.kotNumber, {}});
        for (const qint64 subId : OngoingOrdersCubit::lineSubIds(line)) {
            if (useCase) {
                // A failed update is not the cashier's to mend here: the rest go on.
                auto updating = useCase->updateItemStatusByKotSubId(line.kotNumber, subId, order.order.orderID,
                                                                    QStringLiteral("DELIVERED"));
                co_await std::move(updating);
            }
            at->second.push_back(subId);
        }
    }
    // Announced after all the updates have been tried, one event for each ticket with all its
    // collected sub ids.
    if (zt_core::SettingHelper::isKDSEnabled() && socket) {
        for (const auto& [kotNumber, subIds] : byKot) {
            socket->add(SyncKotDeliveredEvent{kotNumber, order.order.orderID, subIds, order.table.tableID});
        }
    }
    // Not awaited: kotDelivered goes straight on to closeOrder, which reads the list again once
    // the order is closed.
    if (self && orders) zt_logging::runGuarded(orders->fetchOrders(), kPaneTag);
}

// ---- quick-service completion ----

void OngoingOrderDetailPane::askMarkComplete() {
    if (busy_) return;
    QPointer<OngoingOrderDetailPane> self(this);
    // Captured along with the pane when the dialog opens, so the action works with the cubit and
    // socket of that moment.
    QPointer<OngoingOrdersCubit> orders = holders_.orders;
    QPointer<DedoDodiSocketOperationsBloc> socket = holders_.socket;
    zt_widgets::ConfirmDialog::Labels labels;
    labels.confirm = QStringLiteral("Yes");
    labels.cancel = QStringLiteral("No");
    zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Mark Complete"), QStringLiteral("Are you sure you want to mark this order as complete?"),
        [self, orders, socket] {
            if (self && !self->busy_) zt_logging::runGuarded(self->markQsrComplete(orders, socket), kPaneTag);
        },
        labels);
}

// Refuses an unpaid order, has the cubit build the list of tickets, announces them and then closes
// the order.
QCoro::Task<void> OngoingOrderDetailPane::markQsrComplete(QPointer<OngoingOrdersCubit> orders,
                                                          QPointer<DedoDodiSocketOperationsBloc> socket) {
    QPointer<OngoingOrderDetailPane> self(this);
    Busy busy(this);
    const zt_core::OngoingOrderDTO order = order_;
    // Checked after the confirmation, on the order as it is now. There has been no wait yet, so
    // the pane can be used without a check.
    if (!ongoingIsPaid(order.order)) {
        paneSnack(this, QStringLiteral("Please collect payment before marking the order as complete."),
                  zt_core::AlertType::error);
        co_return;
    }
    if (!orders) co_return;
    auto building = orders->buildQsrCompletionPayload(order);
    const zt_core::Resource<QsrCompletionPayload> built = co_await std::move(building);
    // The failure is shown only if the pane is still there; in either case nothing is announced
    // and the order stays open.
    if (const auto* failed = std::get_if<zt_core::Error<QsrCompletionPayload>>(&built)) {
        if (self) paneSnack(this, failed->message, zt_core::AlertType::error);
        co_return;
    }
    // A reference into built, which stays in the coroutine's frame to the end, so it holds across
    // the wait below.
    const QsrCompletionPayload& payload = std::get<zt_core::Result<QsrCompletionPayload>>(built).data;
    // Each ticket is announced as delivered before the order is announced as complete. The last
    // field is -1 here, where updateAllItemsStatus passes the order's table id.
    if (socket) {
        for (const qint64 kotNumber : payload.kotNumbers) {
            socket->add(SyncKotDeliveredEvent{kotNumber, payload.orderId, payload.kotSubIds, -1});
        }
        socket->add(SyncCompleteOrderEvent{payload.orderId});
    }
    if (!self) co_return;
    auto closing = closeOrder(orders, payload.orderId);
    co_await std::move(closing);
}

// The last step of both completing actions. The id is taken by value, so the coroutine keeps its
// own copy across the waits.
QCoro::Task<void> OngoingOrderDetailPane::closeOrder(QPointer<OngoingOrdersCubit> orders, QString orderId) {
    QPointer<OngoingOrderDetailPane> self(this);
    // The page outlives the pane, which the cleared selection removes.
    QPointer<QWidget> context(messageContext());
    if (!orders) co_return;
    auto closing = orders->closeTakeawayOrder(orderId);
    const zt_core::Resource<bool> closed = co_await std::move(closing);
    // Without the pane or the cubit the selection and the list are left alone, even though the
    // order may have been closed.
    if (!self || !orders) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<bool>>(&closed)) {
        paneSnack(this, failed->message, zt_core::AlertType::error);
        co_return;
    }
    // Cleared only after a successful close, so a failed one leaves the order on screen with its
    // message. From here on the pane may be gone, and only locals are used.
    orders->clearSelection();
    auto reading = orders->fetchOrders();
    co_await std::move(reading);
    if (context) paneSnack(context, QStringLiteral("Order marked complete"), zt_core::AlertType::success);
}

}  // namespace rodi

#include "moc_ongoing_order_detail_pane.cpp"
