/*
 * Holds the choice of lines to refund, prices it, builds the refund request ahead of the payout
 * and sends it. Each change of the counts goes through updateRefundState, which shows the totals
 * at once and prepares the whole request in the background. refundOrder takes that prepared
 * request, or builds one, gives it an unused refund id and hands it to postStored, which holds and
 * stores an outbox task before posting. From there the refund ends as booked, waiting in the
 * outbox, or noted in the preferences as unkept. Coroutines here check a QPointer before touching
 * the holder after a wait.
 */
#include "rodi/domain/orders/refund/order_refund_cubit.h"

#include <QCoreApplication>
#include <QPointer>

#include "rodi/domain/models/barcode_models.h"
#include "rodi/domain/orders/refund/order_level_builder.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/pos_date_utils.h"
#include "zt_data_source/implementation/handlers/booked_order_lookup.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kRefundCubitTag = QStringLiteral("OrderRefundCubit");
// A refund id refused as taken is renumbered at most this often in one go;
// past that the refund waits in the outbox.
constexpr int kRefundRenumberings = 3;

// The task body renamed() stores when a refund moves to another id. The request inside must
// already carry the new id, since the key and the body are replaced together.
zt_core::Json refundTaskPayload(const zt_core::VoidOrderRequest& request, qint64 storeId) {
    return zt_core::Json{{"storeId", QString::number(storeId).toStdString()}, {"request", request.toJson()}};
}

// No set means no filter, while an empty set hides everything. With a set, an item that has no
// product behind it is hidden too, as there is no product id to look up.
std::vector<zt_core::RefundItem> refundVisibleFrom(const std::vector<zt_core::RefundItem>& items,
                                                   const std::optional<std::set<qint64>>& visible) {
    if (!visible) return items;
    std::vector<zt_core::RefundItem> out;
    for (const zt_core::RefundItem& item : items) {
        if (item.item && visible->count(item.item->productID)) out.push_back(item);
    }
    return out;
}

// The whole refund request of these counts: the refund lines, the lines left
// on the order (unchosen ones too) and the order's totals after it. Holds no
// reference to the holder, so a build may outlive it.
QCoro::Task<zt_core::VoidOrderRequest> buildVoidRequest(std::vector<zt_core::RefundItem> items, RefundCounts counts,
                                                        double voidAmount, OrderRefundSession session,
                                                        RefundMasterSources sources, zt_core::OrderDetail orderDetail,
                                                        std::vector<zt_core::OrderPayment> payments,
                                                        std::optional<QString> remark,
                                                        std::vector<std::optional<zt_core::OrderCustomer>> customers) {
    // One RefundMasters serves all the helpers of this build; each gets the shared pointer, so it
    // lives as long as any of them is still waiting.
    auto masters = std::make_shared<RefundMasters>(std::move(sources));
    const zt_core::OrderSummaryItem& order = orderDetail.summary;

    auto lining = buildRefundItemsHelper(items, counts, masters);
    std::vector<zt_core::OrderRefundItem> lines = co_await std::move(lining);
    auto remaining = buildRemainingItemsHelper(items, counts, masters);
    const std::vector<zt_core::OrderRefundItem> left = co_await std::move(remaining);
    // No line left on the order makes this a full cancellation. Only then are the order's own
    // charges given back; with a line left they stay on the order and are counted into its new
    // totals below.
    const bool full = left.empty();
    std::vector<zt_core::AppliedCharge> orderCharges;
    std::vector<zt_core::AccountDetail> orderAccounting;
    if (full) {
        auto charging = buildOrderLevelChargeDetailsHelper(order, masters);
        orderCharges = co_await std::move(charging);
        auto accounting = buildOrderLevelAccountingHelper(order, masters);
        orderAccounting = co_await std::move(accounting);
    }
    double sales = 0, discount = 0, tax = 0, lineCharges = 0;
    for (const zt_core::OrderRefundItem& line : left) {
        sales += line.itemSales;
        discount += line.discountValues;
        for (const zt_core::CalculatedTax& t : line.taxes) tax += t.taxValue;
        for (const zt_core::AppliedCharge& c : line.additionalCharges) lineCharges += c.additionalChargePrice;
    }
    // With line charges of 10 and order prices "5,10%", a partial refund gives 15: the 5 is added
    // and "10%" does not parse. On a full refund nothing is left, so this stays 0.
    double charges = lineCharges;
    if (!full) {
        // Read as plain numbers: a percentage text counts 0.
        for (const QString& piece : order.additionalChargePrices.split(QLatin1Char(','))) {
            bool ok = false;
            const double value = piece.toDouble(&ok);
            if (ok) charges += value;
        }
    }
    // These are the totals of what remains, not of what is refunded. Sales 200, discount 20,
    // charges 15 and tax 9.75 give a net bill of 195 and a gross of 204.75; on a rounded order
    // payable becomes 205 and delta 0.25. On a full refund all of them are 0.
    const double netBill = sales - discount + charges;
    const double gross = roundCents(netBill + tax);
    const bool rounded = order.isOrderRounded == 1;
    const double payable = rounded ? roundWhole(gross) : gross;
    // A full refund has no new rounding, so buildRoundingListHelper then reverses the order's old
    // rounding and adds a 0 entry.
    const double delta = rounded && !full ? payable - gross : 0;
    auto rounding = buildRoundingListHelper(order.rounding, delta, masters);

    // refundOrderID is left unset here. refundOrder fills it at the payout, so a request that is
    // only prepared takes no refund id.
    zt_core::VoidOrderRequest r;
    r.status = QString::fromLatin1(full ? zt_core::OrderRefundItem::kCancelled
                                        : zt_core::OrderRefundItem::kPartiallyCancelled);
    r.appVersion = session.appVersion;
    r.deviceID = session.deviceId;
    r.paymentType = QString();
    r.productAdditionalCharge = roundCents(charges);
    r.rounding = roundTwoPlaces(delta);
    r.roundingUpdate = co_await std::move(rounding);
    r.orderLevelAccounting = std::move(orderAccounting);
    r.additionalCharges = std::move(orderCharges);
    r.voidRemarks = remark.value_or(QString());
    r.timezone = QStringLiteral("Asia/Kolkata");
    r.discountValue = roundCents(discount);
    r.grossBill = payable;
    r.invoiceNumber = order.invoiceNumber;
    r.isNoCharge = 0;
    r.netBill = netBill;
    r.orderID = order.orderID;
    r.payableAmount = payable;
    r.posDate = session.posDate;
    r.voidUserID = session.userId;
    r.userName = session.userName;
    r.voidUserName = session.userName;
    r.voidAmount = voidAmount;
    r.taxes = roundCents(tax);
    // This time and voidTimeLocal are those of the build. A prepared request may wait long before
    // the payout, so refundOrder stamps both again.
    r.refundSettledTime = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    r.refundStoreID = order.storeID;
    r.voidTimeLocal = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    r.refundPayments = std::move(payments);
    r.refundsList = std::move(lines);
    // An empty list leaves the field as it was, so a refund without a customer is told apart from
    // one that names some.
    if (!customers.empty()) r.customers = std::move(customers);
    co_return r;
}

}  // namespace

