/*
 * Runs a checkout or refund: the cashier collects tenders against one request until nothing
 * remains, and the page closes with the result or hands it to a callback. A tap goes through
 * handlePaymentTap, which checks rules and permissions and sets current_; the amount then comes
 * from the side sheet or a pushed page and reaches the payment bloc as an event. asked_ records
 * which request is running before the event is added, so that onPaymentState can tell a sale's
 * answer from a void's. Paid tenders live in selected_, whose changes drive onTenders to close the
 * page or redraw it. Side maps keyed by the tender's address remember its provider, a pending void
 * and its order id, so they must be filled and erased in step with selected_. Coroutines hold the
 * page through a QPointer and test it after a wait, because the page can be deleted meanwhile.
 */
#include "rodi/app/ui/payment/payment_page.h"

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/customer/issue_credit/customers_issue_credit_page.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/billing_user_bottom_sheet.h"
#include "rodi/app/ui/payment/body_with_side_sheet.h"
#include "rodi/app/ui/payment/cloud_payment_page.h"
#include "rodi/app/ui/payment/pay_with_duro_page.h"
#include "rodi/app/ui/payment/payment_status_dialog.h"
#include "rodi/app/ui/payment/tavoro_pending_payment_status/pending_payment_status_page.h"
#include "rodi/app/ui/payment/tavoro_ussd_payments/select_bank_page.h"
#include "rodi/app/ui/payment/payment_tender_pages.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customer_display/customer_display_payments.h"
#include "rodi/domain/payment/accept_rules.h"
#include "rodi/domain/payment/mode_rules.h"
#include "rodi/domain/payment/payment_page_rules.h"
#include "rodi/domain/payment/refund_rules.h"
#include "rodi/domain/tender_pages/voucher_cubits.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

using zt_core::PaymentKeys;
namespace rules = rodi::payment;

namespace {

// The tenders' scroll area asks for its content's whole height (a page that
// sizes the column to its content, as the refund's does, shows it all) and
// makes do with less where a window of a low screen has no more.
class TenderScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        // frameWidth() is the width of one side, so it counts twice: content of 300 x 400 with a
        // frame of 1 asks for 302 x 402. Without a frame, as buildPaymentColumn sets it up, the
        // hint is exactly the content's.
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }

protected:
    // The tenders' rows change on their own (the modes read after the page
    // opened, a tender added): each change asks the column for the new height.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // QScrollArea installs itself as event filter on the widget it is given, which is why this
        // override sees the content's events with no extra set-up. The event must still go on to
        // the base class, which uses the same filter to keep its scroll bars right.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// Tenders carry their mode as a string key; comparisons go through this enum. The raw string is
// still what the void ids and the wallet key test are given.
PaymentKeys keyOf(const zt_core::Payment& mode) { return zt_core::paymentKeysFromKey(mode.key); }

// A chooser of the user-and-remarks row: the label and a down-arrow in a
// rounded box that is the tap target.
class Chooser : public QFrame {
public:
    Chooser(const QString& name, std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        // The selector names this one object because QLabel is itself a QFrame: a bare QFrame rule
        // would draw the border and rounded corners around the label and the arrow as well.
        setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #CBD2D9; border-radius: 8px; background: white; }")
                          .arg(name));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);  // a user's name or a remark of the back office
        label->setObjectName(name + QStringLiteral("Label"));
        row->addWidget(label, 1);
        row->addWidget(new QLabel(QStringLiteral("▾"), this));
    }
    // Open to buildPaymentColumn, which sets the text and keeps the pointer so that a later choice
    // can rewrite it. The chooser owns the label, so the pointer is good only as long as the
    // chooser lives.
    QLabel* label = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The base class handles the release before the callback, since the callback may open a
        // sheet or start other work. A plain QLabel leaves mouse events to its parent, so a tap on
        // the text or the arrow arrives here too.
        QFrame::mouseReleaseEvent(event);
        if (onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// The customer the loyalty list looks up: the sale's, "" where it has none.
zt_core::CustomerPhoneAndName loyaltyCustomerOf(const cart::SelectedCustomerCubit* customer) {
    zt_core::CustomerPhoneAndName who{QString(), QString()};
    if (customer && customer->state()) {
        who.phone = customer->state()->phone;
        who.name = customer->state()->firstName;
    }
    return who;
}

// Turns a flag's name into the matching settings getter; PaymentPageServices::storeFlag points
// here, so a flag is read afresh at each use. The match is exact, and a name not listed answers
// false, which reads as "feature off" without any error. A new flag therefore needs its line here
// before a storeFlag call can see it on.
bool storeSetting(const char* key) {
    const QString k = QString::fromLatin1(key);
    using S = zt_core::SettingHelper;
    if (k == QLatin1String("enableManualCardPayment")) return S::isManualCardPaymentEnabled();
    if (k == QLatin1String("showBillingUserOnPayment")) return S::isShowBillingUserOnPayment();
    if (k == QLatin1String("mandateCustomerInfoInOrder")) return S::isMandateCustomerInfoInOrder();
    if (k == QLatin1String("enableNectorIntegration")) return S::isNectorEnabled();
    if (k == QLatin1String("enableCashRefundSettlement")) return S::isEnableCashRefundSettlement();
    if (k == QLatin1String("enableCrossStoreCreditNoteRedemption")) return S::isEnableCrossStoreCreditNoteRedemption();
    if (k == QLatin1String("enablePreviousDateVoidThroughCreditNote"))
        return S::isEnablePreviousDateVoidThroughCreditNote();
    return false;
}

}  // namespace

// Fills the services from the signed-in session and the service locator. customerByPhone and
// nowMillis are not set here and keep their defaults. The functions are stored, not run, so what
// they look up is resolved when the page calls them; indiaMarket is the exception, being settled
// once from the session's currency.
PaymentPageServices PaymentPageServices::fromLocator() {
    PaymentPageServices s;
    s.payment = zt_payment::PaymentBlocServices::fromLocator();
    s.repository = zt_core::CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>();
    s.permission = [](QWidget* context, QString message, QString key, PermissionGateOptions options) {
        return PermissionGate::ensure(context, std::move(message), std::move(key), std::move(options));
    };
    // A function and not a snapshot: providerFor calls it at each lookup, so the ids follow the
    // session and nowMillis is the moment of that lookup, not the moment the page opened.
    s.session = [] {
        const auto& session = zt_auth::SessionManager::instance();
        rules::ProviderSession ids;
        ids.storeId = session.storeID();
        ids.deviceId = session.deviceId();
        ids.chainId = session.chainID();
        ids.tavoroTerminalId = session.tavoroTerminalID();
        ids.nowMillis = QDateTime::currentMSecsSinceEpoch();
        return ids;
    };
    s.billingUsers = []() -> QCoro::Task<std::vector<zt_core::UserInfo>> {
        // Held in a local so that the use case stays in the coroutine's frame until its call has
        // answered. The lambda captures nothing, so there is no closure state that could be gone
        // when it resumes.
        auto users = zt_core::CoreDependencyInjection::inject<zt_auth::GetUsersUseCase>();
        co_return co_await users->call();
    };
    // The chain's currency tells the market until the store's country is kept.
    s.indiaMarket = zt_auth::SessionManager::instance().currencyCode() == QLatin1String("INR");
    s.storeFlag = storeSetting;
    s.nectorOrderId = [] { return zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>()->generateOrderID(); };
    // The order id and the loyalty flag come in by value and so are copied into the coroutine's
    // frame; a reference could dangle once the caller has gone on.
    s.revertNector = [](QString orderId, bool loyalty) -> QCoro::Task<void> {
        auto queue = zt_core::CoreDependencyInjection::inject<NectorRevertQueue>();
        co_await queue->revertForTender(orderId, loyalty);
    };
    s.pickCreditCustomer = [](QWidget* context) { return CustomersIssueCreditPage::navigate(context); };
    s.display = &CustomerDisplayService::instance();
    return s;
}

// Opens the page and completes when it is popped. The answer is a ZTPaymentSuccess when the
// tenders are settled, a PanUpdateRequested when the cashier typed a new PAN, and no value when
// the page was left by the back button or key, so callers have to test the type before they
// convert it.
QCoro::Task<QVariant> PaymentPage::navigate(QWidget* context, zt_core::PaymentRequest request, NavigateArgs args,
                                            cart::SelectedCustomerCubit* customer, PaymentPageServices services) {
    PaymentPageOptions options;
    options.request = std::move(request);
    options.itemSummary = std::move(args.itemSummary);
    options.orderId = std::move(args.orderId);
    options.autoPayment = std::move(args.autoPayment);
    options.autoAcceptModel = std::move(args.autoAcceptModel);
    options.onSavePendingOrder = std::move(args.onSavePendingOrder);
    options.initialCheckStatus = std::move(args.initialCheckStatus);
    options.cart = args.cart;
    auto* page = new PaymentPage(std::move(options), std::move(services), customer);
    co_return co_await zt_core::AppNavigator::push(context, page);
}

PaymentPage::PaymentPage(PaymentPageOptions options, PaymentPageServices services, cart::SelectedCustomerCubit* customer,
                         QWidget* parent)
    : QWidget(parent), options_(std::move(options)), services_(std::move(services)), customer_(customer),
      cart_(options_.cart) {
    // Set-up order matters from here on: the state holders are made first, their listeners
    // connected next, then the bar and the body's layout, and start() runs last because it builds
    // the body and may send a payment. The holders are children of the page and go with it. cart_
    // is read out of options_ in the initialiser list, which relies on options_ being declared
    // ahead of it, as members are initialised in declaration order.
    setObjectName(QStringLiteral("paymentPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#paymentPage { background: #F5F7FA; }"));
    // Shared, because both the tender list and the wallet read in start() keep hold of it; a
    // rebuilt body gets the same instance again.
    modes_ = std::make_shared<zt_payment::GetPaymentTypes>(services_.repository);
    bloc_ = new zt_payment::PaymentBloc(services_.payment, this);
    selected_ = new zt_payment::SelectedPaymentCubit(this);
    duro_ = new payment::PayWithDuroCubit(this);
    getCustomer_ = new GetCustomerCubit({}, services_.customerByPhone, this);
    connect(getCustomer_, &zt_core::StateNotifier::stateChanged, this, &PaymentPage::onCustomerState);
    if (customer_) connect(customer_, &zt_core::StateNotifier::stateChanged, this, &PaymentPage::refreshCustomerCard);
    unblockVoucher_ = new UnblockVoucherCubit(this);
    // Follows the release of a removed voucher's code, started by handlePaymentRemoval. States
    // other than loading hide the progress dialog first, so the success or error message is not
    // left behind it.
    connect(unblockVoucher_, &zt_core::StateNotifier::stateChanged, this, [this] {
        const auto& released = unblockVoucher_->state();
        if (std::holds_alternative<UnblockVoucherLoading>(released)) {
            zt_core::ProgressHelper::showProgress(this);
            return;
        }
        zt_core::ProgressHelper::hideProgress(this);
        if (std::holds_alternative<UnblockVoucherSuccess>(released)) show(QStringLiteral("Voucher Release"));
        if (const auto* failed = std::get_if<UnblockVoucherError>(&released)) show(failed->message);
    });
    setFocusPolicy(Qt::StrongFocus);
    // Starts at full, where the amount field is read-only. onTenders moves it to split as soon as
    // a tender change leaves something to pay, and from then on the cashier can edit the amount.
    payType_ = new zt_widgets::ObservablePayType(zt_widgets::PayType::full, this);
    connect(bloc_, &zt_core::StateNotifier::stateChanged, this, &PaymentPage::onPaymentState);
    // The display hears of every tender change before the page reacts to it
    // (and perhaps closes).
    connect(selected_, &zt_core::StateNotifier::stateChanged, this, &PaymentPage::pushCollectedToDisplay);
    // Qt calls slots in the order they were connected, so this line has to stay below the
    // display's connection.
    connect(selected_, &zt_core::StateNotifier::stateChanged, this, &PaymentPage::onTenders);
    // The sheet's read-only flag is worked out when its content is built, so an open sheet is
    // rebuilt on a change of type. A closed one can wait: the next tap on a tender rebuilds it
    // before opening.
    connect(payType_, &zt_widgets::ObservablePayType::changed, this, [this] {
        if (sideSheetOpen_) refreshSideSheet();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options_.showAppBar) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("paymentAppBar"));
        bar->setStyleSheet(QStringLiteral("#paymentAppBar { background: white; }"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(12, 8, 12, 8);
        // The same option makes keyPressEvent ignore Escape and Back, so hiding the button also
        // shuts the keyboard's way out.
        if (!options_.hideBackButton) {
            auto* back = new QPushButton(QStringLiteral("←"), bar);
            back->setObjectName(QStringLiteral("paymentBack"));
            back->setFlat(true);
            connect(back, &QPushButton::clicked, this, [this] { requestBack(); });
            row->addWidget(back);
        }
        auto* title = new QLabel(options_.request.isRefundRequest() ? QStringLiteral("Refund Items")
                                                                    : QStringLiteral("Payment"),
                                 bar);
        title->setObjectName(QStringLiteral("paymentTitle"));
        title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
        row->addWidget(title, 1);
        column->addWidget(bar);
    }
    // Holds one widget, body_, which rebuildBody swaps when the window crosses between narrow and
    // wide. The bar above lies outside it and survives the swap.
    bodyLayout_ = new QVBoxLayout;
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyLayout_, 1);
    start();
}

