/*
 * Shows one order in detail: the page fetches it, displays a loading, error or order view, and
 * starts refunds, e-way bills, printing and invoice delivery from there. OrderDetailPage owns the
 * cubits gathered in OrderScreenHolders, and each stateChanged of the detail cubit makes render()
 * replace the view in its slot, so an order body works on the copy of the order it was built with.
 * The body also listens to the e-way bill and Unicommerce cubits, whose states lead on to snack
 * bars, a dialog or the refund page. Longer work runs in coroutines started through runGuarded; a
 * new render can delete the body while they are suspended, so they hold it by QPointer and test
 * that before touching members again.
 */
#include "rodi/app/ui/orders/detail/order_detail_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/detail/order_detail_items.h"
#include "rodi/app/ui/orders/refund/refund_details_section.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "rodi/app/ui/orders/invoice/order_invoice_page.h"
#include "rodi/app/ui/send_invoice/send_invoice_bottom_sheet.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/orders/get_enable_kot_getting_cubit.h"
#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/domain/orders/order_follow_up_cubits.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/orders/unicommerce_return_cubit.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/number_formatter.h"
#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "zt_l10n/app_localizations.h"
#include "zt_network/data/network/api_service.h"
#include "zt_logging/engine/guarded_zone.h"
#include "rodi/app/ui/orders/order_labels.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kDetailPageTag = QStringLiteral("OrderDetailPage");

QLabel* detailLabel(const QString& text, const char* name, const QString& style, QWidget* parent) {
    return orderLabel(text, name, style, parent, true);
}

// Used by both the invoice actions sheet and the inventory dialog. It only makes and styles the
// button; the caller connects the click and adds it to a layout. The name goes through fromLatin1,
// so keep it to plain Latin-1 text.
QPushButton* sheetButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 12px; border: 1px solid #E4E7EC;"
                                         " border-radius: 8px; background: white; color: #1D1D1F;"));
    return button;
}

}  // namespace

// The struct holds plain pointers and is copied into each body, while the cubits themselves belong
// to owner. No copy may be used after owner is gone. The e-way bill and printer cubits are created
// only when their use cases are registered, so code that uses them has to test the pointers first.
OrderScreenHolders OrderScreenHolders::create(QObject* owner) {
    using zt_core::CoreDependencyInjection;
    OrderScreenHolders h;
    h.detail = new OrderDetailCubit(OrderDetailServices::fromLocator(), owner);
    h.kot = new GetEnableKotGettingCubit({}, owner);
    h.kot->checkIsKotPrintEnabled();
    if (CoreDependencyInjection::isRegistered<GenerateEWayBillUseCase>()) {
        h.eWayBill = new GenerateEWayBillCubit(CoreDependencyInjection::inject<GenerateEWayBillUseCase>(), {}, owner);
    }
    h.unicommerce = new UnicommerceReturnCubit({}, owner);
    // The printer cubit takes both use cases, so one registered without the other leaves printing
    // without a cubit, and tryPrint() and tryKotPrint() then stop before printing.
    if (CoreDependencyInjection::isRegistered<PrinterUseCase>() &&
        CoreDependencyInjection::isRegistered<ReceiptSettingUseCase>()) {
        h.printers = new GetPrinterCubit(CoreDependencyInjection::inject<PrinterUseCase>(),
                                         CoreDependencyInjection::inject<ReceiptSettingUseCase>());
        // This cubit gets no owner through its constructor call, so the parent is set afterwards
        // to tie its lifetime to the others.
        h.printers->setParent(owner);
    }
    return h;
}

// ---- the body ----

OrderDetailWidget::OrderDetailWidget(QString orderId, zt_core::OrderDetail detail, OrderScreenHolders holders,
                                     QWidget* parent)
    : QWidget(parent), orderId_(std::move(orderId)), detail_(std::move(detail)), holders_(holders) {
    // The copies of the order and the holders are already in place from the initialiser list,
    // which build() depends on.
    setObjectName(QStringLiteral("orderDetailWidget"));
    build();
    // With this as the connection's context, Qt drops the connection when the body is destroyed.
    // That matters because the cubit outlives each body that render() replaces.
    if (holders_.eWayBill) {
        connect(holders_.eWayBill, &zt_core::StateNotifier::stateChanged, this, [this] { handleGenerateEWayBillState(); });
    }
    if (holders_.unicommerce) {
        connect(holders_.unicommerce, &zt_core::StateNotifier::stateChanged, this, [this] { handleUnicommerceReturnState(); });
    }
}