// Decides by the text of the answer whether postStored may renumber the refund. The marker for an
// unchecked owner is tested first because a message can hold both texts, and renumbering a refund
// that is itself booked already would book it twice.
bool isRefundIdTaken(const QString& message) {
    // Taken, but perhaps by this refund itself: it waits under its id.
    if (message.contains(QLatin1String(zt_data_source::kRefundOwnerUnchecked))) return false;
    return message.toLower().contains(QLatin1String("refund order id already exist"));
}

// The text the cashier has to write down when nothing else keeps the refund. The four values are
// filled in by one arg call, so a percent sign inside an id is not taken for a placeholder.
QString unkeptRefundMessage(const zt_core::VoidOrderRequest& request) {
    return QString::fromLatin1(kRefundUnkeptMessage) +
           QStringLiteral(" Note down refund %1 of order %2: %3 paid back at %4.")
               .arg(request.refundOrderID, request.orderID, zt_core::NumberFormatter::price(request.voidAmount),
                    request.voidTimeLocal);
}

namespace {
// The notes form one object: order id to an array of entries with refundOrderID, voidAmount and
// voidTimeLocal. No text, or JSON that is not an object, reads as no notes at all.
zt_core::Json unkeptRefundsJson(zt_core::AppPreference& preferences) {
    const QString text = preferences.getString(QString::fromLatin1(kUnkeptRefundsKey)).value_or(QString());
    zt_core::Json all = text.isEmpty() ? zt_core::Json::object() : zt_core::parseJsonText(text.toStdString());
    return all.is_object() ? all : zt_core::Json::object();
}
}  // namespace

void noteUnkeptRefund(zt_core::AppPreference& preferences, const zt_core::VoidOrderRequest& request) {
    zt_core::Json all = unkeptRefundsJson(preferences);
    // The index operator creates a null entry for an order not seen before, which the next line
    // turns into an array. A value of another type is replaced the same way.
    zt_core::Json& list = all[request.orderID.toStdString()];
    if (!list.is_array()) list = zt_core::Json::array();
    list.push_back({{"refundOrderID", request.refundOrderID.toStdString()},
                    {"voidAmount", request.voidAmount},
                    {"voidTimeLocal", request.voidTimeLocal.toStdString()}});
    preferences.putString(QString::fromLatin1(kUnkeptRefundsKey), QString::fromStdString(all.dump()));
}

