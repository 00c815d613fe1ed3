/*
 * Turns an online order into a sale, one run at a time. start refuses while a run is busy or the
 * order's sale is already kept; otherwise run collects the billed lines, prices them as a cart,
 * takes the money from the order, repeats its checks and hands the result to createOrder. Two
 * fields carry the state: busy_ spans the whole run, saving_ holds the order's id from the
 * hand-over until an answer arrives through onCreateOrderState or failureSettled. What the page
 * does (snacks, dialogs, reload) goes through the callbacks of host_. The tasks hold a QPointer to
 * the run, because the object may be destroyed while they wait.
 */
#include "rodi/app/ui/orders/online_orders/online_order_bill_run.h"

#include <memory>
#include <set>

#include "rodi/domain/adapters/online_order_adapter.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "rodi/domain/orders/online_order_view_rules.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"

namespace rodi {

namespace {

const QString kBillRunTag = QStringLiteral("OnlineOrderBill");

// Gives the charges by additionalChargeID. With no use case registered, or a failed load, the map
// is empty and the caller goes on with it; the failure is not reported.
QCoro::Task<QHash<qint64, zt_core::ChargeData>> chargeMasterById() {
    QHash<qint64, zt_core::ChargeData> master;
    const auto charges = zt_core::injectOrNull<GetChargesUseCase>();
    if (!charges) co_return master;
    auto loading = charges->call();
    const auto loaded = co_await std::move(loading);
    if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::ChargeData>>>(&loaded)) {
        for (const zt_core::ChargeData& charge : found->data) master.insert(charge.additionalChargeID, charge);
    }
    co_return master;
}

// Looks the products up in one call, with each id once: lines with the products 7, 9, 7 ask for 7
// and 9. A product the catalogue doesn't return has no entry, and a failed lookup gives an empty
// map, so callers must handle a line without a product.
QCoro::Task<std::map<qint64, zt_core::Product>> catalogueProducts(const std::vector<OnlineOrderItemUi>& lines) {
    std::map<qint64, zt_core::Product> products;
    std::vector<qint64> ids;
    std::set<qint64> seen;
    for (const OnlineOrderItemUi& line : lines) {
        if (seen.insert(line.productId).second) ids.push_back(line.productId);
    }
    const auto catalogue = zt_core::injectOrNull<GetProductsUseCase>();
    if (ids.empty() || !catalogue) co_return products;
    auto looking = catalogue->productDetailByIds(ids);
    const auto found = co_await std::move(looking);
    if (const auto* details = std::get_if<zt_core::Result<std::vector<zt_core::ProductDetail>>>(&found)) {
        for (const zt_core::ProductDetail& detail : details->data) products[detail.product.id] = detail.product;
    }
    co_return products;
}

}  // namespace

OnlineOrderBillRun::OnlineOrderBillRun(OnlineOrderBillHost host, cart::CalculateCartCubit* calculateCart,
                                       cart::SelectedCustomerCubit* selectedCustomer, CreateOrderCubit* createOrder,
                                       QObject* parent)
    : QObject(parent),
      host_(std::move(host)),
      calculateCart_(calculateCart),
      selectedCustomer_(selectedCustomer),
      createOrder_(createOrder) {
    // The run learns how its save ended only through this signal; createOrder's own call gives no
    // result back to it. Without a cubit nothing is connected, and run stops at its first test.
    if (createOrder_) {
        connect(createOrder_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrderBillRun::onCreateOrderState);
    }
}

bool OnlineOrderBillRun::start(OnlineOrderUiModel order) {
    if (busy_) return false;
    // This test answers at once from what is already known. The outbox itself is read later, near
    // the end of run, so a sale not yet known here is still caught before the save.
    if (saleKept(order.proformaInvoiceId)) {
        if (shown() && host_.snack) host_.snack(QString::fromLatin1(kOnlineOrderSaleWaiting));
        return false;
    }
    // Busy is set before run is called: a QCoro task runs straight away up to its first wait, so a
    // run that stops early, such as for an order without payments, clears busy before start
    // returns. Set afterwards, busy would stay on.
    setBusy(true);
    zt_logging::runGuarded(run(std::move(order)), kBillRunTag);
    return true;
}

