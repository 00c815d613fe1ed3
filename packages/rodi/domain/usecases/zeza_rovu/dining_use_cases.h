#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/table_enums.h"
#include "rodi/domain/models/dining_models.h"
#include "rodi/domain/usecases/resource_stream.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/network/resource.h"
#include "zt_database/entities/dining_rows.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"

namespace zt_core {
struct OngoingOrderDTO;
struct VoidKotItemDTO;
}  // namespace zt_core
namespace zt_database {
class WatchQuery;
}
namespace zt_data_source {
class DedoDodiSocketSyncRepository;
class TableRepository;
class UserRepository;
}  // namespace zt_data_source

namespace rodi {

// The floor's tiles from the stored rows: tables merged into another are
// left out (their parent shows them), and each table's running amount comes
// from one grouped read of the active orders' totals.
std::vector<TablesData> mapTables(const std::vector<zt_database::Tables>& rows, const QHash<qint64, double>& totals);

class GetFloorsUseCase {
public:
    explicit GetFloorsUseCase(std::shared_ptr<zt_data_source::TableRepository> r) : tables_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<FloorsData>>> getFloors();

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
};

class GetRoomsUseCase {
public:
    explicit GetRoomsUseCase(std::shared_ptr<zt_data_source::TableRepository> r) : tables_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<RoomsData>>> getRoomsByFloorId(qint64 floorId);

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
};

// The live table list: a refresh on listening and after every change of the
// table rows or of the running orders (every ticket). Refreshes are single
// flight: changes that arrive while one runs cause exactly one more, so a
// burst of tickets costs one refresh in flight and one queued, and lists
// never arrive out of order. Dropping the object ends both subscriptions.
class LiveTableList : public QObject {
    Q_OBJECT
public:
    LiveTableList(std::shared_ptr<zt_data_source::TableRepository> tables,
                  std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders);
    ~LiveTableList() override;

    // Subscribes and refreshes once; a second call does nothing.
    void listen();
    // What a change event does: a refresh now, or one more after the running one.
    void refresh();
    bool refreshing() const { return running_; }

signals:
    // A Result with the tiles, or an Error (code -1) of a failed refresh;
    // listening goes on after an error.
    void tables(const zt_core::Resource<std::vector<TablesData>>& update);

private:
    QCoro::Task<void> runRefresh();

    std::shared_ptr<zt_data_source::TableRepository> tables_;
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
    std::unique_ptr<zt_database::WatchQuery> tableWatch_;
    zt_data_source::StreamSubscription orderWatch_;
    bool listening_ = false;
    bool running_ = false;
    bool runAgain_ = false;
};

class GetTablesUseCase {
public:
    GetTablesUseCase(std::shared_ptr<zt_data_source::TableRepository> tables,
                     std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders)
        : tables_(std::move(tables)), orders_(std::move(orders)) {}
    // Not yet listening: connect to `tables` first, then call listen().
    std::unique_ptr<LiveTableList> getTables() const;
    QCoro::Task<zt_core::Resource<std::vector<TablesData>>> getTablesByRoomId(qint64 roomId);
    QCoro::Task<zt_core::Resource<std::vector<TablesData>>> getTablesByFloorId(qint64 floorId);
    // The stored status text; failures pass through.
    QCoro::Task<QString> getTableState(qint64 tableId);

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

// The ids (as text) of the tables whose socket events still wait to be sent.
class ObserveDedoDodiTableSyncStatusUseCase {
public:
    explicit ObserveDedoDodiTableSyncStatusUseCase(std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> r)
        : queue_(std::move(r)) {}
    std::unique_ptr<zt_database::WatchQuery> call(std::function<void(const zt_core::Resource<QSet<QString>>&)> onData);

private:
    std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> queue_;
};

// The running restaurant orders, one repository call each.
class DedoDodiOrderUseCase {
public:
    explicit DedoDodiOrderUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r) : orders_(std::move(r)) {}

    zt_data_source::StreamSubscription observeOrderByOrderId(QString orderId,
                                                             ResourceStreamData<std::optional<zt_core::OrderDTO>> onData);
    zt_data_source::StreamSubscription observeItemsByOrderId(QString orderId,
                                                             ResourceStreamData<std::vector<zt_core::CartItem>> onData);
    zt_data_source::StreamSubscription observeKotsByOrderId(QString orderId,
                                                            ResourceStreamData<std::vector<zt_core::KotDTO>> onData);
    zt_data_source::StreamSubscription watchActiveOrderByTableId(
        qint64 tableId, ResourceStreamData<std::optional<zt_core::OrderDTO>> onData);