// Lays the body out once from detail_: a scrolling column with the order, and below it a fixed row
// with the refund and invoice buttons. Nothing here is refreshed later except the refund notice
// and the refund button, which checkRefundWaiting() may change. A changed order needs a new
// widget.
void OrderDetailWidget::build() {
    const auto texts = zt_widgets::textsOf(this);
    const zt_core::OrderSummaryItem& s = detail_.summary;
    // This view data separates active from refunded items and says whether the whole order is
    // refunded. The item list, the place of the refund section and the state of the refund button
    // all follow from it.
    const OrderDetailViewData view = OrderDetailCubit::buildViewData(detail_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("orderDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    scroll->setWidget(content);
    // The stretch of 1 gives the scroll area the spare height, which keeps the button row at the
    // bottom however short the order is.
    outer->addWidget(scroll, 1);

    // A creation time that cannot be parsed is shown as the raw text received, so the line does
    // not vanish for an unexpected format.
    const std::optional<QDateTime> moment = zt_core::DateTimeUtils::parseDateTime(s.orderCreationTimeLocal);
    column->addWidget(detailLabel(moment && moment->isValid() ? zt_core::DateTimeUtils::displayOrderDateTime(*moment)
                                                              : s.orderCreationTimeLocal,
                                  "orderDetailTime", QStringLiteral("color: #667085;"), content));
    column->addWidget(detailLabel(s.orderID, "orderDetailId",
                                  QStringLiteral("font-size: 20px; font-weight: 700; color: #1D1D1F;"), content));
    if (!s.invoiceNumber.isEmpty()) {
        column->addWidget(detailLabel(QStringLiteral("Invoice #: ") + s.invoiceNumber, "orderDetailInvoiceNumber",
                                      QStringLiteral("color: #344054;"), content));
    }
    zt_widgets::PriceTextOptions big;
    big.fontSize = 22;
    auto* gross = new zt_widgets::PriceTextWrapper(s.grossBill, big, content);
    gross->setObjectName(QStringLiteral("orderDetailGrossBill"));
    column->addWidget(gross);
    if (!s.orderRemarks.isEmpty()) {
        column->addWidget(detailLabel(s.orderRemarks, "orderDetailRemarks", QStringLiteral("color: #344054;"), content));
    }

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (const zt_core::OrderPaymentDetail& p : OrderDetailFigures::chipPayments(detail_.payments)) {
        chips->addWidget(new PaymentTypeChip(p, content));
    }
    auto* status = new zt_widgets::StatusChip(s.paymentStatus, 12,
                                              isRodiApp() ? QStringLiteral("assets/svg/currency_rupee.svg")
                                                          : QStringLiteral("assets/tavoro/currency_naira.svg"),
                                              content);
    status->setObjectName(QStringLiteral("orderDetailPaymentStatus"));
    chips->addWidget(status);
    chips->addStretch();
    if (zt_core::SettingHelper::isEwayBillForStockEnabled()) {
        auto* chip = new QPushButton(QStringLiteral("Generate e-way bill"), content);
        chip->setObjectName(QStringLiteral("generateEWayBillChip"));
        chip->setStyleSheet(QStringLiteral("color: #2A6AB4; background: #EEF5FC; border-radius: 12px; padding: 4px 10px;"));
        connect(chip, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(openGenerateEWayBillForm(), kDetailPageTag); });
        eWayChip_ = chip;
        chips->addWidget(chip);
    }
    column->addLayout(chips);

    // Trimming serves only the test, so a reference made of blanks counts as missing while a real
    // one is shown exactly as received. The container is made only if at least one of the two is
    // present, which avoids an empty gap in the column.
    const bool hasPi = !s.PINumber.trimmed().isEmpty();
    const bool hasExternal = !s.externalOrderID.trimmed().isEmpty();
    if (hasPi || hasExternal) {
        auto* meta = new QWidget(content);
        meta->setObjectName(QStringLiteral("orderDetailReferences"));
        auto* metaColumn = new QVBoxLayout(meta);
        metaColumn->setContentsMargins(0, 0, 0, 0);
        metaColumn->setSpacing(4);
        if (hasPi) metaColumn->addWidget(detailLabel(texts->pi_number_label() + s.PINumber, "orderDetailPiNumber", {}, meta));
        if (hasExternal) {
            metaColumn->addWidget(detailLabel(texts->external_order_id_label() + s.externalOrderID,
                                              "orderDetailExternalOrderId", {}, meta));
        }
        column->addWidget(meta);
    }

    // The card depends on the name: a customer record with a phone but no name gets no card.
    if (detail_.customer && !detail_.customer->customerName.isEmpty()) {
        auto* card = new QFrame(content);
        card->setObjectName(QStringLiteral("orderDetailCustomerCard"));
        card->setStyleSheet(QStringLiteral("#orderDetailCustomerCard { background: #F2F4F7; border-radius: 8px; }"));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->addWidget(detailLabel(detail_.customer->customerName, "orderDetailCustomerName",
                                          QStringLiteral("font-weight: 600;"), card));
        cardColumn->addWidget(detailLabel(detail_.customer->phone, "orderDetailCustomerPhone", {}, card));
        column->addWidget(card);
    }

    if (!view.activeItems.empty()) {
        const int count = view.activeItemCount();
        // The singular is used for exactly one, giving "1 Item" but "3 Items". The enclosing test
        // on activeItems leaves the heading out when nothing is active.
        column->addWidget(detailLabel(QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("Item")
                                                                                         : QStringLiteral("Items")),
                                      "orderDetailItemCount", QStringLiteral("font-weight: 600;"), content));
        for (std::size_t i = 0; i < view.activeItems.size(); ++i) {
            const zt_core::GroupedOrderDetailItem& group = view.activeItems[i];
            // Either bundle id is enough to draw the group as one bundle row, which also receives
            // the group's index. Any other group is unfolded, with a row of its own for each line
            // in it.
            if (group.bundleSubId || group.bundleId) {
                column->addWidget(new OrderDetailBundleItem(group, static_cast<int>(i), content));
            } else {
                for (const zt_core::OrderDetailItem& line : group.items) {
                    column->addWidget(new OrderDetailSingleItem(line, false, content));
                }
            }
        }
    }
    // The refund section appears at most once, since this test and the later one exclude each
    // other. For a fully refunded order it stands here and the amounts are left out; for a partly
    // refunded one the amounts and payments come first and the refunds follow them.
    if (view.hasRefundedItems && view.isFullyRefunded) {
        column->addWidget(new RefundDetailsSection(detail_, view.refundedItems, true, content));
    }
    if (!view.isFullyRefunded) {
        auto* amounts = new PriceDetailWidgetWrapper(detail_.buildAmountDetail(), std::nullopt, content);
        amounts->setObjectName(QStringLiteral("orderDetailAmounts"));
        column->addWidget(amounts);
        column->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xD0D5DD), content));
    }
    // Payments are shown in both cases, whether or not the order is fully refunded.
    column->addWidget(new PaymentMethodWidget(detail_.payments, content));
    if (view.hasRefundedItems && !view.isFullyRefunded) {
        column->addWidget(new RefundDetailsSection(detail_, view.refundedItems, false, content));
    }
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 12);
    refund_ = new QPushButton(texts->refund(), this);
    refund_->setObjectName(QStringLiteral("orderDetailRefund"));
    refund_->setStyleSheet(QStringLiteral("QPushButton { color: #D92D20; background: white; border: 1px solid #D92D20;"
                                          " border-radius: 8px; padding: 10px; }"
                                          " QPushButton:disabled { color: #98A2B3; border-color: #D0D5DD; }"));
    // A refund needs at least one active item and an order whose void is not already pending. This
    // is the widest the button ever opens: checkRefundWaiting() can only disable it afterwards,
    // never enable it.
    refund_->setEnabled(!view.activeItems.empty() && s.IRDSyncStatus != QLatin1String(kVoidPending));
    actions_ = new QPushButton(texts->invoice_actions(), this);
    actions_->setObjectName(QStringLiteral("orderDetailInvoiceActions"));
    actions_->setStyleSheet(QStringLiteral("color: white; background: #2A6AB4; border-radius: 8px; padding: 10px;"));
    buttons->addWidget(refund_, 1);
    buttons->addWidget(actions_, 1);
    outer->addLayout(buttons);
    connect(refund_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(refund(), kDetailPageTag); });
    connect(actions_, &QPushButton::clicked, this, [this] { openInvoiceActions(); });
    // Created hidden with its default wording. checkRefundWaiting() decides whether it is shown,
    // and reads this text back when it has further lines to add.
    waiting_ = new QLabel(QStringLiteral("A refund of this order is waiting to be sent."), this);
    waiting_->setObjectName(QStringLiteral("orderDetailRefundWaiting"));
    waiting_->setStyleSheet(QStringLiteral("color: #B54708; background: #FFFAEB; border-radius: 6px; padding: 6px; margin: 0 16px;"));
    waiting_->hide();
    // At this point the outer layout holds two entries, the scroll area at 0 and the button row at
    // 1. Inserting at count() - 1, which is 1, puts the notice between them, just above the
    // buttons.
    outer->insertWidget(outer->count() - 1, waiting_);
    // Must stay after the creation of refund_ and waiting_. A QCoro task runs at once up to its
    // first suspension, so with nothing to wait for the whole check may finish before build()
    // returns.
    zt_logging::runGuarded(checkRefundWaiting(), kDetailPageTag);
}