// The id is taken by value because the coroutine outlives the caller's string. Without an outbox
// the answer is what saleKept already says, and nothing is updated.
QCoro::Task<bool> OnlineOrderBillRun::readSaleKept(QString proformaInvoiceId) {
    QPointer<OnlineOrderBillRun> self(this);
    const auto outbox = zt_core::injectOrNull<zt_database::SyncOutboxDao>();
    if (!outbox) co_return saleKept(proformaInvoiceId);
    auto reading = outbox->hasPendingSaleOfProformaInvoice(proformaInvoiceId);
    const bool kept = co_await std::move(reading);
    // With the run gone, the answer goes back from the local value alone; kept_ and the signal
    // belong to the destroyed object.
    if (!self) co_return kept;
    // The run's own sale is queued before its post leaves: its answer (booked,
    // kept after a failure, withdrawn) says what became of the order, so the
    // task read while the post is out is not remembered as a kept sale.
    if (saving_ && *saving_ == proformaInvoiceId) co_return kept;
    // Only a change is stored and signalled. An id not in kept_ that the outbox reports as pending
    // is added and emitted once; a second read with the same answer emits nothing.
    if (kept != kept_.contains(proformaInvoiceId)) {
        if (kept) {
            kept_.insert(proformaInvoiceId);
        } else {
            // Once the outbox no longer holds the sale, the id is dropped.
            kept_.remove(proformaInvoiceId);
        }
        emit saleKeptChanged(proformaInvoiceId, kept);
    }
    co_return kept;
}

void OnlineOrderBillRun::checkSaleKept(const QString& proformaInvoiceId) {
    // The answer of the task is not used here; listeners get it through saleKeptChanged, if it
    // differs from what was known.
    zt_logging::runGuarded(readSaleKept(proformaInvoiceId), kBillRunTag);
}

void OnlineOrderBillRun::setBusy(bool busy) {
    // Repeated calls with the same value are silent, so the several places that end a run can each
    // call setBusy(false) and listeners still hear one change.
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged(busy);
}

void OnlineOrderBillRun::onCreateOrderState() {
    // The cubit's states are heeded only while this run has a sale out; without saving_, a state
    // change is ignored.
    if (!saving_ || !createOrder_) return;
    const CreateOrderState& state = createOrder_->state();
    const bool saved = std::holds_alternative<CreateOrderResult>(state);
    const bool failed = std::holds_alternative<CreateOrderError>(state);
    // States between the start and the answer leave the run busy.
    if (!saved && !failed) return;
    // A sale kept in the outbox waits for its failure dialog: until the
    // cashier retries, withdraws or keeps it, the order is not billable.
    if (failed && std::get<CreateOrderError>(state).order) return;
    // The id is copied before the reset drops it. saving_ is cleared before busy, because a
    // listener of busyChanged may start the next run from within the signal.
    const QString id = *saving_;
    saving_.reset();
    setBusy(false);
    // The order's status is the back office's after a sale, or another
    // terminal's after a refusal: the page shows it as it is now.
    if (host_.reload) host_.reload(id);
}

// Ends a run whose failed sale still had its order, the case onCreateOrderState leaves open. An
// empty id is accepted as the current run's; a different id is ignored.
void OnlineOrderBillRun::failureSettled(const QString& proformaInvoiceId, bool kept) {
    // One run per page: the dialog is that of the run's sale (its lines
    // carry the order's id, which a sale without lines would lack).
    if (!saving_ || (!proformaInvoiceId.isEmpty() && *saving_ != proformaInvoiceId)) return;
    const QString id = *saving_;
    // A kept sale is remembered right here, without another read of the outbox.
    if (kept) kept_.insert(id);
    saving_.reset();
    setBusy(false);
    if (host_.reload) host_.reload(id);
}

