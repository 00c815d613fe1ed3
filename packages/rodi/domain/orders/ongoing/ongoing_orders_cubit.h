#pragma once

// The running orders of the local fine-dining tables (dine-in, take-away,
// delivery and quick-service orders not yet finished): a live newest-first
// list, three filters applied on read, and the selected order, which is
// remembered by id across reloads.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/network/resource.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"

namespace rodi {

struct OngoingOrdersInitial {};
struct OngoingOrdersLoading {};
struct OngoingOrdersError {
    QString message;
};
struct OngoingOrdersLoaded {
    std::vector<zt_core::OngoingOrderDTO> orders;  // newest first, never filtered
    QString selectedFilter = QStringLiteral("ALL");
    std::optional<zt_core::TableStatus> selectedTableStatus;
    std::optional<QString> selectedPaymentStatus;  // "PAID", "UNPAID", "PREPARING", "PREPARED"
    std::optional<zt_core::OngoingOrderDTO> selectedOrder;

    std::vector<zt_core::OngoingOrderDTO> filteredOrders() const;
    bool passes(const zt_core::OngoingOrderDTO& order) const;
};
using OngoingOrdersState = std::variant<OngoingOrdersInitial, OngoingOrdersLoading, OngoingOrdersLoaded, OngoingOrdersError>;

struct QsrCompletionPayload {
    QString orderId;
    std::vector<qint64> kotSubIds;
    std::vector<qint64> kotNumbers;
};

struct OngoingOrdersServices {
    std::function<zt_data_source::StreamSubscription(zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>>,
                                                     zt_data_source::StreamError)>
        observe;
    std::function<QCoro::Task<std::vector<zt_core::OngoingOrderDTO>>()> execute;
    std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::KotDTO>>>(QString)> kotsByOrderId;
    std::function<QCoro::Task<zt_core::Resource<bool>>(QString)> closeTakeawayOrder;

    static OngoingOrdersServices fromLocator();
};

class OngoingOrdersCubit : public zt_core::Cubit<OngoingOrdersState> {
    Q_OBJECT
public:
    explicit OngoingOrdersCubit(OngoingOrdersServices services = OngoingOrdersServices::fromLocator(),
                                QObject* parent = nullptr);

    void watchOrders();
    QCoro::Task<void> fetchOrders();
    void selectFilter(const QString& key);
    void selectTableStatusFilter(std::optional<zt_core::TableStatus> status);
    void selectPaymentStatusFilter(std::optional<QString> value);
    void selectOrder(const QString& orderId);
    void clearSelection();
    QCoro::Task<zt_core::Resource<bool>> closeTakeawayOrder(QString orderId);
    QCoro::Task<zt_core::Resource<QsrCompletionPayload>> buildQsrCompletionPayload(zt_core::OngoingOrderDTO order);
    void close();

    static bool matchesFilter(const QString& filter, const QString& orderType);
    // "TAKE_AWAY"/"TAKEAWAY" → "TAKEAWAY", "HOME_DELIVERY"/"DELIVERY" → "DELIVERY".
    static QString normalizedOrderType(const QString& type);
    // Newest first; a time that is missing or does not read sorts first;
    // equal times by order id.
    static std::vector<zt_core::OngoingOrderDTO> sortOrders(std::vector<zt_core::OngoingOrderDTO> orders);
    // A line's ticket sub-ids: the readable pieces of its bundle sub-ids
    // (" 2, 3,x" gives 2, 3), else its own sub-id, else 1.
    static std::vector<qint64> lineSubIds(const zt_core::OrderItemDTO& line);
    const std::optional<QString>& rememberedOrderId() const { return rememberedId_; }

private:
    void emitLoadedOrders(const std::vector<zt_core::OngoingOrderDTO>& orders);
    // The loaded state changed by `change`, with the selection dropped when
    // it no longer passes.
    void changeFilters(const std::function<void(OngoingOrdersLoaded&)>& change);

    OngoingOrdersServices services_;
    zt_data_source::StreamSubscription subscription_;
    std::optional<QString> rememberedId_;
    bool closed_ = false;
};

}  // namespace rodi