// A refund paid back but not yet acknowledged waits in the outbox: the
// detail from the back office does not show it yet, so its units must not
// be offered for a second refund meanwhile.
QCoro::Task<void> OrderDetailWidget::checkRefundWaiting() {
    // The pointer turns null when the widget is destroyed. Each co_await below can resume after
    // that, so each is followed by a test before any member is read.
    QPointer<OrderDetailWidget> self(this);
    auto& locator = zt_core::CoreDependencyInjection::locator();
    bool waiting = false;
    if (locator.isRegistered<zt_database::SyncOutboxDao>()) {
        auto probe = locator.get<zt_database::SyncOutboxDao>()->hasPendingRefundForOrderId(detail_.summary.orderID);
        // Without a registered outbox this step is skipped and waiting stays false, so only the
        // notes kept in the preferences can then block the refund.
        waiting = co_await std::move(probe);
        if (!self) co_return;
    }
    // A refund paid out that could be neither kept nor booked: the cashier
    // was given its figures; the order must not pay it out a second time.
    QStringList unbooked;
    if (locator.isRegistered<zt_core::AppPreference>()) {
        const auto preferences = locator.get<zt_core::AppPreference>();
        // Booked after all (an answer lost after the booking): the note goes.
        if (locator.isRegistered<zt_network::ApiService>() &&
            !unkeptRefundsOf(*preferences, detail_.summary.orderID).empty()) {
            // Reached only when this order has a note of an unbooked refund, so an ordinary order
            // causes no look-up through the API service here.
            auto looking = forgetUnkeptRefundsFoundBooked(locator.get<zt_network::ApiService>(), preferences,
                                                          detail_.summary.orderID, detail_.summary.storeID);
            co_await std::move(looking);
            if (!self) co_return;
        }
        // The notes are read again instead of reusing the earlier result, because the look-up
        // above may have removed some of them. Those that remain each give one line of the notice.
        for (const UnkeptRefund& r : unkeptRefundsOf(*preferences, self->detail_.summary.orderID)) {
            unbooked << QStringLiteral("A refund of %1 (%2, %3) was paid out but is not booked: it could not be saved.")
                            .arg(zt_core::NumberFormatter::price(r.amount), r.refundOrderId, r.time);
        }
    }
    // With neither a queued nor an unbooked refund, the button keeps the state build() gave it.
    if (!waiting && unbooked.isEmpty()) co_return;
    if (!unbooked.isEmpty()) {
        // The default sentence goes first and is taken from the label before its text is replaced.
        // One queued refund and two unbooked ones therefore give three lines.
        if (waiting) unbooked.prepend(waiting_->text());
        // A QLabel otherwise guesses whether its text is rich text. Plain text shows ids and times
        // literally and keeps the newlines that separate the entries.
        waiting_->setTextFormat(Qt::PlainText);
        waiting_->setText(unbooked.join(QLatin1Char('\n')));
    }
    // The flag is needed as well as the disabled button: refund() may already have been clicked
    // and be suspended in the permission prompt, and it tests the flag when it resumes.
    refundWaiting_ = true;
    waiting_->show();
    refund_->setEnabled(false);
}

