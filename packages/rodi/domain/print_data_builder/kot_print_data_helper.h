#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/print/core/print_builders.h"

namespace zt_core {
class CartItem;
struct CreateOrder;
struct OrderSummaryDTO;
struct OrderDTO;
struct KotDTO;
struct OrderDetail;
struct VoidOrderRequest;
}  // namespace zt_core

namespace rodi {

struct OnlineOrderUiModel;

// The session values a printed document shows, read once when it is built;
// tests give their own.
struct PrintSessionValues {
    QString userName;
    QString counterName;  // empty when no counter is selected
    std::function<QString()> now;  // local time, "yyyy-MM-dd HH:mm:ss"
    // The signed-in session's store, chain and user (none: not signed in),
    // and the stored receipt logo; read by the reprints of stored documents.
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> meta;
    QString receiptImagePath;

    static PrintSessionValues fromSession();
};

// Which kitchen-ticket lines a printer's routing rule sends to it.
struct KotItemFilter {
    // Input order kept. No rule: every line. A rule keys on the entity type
    // (upper-cased; CATEGORY, BRAND, SUBCATEGORY, INCOMEHEAD, MANUFACTURER,
    // PRODUCT, any other keeps nothing); entity ids "ALL" keeps every line not
    // excluded, otherwise the ids list it (exact text; empty keeps nothing).
    // Only the top line of a bundle is tested.
    static std::vector<zt_core::PrintKotItem> createProductList(
        const std::vector<zt_core::PrintKotItem>& lines, const std::optional<zt_core::PrinterConfigurationData>& rule);
};

// Builds kitchen tickets from what a flow holds. Stateless.
class KotPrintDataHelper {
public:
    explicit KotPrintDataHelper(PrintSessionValues session = PrintSessionValues::fromSession())
        : session_(std::move(session)) {}

    // The ticket of a sale saved at the counter: the posted order and the
    // back office's summary of it.
    zt_core::KotPrintData getKotPrintData(const zt_core::CreateOrder& order, const zt_core::OrderSummaryDTO& saved,
                                          const std::optional<QString>& billNumberOverride = std::nullopt) const;
    // One fine-dining KOT from its table order, KOT record and stored lines.
    // An order without billing user prints an empty server name.
    zt_core::KotPrintData getDedoDodiKotPrintData(const zt_core::OrderDTO& order, const zt_core::KotDTO& kot,
                                                  const std::vector<zt_core::OrderItemDTO>& rows) const;

    // The void ticket of items taken off a table order.
    zt_core::KotPrintData getDedoDodiVoidKotPrintData(const std::vector<zt_core::OrderItemDTO>& voided, qint64 kotNumber,
                                                      const QString& orderId, const QString& serverName,
                                                      const std::optional<QString>& tableName,
                                                      const QString& voidReason) const;
    // The void ticket of the items a refund takes back; routing keys and
    // units come from the order's lines of the same product (none: empty).
    zt_core::KotPrintData getVoidKotPrintData(const zt_core::OrderDetail& detail,
                                              const zt_core::VoidOrderRequest& request) const;
    // The ticket of a stored order reprinted from its detail: one line per
    // plain line, one per bundle group with the group's lines as its parts
    // (routed by the first line). Throws without a signed-in user name.
    QCoro::Task<zt_core::KotPrintData> getKotPrintDataFromOrderDetail(zt_core::OrderDetail detail,
                                                                      QString fallbackBillNumber) const;
    // The ticket of an aggregator order as the screen shows it; its lines
    // carry manufacturer "-1". Throws without a signed-in user name.
    zt_core::KotPrintData getKotPrintDataFromOnlineOrderDetail(const OnlineOrderUiModel& order) const;

    // Cart lines as stored KOT lines; a bundle gives one row per child.
    static std::vector<zt_core::OrderItemDTO> mapCartItemsToOrderItemDtos(const std::vector<zt_core::CartItem>& lines,
                                                                        const QString& orderId, qint64 kotNumber);
    static QString resolveKotBillNumber(const std::optional<QString>& invoiceNumber,
                                        const std::optional<QString>& override);
    // "Pizza (Large)"; the product name alone for a blank or equal variant.
    static QString formatBatchVariantName(const QString& productName, const std::optional<QString>& variantName);
    // "1.5 kg", "2 L"; pieces and no unit give the bare quantity.
    static QString formatQtyWithUnit(const std::optional<QString>& unitLabel, double quantity);
    // How many times a line's add-ons count: its quantity rounded half away
    // from zero, but at least once for any line above 0 (a 0.4 kg line still
    // carries its add-on); 1 for 0 and below.
    static qint64 addOnMultiplier(double quantity);

private:
    PrintSessionValues session_;
};

}  // namespace rodi
