/*
 * Keeps the running orders as one observable state and gathers what is needed to finish one.
 * Orders come from the live subscription or a single read, and both paths end in emitLoadedOrders,
 * which sorts them, carries the filters over from a loaded state and finds the selected order
 * again by id. The filters never shorten the stored list; they are applied when filteredOrders is
 * read and decide whether a selection survives. rememberedId_ carries the selection across the
 * loading and error states, which hold none. Once close has run, results still on their way are
 * dropped.
 */
#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"

#include <algorithm>

#include <QDateTime>
#include <QPointer>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// Index 10 is the separator right after a ten-character yyyy-MM-dd date; a space there becomes the
// ISO "T", so both spellings are read. Empty or unreadable text gives an invalid time, which
// sortOrders replaces.
QDateTime ongoingCreationTime(const zt_core::OngoingOrderDTO& order) {
    QString text = order.order.creationTimeLocal.trimmed();
    if (text.size() > 10 && text[10] == QLatin1Char(' ')) text[10] = QLatin1Char('T');
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// An unset or unknown slot lets every order through. A missing payment status counts as unpaid.
// One line in preparation is enough for PREPARING, while PREPARED needs all lines, so an order
// with one line of each passes only PREPARING.
bool ongoingSlotPasses(const std::optional<QString>& slot, const zt_core::OngoingOrderDTO& o) {
    if (!slot) return true;
    const QString paid = o.order.paymentStatus.value_or(QString()).toUpper();
    if (*slot == QLatin1String("PAID")) return paid == QLatin1String("PAID");
    if (*slot == QLatin1String("UNPAID")) return paid != QLatin1String("PAID");
    if (*slot == QLatin1String("PREPARING")) {
        return std::any_of(o.items.begin(), o.items.end(),
                           [](const auto& line) { return line.itemStatus.toUpper() == QLatin1String("PREPARING"); });
    }
    if (*slot == QLatin1String("PREPARED")) {
        // all_of is true for an empty list, so without the first test an order with no lines would
        // count as prepared.
        return !o.items.empty() && std::all_of(o.items.begin(), o.items.end(), [](const auto& line) {
            return line.itemStatus.toUpper() == QLatin1String("PREPARED");
        });
    }
    return true;
}

bool ongoingPasses(const QString& filter, const std::optional<zt_core::TableStatus>& table,
                   const std::optional<QString>& slot, const zt_core::OngoingOrderDTO& o) {
    // "ALL" has to be handled before matchesFilter, which would compare it as if it were an order
    // type.
    if (filter != QLatin1String("ALL") && !OngoingOrdersCubit::matchesFilter(filter, o.order.orderType)) return false;
    if (table && *table != zt_core::tableStatusFromValue(o.table.currentTableStatus)) return false;
    return ongoingSlotPasses(slot, o);
}

// Keeps the order of first appearance, which a sorted set would lose: 3, 1, 3 gives 3, 1.
void ongoingAddOnce(std::vector<qint64>& list, qint64 value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

bool OngoingOrdersLoaded::passes(const zt_core::OngoingOrderDTO& order) const {
    return ongoingPasses(selectedFilter, selectedTableStatus, selectedPaymentStatus, order);
}

std::vector<zt_core::OngoingOrderDTO> OngoingOrdersLoaded::filteredOrders() const {
    if (selectedFilter == QLatin1String("ALL") && !selectedTableStatus && !selectedPaymentStatus) return orders;
    std::vector<zt_core::OngoingOrderDTO> out;
    for (const auto& o : orders) {
        if (passes(o)) out.push_back(o);
    }
    return out;
}

OngoingOrdersServices OngoingOrdersServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    OngoingOrdersServices s;
    auto& locator = CoreDependencyInjection::locator();
    // A use case that is not registered leaves its functions empty. The cubit's methods test each
    // function before calling it, so the cubit can also be built with only some of them.
    if (locator.isRegistered<GetOngoingOrdersUseCase>()) {
        auto ongoing = locator.get<GetOngoingOrdersUseCase>();
        s.observe = [ongoing](zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                              zt_data_source::StreamError onError) {
            return ongoing->observe(std::move(onData), std::move(onError));
        };
        s.execute = [ongoing] { return ongoing->execute(); };
    }
    if (locator.isRegistered<DedoDodiOrderUseCase>()) {
        auto orders = locator.get<DedoDodiOrderUseCase>();
        s.kotsByOrderId = [orders](QString id) { return orders->getKotsByOrderId(std::move(id)); };
        s.closeTakeawayOrder = [orders](QString id) { return orders->closeTakeawayOrder(std::move(id)); };
    }
    return s;
}

OngoingOrdersCubit::OngoingOrdersCubit(OngoingOrdersServices services, QObject* parent)
    : zt_core::Cubit<OngoingOrdersState>(OngoingOrdersInitial{}, parent), services_(std::move(services)) {}

QString OngoingOrdersCubit::normalizedOrderType(const QString& type) {
    const QString upper = type.trimmed().toUpper();
    if (upper == QLatin1String("TAKE_AWAY") || upper == QLatin1String("TAKEAWAY")) return QStringLiteral("TAKEAWAY");
    if (upper == QLatin1String("HOME_DELIVERY") || upper == QLatin1String("DELIVERY")) return QStringLiteral("DELIVERY");
    return upper;
}

bool OngoingOrdersCubit::matchesFilter(const QString& filter, const QString& orderType) {
    return normalizedOrderType(filter) == normalizedOrderType(orderType);
}

// The current time is taken once, so all orders without a readable time share one key and fall
// back to the id comparison. Ids compare as text: "10" comes before "9".
std::vector<zt_core::OngoingOrderDTO> OngoingOrdersCubit::sortOrders(std::vector<zt_core::OngoingOrderDTO> orders) {
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<std::pair<QDateTime, zt_core::OngoingOrderDTO>> keyed;
    keyed.reserve(orders.size());
    for (auto& o : orders) {
        // The time must be read before the order is moved into the pair on the next line.
        QDateTime at = ongoingCreationTime(o);
        keyed.emplace_back(at.isValid() ? at : now, std::move(o));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second.order.orderID < b.second.order.orderID;
    });
    std::vector<zt_core::OngoingOrderDTO> out;
    out.reserve(keyed.size());
    for (auto& [at, o] : keyed) out.push_back(std::move(o));
    return out;
}