// Passes a series of gates before the refund page opens: the cross-store rule, the employee
// permission, the Unicommerce detour and the waiting refund. The cross-store rule comes first, so
// nobody is asked to authenticate for a refund that would be refused anyway.
QCoro::Task<void> OrderDetailWidget::refund() {
    QPointer<OrderDetailWidget> self(this);
    const std::optional<qint64> store = zt_auth::SessionManager::instance().storeID();
    // A session without a store id counts as cross-store, so the stricter rule applies when the
    // store is unknown.
    const bool crossStore = !store || detail_.summary.storeID != *store;
    // Only the first payment is looked at. A cross-store order is refused here if that payment is
    // PAYMENT_NO_CHARGE; other cross-store orders go on to the permission check.
    if (crossStore && !detail_.payments.empty() &&
        detail_.payments.front().paymentType == QLatin1String("PAYMENT_NO_CHARGE")) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->refund_not_allowed_for_cross_store());
        co_return;
    }
    PermissionGateOptions options;
    options.enforceWhenMissing = true;
    auto asking = PermissionGate::ensure(this, QStringLiteral("Please authenticate with an authorised employee to refund this order."),
                                         QStringLiteral("ENABLE_REFUND_ORDER"), options);
    const bool allowed = co_await std::move(asking);
    // Stops both when permission is refused and when the body was deleted while the prompt was
    // open.
    if (!allowed || !self) co_return;
    // For a Unicommerce order the click only requests the cancellation data, using the PI number.
    // The flow resumes in handleUnicommerceReturnState() when the cubit reports a result, so the
    // refund page is not opened from here.
    if (self->holders_.unicommerce &&
        UnicommerceReturnFlow::isUnicommerceOrder(UnicommerceConfig::isUnicommerceEnabled(), self->detail_.summary)) {
        self->holders_.unicommerce->fetchCancellationOrder(self->detail_.summary.PINumber);
        co_return;
    }
    // Tested after the prompt because the check for waiting refunds may have finished while it was
    // open.
    if (self->refundWaiting_) co_return;
    RefundPageServices services = RefundPageServices::fromLocator();
    services.printers = self->holders_.printers;
    // The empty map and false mean that nothing is selected in advance.
    // navigateToVoidWithAutoSelect() opens the same page with a filled map and true.
    auto opening = RefundItemSelectionPage::navigate(self, self->detail_, {}, false, self->holders_.kot, std::move(services));
    co_await std::move(opening);
}

// Returns a reference to one static shared by all bodies, so assigning through it changes the form
// for every later click. The default answers with no value, which openGenerateEWayBillForm()
// treats like a cancelled form.
OrderDetailWidget::EWayBillForm& OrderDetailWidget::eWayBillFormHook() {
    // The checkout's form plugs in here; until it does, no form answers.
    static EWayBillForm form = [](QWidget*, std::optional<zt_core::SelectedCustomer>)
        -> QCoro::Task<std::optional<EWayBillFormDetails>> { co_return std::nullopt; };
    return form;
}