// Reads the notes of one order back. Entries that are no objects are skipped, while an entry whose
// amount is missing or no number is still listed, with 0, so that its refund id is not lost.
std::vector<UnkeptRefund> unkeptRefundsOf(zt_core::AppPreference& preferences, const QString& orderId) {
    std::vector<UnkeptRefund> out;
    const zt_core::Json all = unkeptRefundsJson(preferences);
    const auto list = all.find(orderId.toStdString());
    if (list == all.end() || !list->is_array()) return out;
    for (const zt_core::Json& entry : *list) {
        if (!entry.is_object()) continue;
        UnkeptRefund refund;
        refund.refundOrderId = QString::fromStdString(entry.value("refundOrderID", std::string()));
        const auto amount = entry.find("voidAmount");
        refund.amount = amount != entry.end() && amount->is_number() ? amount->get<double>() : 0;
        refund.time = QString::fromStdString(entry.value("voidTimeLocal", std::string()));
        out.push_back(std::move(refund));
    }
    return out;
}

// Drops the notes of refunds known to be booked. With R1 and R2 noted for an order and R1 booked,
// R2 stays; once R2 is booked as well the order's entry goes, and with the last order the whole
// key.
void forgetBookedUnkeptRefunds(zt_core::AppPreference& preferences, const QString& orderId,
                               const QStringList& bookedRefundIds) {
    zt_core::Json all = unkeptRefundsJson(preferences);
    const auto list = all.find(orderId.toStdString());
    if (list == all.end()) return;
    QStringList booked;
    for (const QString& id : bookedRefundIds) {
        // Blank ids are left out, or they would match the entries that have no readable refund id,
        // and those notes would be lost without any proof of a booking.
        if (!id.trimmed().isEmpty()) booked << id.trimmed();
    }
    zt_core::Json kept = zt_core::Json::array();
    if (list->is_array()) {
        for (const zt_core::Json& entry : *list) {
            const QString id = entry.is_object() ? QString::fromStdString(entry.value("refundOrderID", std::string())) : QString();
            if (!booked.contains(id.trimmed())) kept.push_back(entry);
        }
    }
    // Nothing matched, so the preferences are not written again. A value that is no array does not
    // stop here: it leaves kept empty and is erased.
    if (list->is_array() && kept.size() == list->size()) return;
    if (kept.empty()) {
        all.erase(list);
    } else {
        *list = std::move(kept);
    }
    if (all.empty()) {
        preferences.removeKey(QString::fromLatin1(kUnkeptRefundsKey));
    } else {
        preferences.putString(QString::fromLatin1(kUnkeptRefundsKey), QString::fromStdString(all.dump()));
    }
}

// Asks the server about each noted refund of the order and forgets those it finds booked. The
// pointers and the order id come by value, since they are used again after each lookup.
QCoro::Task<void> forgetUnkeptRefundsFoundBooked(std::shared_ptr<zt_network::ApiService> api,
                                                 std::shared_ptr<zt_core::AppPreference> preferences, QString orderId,
                                                 qint64 storeId) {
    if (!api || !preferences) co_return;
    const qint64 chainId = preferences->getInt(QStringLiteral("chain_id")).value_or(0);
    // The loop runs over a list read once, so forgetting a note inside it does not disturb the
    // walk. Each hit is written off at once, and what was cleared stays cleared if a later lookup
    // does not finish.
    for (const UnkeptRefund& refund : unkeptRefundsOf(*preferences, orderId)) {
        const zt_core::Json request{{"orderID", orderId.toStdString()},
                                    {"refundOrderID", refund.refundOrderId.toStdString()},
                                    {"refundStoreID", storeId}};
        auto looking = zt_data_source::lookUpBookedRefund(api, chainId, request);
        if (!co_await std::move(looking)) continue;
        zt_logging::LogEngine::instance().info(
            QStringLiteral("The unkept refund %1 of order %2 is booked after all").arg(refund.refundOrderId, orderId),
            kRefundCubitTag);
        forgetBookedUnkeptRefunds(*preferences, orderId, {refund.refundOrderId});
    }
}