void OngoingOrdersCubit::emitLoadedOrders(const std::vector<zt_core::OngoingOrderDTO>& orders) {
    if (closed_) return;
    OngoingOrdersLoaded next;
    // The id remembered from before is only a fallback: a selection in the current loaded state
    // overrides it below. Coming from the loading or error state, the filters start at their
    // defaults.
    std::optional<QString> wanted = rememberedId_;
    if (const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state())) {
        next.selectedFilter = loaded->selectedFilter;
        next.selectedTableStatus = loaded->selectedTableStatus;
        next.selectedPaymentStatus = loaded->selectedPaymentStatus;
        if (loaded->selectedOrder) wanted = loaded->selectedOrder->order.orderID;
    }
    next.orders = sortOrders(orders);
    // Cleared first and set again only when the order is found and passes the filters. An order
    // that has gone or no longer passes is therefore forgotten, and is not selected again if it
    // returns in a later list.
    rememberedId_.reset();
    if (wanted) {
        for (const auto& o : next.orders) {
            if (o.order.orderID != *wanted) continue;
            if (next.passes(o)) {
                // The selection is the copy from the new list, so its lines and statuses are as
                // fresh as the list.
                next.selectedOrder = o;
                rememberedId_ = *wanted;
            }
            break;
        }
    }
    emitState(std::move(next));
}