PaymentPage::~PaymentPage() {
    // Back to the cart, or the welcome screen, unless a success is latched.
    if (services_.display) services_.display->exitPayment();
}

void PaymentPage::pushCollectedToDisplay() {
    if (!services_.display) return;
    // Tenders are shared references; the display gets copies of their values, along with what is
    // still owed turned back from minor units.
    std::vector<zt_core::SelectedPayment> collected;
    for (const auto& tender : tenders()) collected.push_back(*tender);
    services_.display->pushCollectedPayments(customerCollectedPaymentsOf(collected), rules::fromMinor(remainingMinor()),
                                             customerPaymentPurposeOf(options_.request));
}

// Listens to the look-up by phone that start() may begin. A loading state shows progress; any
// other hides it, and a failed look-up ends there with the sale's customer unchanged. A found
// customer is written to both the customer holder and the cart. The view is refreshed by hand
// because the customer holder's own listener redraws just the card, while request() now carries a
// new name and phone.
void PaymentPage::onCustomerState() {
    const GetCustomerState& state = getCustomer_->state();
    if (std::holds_alternative<GetCustomerLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this);
        return;
    }
    zt_core::ProgressHelper::hideProgress(this);
    const auto* found = std::get_if<GetCustomerResult>(&state);
    if (!found) return;
    const zt_core::SelectedCustomer chosen = rules::paymentCustomerOf(found->customer);
    if (customer_) customer_->emitState(chosen);
    if (cart_) cart_->add(cart::AddCustomerEvent{{}, chosen});
    refreshView();
}

void PaymentPage::refreshCustomerCard() {
    // There is a card only where buildSummary made one: in the wide layout with billing details
    // shown.
    if (!customerCard_) return;
    if (!isCustomerAdded()) {
        customerCard_->hide();
        return;
    }
    const auto& chosen = *customer_->state();
    // Both values are escaped because the label's text is rich text: a name such as "A <b> Shop"
    // must show as typed and not turn into markup. The two-argument arg() fills both places in one
    // pass, so a name containing "%2" is not replaced by the phone.
    customerCard_->setText(QStringLiteral("<b>%1</b><br>%2").arg(chosen.firstName.toHtmlEscaped(),
                                                                chosen.phone.toHtmlEscaped()));
    customerCard_->show();
}

// Makes sure a refund that is owed to somebody has a customer. It is true at once if the sale has
// one; otherwise the picker opens and its choice becomes the customer of the holder and the cart.
// False means no picker, a dismissed picker or a page that is gone, and callers must then send
// nothing.
QCoro::Task<bool> PaymentPage::ensureCustomerForVoidCreditNote() {
    if (isCustomerAdded()) co_return true;
    if (!services_.pickCreditCustomer) co_return false;
    QPointer<PaymentPage> self(this);
    auto picking = services_.pickCreditCustomer(this);
    const std::optional<zt_core::CustomerDetail> picked = co_await std::move(picking);
    if (!self || !picked) co_return false;
    const zt_core::SelectedCustomer chosen = zt_core::SelectedCustomer::fromCustomerDetail(*picked);
    if (customer_) customer_->emitState(chosen);
    if (cart_) cart_->add(cart::AddCustomerEvent{{}, chosen});
    refreshView();
    co_return true;
}

zt_core::PaymentRequest PaymentPage::request() const {
    if (!customer_ || !customer_->state()) return options_.request;
    const zt_core::SelectedCustomer& chosen = *customer_->state();
    return options_.request.copyWith(chosen.firstName.isEmpty() ? std::nullopt : std::optional<QString>(chosen.firstName),
                                     chosen.phone.isEmpty() ? std::nullopt : std::optional<QString>(chosen.phone));
}

// The request's full total. It does not shrink as tenders are added; remainingMinor() is what is
// left.
double PaymentPage::total() const { return options_.request.amountDetail.total(); }

const std::vector<zt_payment::SelectedPaymentRef>& PaymentPage::tenders() const { return selected_->state().payments; }

// What is still owed, in whole minor units, so that split payments add up exactly: 0.1 + 0.2 as
// doubles misses 0.3, while 10 + 20 is 30. Tests for "finished" belong on this value, and
// fromMinor is for showing it or putting it in a model.
qint64 PaymentPage::remainingMinor() const { return rules::remainingMinor(options_.request, tenders()); }

// The most that may go back through this one mode, given the request and the refunds already among
// the tenders. It changes as tenders are added, so it is asked for anew at each use.
qint64 PaymentPage::refundCapMinor(const zt_core::Payment& mode) const {
    return rules::refundCap(options_.request, tenders(), keyOf(mode));
}

qint64 PaymentPage::settleableRefundMinor() const { return rules::settleableRefundTotal(options_.request, tenders()); }

bool PaymentPage::isCustomerAdded() const { return customer_ && customer_->state().has_value(); }

void PaymentPage::setBillingUser(const zt_core::UserInfo& user) {
    // The choice is stored first and the label is optional: the row may not be on screen, and
    // buildPaymentColumn reads the stored user when it makes a new one.
    billingUser_ = user;
    if (billingUserLabel_) billingUserLabel_->setText(user.userName);
}

void PaymentPage::setRemark(const QString& remark) {
    remark_ = remark;
    if (remarkLabel_) remarkLabel_->setText(remark);
}

// Despite the name this does not make the widget visible: it shows a snack bar and keeps the text
// in lastMessage_. The argument is what tells it apart from QWidget::show().
void PaymentPage::show(const QString& message) {
    lastMessage_ = message;
    zt_core::showSnackBar(this, message);
}

// Asks the permission gate and answers true only if it granted and the page still exists. Callers
// test their own pointer as well before touching members. The parameters are taken by value
// because the question stays open across a wait.
QCoro::Task<bool> PaymentPage::permit(QString message, QString key, PermissionGateOptions options) {
    QPointer<PaymentPage> self(this);
    auto asking = services_.permission(this, std::move(message), std::move(key), std::move(options));
    const bool granted = co_await std::move(asking);
    co_return granted && self;
}

// Picks the provider for a mode from the loaded configurations, the amount and the current
// session. The result holds either a provider or an error text to show. Until the configurations
// are read, configs_ is empty and the choice is made without any.
rules::ProviderChoice PaymentPage::providerFor(const zt_core::AcceptPaymentModel& model, PaymentKeys key) const {
    return rules::providerFor(configs_, model, key, services_.session(), key == PaymentKeys::bankXFER);
}

// Decides whether a row of the tender list can be tapped. The refund cap is worked out for refunds
// and is 0 for a sale. Modes that depend on a configuration are judged again when onConfigs
// refreshes the view, since hasConfiguration is false while configs_ is empty.
bool PaymentPage::isPaymentEnabled(const zt_core::Payment& mode) const {
    rules::EnabledContext context;
    context.isRefund = options_.request.isRefundRequest();
    context.totalMinor = rules::totalMinor(options_.request);
    context.refundCapMinor = context.isRefund ? refundCapMinor(mode) : 0;
    context.hasConfiguration = !rules::configsForPaymentType(configs_, keyOf(mode)).empty();
    return rules::isPaymentEnabled(mode, context);
}

// ---- set-up ----

void PaymentPage::start() {
    QPointer<PaymentPage> self(this);
    // The page and repository are parameters and not captures on purpose. A coroutine lambda's
    // captures live in the lambda object, which is gone when start() returns, whereas its
    // parameters are copied into the coroutine's own frame and last until it ends.
    auto load = [](QPointer<PaymentPage> page,
                   std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository) -> QCoro::Task<void> {
        zt_payment::GetPaymentConfigsUseCase useCase(repository);
        auto reading = useCase.getPaymentConfigs();
        const auto answer = co_await std::move(reading);
        if (!page) co_return;
        // A failed read is shown but does not stop the page: configs_ stays empty, the page counts
        // as loaded, and a waiting automatic payment goes ahead, to be refused later if it needs a
        // provider.
        if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::PaymentConfigurations>>>(&answer)) {
            page->configs_ = ok->data;
        } else {
            page->show(std::get<zt_core::Error<std::vector<zt_core::PaymentConfigurations>>>(answer).message);
        }
        // Set before the dialog is hidden and before onConfigs, because the zero timer below and
        // the automatic payment both decide by this flag.
        page->configsLoaded_ = true;
        zt_core::ProgressHelper::hideProgress(page);
        // Runs before the card and wallet types are read, so a resumed or automatic payment does
        // not wait for two lists it may not use.
        page->onConfigs();
        // The accept sheet's card and wallet types, read once for the page.
        zt_payment::GetCardTypesUseCase cards(repository);
        // A failed read of these lists is passed over without a message; the accept sheet then
        // gets whatever the list held, which is empty on a fresh page.
        auto readingCards = cards.getCardTypes();
        const auto cardTypes = co_await std::move(readingCards);
        if (!page) co_return;
        if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::CardTypes>>>(&cardTypes))
            page->cardTypes_ = ok->data;
        zt_payment::GetWalletTypeUseCase wallets(repository);
        auto readingWallets = wallets.getWalletTypes();
        const auto walletTypes = co_await std::move(readingWallets);
        if (!page) co_return;
        if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::WalletTypes>>>(&walletTypes))
            page->walletTypes_ = ok->data;
    };
    // The configurations' read shows the progress dialog once the page is up.
    QTimer::singleShot(0, this, [this] {
        // The timer fires once control is back in the event loop. If the read has already answered
        // by then, its hideProgress has run too, and a dialog opened now would have nothing to
        // close it; hence the test.
        if (!configsLoaded_) zt_core::ProgressHelper::showProgress(this);
    });
    // The returned task is dropped. A QCoro task starts running at the call and carries on without
    // its handle, so the read completes by itself.
    load(self, services_.repository);
    if (services_.storeFlag("enableNectorIntegration")) {
        auto nector = [](QPointer<PaymentPage> page, std::shared_ptr<zt_payment::GetPaymentTypes> modes) -> QCoro::Task<void> {
            // Fetches the one mode a refund to the wallet is recorded under. The list of
            // settlements depends on it, so the view is refreshed when it arrives; on failure
            // nectorWalletPayment_ stays empty and nothing is shown.
            auto reading = modes->getPayments({QStringLiteral("PAYMENT_NECTOR")});
            const auto answer = co_await std::move(reading);
            if (!page) co_return;
            if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::Payment>>>(&answer))
                for (const auto& mode : ok->data)
                    if (mode.key == QLatin1String("PAYMENT_NECTOR")) {
                        page->nectorWalletPayment_ = mode;
                        page->refreshView();
                        break;
                    }
        };
        nector(self, modes_);
    }
    // A request naming a customer's phone brings that customer from the back
    // office; the customer listener makes it the sale's.
    const QString phone = options_.request.customerPhone.value_or(QString()).trimmed();
    if (!phone.isEmpty() && !std::holds_alternative<GetCustomerResult>(getCustomer_->state()))
        zt_logging::runGuarded(getCustomer_->getCustomerOnline(phone), QStringLiteral("PaymentPage"));
    // Builds the page before the configurations have answered; onConfigs later redraws the list
    // with the modes they allow.
    rebuildBody();
    // After the first frame: an automatic payment that needs no terminal
    // configuration goes at once; the others wait for the configurations.
    QTimer::singleShot(0, this, [this] {
        if (autoPaymentHandled_ || !options_.autoAcceptModel || !options_.autoPayment) return;
        // Returns with autoPaymentHandled_ still false, which leaves the payment to onConfigs. The
        // flag is what makes the two routes exclusive: whichever starts the payment sets it first,
        // so the sale is not charged twice.
        if (rules::waitsForConfigurations(keyOf(*options_.autoPayment)) && !configsLoaded_) return;
        autoPaymentHandled_ = true;
        // handleAcceptPayment takes its mode from current_ and does nothing without one, so this
        // has to come first.
        current_ = options_.autoPayment;
        handleAcceptPayment(*options_.autoAcceptModel);
    });
}