// Gathers the services from the locator. A service that is not registered leaves its member null
// or unset, and the methods test for that before using it.
OrderRefundServices OrderRefundServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    OrderRefundServices s;
    s.masters = RefundMasterSources::fromLocator();
    if (auto refund = zt_core::injectOrNull<RefundOrderUseCase>()) {
        s.post = [refund](zt_core::VoidOrderRequest r) { return refund->call(std::move(r)); };
    }
    s.outbox = zt_core::injectOrNull<zt_database::SyncOutboxDao>();
    s.queue = zt_core::injectOrNull<zt_data_source::OutboxQueue>();
    s.ids = zt_core::injectOrNull<zt_core::IDGenerator>();
    s.preferences = zt_core::injectOrNull<zt_core::AppPreference>();
    if (auto inventory = zt_core::injectOrNull<InventoryUpdateUseCase>()) {
        s.updateInventory = [inventory](std::vector<zt_core::InventoryUpdate> items) {
            InventoryUpdateParam param;
            param.items = std::move(items);
            param.type = InventoryUpdateType::refund;
            // Started and not waited for: the refund neither waits for the stock update nor fails
            // with it.
            zt_logging::runGuarded(inventory->updateInventory(std::move(param)), kRefundCubitTag);
        };
    }
    if (auto customers = zt_core::injectOrNull<GetCustomerUseCase>()) {
        s.customer = [customers](qint64 id) -> QCoro::Task<std::optional<zt_core::OrderCustomer>> {
            auto reading = customers->call(id);
            auto answer = co_await std::move(reading);
            // Anything but a result becomes no customer, so a failed lookup lets the refund go on
            // without one instead of stopping it.
            if (auto* r = std::get_if<zt_core::Result<zt_core::CustomerDetail>>(&answer)) {
                co_return zt_core::OrderCustomer::fromDetail(r->data, std::nullopt);
            }
            co_return std::nullopt;
        };
    }
    // A function rather than a stored value: the user, the store and the POS date are read anew
    // whenever a request is built or a task is stored.
    s.session = [] {
        auto& session = zt_auth::SessionManager::instance();
        OrderRefundSession out;
        out.appVersion = QCoreApplication::applicationVersion();
        out.deviceId = session.deviceId().value_or(QString());
        out.userId = session.userId().value_or(QString());
        out.userName = session.userName().value_or(QString());
        out.posDate = zt_core::PosDateUtils::currentPosDate(session.posDate());
        out.storeId = session.storeID().value_or(0);
        return out;
    };
    return s;
}

OrderRefundCubit::OrderRefundCubit(std::vector<zt_core::RefundItem> items, zt_core::OrderDetail orderDetail,
                                   std::optional<std::set<qint64>> visibleProductIds, OrderRefundServices services,
                                   QObject* parent)
    : zt_core::Cubit<OrderRefundState>(OrderRefundState{}, parent),
      visibleProductIds_(std::move(visibleProductIds)),
      services_(std::move(services)) {
    // The full list is kept in items, since the request must also cover the lines the visible set
    // hides; only filteredItems is narrowed.
    OrderRefundState initial;
    initial.orderDetail = std::move(orderDetail);
    initial.items = std::move(items);
    initial.filteredItems = refundVisibleFrom(initial.items, visibleProductIds_);
    emitState(std::move(initial));
}

// Changes a copy and emits it whole, so listeners see no half-made state. The error is cleared
// before the change runs: a message lasts until the next emission, and a change that wants one
// must set it itself.
void OrderRefundCubit::copyWith(const std::function<void(OrderRefundState&)>& change) {
    OrderRefundState next = state();
    next.errorMessage.reset();
    change(next);
    emitState(std::move(next));
}

std::vector<zt_core::RefundItem> OrderRefundCubit::visibleItems() const {
    return refundVisibleFrom(state().items, visibleProductIds_);
}

// Searches the names without regard to case, starting from the visible items, so a query cannot
// bring up a hidden product. An empty query restores them all. The counts are not touched: a
// chosen line stays chosen while the filter leaves it out.
void OrderRefundCubit::filterItems(const QString& query) {
    std::vector<zt_core::RefundItem> kept;
    for (const zt_core::RefundItem& item : visibleItems()) {
        if (query.isEmpty() || item.name.toLower().contains(query.toLower())) kept.push_back(item);
    }
    copyWith([&kept](OrderRefundState& s) { s.filteredItems = std::move(kept); });
}

// Starts from empty counts, so lines missing from the given list lose their choice. Each listed
// line is taken with its full quantity.
void OrderRefundCubit::selectAll(const std::vector<zt_core::RefundItem>& list) {
    RefundCounts counts;
    for (const zt_core::RefundItem& item : list) counts.set(item.id, item.quantity);
    updateRefundState(std::move(counts));
}

void OrderRefundCubit::clearAllRefunds() { updateRefundState({}); }

// Chooses a line with its full quantity; an id that matches no line gets 1. The ids are those of
// the order's lines, not of the products.
void OrderRefundCubit::startRefund(qint64 id) {
    RefundCounts counts = state().refundCounts;
    double quantity = 1;
    for (const zt_core::RefundItem& item : state().items) {
        if (item.id == id) {
            quantity = item.quantity;
            break;
        }
    }
    counts.set(id, quantity);
    updateRefundState(std::move(counts));
}

void OrderRefundCubit::removeRefund(qint64 id) {
    // Without a count there is nothing to change, and leaving here saves a new build of the
    // request.
    if (!state().refundCounts.contains(id)) return;
    RefundCounts counts = state().refundCounts;
    counts.remove(id);
    updateRefundState(std::move(counts));
}

void OrderRefundCubit::increment(qint64 id, double max) {
    RefundCounts counts = state().refundCounts;
    const double* known = counts.find(id);
    // A line without a count is read as 1, so with a max of 3 the first increment gives 2.
    const double current = known ? *known : 1;
    if (current < max) counts.set(id, current + 1);
    updateRefundState(std::move(counts));
}