// Turns the order's customer into a selected customer, or into no value when nothing identifies
// one. An id of "42" with no name or phone still gives a customer, called "Customer" with id 42.
// An id of "abc" counts as 0, so without a name and phone the result is empty.
std::optional<zt_core::SelectedCustomer> OrderDetailWidget::selectedCustomerFromOrder(const zt_core::OrderDetail& detail) {
    const zt_core::OrderCustomerInfo customer = detail.customer.value_or(zt_core::OrderCustomerInfo{});
    const QString name = customer.customerName.trimmed();
    const QString phone = customer.phone.trimmed();
    bool ok = false;
    const qint64 parsed = customer.customerId.trimmed().toLongLong(&ok);
    const qint64 id = ok ? parsed : 0;
    // An order without customer information starts from a default record and normally ends here.
    // Any one of name, phone or positive id is enough to go on.
    if (name.isEmpty() && phone.isEmpty() && id < 1) return std::nullopt;
    zt_core::SelectedCustomer selected;
    selected.id = id;
    selected.firstName = name.isEmpty() ? QStringLiteral("Customer") : name;
    selected.phone = phone;
    selected.phoneCode = customer.phoneCode;
    selected.email = customer.email;
    selected.gstNumber = customer.gstNumber;
    selected.panNumber = customer.panNumber;
    selected.address = customer.addresses;
    return selected;
}

// Asks the hook's form for the details, starting from the order's customer if there is one, then
// hands them to the cubit. The outcome is not awaited here; it arrives through
// handleGenerateEWayBillState().
QCoro::Task<void> OrderDetailWidget::openGenerateEWayBillForm() {
    QPointer<OrderDetailWidget> self(this);
    auto opening = eWayBillFormHook()(this, selectedCustomerFromOrder(detail_));
    const std::optional<EWayBillFormDetails> form = co_await std::move(opening);
    // The cubit is tested here because the chip's visibility depends on a setting, not on whether
    // the cubit exists.
    if (!self || !form || !self->holders_.eWayBill) co_return;
    self->holders_.eWayBill->generate(*form, self->detail_);
}

// Runs only through the connection made in the constructor when the cubit is present, so the
// pointer needs no test.
void OrderDetailWidget::handleGenerateEWayBillState() {
    const GenerateEWayBillState& state = holders_.eWayBill->state();
    if (std::holds_alternative<GenerateEWayBillLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this, zt_widgets::textsOf(this)->please_wait());
        return;
    }
    // Each state other than loading closes the progress display first, so success and failure both
    // release the screen before their message appears.
    zt_core::ProgressHelper::hideProgress(this);
    if (const auto* done = std::get_if<GenerateEWayBillSuccess>(&state)) {
        zt_core::showSnackBar(this, done->reply.message);
    } else if (const auto* error = std::get_if<GenerateEWayBillError>(&state)) {
        zt_core::showSnackBar(this, error->message);
    }
}

// Continues the return flow that refund() started. Loaded items lead to the next step, an error
// only shows its message, and a finished action shows its message and opens the refund page with
// the items it carries. Other states are ignored.
void OrderDetailWidget::handleUnicommerceReturnState() {
    const UnicommerceReturnState& state = holders_.unicommerce->state();
    if (const auto* loaded = std::get_if<UnicommerceCancellationOrderLoaded>(&state)) {
        handleCancellationOrderLoaded(loaded->items);
    } else if (const auto* error = std::get_if<UnicommerceReturnError>(&state)) {
        zt_core::showSnackBar(this, error->message);
    } else if (const auto* done = std::get_if<UnicommerceReturnActionSuccess>(&state)) {
        zt_core::showSnackBar(this, done->message);
        zt_logging::runGuarded(navigateToVoidWithAutoSelect(done->items), kDetailPageTag);
    }
}

// Three of the steps end the flow with a message. The other three go on to a reverse pickup, the
// inventory question or the refund page. Nothing follows the switch, so a new step without a case
// of its own would do nothing.
void OrderDetailWidget::handleCancellationOrderLoaded(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items) {
    const auto texts = zt_widgets::textsOf(this);
    switch (UnicommerceReturnFlow::stepFor(items)) {
    case UnicommerceReturnStep::noItems:
        zt_core::showSnackBar(this, texts->no_items_available_for_return());
        return;
    case UnicommerceReturnStep::allItemsVoided:
        zt_core::showSnackBar(this, texts->unicommerce_all_items_already_voided());
        return;
    case UnicommerceReturnStep::orderClosed:
        zt_core::showSnackBar(this, texts->unicommerce_order_already_closed());
        return;
    case UnicommerceReturnStep::initiatePickup:
        zt_core::showSnackBar(this, texts->unicommerce_please_initiate_reverse_pickup());
        // The result returns as a new state of the same cubit, so handleUnicommerceReturnState()
        // carries the flow on from here.
        holders_.unicommerce->initiateReversePickup(detail_.summary.PINumber, items);
        return;
    case UnicommerceReturnStep::chooseInventory:
        zt_logging::runGuarded(showInventoryStatusDialog(items), kDetailPageTag);
        return;
    case UnicommerceReturnStep::voidPage:
        zt_logging::runGuarded(navigateToVoidWithAutoSelect(items), kDetailPageTag);
        return;
    }
}