// Runs once the configurations have answered, well or badly. It either resumes an interrupted
// terminal payment or starts the automatic payment that start() held back. The resumed payment
// comes first and marks the automatic one as handled, so that a sale with money possibly already
// taken is not charged again.
void PaymentPage::onConfigs() {
    refreshView();
    if (options_.initialCheckStatus && !autoPaymentHandled_) {
        // A terminal payment interrupted earlier: followed on its page, for
        // the whole total, and nothing else is started.
        autoPaymentHandled_ = true;
        const zt_payment::PaymentCheckStatus status = *options_.initialCheckStatus;
        const PaymentKeys key = zt_core::enumFromValueName<PaymentKeys>(zt_payment::paymentTypeName(status.paymentType))
                                    .value_or(PaymentKeys::unknown);
        // The model stands for the whole total: with a total of 250 it is (250, 0, 250).
        const double amount = total();
        const zt_core::AcceptPaymentModel model(amount, 0, amount, {});
        // The configured provider wins; if the configurations give none, the one stored in the
        // interrupted status is used, so the payment can be followed even when their read failed.
        const auto choice = providerFor(model, key);
        // Only the key carries information here, as the status names a payment type and not a full
        // mode.
        const zt_core::Payment resumed{-1, QString(), zt_core::paymentKey(key), QString(), false};
        openExternalPendingPaymentPage(model, resumed, choice.provider.value_or(status.provider), QStringLiteral("Sale"),
                                       status);
        return;
    }
    if (autoPaymentHandled_ || !options_.autoAcceptModel || !options_.autoPayment) return;
    autoPaymentHandled_ = true;
    current_ = options_.autoPayment;
    handleAcceptPayment(*options_.autoAcceptModel);
}

// ---- tender selection ----

QCoro::Task<void> PaymentPage::handlePaymentTap(zt_core::Payment mode) {
    // Takes a tap from question to amount entry, and the order is the point. An open wallet
    // request is left first, then plain refusals, then permissions, then the remaining refusals,
    // and only after those does current_ change. A tap that is refused or not permitted therefore
    // leaves the earlier selection as it was. Refunds that need no amount are sent from here; in
    // the wide layout the side sheet takes over, and in the narrow one a page is pushed and
    // awaited.
    QPointer<PaymentPage> self(this);
    // Tapping the same wallet mode again skips the question, and refreshSideSheet then keeps the
    // panel with its running request.
    if (duroPage_ && keyOf(mode) != PaymentKeys::payWithDuro) {
        // Leaving a Duro request that still waits asks first; the panel goes
        // once the request is cancelled.
        const bool free = co_await static_cast<PayWithDuroPage*>(duroPage_.data())->confirmLeave();
        // The cashier chose to stay or the request still waits: nothing has been changed yet, so
        // the panel and its selection go on.
        if (!self || !free) co_return;
    }
    const zt_core::PaymentRequest req = request();
    const bool isRefund = req.isRefundRequest();
    rules::TapContext tap;
    tap.mode = mode;
    tap.isRefund = isRefund;
    for (const auto& tender : tenders()) tap.collectedKeys << tender->payment.key;
    tap.networkFlavour = zt_core::isNetworkApp();
    tap.manualCardEnabled = services_.storeFlag("enableManualCardPayment");
    const auto cardConfigs = rules::configsForPaymentType(configs_, PaymentKeys::card);
    // Where several card configurations exist, the first one's aggregator is what the tap rules
    // see.
    if (!cardConfigs.empty()) tap.firstCardAggregator = cardConfigs.front().paymentAggregator;
    tap.customerSelected = isCustomerAdded();
    tap.mandateCustomer = services_.storeFlag("mandateCustomerInfoInOrder");
    // These are the conditions under which buildPaymentColumn shows the chooser. They have to
    // match, or the cashier would be told to pick a billing user with no place to do it.
    tap.billingUserRequired = options_.showBillingDetails && services_.storeFlag("showBillingUserOnPayment") && !isRefund;
    tap.billingUserChosen = billingUser_.has_value();
    tap.refundCapMinor = isRefund ? refundCapMinor(mode) : 0;
    // The total and not the remainder, so splitting does not slip under a limit: 60,000 paid in
    // three parts of 20,000 is still judged at 60,000 by the PAN rule below.
    tap.totalMinor = rules::totalMinor(req);

    // Comes before the gates so that nobody is called to authorise a tap that would be refused
    // anyway.
    if (const auto refusal = rules::refusalBeforeGates(tap)) {
        show(*refusal);
        co_return;
    }
    // The gates are asked one after another and the first refusal ends the tap. They differ in how
    // a key is read: the refund key names a restriction, hence inverted, while the No Charge key
    // names a right and is enforced even where it is missing.
    for (const rules::TapGate gate : rules::tapGates(tap)) {
        PermissionGateOptions gateOptions;
        QString message, key;
        if (gate == rules::TapGate::refundExceptCredit) {
            message = QStringLiteral("This store is restricted to Credit Note refunds. Please authenticate with an "
                                     "authorised employee to continue with a different refund mode.");
            key = QStringLiteral("DISABLE_REFUND_EXCEPT_CREDIT");
            gateOptions.inverted = true;
        } else {
            message = QStringLiteral("Please authenticate with an authorised employee to settle with No Charge.");
            key = QStringLiteral("ENABLE_NO_CHARGE");
            gateOptions.enforceWhenMissing = true;
        }
        const bool granted = co_await permit(message, key, gateOptions);
        if (!granted || !self) co_return;
    }
    if (const auto refusal = rules::refusalAfterGates(tap)) {
        show(*refusal);
        co_return;
    }
    // Such a tap is settled for the whole refund cap with no amount to enter, so it goes straight
    // to sendVoid and returns before current_ is set or a sheet opens.
    if (rules::settlesAtTap(tap)) {
        const auto ids = rules::voidIdsFor(req, mode.key);
        co_await sendVoid(zt_core::AcceptPaymentModel::ofAmount(rules::fromMinor(tap.refundCapMinor)), mode, ids.voidId,
                          ids.transactionNumber);
        co_return;
    }
    // A new order id is taken for each tap on a wallet mode. It moves to inFlightNectorOrderId_
    // when the cashier proceeds and to nectorOrderIds_ under the tender when the payment succeeds,
    // so that removing the tender can reverse the redemption under the id it was made with.
    if (rules::isNectorKey(mode.key) && services_.nectorOrderId) nectorOrderId_ = services_.nectorOrderId();
    current_ = mode;
    const bool sideSheet = large_ && !options_.paymentViewOnly;
    if (sideSheet && keyOf(mode) == PaymentKeys::bankUSSD) {
        // The USSD tender chooses its bank instead of an amount.
        setSideSheetOpen(false);
        refreshView();
        // showSelectBankPage makes the same test again, since sendVoid also leads there without
        // passing this point.
        if (!rules::meetsRailMinimum(tap.totalMinor)) {
            show(QString::fromLatin1(rules::railMinimumMessage()));
            co_return;
        }
        showSelectBankPage();
        co_return;
    }
    if (sideSheet) {
        // The content is built before the sheet opens, so it does not slide in showing the mode
        // chosen before.
        refreshSideSheet();
        setSideSheetOpen(true);
    }
    refreshView();
    // The check comes after current_ is set, so the tapped mode already shows as selected behind
    // the PAN dialog. A false answer ends the tap here, and no amount page is pushed.
    if (rules::isPanRequired(req.validatePan, services_.indiaMarket, keyOf(mode), tap.totalMinor)) {
        const bool valid = co_await validatePan();
        if (!valid || !self) co_return;
    }
    // In the wide layout the rest happens through the callbacks of the sheet's content, which lead
    // to routeAccepted or to the tender handlers.
    if (sideSheet) co_return;

    const PaymentKeys key = keyOf(mode);
    const double remaining = rules::fromMinor(remainingMinor());
    QWidget* tenderPage = nullptr;
    // A pushed tender page closes with its result, so it can give no second
    // tender and never outlives the sale.
    auto pushed = std::make_shared<QPointer<QWidget>>();
    // The callbacks are made before the page they have to close, so they share a pointer that is
    // filled in once the page exists. The inner QPointer turns null when that page is deleted, and
    // closing is then a no-op.
    const auto closePushed = [pushed] {
        if (*pushed) zt_core::AppNavigator::pop(*pushed);
    };
    // The pushed page is closed before the tender is handled, so that whatever the payment opens
    // next goes on top of the payment page. Popping afterwards could take the wrong route.
    auto onCreditNote = [self, closePushed](const QString& id, double amount) {
        closePushed();
        if (self) self->handleCreditNotePayment(id, amount);
    };
    auto onVoucher = [self, closePushed](const zt_payment::VoucherPaymentMeta& meta) {
        closePushed();
        if (self) self->handleVoucherPaymentAccept(meta);
    };
    auto onNector = [self](double amount) {
        if (self) self->handleNectorProceed(amount);
    };
    auto onLoyalty = [self, closePushed](const zt_payment::LoyaltyPaymentMeta& meta) {
        closePushed();
        if (self) self->handleLoyaltyPayment(meta);
    };
    // In a refund, credit note, voucher and wallet modes make no page here and fall through to the
    // plain amount page below. Loyalty opens its list in either case.
    if (!isRefund && key == PaymentKeys::creditNote) tenderPage = payment_pages::creditNotePage(req, remaining, onCreditNote);
    if (!isRefund && key == PaymentKeys::voucher) tenderPage = payment_pages::voucherPage(req, remaining, onVoucher);
    if (!isRefund && (key == PaymentKeys::nector || key == PaymentKeys::nectorLoyalty))
        tenderPage = payment_pages::nectorPage(req, remaining, key == PaymentKeys::nectorLoyalty, nectorOrderId_, onNector);
    if (key == PaymentKeys::loyalty) tenderPage = payment_pages::loyaltyPage(loyaltyCustomerOf(customer_.data()), onLoyalty);
    if (tenderPage) {
        *pushed = tenderPage;
        // Resumes when the page has gone. A dismissal brings an empty QVariant, which does not
        // convert to the loyalty type, so nothing is tendered.
        const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(this, tenderPage);
        // The loyalty list on a narrow window closes itself with its redemption.
        if (self && answer.canConvert<zt_payment::LoyaltyPaymentMeta>())
            self->handleLoyaltyPayment(answer.value<zt_payment::LoyaltyPaymentMeta>());
        co_return;
    }
    AcceptPaymentConfig config;
    config.tender = mode;
    config.isRefund = isRefund;
    // A sale proposes what is still owed and a refund the mode's cap: with a total of 500 and 200
    // already paid, the page opens at 300.
    config.amount = isRefund ? rules::fromMinor(tap.refundCapMinor) : remaining;
    if (isRefund) {
        config.refundCap = config.amount;
        config.settleableRefundTotal = rules::fromMinor(settleableRefundMinor());
        config.readOnly = key == PaymentKeys::nectorLoyalty;
    } else {
        // In a full payment the amount is fixed at the remainder; it becomes editable once
        // onTenders has switched the type to split.
        config.readOnly = payType_->value() == zt_widgets::PayType::full;
    }
    config.supportsExternalPendingFlow =
        rules::supportsExternalPendingFlow(isRefund, key, providerFor(zt_core::AcceptPaymentModel::ofAmount(config.amount), key));
    config.cardTypes = cardTypes_;
    config.walletTypes = walletTypes_;
    configureManualCard(config);
    // No value means the page was dismissed, and the selection stays without anything being sent.
    const auto accepted = co_await AcceptPayment::navigate(this, config);
    if (!self || !accepted) co_return;
    co_await routeAccepted(*accepted, false);
}