void OrderRefundCubit::decrement(qint64 id) {
    RefundCounts counts = state().refundCounts;
    const double* known = counts.find(id);
    const double current = known ? *known : 1;
    // Going down from 1 or less removes the line instead of leaving a zero count: 1.5 becomes 0.5,
    // and the next step drops it.
    if (current > 1) {
        counts.set(id, current - 1);
    } else {
        counts.remove(id);
    }
    updateRefundState(std::move(counts));
}

void OrderRefundCubit::setRefundQuantity(qint64 id, double quantity) {
    RefundCounts counts = state().refundCounts;
    // Zero and negative quantities remove the line, and so does a NaN, because it fails the
    // comparison.
    if (quantity > 0) {
        counts.set(id, quantity);
    } else {
        counts.remove(id);
    }
    updateRefundState(std::move(counts));
}

// The wanted quantities go by product while the counts go by line, so each line looks up its own
// product. A line gives no more than it has: 5 wanted of a line of 3 chooses 3. When nothing
// matches, the present choice stays; otherwise it is replaced.
void OrderRefundCubit::preselectByProductId(const std::map<qint64, double>& quantities) {
    if (quantities.empty()) return;
    RefundCounts counts;
    for (const zt_core::RefundItem& item : state().items) {
        if (!item.item) continue;
        const auto wanted = quantities.find(item.item->productID);
        if (wanted == quantities.end() || !(wanted->second > 0)) continue;
        const double q = std::min(wanted->second, item.quantity);
        if (q > 0) counts.set(item.id, q);
    }
    if (!counts.empty()) updateRefundState(std::move(counts));
}

// The totals at once; the lines when their build ends. Only the build of the
// latest counts may set the lines: an older one finishing late is dropped.
void OrderRefundCubit::updateRefundState(RefundCounts counts) {
    const RefundRunningTotals totals = calculateRunningValuesHelper(state().items, counts, state().orderDetail);
    // Raised before the build starts, as a QCoro task begins running at the call. If counts A took
    // 4 and counts B then took 5, the build of A finds 5 on its return and drops its request.
    const quint64 mine = ++generation_;
    copyWith([&](OrderRefundState& s) {
        s.refundCounts = counts;
        s.totalRefundAmount = totals.amount;
        s.totalRefundTax = totals.tax;
        s.totalRefundNetBill = totals.netBill;
        s.totalRefundDiscount = totals.discount;
    });
    QPointer<OrderRefundCubit> self(this);
    // The whole request, not only the chosen lines: a malformed line left on
    // the order fails the post as surely as a chosen one, and no payment may
    // be taken for a refund that cannot be sent.
    auto build = [](QPointer<OrderRefundCubit> self, quint64 mine, RefundCounts counts,
                    QCoro::Task<zt_core::VoidOrderRequest> building, QString orderId) -> QCoro::Task<void> {
        std::optional<zt_core::VoidOrderRequest> request;
        try {
            request = co_await std::move(building);
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The refund of order %1 could not be built: %2").arg(orderId, QString::fromUtf8(e.what())),
                kRefundCubitTag);
        }
        if (!self || self->generation_ != mine) co_return;
        if (request) {
            // The counts are stored beside the request, since prepareRequest and refundOrder
            // compare them with the current ones before they use it.
            self->prepared_ = PreparedRefund{std::move(counts), *request};
        } else {
            // The build failed, so no request is left to pay out from; the state shows no lines
            // and marks them unreadable.
            self->prepared_.reset();
        }
        self->copyWith([&](OrderRefundState& s) {
            s.refundItems = request ? request->refundsList : std::vector<zt_core::OrderRefundItem>{};
            s.linesUnreadable = !request.has_value();
        });
    };
    // Payments, remark and customers stay empty here. They are known only at the payout, where
    // refundOrder fills them into the prepared request.
    auto building = buildVoidRequest(state().items, counts, totals.amount,
                                     services_.session ? services_.session() : OrderRefundSession{}, services_.masters,
                                     state().orderDetail, {}, std::nullopt, {});
    zt_logging::runGuarded(build(self, mine, std::move(counts), std::move(building),
                                 state().orderDetail.summary.orderID),
                           kRefundCubitTag);
}