QCoro::Task<std::optional<OnlineOrderBillRun::CartLines>> OnlineOrderBillRun::cartItemsWithBatchAllocation(
    std::vector<OnlineOrderItemUi> lines) {
    QPointer<OnlineOrderBillRun> self(this);
    auto looking = catalogueProducts(lines);
    const std::map<qint64, zt_core::Product> products = co_await std::move(looking);
    if (!self) co_return std::nullopt;
    CartLines cart;
    QStringList lowStock;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const OnlineOrderItemUi& line = lines[at];
        const auto found = products.find(line.productId);
        const std::optional<zt_core::Product> product =
            found == products.end() ? std::nullopt : std::optional<zt_core::Product>(found->second);
        const qint64 billed = OnlineOrderAdapter::billedQuantity(line);
        if (!onlineLineNeedsBatchPicker(line, product)) {
            cart.items.push_back(OnlineOrderItemUiExt::toCartItem(line, onlineLineSelectedModifiers(line), true));
            cart.lineOf.push_back(at);
        } else {
            if (!shown() || !host_.pickBatches) co_return std::nullopt;
            BatchVariantParam param;
            param.productId = line.productId;
            param.productName = line.productName;
            param.productType = line.productType;
            param.enableLowStockAlert = product->enableLowStockAlert.value_or(false);
            param.stockAttributeIds = product->stockAttributeIds;
            // The billed quantity is the upper limit given to the picker. The pick may come to
            // less.
            param.maxSelectableQty = static_cast<double>(billed);
            param.alreadySelectedQty = 0;
            auto picking = host_.pickBatches(param);
            const std::optional<BatchVariantSelection> chosen = co_await std::move(picking);
            // The run must be tested first, since the loop goes on to use host_. One cancelled
            // pick gives up the picks of earlier lines too.
            if (!self || !chosen || chosen->empty()) co_return std::nullopt;
            for (const zt_core::CartBatchVariant& batch : *chosen) {
                cart.items.push_back(onlineBatchCartItem(line, batch));
                cart.lineOf.push_back(at);
            }
        }
        // Only products with the alert switched on are tested. With 3 in stock and 5 billed the
        // line is listed; with exactly 5 in stock it passes.
        if (product && product->enableLowStockAlert.value_or(false) && product->inventory < static_cast<double>(billed)) {
            lowStock << line.productName;
        }
    }
    // Names are collected over all lines first, so one alert shows them together. Low stock then
    // stops the run even when every batch was picked.
    if (lowStock.isEmpty()) co_return cart;
    if (shown() && host_.lowStockAlert) {
        auto alerting = host_.lowStockAlert(lowStock);
        co_await std::move(alerting);
    }
    co_return std::nullopt;
}