QCoro::Task<bool> PaymentPage::validatePan() {
    const QString pan = options_.request.panNumber.value_or(QString());
    // The validator returns a problem, so a negated result means the request's PAN passes and the
    // tap can go on.
    if (!zt_core::FormValidator::validatePan(pan)) co_return true;
    QPointer<PaymentPage> self(this);
    auto ask = [](QPointer<PaymentPage> page) -> QCoro::Task<void> {
        const auto entered = co_await zt_widgets::EnterPanDialog::navigate(page, QStringLiteral("Please provide PAN to proceed"));
        if (!page || !entered) co_return;
        // Stops resizeEvent from rebuilding a page that is on its way out.
        page->closing_ = true;
        zt_core::AppNavigator::pop(page, QVariant::fromValue(PanUpdateRequested{*entered}));
    };
    // Left to run on its own while validatePan answers false at once, so the tap ends here
    // whatever is typed. A new PAN does not resume the tap: it closes the page with
    // PanUpdateRequested, and the opener decides what follows. Dismissing the dialog leaves the
    // page open.
    ask(self);
    co_return false;
}

// Decides where an accepted amount goes. Sales on an external terminal that supports the pending
// flow open the terminal's page. Amounts from the side sheet (embedded) may start a cloud or bank
// transfer here; the rest, refunds among them, go on to handleAcceptPayment. It returns without a
// word when no mode is selected or another page is on top, which also stops a second accept while
// the first is being followed.
QCoro::Task<void> PaymentPage::routeAccepted(zt_core::AcceptPaymentModel model, bool embedded) {
    if (!current_ || !acceptsInput()) co_return;
    const zt_core::Payment mode = *current_;
    const PaymentKeys key = keyOf(mode);
    const bool isRefund = options_.request.isRefundRequest();
    if (!isRefund) {
        const auto choice = providerFor(model, key);
        if (rules::isExternalTerminal(choice.provider) && rules::supportsExternalPendingFlow(false, key, choice)) {
            co_await openExternalPendingPaymentPage(model, mode, *choice.provider);
            co_return;
        }
        if (embedded) {
            if (key == PaymentKeys::sendToPOS || key == PaymentKeys::scanToPay) {
                // Scan-to-pay has no look-up of its own here: both modes use the provider
                // configured for sendToPOS, while the event keeps the mode the cashier tapped.
                const auto cloud = rules::providerFor(configs_, model, PaymentKeys::sendToPOS, services_.session());
                if (!cloud.provider) {
                    show(cloud.error);
                    co_return;
                }
                zt_payment::CloudPaymentEvent event;
                event.paymentMode = mode;
                event.acceptModel = model;
                event.provider = *cloud.provider;
                sendPaymentEvent(zt_payment::PaymentEvent(event), event.provider);
                co_return;
            }
            // Without a transaction number there is nothing to record yet, so a transfer is
            // started. With one typed in, the payment goes on to handleAcceptPayment like any
            // other.
            if (key == PaymentKeys::bankXFER && model.transactionNumber().value_or(QString()).isEmpty()) {
                // Measured on the amount entered and not on the sale's total: a part of 40.00 is
                // tested as 4000 minor units, even in a sale of 900.00.
                if (!rules::meetsRailMinimum(zt_core::toMinorUnits(model.amount()))) {
                    show(QString::fromLatin1(rules::railMinimumMessage()));
                    co_return;
                }
                const auto rail = rules::providerFor(configs_, model, PaymentKeys::bankXFER, services_.session());
                if (!rail.provider) {
                    show(rail.error);
                    co_return;
                }
                zt_payment::BankTransferEvent event;
                event.paymentMode = mode;
                event.acceptModel = model;
                event.provider = *rail.provider;
                sendPaymentEvent(zt_payment::PaymentEvent(event), event.provider);
                co_return;
            }
        }
    }
    openExternalPending_.reset();
    co_await handleAcceptPayment(model);
}

// Sends the payment for current_, which the caller must have set. A refund becomes a void and
// needs permission unless it goes to a credit note; a sale becomes the event its mode calls for.
// The mode is copied at the start because current_ can change while the permission question is
// open.
QCoro::Task<void> PaymentPage::handleAcceptPayment(zt_core::AcceptPaymentModel model) {
    if (!current_) co_return;
    QPointer<PaymentPage> self(this);
    const zt_core::Payment mode = *current_;
    const PaymentKeys key = keyOf(mode);
    setSideSheetOpen(false);
    const zt_core::PaymentRequest req = request();
    if (req.isRefundRequest()) {
        const auto ids = rules::voidIdsFor(req, mode.key);
        if (key != PaymentKeys::creditNote) {
            PermissionGateOptions gateOptions;
            gateOptions.inverted = true;
            const bool granted = co_await permit(
                QStringLiteral("This store is restricted to Credit Note refunds. Please authenticate with an "
                               "authorised employee to continue with a different refund mode."),
                QStringLiteral("DISABLE_REFUND_EXCEPT_CREDIT"), gateOptions);
            if (!granted || !self) co_return;
        }
        co_await sendVoid(model, mode, ids.voidId, ids.transactionNumber);
        co_return;
    }
    // A sale on credit has to be owed by somebody, so it stops before any event is made.
    if (key == PaymentKeys::credit && !isCustomerAdded()) {
        show(QStringLiteral("No Customer Found"));
        co_return;
    }
    rules::SaleEventInput input;
    input.mode = mode;
    input.model = model;
    input.orderId = options_.orderId;
    // A redeemed credit note is identified by its own id; for other tenders this stays empty.
    input.referenceId = model.creditNoteId();
    // Modes that need no provider leave input.provider at its default. For the others a missing
    // provider has already been shown by providerOrShow, so this just stops.
    if (rules::needsProvider(key)) {
        const auto provider = providerOrShow(model, key);
        if (!provider) co_return;
        input.provider = *provider;
    }
    sendPaymentEvent(rules::saleEventFor(input), input.provider);
}

std::optional<zt_payment::PaymentProviderType> PaymentPage::providerOrShow(const zt_core::AcceptPaymentModel& model,
                                                                           PaymentKeys key) {
    const auto choice = providerFor(model, key);
    if (!choice.provider) show(choice.error);
    return choice.provider;
}

void PaymentPage::sendPaymentEvent(std::optional<zt_payment::PaymentEvent> event,
                                   zt_payment::PaymentProviderType provider) {
    // The rules may have no event for a mode. Returning before ask() matters: a request recorded
    // but not sent would get no answer, and handlePaymentRemoval would refuse removals from then
    // on.
    if (!event) return;
    // Recorded before the event is added, because a state emitted during add() would otherwise be
    // matched against the previous request.
    ask(AskedPayment::Kind::tender, std::move(provider));
    bloc_->add(*event);
}

void PaymentPage::ask(AskedPayment::Kind kind, std::optional<zt_payment::PaymentProviderType> provider,
                      zt_payment::SelectedPaymentRef tender) {
    // The serial grows with every request and is not taken back when asked_ is cleared, so a
    // dialog opened for an earlier request can tell that a newer one has replaced it.
    asked_ = AskedPayment{kind, std::move(provider), std::move(tender), ++askedSerial_};
}

// Guards taps, the accept key and removals against reaching the page while a payment is being
// followed elsewhere. It is false with a terminal page or a bank page open, or when another route
// lies on top. Without a navigator, or if either route is unknown, the page counts as the top one.
bool PaymentPage::acceptsInput() const {
    if (openExternalPending_ || railPagesOpen_ > 0) return false;
    // A page, sheet or dialog pushed over the payment page owns the keys and taps.
    if (auto* navigator = zt_core::Navigator::of(this)) {
        zt_core::Route* top = navigator->topRoute();
        zt_core::Route* own = navigator->routeOf(this);
        if (top && own && top != own) return false;
    }
    return true;
}

bool PaymentPage::voidWaits(const zt_payment::SelectedPaymentRef& tender) const {
    // Waiting voids are keyed by the tender's address, so this asks about that very tender and not
    // about one of equal value.
    return tender && waitingVoids_.count(tender.get()) > 0;
}

// Stops one credit note or voucher from paying twice in the same sale, and shows the reason
// itself. An empty argument switches its half of the test off, which is how each caller checks one
// kind. Credit note ids must match exactly, while voucher codes ignore case, so "SAVE10" and
// "save10" are the same voucher.
bool PaymentPage::alreadyTendered(const QString& creditNoteId, const QString& voucherCode) {
    for (const auto& tender : tenders()) {
        const auto& model = tender->acceptModel;
        if (!creditNoteId.isEmpty() && model.creditNoteId().value_or(QString()) == creditNoteId) {
            show(QStringLiteral("Credit note %1 is already among the payments").arg(creditNoteId));
            return true;
        }
        if (!voucherCode.isEmpty() && model.voucherCode().value_or(QString()).compare(voucherCode, Qt::CaseInsensitive) == 0) {
            show(QStringLiteral("Voucher %1 is already among the payments").arg(voucherCode));
            return true;
        }
    }
    return false;
}

// Sends a refund or settlement to the bloc. A credit note first needs a customer to be issued to,
// and the void is dropped if none is chosen. A USSD refund goes to the bank chooser instead; the
// model passed in is not used there, as the chooser's callback takes the remaining amount.
QCoro::Task<void> PaymentPage::sendVoid(zt_core::AcceptPaymentModel model, zt_core::Payment mode, QString voidId,
                                        std::optional<QString> transactionNumber) {
    const PaymentKeys key = keyOf(mode);
    if (key == PaymentKeys::creditNote) {
        QPointer<PaymentPage> self(this);
        const bool haveCustomer = co_await ensureCustomerForVoidCreditNote();
        if (!self || !haveCustomer) co_return;
    }
    if (key == PaymentKeys::bankUSSD) {
        showSelectBankPage();
        co_return;
    }
    rules::VoidEventInput input;
    input.mode = mode;
    input.model = model;
    input.voidId = voidId;
    input.transactionNumber = transactionNumber;
    if (rules::needsProvider(key)) {
        const auto provider = providerOrShow(model, key);
        if (!provider) co_return;
        input.provider = *provider;
    }
    sendPaymentEvent(rules::voidEventFor(input), input.provider);
}