// Tells whether the refund of the present counts can be built, to be asked before money is paid
// out. A request prepared for the same counts answers at once; otherwise one is built here.
QCoro::Task<bool> OrderRefundCubit::prepareRequest() {
    const RefundCounts counts = state().refundCounts;
    if (prepared_ && prepared_->counts == counts) co_return true;
    QPointer<OrderRefundCubit> self(this);
    const quint64 mine = generation_;
    const QString orderId = state().orderDetail.summary.orderID;
    try {
        auto building = buildRequest(state().orderDetail, {}, std::nullopt, {});
        zt_core::VoidOrderRequest request = co_await std::move(building);
        if (!self) co_return false;
        // If the counts changed during the build, the request is not kept, though the answer stays
        // true for the counts the call began with. refundOrder compares the counts again and
        // builds anew when they differ.
        if (generation_ == mine) prepared_ = PreparedRefund{counts, std::move(request)};
        co_return true;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The refund of order %1 could not be built: %2").arg(orderId, QString::fromUtf8(e.what())),
            kRefundCubitTag);
    }
    if (!self) co_return false;
    // A failure of older counts says nothing about the current ones, so the mark is set only when
    // no newer change came in.
    if (generation_ == mine) copyWith([](OrderRefundState& s) { s.linesUnreadable = true; });
    co_return false;
}

QString OrderRefundCubit::getRefundOrderId() const {
    return services_.ids ? services_.ids->generateRefundOrderId() : QString();
}

// Not a coroutine itself: the state is copied into the task at the call, so later changes of the
// counts do not reach this build.
QCoro::Task<zt_core::VoidOrderRequest> OrderRefundCubit::buildRequest(
    zt_core::OrderDetail orderDetail, std::vector<zt_core::OrderPayment> payments, std::optional<QString> remark,
    std::vector<std::optional<zt_core::OrderCustomer>> customers) {
    return buildVoidRequest(state().items, state().refundCounts, state().totalRefundAmount,
                            services_.session ? services_.session() : OrderRefundSession{}, services_.masters,
                            std::move(orderDetail), std::move(payments), std::move(remark), std::move(customers));
}

QCoro::Task<void> OrderRefundCubit::refundOrder(zt_core::OrderDetail orderDetail,
                                                std::vector<zt_core::OrderPayment> payments,
                                                std::optional<QString> remark, std::optional<qint64> customerId) {
    // A refund runs once per holder: a second call is turned away while one is under way and after
    // it was booked, queued or noted as unkept. After a failed build none of these is set, so the
    // call can be repeated.
    if (state().isLoading || state().isSuccess || state().isQueued || state().isUnkept) co_return;
    QPointer<OrderRefundCubit> self(this);
    // Set before the first wait; otherwise a second tap during the customer lookup would pass the
    // check above and refund twice.
    copyWith([](OrderRefundState& s) {
        s.isLoading = true;
        s.isSuccess = false;
    });
    std::vector<std::optional<zt_core::OrderCustomer>> customers;
    if (customerId && services_.customer) {
        auto reading = services_.customer(*customerId);
        std::optional<zt_core::OrderCustomer> customer = co_await std::move(reading);
        if (!self) co_return;
        if (customer) customers.push_back(std::move(*customer));
    }
    // Copied now, because orderDetail may be moved into the build below and the error log still
    // needs the id.
    const QString orderId = orderDetail.summary.orderID;
    zt_core::VoidOrderRequest request;
    try {
        if (prepared_ && prepared_->counts == state().refundCounts) {
            // Built and checked before the money went back: the payout adds
            // only its tenders, the remark, the customer and the time.
            request = prepared_->request;
            request.refundPayments = std::move(payments);
            request.voidRemarks = remark.value_or(QString());
            if (!customers.empty()) request.customers = std::move(customers);
            request.refundSettledTime = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            request.voidTimeLocal = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        } else {
            auto building =
                buildRequest(std::move(orderDetail), std::move(payments), std::move(remark), std::move(customers));
            request = co_await std::move(building);
        }
        if (!self) co_return;
        // The id is chosen last, so that a prepared request that waited does not carry one another
        // refund has taken since.
        auto naming = unusedRefundOrderId();
        request.refundOrderID = co_await std::move(naming);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The refund of order %1 could not be built: %2").arg(orderId, QString::fromUtf8(e.what())),
            kRefundCubitTag);
        if (!self) co_return;
        // Nothing has been stored or posted at this point, so the page is freed with a message and
        // no task is left behind.
        self->copyWith([](OrderRefundState& s) {
            s.isLoading = false;
            s.errorMessage = QString::fromLatin1(kRefundUnreadableMessage);
        });
        co_return;
    }
    if (!self) co_return;
    co_await self->postStored(std::move(request));
}

// The next refund id no task of this till already holds: a refund sent by
// the outbox after a restart consumed its number before the counter moved.
QCoro::Task<QString> OrderRefundCubit::unusedRefundOrderId() {
    QString id = getRefundOrderId();
    // If the generator gives an id that a task holds, the counter moves past it and the next one
    // is tried, for at most 20 rounds. Without an outbox or preferences the first id is returned
    // unchecked.
    for (int i = 0; services_.outbox && services_.preferences && i < 20; ++i) {
        auto reading = services_.outbox->getByIdempotencyKey(id);
        const std::optional<zt_database::SyncOutboxRecord> known = co_await std::move(reading);
        if (!known) break;
        zt_data_source::advanceRefundCounterPast(*services_.preferences, id);
        id = getRefundOrderId();
    }
    co_return id;
}