// The items are taken by value because the coroutine is suspended while the dialog is open. The
// list passed in belongs to the cubit's state, which can be replaced in the meantime.
QCoro::Task<void> OrderDetailWidget::showInventoryStatusDialog(std::vector<zt_core::UnicommerceCancellationOrderItem> items) {
    QPointer<OrderDetailWidget> self(this);
    const auto texts = zt_widgets::textsOf(this);
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("inventoryStatusDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(detailLabel(texts->select_inventory_status(), "inventoryStatusTitle",
                                  QStringLiteral("font-weight: 700; font-size: 16px;"), dialog));
    column->addWidget(detailLabel(texts->inventory_condition_prompt(), "inventoryStatusPrompt", {}, dialog));
    // The label is translated for the cashier, while the second value is the fixed status passed
    // to closeReturn(). Keep the two apart when changing the wording.
    const std::pair<QString, const char*> choices[] = {{texts->good(), "GOOD"}, {texts->bad_damaged(), "BAD"}};
    for (const auto& [label, status] : choices) {
        // The first letter of the status picks the object name, so a further status starting with
        // G would get the same name as GOOD.
        QPushButton* button = sheetButton(label, status[0] == 'G' ? "inventoryGood" : "inventoryBad", dialog);
        const QString value = QString::fromLatin1(status);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, value] { zt_core::AppNavigator::pop(dialog, value); });
        column->addWidget(button);
    }
    auto* cancel = new QPushButton(texts->cancel(), dialog);
    cancel->setObjectName(QStringLiteral("inventoryCancel"));
    // Closing without a value makes the awaited QVariant invalid, which the test below takes as
    // "do nothing".
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { zt_core::AppNavigator::pop(dialog); });
    column->addWidget(cancel, 0, Qt::AlignRight);
    const QVariant chosen = co_await zt_core::AppNavigator::showDialog(this, dialog, false);
    if (!self || !chosen.isValid()) co_return;
    const QString status = chosen.toString();
    // A successful close returns as an action-success state, and its handler then opens the refund
    // page.
    self->holders_.unicommerce->closeReturn(items, status, UnicommerceReturnFlow::returnItemMaps(items, status),
                                            self->detail_.summary.PINumber);
}

// Opens the refund page with the returned units already selected. It collects the order's product
// ids, looks up the SKU and barcode of those products, and lets autoSelectMap() match the
// Unicommerce items against both.
QCoro::Task<void> OrderDetailWidget::navigateToVoidWithAutoSelect(
    std::vector<zt_core::UnicommerceCancellationOrderItem> items) {
    QPointer<OrderDetailWidget> self(this);
    // Copied before the first suspension, so the ids, the matching and the refund page all work
    // from the same order.
    const zt_core::OrderDetail detail = detail_;
    const std::vector<qint64> ids = UnicommerceReturnFlow::productIds(detail);
    std::map<qint64, std::set<QString>> codes;
    // The look-up is skipped if the order yields no product ids or the catalogue use case is not
    // registered. The codes then stay empty, the same as after a failed look-up.
    if (!ids.empty() && zt_core::CoreDependencyInjection::isRegistered<GetProductsUseCase>()) {
        auto products = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
        auto asking = products->productDetailByIds(ids);
        const auto answer = co_await std::move(asking);
        // A failed look-up leaves the product-id matches alone.
        if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::ProductDetail>>>(&answer)) {
            for (const zt_core::ProductDetail& product : found->data) {
                for (const auto& code : {product.sku, product.barcode}) {
                    // Blank codes are dropped, since they identify nothing, and the rest are
                    // trimmed. The set removes repeats: a SKU of " A1 " and a barcode of "A1"
                    // leave the single entry "A1" for that product.
                    if (code && !code->trimmed().isEmpty()) codes[product.product.id].insert(code->trimmed());
                }
            }
        }
    }
    // Placed after the whole look-up so that it covers the awaited path; from here on the body is
    // used again.
    if (!self) co_return;
    const std::map<qint64, double> map = UnicommerceReturnFlow::autoSelectMap(items, ids, codes);
    // Without a match there is nothing to select in advance, so the cashier gets a message and the
    // refund page stays closed.
    if (map.empty()) {
        zt_core::showSnackBar(self, zt_widgets::textsOf(self)->no_items_available_for_return());
        co_return;
    }
    RefundPageServices services = RefundPageServices::fromLocator();
    services.printers = self->holders_.printers;
    auto opening = RefundItemSelectionPage::navigate(self, detail, map, true, self->holders_.kot, std::move(services));
    co_await std::move(opening);
}