QCoro::Task<void> OnlineOrderBillRun::run(OnlineOrderUiModel order) {
    QPointer<OnlineOrderBillRun> self(this);
    // Every stop before the save ends the run; the save's answer ends it after.
    struct EndUnlessSaving {
        QPointer<OnlineOrderBillRun> run;
        // Runs at each co_return and at the end of the body. Before the save saving_ is empty, so
        // busy is cleared; after the hand-over it is set, and the answer clears busy instead. If
        // the answer came during createOrder, both are already cleared and this changes nothing.
        ~EndUnlessSaving() {
            if (run && !run->saving_) run->setBusy(false);
        }
    } ending{self};
    // The lambda holds the bare this, so after each wait it may be called only once self has been
    // tested.
    auto say = [this](const QString& message) {
        if (shown() && host_.snack) host_.snack(message);
    };
    if (!calculateCart_ || !selectedCustomer_ || !createOrder_) co_return;
    // Later steps rely on at least one payment being there: the message for missing payment modes
    // takes the first payment type.
    if (order.payments.empty()) {
        say(QString::fromLatin1(kOnlineOrderWithoutPayments));
        co_return;
    }
    const std::vector<OnlineOrderItemUi> lines = onlineBilledLines(order);
    if (lines.empty()) {
        say(QString::fromLatin1(kOnlineOrderNothingToBill));
        co_return;
    }
    const bool partlyAccepted = isOnlineOrderPartlyAccepted(order);

    std::vector<zt_core::CartItem> items;
    // With batches picked, the order line of each cart line (a line spread
    // over batches has several, a batch may hold fewer units than billed).
    std::optional<std::vector<std::size_t>> lineOf;
    if (zt_core::SettingHelper::enableAllocationOfItemGroupsForEcomOrders()) {
        auto allocating = cartItemsWithBatchAllocation(lines);
        std::optional<CartLines> allocated = co_await std::move(allocating);
        if (!self || !allocated) co_return;
        items = std::move(allocated->items);
        lineOf = std::move(allocated->lineOf);
    } else {
        for (const OnlineOrderItemUi& line : lines) {
            items.push_back(OnlineOrderItemUiExt::toCartItem(line, onlineLineSelectedModifiers(line), partlyAccepted));
        }
    }

    const ProductLevelAdjustments adjustments = OnlineOrderAdapter::buildProductLevelAdjustments(lines);
    QHash<qint64, zt_core::ChargeData> master;
    if (order.isUnicommerceChannel()) {
        auto loading = chargeMasterById();
        master = co_await std::move(loading);
        // Both may have gone during the wait, and the next line writes to the cubit.
        if (!self || !calculateCart_) co_return;
    }
    // Charges are set on the cubit itself, not passed in args, so they must be in place before
    // calculateCart is called. For other channels master is empty here.
    calculateCart_->allCharges = OnlineOrderAdapter::withChargeAccounts(adjustments.charges, master);
    cart::CalculateCartArgs args;
    for (const zt_core::ProductDiscount& discount : adjustments.discounts) {
        args.discounts.push_back(std::make_shared<const zt_core::ProductDiscount>(discount));
    }
    args.charges = OnlineOrderAdapter::withOrderChargeAccounts(OnlineOrderAdapter::buildOrderCharges(order), master);
    args.finalRoundOff = false;
    std::vector<cart::CartItemPtr> priced;
    for (const zt_core::CartItem& item : items) priced.push_back(std::make_shared<zt_core::CartItem>(item));
    auto pricing = calculateCart_->calculateCart(priced, args);
    co_await std::move(pricing);
    if (!self || !calculateCart_ || !selectedCustomer_ || !createOrder_) co_return;
    // The items are rebuilt from the shared objects that were priced, so what the pricing wrote to
    // them goes into the sale. Their order must stay the same, because lineOf matches them by
    // position.
    items.clear();
    for (const cart::CartItemPtr& item : priced) items.push_back(*item);

    const std::optional<zt_core::SelectedCustomer> customer = onlineOrderSaleCustomer(order);
    // A page hidden during the pricing stops here, before the selected customer is changed.
    if (!shown()) co_return;
    if (host_.ensureOnline) {
        auto checking = host_.ensureOnline();
        const bool online = co_await std::move(checking);
        if (!self || !online || !shown()) co_return;
    }
    if (customer) {
        selectedCustomer_->emitState(*customer);
    } else {
        // Clearing matters for an order without a customer: the one selected earlier would
        // otherwise stay selected.
        selectedCustomer_->clear();
    }

    zt_core::AmountDetail amounts = zt_core::AmountDetail::zero();
    zt_core::LineAmounts eachCartAmount;
    // The order's own money, its order-level charges and rounding with it:
    // the sale and its payments come to what the detail showed, also when
    // lines were taken from batches (each batch line its share of its line).
    if (!lineOf) {
        // Without batches each order line gave one cart item, so items and lines match by
        // position. With batches they don't, and the other branch needs lineOf to find the line of
        // each item.
        amounts = OnlineOrderAdapter::buildOrderBillAmountDetail(order, args.charges);
        eachCartAmount = OnlineOrderAdapter::buildEachCartAmount(items, lines);
    } else {
        const OnlineCartBillAmounts bill =
            OnlineOrderAdapter::buildCartBillAmounts(order, lines, items, *lineOf, args.charges);
        amounts = bill.amounts;
        eachCartAmount = bill.eachCartAmount;
    }
    // Copied now, since the cubit's state could change during the waits that follow.
    const zt_core::BundleChildAmounts bundleChildren = calculateCart_->state().bundleChildAmounts;

    std::vector<zt_core::PaymentWithAccount> modes;
    if (const auto repository = zt_core::injectOrNull<zt_data_source::PaymentAndAccountRepository>()) {
        QStringList types;
        for (const OrderPaymentInfo& paid : order.payments) types << paid.paymentType;
        zt_payment::GetPaymentTypes lookup(repository);
        auto asking = lookup.getPaymentWithAccount(types);
        const auto answer = co_await std::move(asking);
        if (!self) co_return;
        if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::PaymentWithAccount>>>(&answer)) {
            modes = found->data;
            if (modes.empty()) say(types.first() + QStringLiteral(" not configured"));
        } else {
            say(std::get<zt_core::Error<std::vector<zt_core::PaymentWithAccount>>>(answer).message);
        }
    }
    const std::vector<zt_core::OrderPayment> payments = onlineOrderPaymentLines(order, amounts.total(), modes);

    // Another terminal may have billed the order, or its status moved on,
    // since its buttons were drawn: only the status they were drawn for bills.
    if (const auto details = zt_core::injectOrNull<FetchOnlineOrderDetailUseCase>()) {
        zt_core::FetchOnlineOrderDetailRequest request;
        request.proformaInvoiceID = order.proformaInvoiceId;
        auto fetching = details->fetchOnlineOrderDetail(request);
        const zt_core::Resource<OnlineOrderUiModel> fresh = co_await std::move(fetching);
        if (!self) co_return;
        // The status can't be confirmed when the fetch fails, so the run stops rather than bill on
        // the old one.
        if (const auto* failed = std::get_if<zt_core::Error<OnlineOrderUiModel>>(&fresh)) {
            say(failed->message);
            co_return;
        }
        const OnlineOrderUiModel& now = std::get<zt_core::Result<OnlineOrderUiModel>>(fresh).data;
        if (!onlineOrderStatusUnchanged(order.status, now.status)) {
            say(QString::fromLatin1(kOnlineOrderChangedElsewhere));
            if (shown() && host_.reload) host_.reload(order.proformaInvoiceId);
            co_return;
        }
    }
    // A sale of the order kept on this till (by an earlier page, before a
    // restart) has billed it, whatever the back office lists until it posts.
    auto checking = readSaleKept(order.proformaInvoiceId);
    // saving_ is still empty here, so readSaleKept doesn't take the order for the run's own sale
    // and remembers what it finds.
    const bool kept = co_await std::move(checking);
    if (!self) co_return;
    if (kept) {
        say(QString::fromLatin1(kOnlineOrderSaleWaiting));
        co_return;
    }
    // Last test before the sale. Nothing below waits, so the page can't be closed between this
    // line and the hand-over by an event of its own.
    if (!shown() || !createOrder_) co_return;

    CreateOrderInput input;
    input.cartItems = items;
    input.amountDetail = amounts;
    zt_core::UserInfo biller;
    biller.userId = -1;
    biller.userName = order.billingUsername;
    input.billingUser = biller;
    input.bundleChildAmountsByParentCartId = bundleChildren;
    input.customerId = customer ? std::optional<qint64>(customer->id) : std::nullopt;
    input.eachCartAmount = eachCartAmount;
    input.paymentList = payments;
    input.remarks = order.remarks;
    input.changeBack = 0;
    input.isDedoDodi = false;
    // Must be set before the call: the cubit may change state while createOrder runs, and
    // onCreateOrderState would ignore an answer that came with saving_ empty. It also keeps the
    // run busy when this coroutine ends.
    saving_ = order.proformaInvoiceId;
    createOrder_->createOrder(std::move(input));
}

}  // namespace rodi

#include "moc_online_order_bill_run.cpp"