// One flag for the whole process, handed out by reference so that a test can switch it. It stays
// set until it is reset.
bool& OrderRefundCubit::skipOutboxWriteForTesting() {
    static bool skip = false;
    return skip;
}

// Writes the outbox task of the refund. A failed write throws to the caller, and both callers
// catch it, because by then the money is paid back. The request is a reference, so it must live
// until the await ends.
QCoro::Task<void> OrderRefundCubit::storeTask(const zt_core::VoidOrderRequest& request) {
    if (!services_.outbox || skipOutboxWriteForTesting()) co_return;
    const qint64 store = services_.session ? services_.session().storeId : 0;
    auto writing = EnqueueOfflineVoidOrderUseCase(services_.outbox).call(request, store);
    co_await std::move(writing);
}

QCoro::Task<void> OrderRefundCubit::postStored(zt_core::VoidOrderRequest request) {
    QPointer<OrderRefundCubit> self(this);
    // A copy in this coroutine's frame: the page may close while the post is out, and booking,
    // release and restocking must still finish without the holder.
    const OrderRefundServices services = services_;
    const auto release = [&services](const QString& key) {
        if (services.queue) services.queue->release(key);
    };
    // The task is held before it is written: the outbox must not send it
    // while this post is out, and a send it already began ends first.
    if (services.queue) co_await services.queue->hold(request.refundOrderID);
    // Not kept: the post is still tried, and booked it needs no task; but a
    // failed post then leaves nothing that sends it later, and that is said.
    bool kept = true;
    try {
        co_await storeTask(request);
    } catch (const std::exception& e) {
        kept = false;
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The refund %1 of order %2 could not be stored for sending: %3")
                .arg(request.refundOrderID, request.orderID, QString::fromUtf8(e.what())),
            kRefundCubitTag);
    }
    // The first post and up to three renumberings make at most four posts. Every round ends in a
    // return except the one that moved to another id.
    for (int renumbered = 0;; ++renumbered) {
        std::optional<zt_core::Resource<zt_core::OrderRefundResponse>> answer;
        if (services.post) {
            try {
                auto posting = services.post(request);
                answer = co_await std::move(posting);
            } catch (const std::exception& e) {
                // A thrown error is treated like an error answer, so both take the same way below:
                // renumber, wait in the outbox, or be noted as unkept.
                answer = zt_core::Error<zt_core::OrderRefundResponse>{QString::fromUtf8(e.what())};
            }
        }
        const auto* booked = answer ? std::get_if<zt_core::Result<zt_core::OrderRefundResponse>>(&*answer) : nullptr;
        if (booked) {
            // The counter moves before the task is marked sent: stopped in
            // between, the outbox sends it again, gets the same answer and
            // finds the counter already past it.
            if (services.preferences) {
                zt_data_source::advanceRefundCounterPast(*services.preferences, request.refundOrderID);
                forgetBookedUnkeptRefunds(*services.preferences, request.orderID, {request.refundOrderID});
            }
            // A failure here is only logged. The refund is booked, and falling into the branch for
            // failed posts would show it as waiting.
            try {
                if (services.outbox) co_await services.outbox->markSynced(request.refundOrderID);
            } catch (const std::exception& e) {
                zt_logging::LogEngine::instance().error(
                    QStringLiteral("The booked refund %1 stays in the outbox: %2")
                        .arg(request.refundOrderID, QString::fromUtf8(e.what())),
                    kRefundCubitTag);
            }
            // Released only after the task was marked, or the outbox could pick it up in between.
            // If the marking failed, the release lets the outbox send it again.
            release(request.refundOrderID);
            // The goods came back whether or not the page is still there.
            restockWith(services, request);
            if (self) self->afterBooked(request, booked->data);
            co_return;
        }
        const QString message = answer ? std::get<zt_core::Error<zt_core::OrderRefundResponse>>(*answer).message
                                       : QStringLiteral("Something went wrong.");
        // Renumbering goes through the holder, so with the page gone the refund keeps its id and
        // is left to the outbox.
        if (isRefundIdTaken(message) && renumbered < kRefundRenumberings && self) {
            // Taken by another order (the post looked it up on this one):
            // the same refund under the next id, same payments and lines.
            auto renaming = self->renamed(request, kept);
            RenamedRefund next = co_await std::move(renaming);
            // An unchanged id means that no move took place, and the refund goes on to the waiting
            // branch. After a move the new id is already held by renamed(), so only the old one is
            // released.
            if (next.request.refundOrderID != request.refundOrderID) {
                release(request.refundOrderID);
                request = std::move(next.request);
                kept = next.kept;
                continue;
            }
        }
        release(request.refundOrderID);
        if (!kept) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The refund %1 of order %2 was paid out, but is neither kept nor booked: %3")
                    .arg(request.refundOrderID, request.orderID, message),
                kRefundCubitTag);
            // With neither a task nor a booking, this note is what remains on the till;
            // forgetUnkeptRefundsFoundBooked can clear it later.
            if (services.preferences) noteUnkeptRefund(*services.preferences, request);
        } else {
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("The refund %1 of order %2 waits in the outbox: %3")
                    .arg(request.refundOrderID, request.orderID, message),
                kRefundCubitTag);
        }
        // The money and the goods came back at the counter: the stock follows
        // now, not when the outbox books the refund (its sender knows no stock).
        restockWith(services, request);
        if (!self) co_return;
        // Exactly one of isQueued and isUnkept is set, and either one makes refundOrder refuse
        // another payout.
        self->copyWith([&request, kept](OrderRefundState& s) {
            s.isLoading = false;
            s.isQueued = kept;
            s.isUnkept = !kept;
            s.request = request;
            s.refundOrderId = request.refundOrderID;
            s.orderId = request.orderID;
            s.voidTimeLocal = request.voidTimeLocal;
            s.invoiceNumber = request.invoiceNumber;
            s.errorMessage = kept ? QString::fromLatin1(kRefundWaitingMessage) : unkeptRefundMessage(request);
        });
        co_return;
    }
}