void PaymentPage::handleCreditNotePayment(const QString& creditNoteId, double amount) {
    if (alreadyTendered(creditNoteId, QString())) return;
    zt_core::AcceptPaymentModel::Details details;
    // The id travels with the model and becomes the sale event's reference in handleAcceptPayment;
    // it is also what alreadyTendered looks for later.
    details.creditNoteId = creditNoteId;
    selectPaymentToProceed(rules::creditNoteTenderAmount(amount, remainingMinor()), details);
}

void PaymentPage::handleVoucherPaymentAccept(const zt_payment::VoucherPaymentMeta& meta) {
    if (alreadyTendered(QString(), meta.voucherCode)) return;
    // Kept as a fallback for handlePaymentRemoval, which prefers the code stored on the tender
    // itself.
    appliedVoucherCode_ = meta.voucherCode;
    zt_core::AcceptPaymentModel::Details details;
    details.voucherCode = meta.voucherCode;
    selectPaymentToProceed(rules::voucherTenderAmount(meta.amount, remainingMinor()), details);
}

void PaymentPage::handleLoyaltyPayment(const zt_payment::LoyaltyPaymentMeta& meta) {
    // A loyalty reward may be a discount instead of money. A discount changes the sale's total and
    // so belongs before this page; here it is turned away with a hint.
    if (!meta.isPayment()) {
        show(QStringLiteral("Go back and apply loyalty for discount"));
        return;
    }
    zt_core::AcceptPaymentModel::Details details;
    details.loyaltyId = meta.loyaltyId;
    details.loyaltyPoints = meta.pointsUsed;
    details.loyaltyName = meta.name;
    details.loyaltyPointsBalance = meta.pointsBalance;
    selectPaymentToProceed(meta.amount, details);
}

void PaymentPage::selectPaymentToProceed(double amount, zt_core::AcceptPaymentModel::Details details) {
    const auto model = rules::proceedModel(amount, total(), std::move(details));
    // Runs on by itself; the outcome comes back through onPaymentState. The mode is still
    // current_, so the handlers above must be called while their tender is selected.
    handleAcceptPayment(model);
}

void PaymentPage::handleNectorProceed(double amount) {
    // Copied now because another tap on a wallet mode would replace nectorOrderId_ before this
    // payment has been answered.
    inFlightNectorOrderId_ = nectorOrderId_;
    selectPaymentToProceed(amount, {});
}

// ---- completion ----

void PaymentPage::handlePaymentSuccess(const zt_core::OrderPayment& paid, const zt_core::Payment& mode,
                                       const zt_core::AcceptPaymentModel& model,
                                       std::optional<zt_payment::PaymentProviderType> provider) {
    // Allocated once and shared from here on: the address of this object is the key in
    // paidThrough_, nectorOrderIds_ and waitingVoids_, so a copy of the tender would not be found
    // in them.
    auto tender = std::make_shared<zt_core::SelectedPayment>();
    tender->payment = mode;
    tender->acceptModel = model;
    tender->orderPayment = paid;
    if (provider) paidThrough_[tender.get()] = *provider;
    if (rules::isNectorKey(tender->payment.key) && inFlightNectorOrderId_)
        nectorOrderIds_[tender.get()] = *inFlightNectorOrderId_;
    // Cleared whatever mode succeeded, so the id cannot stick to a later tender.
    inFlightNectorOrderId_.reset();
    // Must come last. Selecting notifies the display and onTenders, which may close the page at
    // once, and the maps above have to be complete by then.
    selected_->select(tender);
}

// The one place where the bloc's answers are taken. asked_ tells what the answer is for: a void
// touches the tender it names, anything else concerns the payment of current_. Final states
// (success, error, expiry, cancellation) take asked_ away and so free the page for the next
// request. A waiting status keeps it unless another page takes over following the payment.
void PaymentPage::onPaymentState() {
    const zt_payment::PaymentState& state = bloc_->state();
    const PaymentKeys currentKey = current_ ? keyOf(*current_) : PaymentKeys::unknown;
    const bool duro = current_ && currentKey == PaymentKeys::payWithDuro;
    if (std::holds_alternative<zt_payment::PaymentLoading>(state)) {
        // The dialog is held back when the terminal's page is open or while the wallet panel has
        // switched feedback off, as its repeated checks would otherwise flash it again and again.
        if (showPaymentFeedback_ && !openExternalPending_) zt_core::ProgressHelper::showProgress(this);
        else zt_core::ProgressHelper::hideProgress(this);
        return;
    }
    zt_core::ProgressHelper::hideProgress(this);
    const bool answersVoid = asked_.kind == AskedPayment::Kind::voidOf;
    if (const auto* success = std::get_if<zt_payment::PaymentSuccess>(&state)) {
        // Takes the request and clears it in one step, before anything below can start a new one.
        // The local copy also keeps a voided tender alive until it has been removed from the maps
        // and the list, so its address stays valid as a key.
        const AskedPayment answered = std::exchange(asked_, AskedPayment{});
        if (answersVoid) {
            // The void of that tender, and no other, went through.
            waitingVoids_.erase(answered.tender.get());
            paidThrough_.erase(answered.tender.get());
            selected_->remove(answered.tender);
            return;
        }
        if (duro) duro_->payWithDuroSuccess();
        handlePaymentSuccess(success->orderPayment, success->paymentMode, success->acceptModel, answered.provider);
        return;
    }
    if (const auto* error = std::get_if<zt_payment::PaymentError>(&state)) {
        const AskedPayment answered = std::exchange(asked_, AskedPayment{});
        if (answersVoid) {
            // The mark goes but the tender and its provider stay, so the cashier can remove it
            // again and a new void is sent.
            waitingVoids_.erase(answered.tender.get());
            refreshView();
            show(QStringLiteral("The payment could not be voided, so it stays: ") + error->message);
            return;
        }
        if (showPaymentFeedback_) show(error->message);
        if (duro) {
            // Comes after the message on purpose: the first failure is shown, and further ones
            // stay silent until the panel or an expiry switches feedback back on.
            showPaymentFeedback_ = false;
            duro_->payWithDuroError();
        }
        return;
    }
    if (const auto* expired = std::get_if<zt_payment::PaymentExpired>(&state)) {
        const AskedPayment answered = std::exchange(asked_, AskedPayment{});
        if (answersVoid) {
            waitingVoids_.erase(answered.tender.get());
            refreshView();
        }
        if (duro) {
            // A switched-off feedback would otherwise carry over to the next payment, so expiry
            // turns it on again.
            showPaymentFeedback_ = true;
            duro_->payWithDuroExpired();
        }
        show(expired->message);
        return;
    }
    if (const auto* cancelled = std::get_if<zt_payment::PaymentCancelled>(&state)) {
        const AskedPayment answered = std::exchange(asked_, AskedPayment{});
        if (answersVoid) {
            waitingVoids_.erase(answered.tender.get());
            refreshView();
        }
        // The route that shows the running payment (the status dialog) goes;
        // never the payment page itself, which may hold paid tenders.
        if (auto* navigator = zt_core::Navigator::of(this)) {
            zt_core::Route* top = navigator->topRoute();
            if (top && top != navigator->routeOf(this) && navigator->canPop()) navigator->pop();
        }
        if (duro) duro_->payWithDuroCancelled();
        show(cancelled->message);
        return;
    }
    if (const auto* waiting = std::get_if<zt_payment::PaymentCheckStatus>(&state)) {
        QPointer<PaymentPage> self(this);
        if (answersVoid) {
            // The terminal took the void but has not confirmed it: the tender
            // stays, marked, and is asked about again under its own mode.
            const zt_payment::SelectedPaymentRef tender = asked_.tender;
            // Each waiting answer overwrites the entry, so the next check uses the newest
            // reference, provider and amount.
            waitingVoids_[tender.get()] = WaitingVoid{waiting->referenceId, waiting->provider, waiting->amount};
            refreshView();
            openStatusDialog(*waiting, tender->payment, true, [self, tender] {
                if (self) self->checkVoid(tender);
            });
            return;
        }
        // Nothing is selected, as after a settlement, where confirmSettlement clears current_.
        // There is no mode to follow the payment under, so the message is shown and no dialog
        // opens.
        if (!current_) {
            show(waiting->message);
            return;
        }
        const zt_core::Payment mode = *current_;
        const bool isRefund = options_.request.isRefundRequest();
        // The provider of this request, kept for the tender its page hands back.
        const std::optional<zt_payment::PaymentProviderType> provider = asked_.provider;
        // The provider is captured by value because asked_ is cleared below, before the page that
        // calls this has any result.
        PaidTenderCallback addTender = [self, provider](const zt_core::OrderPayment& paid, const zt_core::Payment& paidMode,
                                                        const zt_core::AcceptPaymentModel& model) {
            if (self) self->handlePaymentSuccess(paid, paidMode, model, provider);
        };
        // The rail pages follow the payment on their own; this request ends here.
        const auto followedOnPage = [](QPointer<PaymentPage> page, QCoro::Task<void> shown) -> QCoro::Task<void> {
            // Counted so that acceptsInput refuses taps for as long as such a page is shown. The
            // count must come down again on every way out of the page, which is why it follows the
            // wait.
            if (page) ++page->railPagesOpen_;
            co_await std::move(shown);
            if (page) --page->railPagesOpen_;
        };
        if (currentKey == PaymentKeys::bankXFER || currentKey == PaymentKeys::bankUSSD) {
            asked_ = AskedPayment{};
            PendingPaymentStatusPage::Args args;
            args.payment = mode;
            args.paymentCheckStatus = *waiting;
            args.bankName = selectedBankName_;
            args.isVoid = isRefund;
            args.onSuccess = addTender;
            args.nowMillis = services_.nowMillis;
            // Cleared after use, or a later bank transfer would show the bank picked for an
            // earlier USSD payment.
            selectedBankName_.reset();
            followedOnPage(self, PendingPaymentStatusPage::navigate(this, std::move(args), services_.payment));
            return;
        }
        if (currentKey == PaymentKeys::payWithDuro) {
            // asked_ is left in place here: the panel goes on checking through the same bloc, and
            // the final answer still has to find its provider.
            duro_->payWithDuroInitiated(*waiting);
            return;
        }
        if (currentKey == PaymentKeys::sendToPOS) {
            asked_ = AskedPayment{};
            followedOnPage(self, CloudPaymentPage::navigate(this, mode, *waiting, addTender, services_.payment));
            return;
        }
        const auto* terminal = std::get_if<zt_payment::ExternalTerminalProviderType>(&waiting->provider);
        if (isRefund && terminal && terminal->supportsOperation(zt_payment::ExternalTerminalOperation::voidPayment)) {
            // A void the terminal has to confirm is followed on the terminal's page.
            asked_ = AskedPayment{};
            openExternalPendingPaymentPage(zt_core::AcceptPaymentModel::ofAmount(waiting->amount), mode, waiting->provider,
                                           QStringLiteral("Void"), *waiting);
            return;
        }
        // Copied out because waiting points into the bloc's state, which the next answer replaces,
        // while the refresh callback may run much later.
        const QString reference = waiting->referenceId;
        const zt_payment::PaymentProviderType waitingProvider = waiting->provider;
        const double amount = waiting->amount;
        openStatusDialog(*waiting, mode, isRefund, [self, reference, waitingProvider, amount] {
            if (self) self->checkStatus(reference, waitingProvider, amount);
        });
    }
}