void OngoingOrdersCubit::watchOrders() {
    // A second call while subscribed does nothing, so there is never more than one live
    // subscription.
    if (subscription_ || !services_.observe) return;
    // Emitted before subscribing: if the source answered during the observe call, a later loading
    // state would overwrite its orders.
    emitState(OngoingOrdersLoading{});
    // The callbacks hold a guarded pointer, which turns null when the cubit is deleted, rather
    // than a bare this.
    QPointer<OngoingOrdersCubit> self(this);
    subscription_ = services_.observe(
        [self](const std::vector<zt_core::OngoingOrderDTO>& orders) {
            if (self) self->emitLoadedOrders(orders);
        },
        [self](std::exception_ptr failure) {
            if (!self || self->closed_) return;
            QString text = QStringLiteral("Unknown error");
            try {
                // An exception_ptr can only be read by throwing it again. A null pointer or an
                // exception not derived from std::exception keeps the default text.
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                text = QString::fromUtf8(e.what());
            } catch (...) {
            }
            self->emitState(OngoingOrdersError{text});
        });
}

QCoro::Task<void> OngoingOrdersCubit::fetchOrders() {
    if (closed_ || !services_.execute) co_return;
    QPointer<OngoingOrdersCubit> self(this);
    emitState(OngoingOrdersLoading{});
    try {
        auto reading = services_.execute();
        const std::vector<zt_core::OngoingOrderDTO> orders = co_await std::move(reading);
        // The cubit may be deleted while the read is suspended, so self is tested before any
        // member is used.
        if (self) self->emitLoadedOrders(orders);
    } catch (const std::exception& e) {
        if (self && !self->closed_) self->emitState(OngoingOrdersError{QString::fromUtf8(e.what())});
    }
}

// Works on a copy of the loaded state and emits it once; in any other state the change is ignored.
void OngoingOrdersCubit::changeFilters(const std::function<void(OngoingOrdersLoaded&)>& change) {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state());
    if (!loaded) return;
    OngoingOrdersLoaded next = *loaded;
    change(next);
    if (next.selectedOrder && !next.passes(*next.selectedOrder)) {
        next.selectedOrder.reset();
        // The remembered id goes too, otherwise the next reload could select the order again after
        // the filter is loosened.
        rememberedId_.reset();
    }
    emitState(std::move(next));
}

void OngoingOrdersCubit::selectFilter(const QString& key) {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state());
    // Choosing the current filter again emits nothing. The keys are compared as written, so
    // "TAKE_AWAY" after "TAKEAWAY" counts as a change though both match the same orders.
    if (!loaded || loaded->selectedFilter == key) return;
    changeFilters([&key](OngoingOrdersLoaded& s) { s.selectedFilter = key; });
}

void OngoingOrdersCubit::selectTableStatusFilter(std::optional<zt_core::TableStatus> status) {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state());
    if (!loaded || loaded->selectedTableStatus == status) return;
    changeFilters([&status](OngoingOrdersLoaded& s) { s.selectedTableStatus = status; });
}

void OngoingOrdersCubit::selectPaymentStatusFilter(std::optional<QString> value) {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state());
    if (!loaded || loaded->selectedPaymentStatus == value) return;
    changeFilters([&value](OngoingOrdersLoaded& s) { s.selectedPaymentStatus = value; });
}

void OngoingOrdersCubit::selectOrder(const QString& orderId) {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state());
    if (!loaded) return;
    // Searches the whole list, not the filtered one. An unknown id leaves the present selection as
    // it is.
    for (const auto& o : loaded->orders) {
        if (o.order.orderID != orderId) continue;
        rememberedId_ = orderId;
        OngoingOrdersLoaded next = *loaded;
        next.selectedOrder = o;
        emitState(std::move(next));
        return;
    }
}

void OngoingOrdersCubit::clearSelection() {
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&state());
    if (!loaded) return;
    // With only the selection cleared, emitLoadedOrders would bring the order back from the
    // remembered id.
    rememberedId_.reset();
    OngoingOrdersLoaded next = *loaded;
    next.selectedOrder.reset();
    emitState(std::move(next));
}

