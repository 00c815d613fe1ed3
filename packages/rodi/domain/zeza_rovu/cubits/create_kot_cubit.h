#pragma once

// Turns the new lines of a restaurant cart into a kitchen ticket (dine-in,
// take-away / home delivery, or a paid quick-service order) and prints or
// re-opens a restaurant bill. Each operation saves through the ticket and
// bill use cases (one transaction each) and reports the outcome as a state;
// printing and telling the other terminals is the billing screen's answer
// to those states. States carry no equality: every emit is seen.

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/restaurant/table_pax_info.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {
class IDGenerator;
}

namespace rodi {

class CreateKotUseCase;
class DedoDodiOrderUseCase;
class GetTablesUseCase;
class PrintBillUseCase;
class ReOpenBillUseCase;

struct CreateKotInitial {};
struct CreateKotLoading {};
// The ticket states carry the command as stored: its ticket number is the
// one the save answered.
struct KotPrinted {
    zt_core::CreateKotCommand command;
    bool shouldPrint = false;
};
struct TakeawayPrinted {
    zt_core::CreateKotCommand command;
    bool shouldPrint = false;
};
struct QsrKotPrinted {
    zt_core::CreateKotCommand command;
    bool shouldPrint = false;
};
struct BillPrinted {
    std::vector<zt_core::CartItem> items;  // as handed in
    zt_core::OrderDTO order;
    bool shouldPrint = false;
};
struct BillReOpened {};
struct CreateKotError {
    QString message;
};
using CreateKotState = std::variant<CreateKotInitial, CreateKotLoading, KotPrinted, TakeawayPrinted, QsrKotPrinted,
                                    BillPrinted, BillReOpened, CreateKotError>;

// What the holder works with; any left empty is the locator's.
struct CreateKotServices {
    std::shared_ptr<GetTablesUseCase> tables;
    std::shared_ptr<DedoDodiOrderUseCase> orders;
    std::shared_ptr<CreateKotUseCase> kots;
    std::shared_ptr<PrintBillUseCase> bills;
    std::shared_ptr<ReOpenBillUseCase> reOpen;
    std::shared_ptr<zt_core::IDGenerator> ids;
};

// The order lines of one ticket: one timestamp for the whole call, sub-ids
// from 1, a bundle line taking one sub-id per child line.
std::vector<zt_core::OrderItemDTO> buildOrderItemsFromCart(const std::vector<zt_core::CartItem>& lines,
                                                           const std::optional<QString>& createdBy, qint64 kotNumber,
                                                           const QString& orderId);

class CreateKotCubit : public zt_core::Cubit<CreateKotState> {
    Q_OBJECT
public:
    explicit CreateKotCubit(CreateKotServices services = {}, QObject* parent = nullptr);

    // The order of the take-away or quick-service ticket resolved last.
    const std::optional<QString>& activeOrderId() const { return activeOrderId_; }

    // A dine-in ticket: the table's running order gets its next ticket, a
    // free (or only occupied) table a new order with ticket 1. A second call
    // while one is being made is the same tap twice and does nothing: both
    // would find the table free and start two orders on it.
    QCoro::Task<void> printKot(zt_core::AmountDetail amountDetail, std::vector<zt_core::CartItem> lines,
                               std::optional<qint64> channelId, QString chargesDetails, QString discountDetails,
                               bool shouldPrint, std::optional<zt_core::SelectedCustomer> customer, qint64 tableId,
                               std::optional<QString> tableName, std::optional<zt_core::TablePaxInfo> paxInfo);
    // A take-away, home-delivery or quick-service ticket without a table.
    QCoro::Task<void> printTakeaway(zt_core::AmountDetail amountDetail, std::vector<zt_core::CartItem> lines,
                                    std::optional<qint64> channelId, QString chargesDetails, QString discountDetails,
                                    std::optional<QString> existingOrderId, std::optional<QString> orderRefId,
                                    QString orderType, bool shouldPrint,
                                    std::optional<zt_core::SelectedCustomer> customer);
    // A paid quick-service order with its ticket; `lines` are all the
    // order's lines, those already sent first.
    QCoro::Task<void> printQsrKot(zt_core::AmountDetail amountDetail, std::vector<zt_core::CartItem> lines,
                                  std::optional<QString> existingOrderId, std::optional<QString> orderRefId,
                                  bool shouldPrint, std::optional<zt_core::SelectedCustomer> customer);
    // The order is found first: none is "Order Detail Not Found" with nothing
    // written. Then the bill is marked (a failure ends here, drawing no
    // reference id); an order without a reference id gets one; a marked bill
    // always reaches BillPrinted.
    QCoro::Task<void> printBill(std::vector<zt_core::CartItem> items, QString chargesDetails, QString discountDetails,
                                bool shouldPrint, double billAmount,
                                std::optional<zt_core::AmountDetail> amountDetail = std::nullopt,
                                std::optional<QString> orderId = std::nullopt,
                                std::optional<qint64> tableId = std::nullopt,
                                std::optional<zt_core::TablePaxInfo> tablePaxInfo = std::nullopt);
    QCoro::Task<void> reOpenBill(qint64 tableId);

    // A lookup error emits CreateKotError and gives nothing.
    QCoro::Task<std::optional<zt_core::OrderDTO>> getRunningOrder(qint64 tableId);
    QCoro::Task<std::optional<zt_core::OrderDTO>> getActiveOrderByOrderId(QString orderId);

private:
    // The outer optional is empty when the lookup failed (its error emitted).
    QCoro::Task<std::optional<std::optional<zt_core::OrderDTO>>> lookUp(std::optional<qint64> tableId,
                                                                        std::optional<QString> orderId);
    // The order's highest ticket number, or nothing after CreateKotError.
    QCoro::Task<std::optional<qint64>> latestKotIdByOrderId(QString orderId);
    QString newTemporaryOrderId();
    QString resolveKotOrderId(const std::optional<QString>& existing);
    // The take-away or quick-service ticket's order id and number; nothing
    // after CreateKotError when the number cannot be read.
    QCoro::Task<std::optional<std::pair<QString, qint64>>> resolveTicket(std::optional<QString> existingOrderId);
    enum class Save { dineIn, takeaway, quickService };
    QCoro::Task<void> save(Save kind, zt_core::CreateKotCommand command, bool shouldPrint);

    CreateKotServices services_;
    bool dineInTicketRunning_ = false;
    std::optional<QString> activeOrderId_;
};

}  // namespace rodi