// Moves a refund to the next free id, along with its outbox task. The same id in the answer tells
// postStored that nothing moved; kept tells whether a task stands behind the refund.
QCoro::Task<OrderRefundCubit::RenamedRefund> OrderRefundCubit::renamed(zt_core::VoidOrderRequest request, bool kept) {
    const QString taken = request.refundOrderID;
    if (!services_.preferences) co_return RenamedRefund{std::move(request), kept};
    zt_data_source::advanceRefundCounterPast(*services_.preferences, taken);
    auto naming = unusedRefundOrderId();
    const QString next = co_await std::move(naming);
    if (next.isEmpty() || next == taken) co_return RenamedRefund{std::move(request), kept};
    // The original is left as it was, since it may still have to be returned under the taken id.
    zt_core::VoidOrderRequest moved = request;
    moved.refundOrderID = next;
    // Held before the task gets this key, or the outbox could send it there while postStored posts
    // the same refund.
    if (services_.queue) co_await services_.queue->hold(next);
    if (!services_.outbox) co_return RenamedRefund{std::move(moved), kept};
    // The money is paid back: a write that fails here must not end the post.
    std::optional<QString> failure;
    try {
        const qint64 store = services_.session ? services_.session().storeId : 0;
        auto moving = services_.outbox->rekeyTask(taken, next, refundTaskPayload(moved, store));
        const int count = co_await std::move(moving);
        // No task was found under the taken id, for example because the first write failed. It is
        // written now under the new one, so a refund that was not kept can become kept here.
        if (count == 0) co_await storeTask(moved);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure) co_return RenamedRefund{std::move(moved), true};
    zt_logging::LogEngine::instance().error(
        QStringLiteral("The refund %1 of order %2 could not be kept under %3: %4")
            .arg(taken, moved.orderID, next, *failure),
        kRefundCubitTag);
    if (kept) {
        // Its task stays under the taken id, and the outbox renumbers it
        // when it sends it: posted under the next id as well, the same
        // refund could be booked twice.
        if (services_.queue) services_.queue->release(next);
        co_return RenamedRefund{std::move(request), true};
    }
    // No task exists under either id, so posting under the next one cannot meet a second send from
    // the outbox.
    co_return RenamedRefund{std::move(moved), false};
}

// Works from its arguments alone, so it can run after the page is gone. postStored calls it once
// per refund, on the booked or on the waiting way, with one update per refunded line.
void OrderRefundCubit::restockWith(const OrderRefundServices& services, const zt_core::VoidOrderRequest& request) {
    if (!services.updateInventory) return;
    std::vector<zt_core::InventoryUpdate> updates;
    for (const zt_core::OrderRefundItem& line : request.refundsList) {
        updates.push_back({QString::number(line.productID), QString::number(line.batchVariantID), line.voidQuantity});
    }
    services.updateInventory(std::move(updates));
}

void OrderRefundCubit::afterBooked(const zt_core::VoidOrderRequest& request,
                                   const zt_core::OrderRefundResponse& answer) {
    // An answer without an invoice number falls back to the stored lastRefundOrderID, or 0 if
    // there is none. Without preferences it stays empty.
    QString invoice = answer.invoiceNumber;
    if (invoice.isEmpty() && services_.preferences) {
        invoice = QString::number(services_.preferences->getInt(QStringLiteral("lastRefundOrderID"), 0).value_or(0));
    }
    copyWith([&](OrderRefundState& s) {
        s.isLoading = false;
        s.isSuccess = true;
        s.refundOrderId = request.refundOrderID;
        s.orderId = request.orderID;
        s.voidTimeLocal = request.voidTimeLocal;
        s.request = request;
        s.invoiceNumber = invoice;
    });
}

}  // namespace rodi

#include "moc_order_refund_cubit.cpp"