    // The table id as decimal text; "OPEN" for a table that is not stored.
    QCoro::Task<zt_core::Resource<QString>> getTableStatusByTableId(QString tableId);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::CartItem>>> getItemsByOrderId(QString orderId);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::KotDTO>>> getKotsByOrderId(QString orderId);
    QCoro::Task<zt_core::Resource<std::optional<zt_core::OrderDTO>>> getActiveOrderByOrderId(QString orderId);
    QCoro::Task<zt_core::Resource<std::optional<zt_core::OrderDTO>>> getActiveOrderByTableId(qint64 tableId);
    // Not wrapped: failures pass through.
    QCoro::Task<std::vector<zt_core::OrderDTO>> getActiveOrdersByTableId(qint64 tableId);
    QCoro::Task<zt_core::Resource<qint64>> getLatestKotIdByOrderId(QString orderId);
    QCoro::Task<zt_core::Resource<bool>> closeOrder(QString orderId, qint64 tableId);
    QCoro::Task<zt_core::Resource<bool>> closeTakeawayOrder(QString orderId);
    // The order "PAID" with its reference id.
    QCoro::Task<zt_core::Resource<bool>> updatePaymentStatus(QString orderId, QString orderRefId);
    QCoro::Task<zt_core::Resource<bool>> updateKotPrintStatus(qint64 kotNumber, QString orderId);
    QCoro::Task<zt_core::Resource<bool>> updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                                    QString itemStatus);
    QCoro::Task<zt_core::Resource<bool>> updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                                   qint64 productId, double price);
    QCoro::Task<zt_core::Resource<bool>> updateAmounts(QString orderId, double discountAmount, double subTotal,
                                                       double taxAmount, double totalAmount);
    QCoro::Task<zt_core::Resource<bool>> updateAdjustmentDetails(QString orderId, std::optional<QString> discountDetails,
                                                                 std::optional<QString> chargesDetails);
    QCoro::Task<zt_core::Resource<bool>> updateBillingPaxDetails(QString orderId, qint64 billingUserId,
                                                                 QString billingUserName, std::optional<qint64> paxSize);
    QCoro::Task<zt_core::Resource<bool>> updateCustomerDetails(QString orderId, QString customerDetails);
    QCoro::Task<zt_core::Resource<bool>> updateOrderRefId(QString orderId, QString orderRefId);
    // Not wrapped: failures pass through.
    QCoro::Task<void> splitBill(zt_core::SplitBillSaveRequest request);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

class OccupyTableUseCase {
public:
    explicit OccupyTableUseCase(std::shared_ptr<zt_data_source::TableRepository> r) : tables_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> call(qint64 tableId);

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
};

// The table's orders with their items and tickets deleted, its merge (or
// split) undone.
class ResetTableUseCase {
public:
    explicit ResetTableUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> call(qint64 tableId);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

class ReOpenBillUseCase {
public:
    explicit ReOpenBillUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> call(qint64 tableId);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

// The bill of a table, or of a take-away order when no table is given (or
// the table is -1); neither is refused with "Either tableId or orderId must
// be provided" before any write. Amounts are written only when an amount
// detail is given, the billing user only when one is (id -1 and the empty
// name are none).
class PrintBillUseCase {
public:
    explicit PrintBillUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> call(std::optional<zt_core::AmountDetail> amountDetail, qint64 billingUserId,
                                              QString billingUserName, QString chargesDetails, QString discountDetails,
                                              double billAmount, std::optional<QString> orderId,
                                              std::optional<qint64> paxSize, std::optional<qint64> tableId);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

// Each save answers the ticket number stored, which differs from the
// command's when another terminal's ticket took that number meanwhile.
class CreateKotUseCase {
public:
    explicit CreateKotUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<qint64>> call(zt_core::CreateKotCommand command);
    QCoro::Task<zt_core::Resource<qint64>> printTakeaway(zt_core::CreateKotCommand command);
    QCoro::Task<zt_core::Resource<qint64>> printQsrOrder(zt_core::CreateKotCommand command);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

// A void is posted to the back office before anything local changes.
class VoidKotUseCase {
public:
    explicit VoidKotUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> call(std::vector<zt_core::VoidKotItemDTO> items,
                                              zt_core::AmountDetail amountDetail);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

class GetOngoingOrdersUseCase {
public:
    explicit GetOngoingOrdersUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r)
        : orders_(std::move(r)) {}
    zt_data_source::StreamSubscription observe(
        zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
        zt_data_source::StreamError onError = {});
    // Failures are told on the developer console and passed on.
    QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> execute();

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

// Whether the current user may open a table order billed by another user:
// with "tableOrderUserRestriction" on, only the billing user or an Admin or
// Manager (role names in any case); an order without a billing user is open.
class TableOrderAccessUseCase {
public:
    explicit TableOrderAccessUseCase(std::shared_ptr<zt_data_source::UserRepository> r) : users_(std::move(r)) {}
    QCoro::Task<TableOrderAccess> evaluate(zt_core::OrderDTO order);

private:
    QCoro::Task<bool> isCurrentUserPrivileged();

    std::shared_ptr<zt_data_source::UserRepository> users_;
};

}  // namespace rodi