// Builds a bottom sheet with the print, send and view actions. The navigator is looked up before
// the sheet is created: the sheet has no parent, so returning later would leave it without an
// owner.
void OrderDetailWidget::openInvoiceActions() {
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return;
    const auto texts = zt_widgets::textsOf(this);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("invoiceActionsSheet"));
    sheet->setStyleSheet(QStringLiteral("#invoiceActionsSheet { background: white; border-top-left-radius: 16px;"
                                        " border-top-right-radius: 16px; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(new zt_widgets::BottomSheetHeader(texts->invoice_actions(), QString(),
                                                        [sheet] { zt_core::AppNavigator::pop(sheet); }, true, sheet));
    // The sheet is handed to the navigator and is not a child of this body, so the body may be
    // replaced while the sheet is open. Each action therefore checks this pointer before it
    // starts.
    QPointer<OrderDetailWidget> self(this);
    // This helper captures by reference and may only be called inside this function. The click
    // handler it installs copies the sheet pointer and the action, so it stays valid after the
    // function returns.
    auto add = [&](const QString& text, const char* name, std::function<void()> action) {
        QPushButton* button = sheetButton(text, name, sheet);
        // The sheet is closed before the action starts, so a page, sheet or message that the
        // action opens does not end up on top of it.
        QObject::connect(button, &QPushButton::clicked, sheet, [sheet, action] {
            zt_core::AppNavigator::pop(sheet);
            action();
        });
        column->addWidget(button);
    };
    add(texts->printInvoice(), "printInvoiceAction", [self] {
        if (self) zt_logging::runGuarded(self->tryPrint(), kDetailPageTag);
    });
    // Decided when the sheet is opened. If the KOT setting changes while it is showing, the entry
    // appears or disappears only the next time the sheet is built.
    if (holders_.kot && holders_.kot->isEnabled()) {
        add(texts->print_kot(), "printKotAction", [self] {
            if (self) zt_logging::runGuarded(self->tryKotPrint(), kDetailPageTag);
        });
    }
    const QString orderId = orderId_;
    add(texts->sendInvoice(), "sendInvoiceAction", [self, orderId] {
        // The inner lambda captures nothing and takes its values as parameters on purpose to be
        // kept. Parameters are copied into the coroutine's frame, whereas captures would live in
        // the temporary lambda, which is gone by the time the coroutine resumes.
        if (self) zt_logging::runGuarded([](QWidget* at, QString id) -> QCoro::Task<void> {
            co_await SendInvoiceBottomSheet::navigate(at, InvoiceType::order, std::move(id));
        }(self, orderId), kDetailPageTag);
    });
    add(texts->viewInvoice(), "viewInvoiceAction", [self, orderId] {
        if (self) zt_logging::runGuarded([](QWidget* at, QString id) -> QCoro::Task<void> {
            co_await OrderInvoicePage::navigate(at, std::move(id), InvoiceType::order);
        }(self, orderId), kDetailPageTag);
    });
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.routeName = QStringLiteral("invoiceActions");
    navigator->pushOverlay(sheet, options);
}

// Builds the receipt data from the order, marks it as a reprint, prints it and reports the
// outcome. The print count is raised to at least 2: a count of 0 or 1 becomes 2, while 5 stays 5.
QCoro::Task<void> OrderDetailWidget::tryPrint() {
    QPointer<OrderDetailWidget> self(this);
    // The order and its id are copied so that building the receipt does not read members of a body
    // that may be deleted during the wait.
    const zt_core::OrderDetail detail = detail_;
    const QString orderId = orderId_;
    GetPrinterCubit* printers = holders_.printers;
    auto building = OrderPrintDataHelper().getOrderPrintDataFromOrderDetail(detail, detail.buildAmountDetail(), orderId);
    zt_core::OrderPrintData receipt = co_await std::move(building);
    // Both are needed from here on: the body to report to and the printer cubit to print with. If
    // either is missing, nothing is printed.
    if (!self || !printers) co_return;
    // A print from the detail is a reprint of a past sale, never its first
    // print: with the server's count of 1 (or a sale this till never
    // printed) the job would otherwise take it for the sale's own receipt
    // and open the drawer.
    receipt.numReceiptPrints = std::max(receipt.numReceiptPrints, 2);
    // The helper lives in this frame: its job refers to it until the end.
    PrintHelper helper(*printers);
    auto printing = helper.printOrder(std::move(receipt));
    const GenericPrintResponse outcome = co_await std::move(printing);
    // If the body disappeared during printing, the outcome is not shown. The retry given to the
    // error helper runs the whole method again, so the receipt data is rebuilt each time.
    if (self) {
        // A reprint that did not come out is offered again from here.
        PrinterErrorHelper::showPrinterErrorMessage(self, outcome, [self] {
            if (self) zt_logging::runGuarded(self->tryPrint(), kDetailPageTag);
        });
    }
}