void PaymentPage::openStatusDialog(const zt_payment::PaymentCheckStatus& waiting, const zt_core::Payment& mode,
                                   bool isVoid, std::function<void()> onRefresh) {
    // Shared between the refresh callback and the coroutine below, which reads it after the dialog
    // has closed. It tells a dialog that closed for a new check from one that was dismissed.
    auto refreshed = std::make_shared<bool>(false);
    PaymentStatusDialog::Args dialog;
    dialog.message = waiting.message;
    dialog.bloc = bloc_;
    dialog.onRefresh = [refreshed, onRefresh = std::move(onRefresh)] {
        *refreshed = true;
        if (onRefresh) onRefresh();
    };
    dialog.payment = mode;
    dialog.paymentCheckStatus = waiting;
    dialog.isVoid = isVoid;
    QPointer<PaymentPage> self(this);
    // Remembers which request the dialog belongs to. Suppose it opens for request 7: dismissed
    // without a check, it clears request 7; but if request 8 has been asked meanwhile, the serials
    // differ and the newer request is left alone.
    const quint64 serial = asked_.serial;
    auto following = [](QPointer<PaymentPage> page, PaymentStatusDialog::Args args, std::shared_ptr<bool> refreshed,
                        quint64 serial) -> QCoro::Task<void> {
        co_await PaymentStatusDialog::open(page, std::move(args));
        // Dismissed without a new check: nobody follows the request any more,
        // so no later answer may be taken for it (a waiting void stays marked).
        if (page && !*refreshed && page->asked_.serial == serial) page->asked_ = AskedPayment{};
    };
    following(self, std::move(dialog), refreshed, serial);
}

void PaymentPage::checkStatus(QString referenceId, zt_payment::PaymentProviderType provider, double amount) {
    if (!current_) return;
    zt_payment::PaymentStatusEvent event;
    event.paymentMode = *current_;
    event.referenceId = referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(amount);
    event.provider = provider;
    event.paymentType = rules::statusPaymentType(keyOf(*current_));
    // Keeps the provider the payment was first sent to, because that is what ends up in
    // paidThrough_ with the tender and later decides how it can be removed. The one from the
    // status is used when none was recorded.
    ask(AskedPayment::Kind::tender, asked_.provider ? asked_.provider : std::optional(provider));
    bloc_->add(event);
}

// Asks the terminal again about a void it has not confirmed. Everything comes from the tender and
// its entry, not from current_, which may be another mode by now. Asked as voidOf, a success
// removes this tender instead of adding a new one. Without an entry there is nothing to ask.
void PaymentPage::checkVoid(const zt_payment::SelectedPaymentRef& tender) {
    const auto found = waitingVoids_.find(tender.get());
    if (found == waitingVoids_.end()) return;
    zt_payment::PaymentStatusEvent event;
    event.paymentMode = tender->payment;
    event.referenceId = found->second.reference;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(found->second.amount);
    event.provider = found->second.provider;
    event.paymentType = rules::statusPaymentType(keyOf(tender->payment));
    ask(AskedPayment::Kind::voidOf, found->second.provider, tender);
    bloc_->add(event);
}

QCoro::Task<void> PaymentPage::openExternalPendingPaymentPage(zt_core::AcceptPaymentModel model, zt_core::Payment tender,
                                                              zt_payment::PaymentProviderType provider,
                                                              QString cancelTransactionType,
                                                              std::optional<zt_payment::PaymentCheckStatus> initialCheckStatus) {
    // One terminal page at a time: a second call while one is open does nothing.
    if (openExternalPending_) co_return;
    // Set before the page is pushed: it makes acceptsInput refuse taps and keeps the bloc's
    // loading states from putting a progress dialog over the terminal's page.
    openExternalPending_ = tender;
    setSideSheetOpen(false);
    refreshView();
    QPointer<PaymentPage> self(this);
    ExternalPaymentArgs args;
    args.amount = model.amount();
    args.payment = tender;
    args.paymentProvider = provider;
    // A resumed payment must go under the request id it was started with; a new one, or a status
    // with an empty id, uses the sale's order id.
    args.orderId = initialCheckStatus && !initialCheckStatus->requestId.isEmpty()
                       ? std::optional<QString>(initialCheckStatus->requestId)
                       : options_.orderId;
    args.initialCheckStatus = initialCheckStatus;
    args.cancelTransactionType = cancelTransactionType;
    args.onSavePendingOrder = options_.onSavePendingOrder;
    args.onSuccess = [self, provider](const zt_core::OrderPayment& paid, const zt_core::Payment& mode,
                                      const zt_core::AcceptPaymentModel& accepted) {
        if (!self) return;
        // Reset before the tender is added, because that refreshes the view or closes the page,
        // and the page should take input again by then.
        self->openExternalPending_.reset();
        self->handlePaymentSuccess(paid, mode, accepted, provider);
    };
    args.onClose = [self] {
        if (!self) return;
        self->openExternalPending_.reset();
        // Closed without a payment: the selection is cleared too, so the cashier starts again from
        // the list.
        self->current_.reset();
        self->refreshView();
    };
    co_await ExternalPaymentPage::navigate(this, std::move(args), services_.payment);
    // Covers any way of closing that used neither callback; without it the page would go on
    // refusing taps. Resetting a second time does no harm.
    if (self) self->openExternalPending_.reset();
}

void PaymentPage::showSelectBankPage() {
    if (!rules::meetsRailMinimum(rules::totalMinor(options_.request))) {
        show(QString::fromLatin1(rules::railMinimumMessage()));
        return;
    }
    // The chooser reports the bank later, so the amount and provider are worked out in the
    // callback: the amount is what remains at that moment. If the page has gone or nothing is
    // selected any more, the choice is dropped.
    QPointer<PaymentPage> self(this);
    SelectBankPage::navigate(this, [self](const QString& bankPublicId, const QString& bankName) {
        if (!self || !self->current_) return;
        self->selectedBankName_ = bankName;
        const auto model = zt_core::AcceptPaymentModel::ofAmount(rules::fromMinor(self->remainingMinor()));
        const auto choice = self->providerFor(model, PaymentKeys::bankUSSD);
        if (!choice.provider) {
            self->show(choice.error);
            return;
        }
        zt_payment::UssdPaymentEvent event;
        event.paymentMode = *self->current_;
        event.acceptModel = model;
        event.provider = *choice.provider;
        event.bankPublicId = bankPublicId;
        self->sendPaymentEvent(zt_payment::PaymentEvent(event), *choice.provider);
    });
}

// Runs after each change of the tenders, removals included. With 200 of 500 paid, 300 remain and
// the type turns to split, which unlocks the amount for the next part. If the rules say the sale
// is finished the page closes at once; otherwise the sheet closes and the list is redrawn.
void PaymentPage::onTenders() {
    const qint64 remaining = remainingMinor();
    if (remaining > 0) payType_->setValue(zt_widgets::PayType::split);
    if (rules::closesAtOnce(remaining, tenders())) {
        popBackSuccess();
        return;
    }
    setSideSheetOpen(false);
    refreshView();
}

// Delivers the result in one of two ways. With a callback the page stays open and is redrawn, as
// its owner decides what comes next; without one it pops itself with the result as the answer that
// navigate() returns.
void PaymentPage::popBackSuccess() {
    std::optional<QString> remark = remark_;
    const zt_payment::ZTPaymentSuccess success = rules::buildSuccess(tenders(), billingUser_, remark);
    if (options_.onPaymentSuccess) {
        options_.onPaymentSuccess(success);
        refreshView();
        return;
    }
    closing_ = true;
    zt_core::AppNavigator::pop(this, QVariant::fromValue(success));
}

// True means the page may be left. While it holds tenders the answer is no, with a message,
// because leaving would lose the record of money already taken.
bool PaymentPage::handleBackNavigation() {
    if (tenders().empty()) return true;
    show(QString::fromLatin1(rules::clearBeforeBackMessage()));
    return false;
}

QCoro::Task<void> PaymentPage::requestBack() {
    if (duroPage_) {
        // A Duro request still waiting is cancelled first, on the cashier's word.
        QPointer<PaymentPage> self(this);
        const bool free = co_await static_cast<PayWithDuroPage*>(duroPage_.data())->confirmLeave();
        if (!self || !free) co_return;
    }
    // The wallet question above comes first because a request still waiting is not yet among the
    // tenders, so this test alone would let the page close on it.
    if (handleBackNavigation()) zt_core::AppNavigator::pop(this);
}

void PaymentPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepted even when the back button is hidden: the key is then swallowed here and cannot
        // close something further up.
        event->accept();
        if (!options_.hideBackButton) requestBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- refund settlement and removal ----

QCoro::Task<void> PaymentPage::handlePaymentRemoval(zt_payment::SelectedPaymentRef tender) {
    // Takes a tender off the list, or refuses to. The tests run from strictest to loosest: a
    // running request blocks, bank-rail money stays, a void already waiting is asked about again,
    // and money on a terminal or cloud is voided there first. What is left was recorded on the
    // till and is dropped at once, with wallet redemptions and vouchers undone afterwards.
    if (!tender) co_return;
    if (asked_.kind != AskedPayment::Kind::none) {
        // One request at a time: an answer must never be taken for another's.
        show(QStringLiteral("Please wait for the running payment to finish."));
        co_return;
    }
    const auto found = paidThrough_.find(tender.get());
    const PaymentKeys key = keyOf(tender->payment);
    // The provider counts as well as the mode: a tender paid through that provider type is a rail
    // payment even if its key is none of the three named here.
    const bool rail = key == PaymentKeys::bankXFER || key == PaymentKeys::bankUSSD || key == PaymentKeys::payWithDuro ||
                      (found != paidThrough_.end() && std::holds_alternative<zt_payment::TavoroProviderType>(found->second));
    if (rail) {
        // Money moved on a bank rail goes back only through a refund of the
        // sale; a removal here would start a new transfer or drop a paid one.
        show(options_.request.isRefundRequest()
                 ? QStringLiteral("A %1 refund already sent cannot be removed.").arg(tender->payment.name)
                 : QStringLiteral("A paid %1 payment cannot be removed; it is returned through a refund.")
                       .arg(tender->payment.name));
        co_return;
    }
    if (voidWaits(tender)) {
        // The terminal already has this tender's void: ask about it again.
        checkVoid(tender);
        co_return;
    }
    if (found != paidThrough_.end() && rules::isRemoteProvider(found->second)) {
        // Money taken on a terminal or a cloud stays recorded until its void
        // there succeeds.
        rules::VoidEventInput input;
        input.mode = tender->payment;
        input.model = tender->acceptModel;
        const auto& paid = tender->orderPayment;
        // The reference is preferred and the transaction id steps in when it is empty: with an
        // empty reference and transaction "T42", the void goes out for "T42".
        input.voidId = !paid.referenceId.isEmpty() ? paid.referenceId : paid.transactionID;
        input.transactionNumber = paid.transactionID;
        input.provider = found->second;
        const auto event = rules::voidEventFor(input);
        if (!event) {
            show(QStringLiteral("The payment could not be voided, so it stays: ") + tender->payment.name);
            co_return;
        }
        // Nothing is removed yet. onPaymentState takes the tender off when the void succeeds,
        // marks it when the terminal is still waiting, and leaves it when the void fails.
        ask(AskedPayment::Kind::voidOf, found->second, tender);
        bloc_->add(*event);
        co_return;
    }
    // The map entry goes before the tender, so no entry is left under an address that a later
    // tender could get. The parameter is a shared reference held by the coroutine, which keeps the
    // tender readable below after the list has let go of it.
    paidThrough_.erase(tender.get());
    selected_->remove(tender);
    if (rules::isNectorKey(tender->payment.key) && services_.revertNector) {
        // Reversed under the order id its redemption was made for, which a
        // fresh id (another number in fine dining) would miss.
        const auto found = nectorOrderIds_.find(tender.get());
        const QString orderId = found != nectorOrderIds_.end() ? found->second : options_.orderId.value_or(QString());
        nectorOrderIds_.erase(tender.get());
        QPointer<PaymentPage> self(this);
        co_await services_.revertNector(orderId, keyOf(tender->payment) == PaymentKeys::nectorLoyalty);
        co_return;
    }
    if (keyOf(tender->payment) == PaymentKeys::voucher) {
        // Each voucher tender releases its own code, not the last one taken;
        // the page's release holder reports how it went.
        zt_core::UnblockVoucherRequest release;
        release.voucherCode = tender->acceptModel.voucherCode().value_or(appliedVoucherCode_);
        co_await unblockVoucher_->unblockVoucher(release);
    }
}