QCoro::Task<zt_core::Resource<bool>> OngoingOrdersCubit::closeTakeawayOrder(QString orderId) {
    // A missing service is answered as an Error value, not thrown. The cubit's own state is not
    // changed by closing an order.
    if (!services_.closeTakeawayOrder) co_return zt_core::Error<bool>{QStringLiteral("Orders are not available")};
    auto closing = services_.closeTakeawayOrder(std::move(orderId));
    co_return co_await std::move(closing);
}

std::vector<qint64> OngoingOrdersCubit::lineSubIds(const zt_core::OrderItemDTO& line) {
    QStringList pieces;
    // The stored value may be a comma-separated string, an array of strings or numbers, or a
    // single value. All three become text pieces and share one parser: "2,3", [2,"3"] and 4 give
    // 2, 3; 2, 3; and 4.
    if (line.bundleKotSubIds && !line.bundleKotSubIds->is_null()) {
        const zt_core::Json& ids = *line.bundleKotSubIds;
        if (ids.is_string()) {
            pieces = QString::fromStdString(ids.get<std::string>()).split(QLatin1Char(','));
        } else if (ids.is_array()) {
            for (const auto& id : ids) pieces << (id.is_string() ? QString::fromStdString(id.get<std::string>())
                                                                  : QString::fromStdString(id.dump()));
        } else {
            pieces << QString::fromStdString(ids.dump());
        }
    }
    std::vector<qint64> out;
    for (const QString& piece : pieces) {
        bool ok = false;
        const qint64 id = piece.trimmed().toLongLong(&ok);
        if (ok) out.push_back(id);
    }
    // The result is never empty, which buildQsrCompletionPayload relies on.
    if (out.empty()) out.push_back(line.kotSubId.value_or(1));
    return out;
}

// The order is taken by value so that it stays alive in the coroutine while the tickets are read.
// Failures raised here carry code -1; a failed ticket read passes on its own message and code.
QCoro::Task<zt_core::Resource<QsrCompletionPayload>> OngoingOrdersCubit::buildQsrCompletionPayload(
    zt_core::OngoingOrderDTO order) {
    try {
        QsrCompletionPayload payload;
        payload.orderId = order.order.orderID;
        std::vector<qint64> collected;
        for (const auto& line : order.items) {
            for (qint64 id : lineSubIds(line)) collected.push_back(id);
        }
        // Each line yields at least one sub id, so nothing collected means the order has no lines.
        if (collected.empty()) co_return zt_core::Error<QsrCompletionPayload>{QStringLiteral("No order found"), -1};
        for (qint64 id : collected) ongoingAddOnce(payload.kotSubIds, id);
        if (services_.kotsByOrderId) {
            auto reading = services_.kotsByOrderId(payload.orderId);
            const zt_core::Resource<std::vector<zt_core::KotDTO>> kots = co_await std::move(reading);
            if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::KotDTO>>>(&kots)) {
                co_return zt_core::Error<QsrCompletionPayload>{error->message, error->code};
            }
            for (const auto& kot : std::get<zt_core::Result<std::vector<zt_core::KotDTO>>>(kots).data) {
                ongoingAddOnce(payload.kotNumbers, kot.kotNumber);
            }
        }
        // The lines' own ticket numbers are used only when the ticket service is absent or
        // returned no tickets. Numbers of 0 or below are left out, and the list may stay empty.
        if (payload.kotNumbers.empty()) {
            for (const auto& line : order.items) {
                if (line.kotNumber > 0) ongoingAddOnce(payload.kotNumbers, line.kotNumber);
            }
        }
        co_return zt_core::Result<QsrCompletionPayload>{std::move(payload)};
    } catch (const std::exception& e) {
        co_return zt_core::Error<QsrCompletionPayload>{QString::fromUtf8(e.what()), -1};
    }
}

void OngoingOrdersCubit::close() {
    // Set before the subscription is released, so a callback arriving during the release emits
    // nothing.
    closed_ = true;
    subscription_.reset();
}

}  // namespace rodi

#include "moc_ongoing_orders_cubit.cpp"
