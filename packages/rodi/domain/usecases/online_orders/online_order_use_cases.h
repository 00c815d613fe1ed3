#pragma once

#include <memory>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/json/json.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_modifier.h"
#include "zt_core/models/store/estore_records.h"
#include "zt_core/models/store/list_item_data.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class EStoreRepository;
class OrderRepository;
class ThirdPartyOrderRepository;
}  // namespace zt_data_source

namespace rodi {

// One online order's detail as one display model. Identical lines (same
// product, batch, size, style, variant, colour and modifiers in any order)
// become one whose quantities and amounts are the sums, with its tax and
// charge value lists merged by id, so the bill made from the merged line is
// the bill of both.
class FetchOnlineOrderDetailUseCase {
public:
    explicit FetchOnlineOrderDetailUseCase(std::shared_ptr<zt_data_source::OrderRepository> r)
        : orders_(std::move(r)) {}
    // Never throws: the call's failure, "Invoice data is missing" or a
    // modifier without a required key is an Error (code -1 but the server's).
    QCoro::Task<zt_core::Resource<OnlineOrderUiModel>> fetchOnlineOrderDetail(
        zt_core::FetchOnlineOrderDetailRequest request);

    // The map step; throws on an empty invoice list or an incomplete modifier.
    static OnlineOrderUiModel mapDetail(const zt_core::FetchOnlineOrdersDetailResponseDto& response);
    // "takeaway", "home_delivery", "online_order" in any case; else "Dine In".
    static QString mapOrderType(const QString& text);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

struct OnlineOrderItemUiExt {
    // The line as a cart line. With `preferAccepted` the billed quantity
    // (OnlineOrderAdapter::billedQuantity), else the ordered one; a `soldIn`
    // that is not a whole number sells in 1.
    static zt_core::CartItem toCartItem(const OnlineOrderItemUi& line,
                                        std::vector<zt_core::SelectedModifier> selectedModifiers,
                                        bool preferAccepted);
};

// The online orders of a period; a reply without "data" is an Error.
class FetchOnlineOrderUseCase {
public:
    explicit FetchOnlineOrderUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ListItemData<zt_core::ProformaOrderInfo>>>> fetchOnlineOrders(
        zt_core::FetchOnlineOrdersRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// A status change of an online order: a `zt` order goes to the back office's
// own status route, an `urbanPiper` order to the aggregator's, never both.
class UpdateOnlineOrderStatusUseCase {
public:
    UpdateOnlineOrderStatusUseCase(std::shared_ptr<zt_data_source::ThirdPartyOrderRepository> aggregator,
                                   std::shared_ptr<zt_data_source::OrderRepository> orders)
        : aggregator_(std::move(aggregator)), orders_(std::move(orders)) {}
    // The home list's change: no item trackers.
    QCoro::Task<zt_core::Resource<zt_core::UpdateOnlineOrderStatusResponse>> updateOnlineOrderStatus(
        QString message, OnlineOrderStatus status, OnlineOrderType type, qint64 productCount, QString proformaInvoiceId,
        double amount);

    // The body as sent: the session's store id as text, the status's text.
    static zt_core::OnlineOrderStatusRequest buildRequest(const QString& message, OnlineOrderStatus status,
                                                          qint64 productCount, const QString& proformaInvoiceId,
                                                          double amount, zt_core::Json itemTrackers);
    static QCoro::Task<zt_core::Resource<zt_core::UpdateOnlineOrderStatusResponse>> send(
        std::shared_ptr<zt_data_source::ThirdPartyOrderRepository> aggregator,
        std::shared_ptr<zt_data_source::OrderRepository> orders, OnlineOrderType type,
        zt_core::OnlineOrderStatusRequest request);

private:
    std::shared_ptr<zt_data_source::ThirdPartyOrderRepository> aggregator_;
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// The detail page's change, with the per-line trackers of a partial acceptance.
class UpdateOnlineOrderStatusUseCaseForOrderDetail {
public:
    UpdateOnlineOrderStatusUseCaseForOrderDetail(std::shared_ptr<zt_data_source::ThirdPartyOrderRepository> aggregator,
                                                 std::shared_ptr<zt_data_source::OrderRepository> orders)
        : aggregator_(std::move(aggregator)), orders_(std::move(orders)) {}
    QCoro::Task<zt_core::Resource<zt_core::UpdateOnlineOrderStatusResponse>> updateOnlineOrderStatus(
        QString message, OnlineOrderStatus status, OnlineOrderType type, qint64 productCount, QString proformaInvoiceId,
        double amount, zt_core::Json itemTrackerList);

private:
    std::shared_ptr<zt_data_source::ThirdPartyOrderRepository> aggregator_;
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// The own web store's settings and statistics.
class EStoreUseCase {
public:
    explicit EStoreUseCase(std::shared_ptr<zt_data_source::EStoreRepository> r) : estore_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::EStoreSettingData>> getEStoreSetting(zt_core::EStoreSettingRequest request);
    QCoro::Task<zt_core::Resource<zt_core::EStoreStatsData>> getEStoreStats(zt_core::EStoreStatsRequest request);

private:
    std::shared_ptr<zt_data_source::EStoreRepository> estore_;
};

}  // namespace rodi