// Follows the same steps as tryPrint() for the KOT, but without adjusting a print count. Its retry
// likewise starts over from building the data.
QCoro::Task<void> OrderDetailWidget::tryKotPrint() {
    QPointer<OrderDetailWidget> self(this);
    const zt_core::OrderDetail detail = detail_;
    GetPrinterCubit* printers = holders_.printers;
    auto building = KotPrintDataHelper().getKotPrintDataFromOrderDetail(detail, orderId_);
    zt_core::KotPrintData kot = co_await std::move(building);
    if (!self || !printers) co_return;
    PrintHelper helper(*printers);
    auto printing = helper.printKot(std::move(kot));
    const GenericPrintResponse outcome = co_await std::move(printing);
    if (self) {
        PrinterErrorHelper::showPrinterErrorMessage(self, outcome, [self] {
            if (self) zt_logging::runGuarded(self->tryKotPrint(), kDetailPageTag);
        });
    }
}

// ---- the state views ----

QWidget* orderDetailStateView(const OrderScreenHolders& holders, bool bareError, QWidget* parent) {
    // Maps the cubit's current state to a new widget owned by parent, and gives nullptr for a
    // state with no view of its own, so callers must be ready for that. With bareError the error
    // message is shown alone; otherwise it is placed in the translated error sentence.
    const auto texts = zt_widgets::textsOf(parent);
    const OrderDetailState& state = holders.detail->state();
    if (const auto* result = std::get_if<OrderDetailResult>(&state)) {
        // The id comes from the order that was received, which need not be written like the id the
        // page was asked for. render() records the latter separately.
        return new OrderDetailWidget(result->detail.summary.orderID, result->detail, holders, parent);
    }
    if (std::holds_alternative<OrderDetailLoading>(state)) return zt_widgets::CommonStates::loading(parent);
    if (const auto* error = std::get_if<OrderDetailError>(&state)) {
        return zt_widgets::CommonStates::error(bareError ? error->message : texts->error_message(error->message), parent);
    }
    return nullptr;
}

// ---- the page ----

QCoro::Task<QVariant> OrderDetailPage::navigate(QWidget* context, QString orderId, QString storeId) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("orderDetail");
    // The new page has no parent and is handed straight to the navigator. The task finishes with
    // whatever value the push returns.
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(std::move(orderId), std::move(storeId)),
                                                   options);
}

OrderDetailPage* OrderDetailPage::withBlocProvider(QString orderId, QString storeId) {
    return new OrderDetailPage(std::move(orderId), std::move(storeId));
}

// The order of steps matters. The holders come first because everything else uses them, the slot
// must exist before render() fills it, and the connection is made before the fetch so that no
// state change is missed.
OrderDetailPage::OrderDetailPage(QString orderId, QString storeId, QWidget* parent)
    : QWidget(parent), orderId_(std::move(orderId)), storeId_(std::move(storeId)) {
    setObjectName(QStringLiteral("orderDetailPage"));
    setAutoFillBackground(true);
    holders_ = OrderScreenHolders::create(this);
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->order_details(), {}, true, this));
    slot_ = new QVBoxLayout;
    column->addLayout(slot_, 1);
    connect(holders_.detail, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    // Shows a view for the cubit's initial state, so the page is not blank before the first state
    // change.
    render();
    fetchOrderDetailData();
    holders_.kot->checkIsKotPrintEnabled();
}

// Does nothing for the id already shown, so it cannot be used to force a reload. For a new id only
// the fetch is started; the view follows when the cubit changes state.
void OrderDetailPage::setOrderId(QString orderId) {
    if (orderId == orderId_) return;
    orderId_ = std::move(orderId);
    fetchOrderDetailData();
}

void OrderDetailPage::fetchOrderDetailData() {
    zt_core::OrderDetailRequest request;
    request.orderID = orderId_;
    // A store id given to the page wins, which allows orders of another store to be opened.
    // Otherwise the session's store is used, and "-1" is sent if the session has none.
    request.storeID = storeId_.isEmpty() ? QString::number(zt_auth::SessionManager::instance().storeID().value_or(-1))
                                         : storeId_;
    zt_logging::runGuarded(holders_.detail->fetchOrderDetail(std::move(request)), kDetailPageTag);
}

// Replaces the view in the slot with one for the current state. The old view is deleted with
// deleteLater() because the state change may have been set off from within one of its own
// handlers, where deleting it directly would pull it from under running code.
void OrderDetailPage::render() {
    // The view before goes out of sight at once, not beside the new one until
    // its deferred deletion.
    if (shown_) {
        shown_->hide();
        shown_->deleteLater();
    }
    QWidget* view = orderDetailStateView(holders_, false, this);
    // Covers the states that have no view of their own, so the slot is never left empty.
    if (!view) {
        auto* wait = new QLabel(zt_widgets::textsOf(this)->please_wait(), this);
        wait->setAlignment(Qt::AlignCenter);
        view = wait;
    }
    // Only the order body gets the property; the cast gives null for the loading, error and
    // waiting views.
    if (auto* body = qobject_cast<OrderDetailWidget*>(view)) {
        // The page's own id, as the page was asked for it.
        body->setProperty("pageOrderId", orderId_);
    }
    // Must be remembered here, because the next call hides and deletes exactly this widget. Qt
    // takes a deleted widget out of its layout by itself, so the slot needs no separate removal.
    shown_ = view;
    slot_->addWidget(view);
}

}  // namespace rodi

#include "moc_order_detail_page.cpp"