// The cash and wallet settlements do not pass through handleAcceptPayment, which asks for the same
// permission, so they ask here with their own name in the text.
QCoro::Task<bool> PaymentPage::permitSettlement(QString settlement) {
    PermissionGateOptions gateOptions;
    gateOptions.inverted = true;
    co_return co_await permit(QStringLiteral("This store is restricted to Credit Note refunds. Please authenticate "
                                             "with an authorised employee to continue with a %1.")
                                  .arg(settlement),
                              QStringLiteral("DISABLE_REFUND_EXCEPT_CREDIT"), gateOptions);
}

void PaymentPage::confirmSettlement(const QString& title, const QString& message, zt_core::AcceptPaymentModel model,
                                    zt_core::Payment mode) {
    // The settlement replaces whatever was selected. The mode is handed over separately, so
    // clearing current_ does not lose it.
    current_.reset();
    setSideSheetOpen(false);
    refreshView();
    QPointer<PaymentPage> self(this);
    // Voids the sale's transaction as a whole and passes no transaction number, unlike the refund
    // of a single mode, which takes both ids from voidIdsFor. Without a transaction id the void id
    // is empty.
    const QString voidId = options_.request.transactionId.value_or(QString());
    zt_widgets::ConfirmDialog::open(
        this, title, message,
        [self, model, mode, voidId] {
            if (self) self->sendVoid(model, mode, voidId, std::nullopt);
        },
        {QStringLiteral("No"), QStringLiteral("Yes")});
}

QCoro::Task<void> PaymentPage::openCashSettlement(zt_core::Payment mode, double amount) {
    QPointer<PaymentPage> self(this);
    const bool granted = co_await permitSettlement(QStringLiteral("cash settlement"));
    if (!granted || !self) co_return;
    confirmSettlement(QStringLiteral("Cash Settlement"), QStringLiteral("Are you sure you want to do cash settlement?"),
                      zt_core::AcceptPaymentModel::ofAmount(amount), mode);
}

QCoro::Task<void> PaymentPage::openIssueCreditNote(zt_core::Payment mode, double amount) {
    zt_core::AcceptPaymentModel::Details details;
    details.isIssueCreditNote = true;
    // Goes through whole minor units to drop stray fractions: 33.333333 becomes 3333 and then
    // 33.33, so the note is issued for an amount that can be paid.
    const double rounded = zt_core::toMinorUnits(amount) / 100.0;
    confirmSettlement(QStringLiteral("Issue Credit Note"), QStringLiteral("Are you sure you want to issue credit note?"),
                      zt_core::AcceptPaymentModel(rounded, 0, rounded, details), mode);
    // Nothing is awaited here, but this is what makes the function a coroutine and so produces the
    // task it promises to return. No permission is asked, as the restriction concerns refunds
    // other than credit notes.
    co_return;
}

QCoro::Task<void> PaymentPage::openNectorWalletSettlement(zt_core::Payment mode, double amount) {
    QPointer<PaymentPage> self(this);
    const bool granted = co_await permitSettlement(QStringLiteral("Nector Wallet settlement"));
    if (!granted || !self) co_return;
    // Asked here because sendVoid looks for a customer just for the credit note mode, and the
    // wallet to be credited belongs to somebody too.
    const bool haveCustomer = co_await ensureCustomerForVoidCreditNote();
    if (!self || !haveCustomer) co_return;
    confirmSettlement(QStringLiteral("Nector Wallet Settlement"),
                      QStringLiteral("Are you sure you want to settle this refund to the Nector Wallet?"),
                      zt_core::AcceptPaymentModel::ofAmount(amount), mode);
}

// ---- layout ----

void PaymentPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (options_.paymentViewOnly || closing_) return;
    if (zt_core::ContextExt::isLarge(this) != large_) {
        QPointer<PaymentPage> self(this);
        // Deferred because a rebuild replaces child widgets and should not happen in the middle of
        // a resize. Dragging the window can queue several of these; the first rebuild updates
        // large_, and the rest then find no difference and do nothing.
        QTimer::singleShot(0, this, [self] {
            if (self && zt_core::ContextExt::isLarge(self) != self->large_) self->rebuildBody();
        });
    }
}

