#pragma once

// The payloads of the fine-dining events this terminal sends, but the two
// ticket payloads (kot_print_socket_request.h). Each mapper is stateless;
// members are written in the order the other devices expect, and texts that
// already hold JSON travel as JSON strings.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "rodi/domain/zeza_rovu/models/dedo_dodi_sync_data.h"
#include "zt_core/json/json.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"

namespace rodi {

// Customer details as the bill and ticket payloads send them: absent gives
// "", blank text stays as it is, a JSON object gains "firstName" from "name"
// when it has none (and is written back either way), any other text stays.
QString ensureFirstNameInCustomerDetails(const std::optional<QString>& details);

// The run of a line's members both line payloads write alike: "mrp" to
// "soldInValue", in that order.
void writeLineSaleMembers(zt_core::Json& object, const zt_core::OrderItemDTO& line);

struct ReserveTableSocketRequest {
    zt_core::Json map(qint64 tableId, const QString& currentTableStatus, const QString& orderStartTime) const;
};

struct MergeTableSocketRequest {
    zt_core::Json map(qint64 tableID, const std::vector<qint64>& mergeTableIDs) const;
};

struct SplitTableSocketRequest {
    zt_core::Json map(qint64 tableID, const std::vector<SplitTableItem>& splitTables) const;
};

struct TransferTableSocketRequest {
    zt_core::Json map(const TransferTableSyncData& data) const;
};

struct ReOpenBillSocketRequest {
    zt_core::Json map(qint64 tableID) const;
};

struct EmptyTableSocketRequest {
    zt_core::Json map(const std::vector<qint64>& tableIds) const;
};

struct FetchTableSocketRequest {
    zt_core::Json map(const FetchTableSyncData& data) const;
};

struct KotPreparedSocketRequest {
    zt_core::Json map(qint64 kotNumber, const QString& orderID, const std::vector<qint64>& productsIDs,
                      qint64 tableID) const;
};

struct KotDeliveredSocketRequest {
    zt_core::Json map(qint64 kotNumber, const QString& orderID, const std::vector<qint64>& kotSubIDs,
                      qint64 tableID) const;
};

struct VoidKotSocketRequest {
    zt_core::Json map(const VoidKotSyncData& data) const;
};

struct BillPrintSocketRequest {
    struct Args {
        QString orderID;
        std::optional<QString> orderRefID;
        qint64 tableID = -1;
        std::optional<QString> customerDetails;
        std::optional<qint64> billingUserId;
        std::optional<QString> billingUserName;
        std::optional<qint64> paxSize;
        double subTotal = 0;
        double taxAmount = 0;
        double discountAmount = 0;
        double totalAmount = 0;
        std::optional<QString> chargesDetails;
        std::optional<QString> discountDetails;
    };
    zt_core::Json map(const Args& args) const;
};

struct UpdateOrderSocketRequest {
    // "orderItems" only when there are lines.
    zt_core::Json map(const zt_core::OrderDTO& order, const std::vector<zt_core::OrderItemDTO>& orderItems = {}) const;
};

struct SplitOrderSocketRequest {
    zt_core::Json map(const QString& orderID, const std::optional<QString>& orderRefID, qint64 tableID,
                      const std::vector<zt_core::SplitBillOrderTarget>& targets,
                      const std::vector<zt_core::SplitBillItem>& mainBillItems,
                      const std::optional<zt_core::SplitBillAmountSnapshot>& mainBillAmount) const;
};

}  // namespace rodi