// Makes the body anew for the window's current size. The narrow layout is the payment column
// alone; the wide one has summary, divider, column and side sheet. What has to survive, such as
// tenders, selection, billing user and remark, lives in members and is read back while building.
void PaymentPage::rebuildBody() {
    if (body_) {
        bodyLayout_->removeWidget(body_);
        // Hidden at once and deleted later: the old body must not show beside the new one, yet its
        // widgets may still be handling an event.
        body_->hide();
        body_->deleteLater();
    }
    large_ = !options_.paymentViewOnly && zt_core::ContextExt::isLarge(this);
    if (!large_) {
        body_ = buildPaymentColumn(this);
    } else {
        const int w = std::max(width(), 1);
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        // The shares are taken from the page's width when the body is built. At 1000 px the
        // margins and gaps are 20, the summary 320, the column at least 300 and the sheet 290.
        // They are not updated while the window grows within the wide layout.
        layout->setContentsMargins(static_cast<int>(0.02 * w), 12, static_cast<int>(0.02 * w), 12);
        layout->setSpacing(static_cast<int>(0.02 * w));
        auto* summary = buildSummary(row);
        summary->setFixedWidth(static_cast<int>(0.32 * w));
        // The full height: aligned to the top it kept a scroll area's small
        // hint and hid the totals under its own scroll bar.
        layout->addWidget(summary, 0);
        auto* divider = new QFrame(row);
        divider->setObjectName(QStringLiteral("summaryDivider"));
        divider->setFrameShape(QFrame::VLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setStyleSheet(QStringLiteral("color: #CBD2D9; border-left: 1px dotted #CBD2D9;"));
        layout->addWidget(divider);
        // At least its share of the window, and the room the amount sheet
        // leaves while it is closed: a fixed share left the right third of
        // the page empty between two payments.
        auto* column = buildPaymentColumn(row);
        column->setMinimumWidth(static_cast<int>(0.30 * w));
        layout->addWidget(column, 1);
        sheetHolder_ = new QWidget;
        sheetHolder_->setObjectName(QStringLiteral("paymentSideSheet"));
        sheetHolder_->setAttribute(Qt::WA_StyledBackground);
        sheetHolder_->setStyleSheet(QStringLiteral("#paymentSideSheet { background: white; }"));
        // Installs itself as the holder's layout. refreshSideSheet casts that layout to
        // QVBoxLayout, so it must stay this type.
        new QVBoxLayout(sheetHolder_);
        auto* sheetBody = new BodyWithSideSheet(row, static_cast<int>(0.29 * w), sheetHolder_, sideSheetOpen_, this);
        sheetBody_ = sheetBody;
        body_ = sheetBody;
        // The holder is new and empty and has to be filled even if the sheet was open. That is why
        // refreshSideSheet keeps a wallet panel only if it sits inside the present holder.
        refreshSideSheet();
    }
    bodyLayout_->addWidget(body_);
    // The new tender list was made with blank inputs, so without this it would show no request and
    // react to no tap.
    refreshView();
}

QWidget* PaymentPage::buildSummary(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("paymentSummary"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options_.showBillingDetails) {
        auto* card = new QLabel(inner);
        card->setObjectName(QStringLiteral("customerCard"));
        column->addWidget(card);
        customerCard_ = card;
        // Called after customerCard_ is set, as it works on that member; it fills the card or
        // hides it when the sale has no customer.
        refreshCustomerCard();
    }
    column->addSpacing(16);
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    // A whole quantity prints with one decimal and others in short form: 2 shows as "2.0" and 0.75
    // as "0.75", followed by the unit if the line has one.
    for (const auto& line : options_.itemSummary) {
        // The quantity in the unit the line is priced in, that unit's price
        // and the line's total: 0.5 Kg x 1,525.00 is 762.50.
        const QString quantity = (line.qty == std::floor(line.qty) ? QString::number(line.qty, 'f', 1)
                                                                   : QString::number(line.qty)) +
                                 (line.unit.isEmpty() ? QString() : QStringLiteral(" ") + line.unit);
        auto* row = new QLabel(QStringLiteral("%1  %2 x %3    %4")
                                   .arg(line.name, quantity, zt_core::NumberFormatter::price(line.amount, currency),
                                        zt_core::NumberFormatter::price(line.total(), currency)),
                               inner);
        row->setObjectName(QStringLiteral("cartItemSummary"));
        row->setStyleSheet(QStringLiteral("border-bottom: 1px dotted #CBD2D9; padding: 6px 0;"));
        column->addWidget(row);
    }
    column->addSpacing(16);
    column->addWidget(new zt_widgets::PriceDetailWidget(options_.request.amountDetail, std::nullopt, {}, inner));
    // Takes up the spare height, so the lines and totals stay together at the top of a tall
    // window.
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

QWidget* PaymentPage::buildPaymentColumn(QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("paymentColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(20);
    const zt_core::PaymentRequest& req = options_.request;
    const bool billing = options_.showBillingDetails && services_.storeFlag("showBillingUserOnPayment") &&
                         !req.isRefundRequest();
    const bool remarks = !req.isCreditSettlementRequest() && !req.isAddBalanceRequest();
    // The old labels belong to a body about to be deleted. If a row is not built this time,
    // setBillingUser and setRemark must find null and not a label that is going away.
    billingUserLabel_ = nullptr;
    remarkLabel_ = nullptr;
    if (billing || remarks) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        QPointer<PaymentPage> self(this);
        if (billing) {
            auto* chooser = new Chooser(QStringLiteral("billingUserChooser"), [self] {
                if (self) self->chooseBillingUser();
            }, column);
            // Shows the earlier choice after a rebuild, and the plain caption until one is made.
            chooser->label->setText(billingUser_ ? billingUser_->userName : QStringLiteral("Billing User"));
            billingUserLabel_ = chooser->label;
            row->addWidget(chooser, 1);
        }
        if (remarks) {
            auto* chooser = new Chooser(QStringLiteral("remarkChooser"), [self] {
                if (self) self->chooseRemark();
            }, column);
            chooser->label->setText(remark_.value_or(QStringLiteral("Remark")));
            remarkLabel_ = chooser->label;
            row->addWidget(chooser, 1);
        }
        layout->addLayout(row);
    }
    // The tenders under a scroll bar of their own: each paid part adds a
    // row, and a column taller than the screen would make the window grow
    // past it, the sheet's "Accept" and the success page's button under
    // the screen's edge.
    auto* scroll = new TenderScrollArea(column);
    scroll->setObjectName(QStringLiteral("paymentTenders"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    view_ = new PaymentView(modes_, PaymentViewInputs{}, scroll);
    // The scroll area takes ownership of the view and switches its background filling on, which is
    // why the next setting has to come after this call and not before.
    scroll->setWidget(view_);
    view_->setAutoFillBackground(false);  // the page's own shows through, as without the scroll area
    layout->addWidget(scroll, 1);
    return column;
}

// Hands the tender list a complete new set of inputs. The list does not watch the page, so any
// change to the request, selection, tenders or waiting voids has to be followed by a call here.
// The callbacks hold the page weakly, since the list can outlive it for a moment, and those for
// taps, completion and removal ask acceptsInput when they run and not when they are made.
void PaymentPage::refreshView() {
    if (!view_) return;
    QPointer<PaymentPage> self(this);
    PaymentViewInputs in;
    in.request = request();
    in.selectedPayment = current_;
    in.onPaymentTap = [self](const zt_core::Payment& mode) {
        if (self && self->acceptsInput()) self->handlePaymentTap(mode);
    };
    in.acceptsInput = [self] { return self && self->acceptsInput(); };
    in.payType = payType_;
    in.onComplete = [self] {
        if (!self || !self->acceptsInput()) return;
        if (!self->waitingVoids_.empty()) {
            // The sale cannot close on money whose void the terminal may still make.
            self->show(QStringLiteral("A void is still waiting on the terminal; remove that payment again to ask."));
            return;
        }
        self->popBackSuccess();
    };
    in.onCreditNoteSettlement = [self](const zt_core::Payment& mode, double amount) {
        if (self) self->openIssueCreditNote(mode, amount);
    };
    in.onCashSettlement = [self](const zt_core::Payment& mode, double amount) {
        if (self) self->openCashSettlement(mode, amount);
    };
    const qint64 remaining = remainingMinor();
    in.isComplete = rules::isComplete(remaining, tenders().size());
    // A tender whose void waits on the terminal is listed as such.
    const std::vector<zt_payment::SelectedPaymentRef> listed = tenders();
    for (const auto& tender : listed) {
        // A copy, so the "(void waiting)" suffix appears in the list and not in the tender that
        // ends up in the sale's result.
        zt_core::SelectedPayment shown = *tender;
        if (voidWaits(tender)) shown.payment.name += QStringLiteral(" (void waiting)");
        in.selectedPayments.push_back(std::move(shown));
    }
    // The list hands back the value it showed, suffix included, so it is compared with the shown
    // copies and the index leads to the real tender. Both lists are captured together, which keeps
    // the indexes in step even if the tenders have changed since. Of two equal rows the first is
    // taken.
    in.onRemovePayment = [self, listed, shownList = in.selectedPayments](const zt_core::SelectedPayment& shown) {
        if (!self || !self->acceptsInput()) return;
        for (std::size_t i = 0; i < shownList.size() && i < listed.size(); ++i)
            if (shownList[i] == shown) {
                self->handlePaymentRemoval(listed[i]);
                return;
            }
    };
    in.remainingAmount = rules::fromMinor(remaining);
    rules::SettlementContext settle;
    settle.isRefund = in.request.isRefundRequest();
    settle.cashRefundSettlement = services_.storeFlag("enableCashRefundSettlement");
    settle.crossStoreCreditNote = services_.storeFlag("enableCrossStoreCreditNoteRedemption");
    settle.previousDateCreditNote = services_.storeFlag("enablePreviousDateVoidThroughCreditNote");
    settle.nectorEnabled = services_.storeFlag("enableNectorIntegration");
    settle.signedInStoreId = services_.session().storeId;
    settle.today = QDate::currentDate();
    if (settle.isRefund) {
        in.showCashSettlement = rules::showCashSettlement(in.request, settle);
        in.showIssueCreditNote = rules::showIssueCreditNote(in.request, settle);
        in.showNectorWalletSettlement = rules::showNectorWalletSettlement(in.request, settle);
    }
    in.nectorWalletPayment = nectorWalletPayment_;
    // The wallet's mode comes from a read of its own in start(), which refreshes the view when it
    // arrives, so this can turn true while the page is open.
    settle.nectorWalletFound = nectorWalletPayment_.has_value();
    if (settle.isRefund) in.showNectorWalletSettlement = rules::showNectorWalletSettlement(in.request, settle);
    in.isPaymentEnabled = [self](const zt_core::Payment& mode) { return self && self->isPaymentEnabled(mode); };
    in.display = services_.display;
    in.onNectorWalletSettlement = [self](const zt_core::Payment& mode, double amount) {
        if (self) self->openNectorWalletSettlement(mode, amount);
    };
    in.onAcceptShortcut = [self] {
        // A closed sheet keeps its content, so embedded_ alone is not enough: without the test for
        // an open sheet the shortcut could accept an amount nobody sees.
        if (self && self->acceptsInput() && self->embedded_ && self->sideSheetOpen_) self->embedded_->accept();
    };
    view_->setInputs(std::move(in));
}

void PaymentPage::setSideSheetOpen(bool open) {
    // The flag is kept even when there is no sheet, as in the narrow layout, and rebuildBody
    // passes it on when it makes one.
    sideSheetOpen_ = open;
    if (sheetBody_) sheetBody_->setOpen(open);
}

void PaymentPage::refreshSideSheet() {
    if (!sheetHolder_) return;
    // The Duro panel keeps its request, countdown and checks while it stays selected.
    if (duroPage_ && current_ && keyOf(*current_) == PaymentKeys::payWithDuro &&
        sheetHolder_->isAncestorOf(duroPage_))
        return;
    auto* layout = static_cast<QVBoxLayout*>(sheetHolder_->layout());
    // takeAt hands over the layout item but not its widget, so the two are freed apart. The widget
    // goes by deleteLater because the call can come from that widget itself, as when the wallet
    // panel's onDismiss leads here.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // Cleared before building, since both still point at the widgets just discarded.
    // buildSideSheetContent sets the one that applies, and other kinds of content leave both null.
    embedded_ = nullptr;
    duroPage_ = nullptr;
    QWidget* content = buildSideSheetContent(sheetHolder_);
    if (content) layout->addWidget(content);
}

QWidget* PaymentPage::buildSideSheetContent(QWidget* parent) {
    if (!current_) {
        auto* none = new QLabel(QStringLiteral("No Payment"), parent);
        none->setAlignment(Qt::AlignCenter);
        return none;
    }
    const zt_core::PaymentRequest req = request();
    const bool isRefund = req.isRefundRequest();
    const PaymentKeys key = keyOf(*current_);
    const double remaining = rules::fromMinor(remainingMinor());
    const bool needsCustomer =
        key == PaymentKeys::creditNote || key == PaymentKeys::loyalty || key == PaymentKeys::nector ||
        key == PaymentKeys::nectorLoyalty;
    // No content is an allowed answer: refreshSideSheet then leaves the sheet empty.
    if (needsCustomer && !isCustomerAdded()) return nullptr;
    QPointer<PaymentPage> self(this);
    if (key == PaymentKeys::creditNote)
        return isRefund ? nullptr
                        : payment_pages::creditNotePage(
                              req, remaining,
                              [self](const QString& id, double amount) {
                                  if (self) self->handleCreditNotePayment(id, amount);
                              },
                              parent);
    if (key == PaymentKeys::voucher && !isRefund)
        return payment_pages::voucherPage(
            req, remaining,
            [self](const zt_payment::VoucherPaymentMeta& meta) {
                if (self) self->handleVoucherPaymentAccept(meta);
            },
            parent);
    if (key == PaymentKeys::loyalty)
        return payment_pages::loyaltyPage(
            loyaltyCustomerOf(customer_.data()),
            [self](const zt_payment::LoyaltyPaymentMeta& meta) {
                if (self) self->handleLoyaltyPayment(meta);
            },
            parent);
    if (key == PaymentKeys::payWithDuro) {
        PayWithDuroPage::Args duro;
        duro.amount = total();
        duro.payment = *current_;
        duro.bloc = bloc_;
        duro.duro = duro_;
        duro.nowMillis = services_.nowMillis;
        // Lets the panel silence the page's progress dialog and error messages while it checks in
        // the background; onPaymentState reads this flag.
        duro.onProgressChanged = [self](bool on) {
            if (self) self->showPaymentFeedback_ = on;
        };
        duro.onDismiss = [self](bool dismiss) {
            if (!self || !dismiss) return;
            // Must come before refreshSideSheet, which returns early and keeps the panel while its
            // mode is still selected.
            self->current_.reset();
            self->setSideSheetOpen(false);
            self->refreshSideSheet();
            self->refreshView();
        };
        auto* page = new PayWithDuroPage(std::move(duro), parent);
        duroPage_ = page;
        return page;
    }
    if ((key == PaymentKeys::nector || key == PaymentKeys::nectorLoyalty) && !isRefund)
        return payment_pages::nectorPage(
            req, remaining, key == PaymentKeys::nectorLoyalty, nectorOrderId_,
            [self](double amount) {
                if (self) self->handleNectorProceed(amount);
            },
            parent);
    AcceptPaymentConfig config;
    config.tender = *current_;
    config.isRefund = isRefund;
    config.page = false;
    if (isRefund) {
        // The same figures handlePaymentTap gives its pushed page, so both layouts offer the same
        // amount: the mode's cap for a refund, the remainder for a sale.
        config.amount = rules::fromMinor(refundCapMinor(*current_));
        config.refundCap = config.amount;
        config.settleableRefundTotal = rules::fromMinor(settleableRefundMinor());
        config.readOnly = key == PaymentKeys::nectorLoyalty;
    } else {
        config.amount = remaining;
        config.readOnly = payType_->value() == zt_widgets::PayType::full;
    }
    config.supportsExternalPendingFlow =
        rules::supportsExternalPendingFlow(isRefund, key, providerFor(zt_core::AcceptPaymentModel::ofAmount(config.amount), key));
    config.cardTypes = cardTypes_;
    config.walletTypes = walletTypes_;
    configureManualCard(config);
    config.onAccept = [self](const zt_core::AcceptPaymentModel& model) {
        // The true marks the amount as coming from the sheet, which is what lets routeAccepted
        // start cloud and bank transfers itself.
        if (self) self->routeAccepted(model, true);
    };
    // Kept so that the accept shortcut in refreshView can trigger this sheet's own accept.
    embedded_ = new AcceptPayment(std::move(config), parent);
    return embedded_;
}

// Shared by the pushed page and the side sheet, so manual card entry follows one rule in both.
void PaymentPage::configureManualCard(AcceptPaymentConfig& config) {
    config.manualCardPaymentEnabled = services_.storeFlag("enableManualCardPayment");
    QPointer<PaymentPage> self(this);
    // A coroutine lambda reads its captures from the lambda object, which may be gone by the time
    // the manager has answered. self is therefore used just up to the wait, and nothing captured
    // is touched after it; keep it so when adding steps.
    config.approveManualCard = [self](QWidget*) -> QCoro::Task<bool> {
        if (!self) co_return false;
        PermissionGateOptions options;
        options.enforceWhenMissing = true;
        options.noEmployeeMessage = QStringLiteral(
            "Manual card payment requires manager approval, but no authorised manager is available.");
        co_return co_await self->permit(QStringLiteral("Please enter your password to use manual card entry."),
                                        QStringLiteral("ENABLE_MANUAL_CARD_PAYMENT"), options);
    };
}

QCoro::Task<void> PaymentPage::chooseBillingUser() {
    QPointer<PaymentPage> self(this);
    const auto chosen = co_await BillingUserBottomSheet::navigate(this, services_.billingUsers);
    // Dismissing the sheet leaves the user chosen earlier in place.
    if (!self || !chosen) co_return;
    setBillingUser(*chosen);
}

QCoro::Task<void> PaymentPage::chooseRemark() {
    QPointer<PaymentPage> self(this);
    // Chosen before the co_await: g++ 12 destroys a conditional's temporary inside it twice.
    const QString kind = options_.request.isRefundRequest() ? QStringLiteral("ORDER_CANCEL") : QStringLiteral("ORDER");
    // Refunds and sales have separate lists of remarks, chosen by this kind.
    auto choosing = RemarkSelectionBottomSheet::navigate(this, kind);
    const auto chosen = co_await std::move(choosing);
    if (!self || !chosen) co_return;
    setRemark(chosen->remark);
}

}  // namespace rodi

#include "moc_payment_page.cpp"
