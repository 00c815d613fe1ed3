#include "rodi/domain/orders/unicommerce_return_cubit.h"

#include <algorithm>

#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/online_store_repository.h"

namespace rodi {

namespace {

bool isReturn(const zt_core::UnicommerceCancellationOrderItem& item) {
    return item.returnType.toUpper() != QLatin1String("CUSTOMER_CANCELLATION");
}

bool returnIs(const zt_core::UnicommerceCancellationOrderItem& item, const char* type, const char* status) {
    return item.returnType.toUpper() == QLatin1String(type) && item.returnStatus.toUpper() == QLatin1String(status);
}

}  // namespace

UnicommerceReturnCubit::UnicommerceReturnCubit(std::shared_ptr<UnicommerceUseCase> useCase, QObject* parent)
    : Cubit(UnicommerceReturnInitial{}, parent), useCase_(std::move(useCase)) {
    using zt_core::CoreDependencyInjection;
    if (!useCase_ && CoreDependencyInjection::isRegistered<zt_data_source::UnicommerceRepository>()) {
        useCase_ = std::make_shared<UnicommerceUseCase>(CoreDependencyInjection::inject<zt_data_source::UnicommerceRepository>());
    }
}

void UnicommerceReturnCubit::fetchCancellationOrder(QString piNumber) {
    emitState(UnicommerceReturnLoading{});
    launch([useCase = useCase_, piNumber](zt_core::StateEmitter<UnicommerceReturnState> out) -> QCoro::Task<void> {
        if (!useCase) {
            out(UnicommerceReturnError{QStringLiteral("Marketplace is not available")});
            co_return;
        }
        auto asking = useCase->fetchCancellationOrder(piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceCancellationOrderResponse>>(&answer)) {
            out(UnicommerceReturnError{failed->message});
            co_return;
        }
        out(UnicommerceCancellationOrderLoaded{
            std::get<zt_core::Result<zt_core::UnicommerceCancellationOrderResponse>>(answer).data.data});
    });
}

void UnicommerceReturnCubit::initiateReversePickup(QString piNumber,
                                                   std::vector<zt_core::UnicommerceCancellationOrderItem> items) {
    emitState(UnicommerceReturnLoading{});
    launch([useCase = useCase_, piNumber, items](zt_core::StateEmitter<UnicommerceReturnState> out) -> QCoro::Task<void> {
        if (!useCase) {
            out(UnicommerceReturnError{QStringLiteral("Marketplace is not available")});
            co_return;
        }
        auto asking = useCase->initiateReversePickup(piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceGenericResponse>>(&answer)) {
            out(UnicommerceReturnError{failed->message});
            co_return;
        }
        out(UnicommerceReturnActionSuccess{QStringLiteral("Pickup initiated successfully"), items});
    });
}

void UnicommerceReturnCubit::closeReturn(std::vector<zt_core::UnicommerceCancellationOrderItem> items,
                                         QString inventoryStatus, std::vector<zt_core::Json> returnItems,
                                         QString piNumber) {
    emitState(UnicommerceReturnLoading{});
    std::vector<zt_core::UnicommerceEasyEcomMarkReturnRequest::Item> lines;
    for (const zt_core::Json& map : returnItems) {
        zt_core::UnicommerceEasyEcomMarkReturnRequest::Item line;
        line.productID = map.value("productID", qint64{0});
        line.sku = QString::fromStdString(map.value("sku", std::string()));
        line.qty = map.value("qty", 0.0);
        line.status = QString::fromStdString(map.value("status", std::string()));
        lines.push_back(line);
    }
    launch([useCase = useCase_, items, inventoryStatus, lines,
            piNumber](zt_core::StateEmitter<UnicommerceReturnState> out) -> QCoro::Task<void> {
        if (!useCase) {
            out(UnicommerceReturnError{QStringLiteral("Marketplace is not available")});
            co_return;
        }
        auto asking = useCase->closeReturn(inventoryStatus, lines, piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceGenericResponse>>(&answer)) {
            out(UnicommerceReturnError{failed->message});
            co_return;
        }
        out(UnicommerceReturnActionSuccess{QStringLiteral("Order closed successfully"), items});
    });
}

bool UnicommerceReturnFlow::isUnicommerceOrder(bool integrationOn, const zt_core::OrderSummaryItem& summary) {
    return integrationOn && !summary.PINumber.isEmpty() && summary.deliveryPlatform.toUpper() == QLatin1String("UNICOMMERCE");
}

UnicommerceReturnStep UnicommerceReturnFlow::stepFor(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items) {
    if (items.empty()) return UnicommerceReturnStep::noItems;
    std::vector<zt_core::UnicommerceCancellationOrderItem> returns;
    for (const auto& item : items) {
        if (isReturn(item)) returns.push_back(item);
    }
    if (returns.empty()) return UnicommerceReturnStep::voidPage;
    for (const auto& r : returns) {
        if (returnIs(r, "CUSTOMER_RETURN", "RETURN_CLOSED")) return UnicommerceReturnStep::allItemsVoided;
    }
    for (const auto& r : returns) {
        if (returnIs(r, "RTO", "RETURN_CLOSED")) return UnicommerceReturnStep::orderClosed;
    }
    if (returnIs(returns.front(), "CUSTOMER_RETURN", "RETURN_NOTIFIED")) return UnicommerceReturnStep::initiatePickup;
    if (returnIs(returns.front(), "CUSTOMER_RETURN", "PICKUP_INITIATED")) return UnicommerceReturnStep::chooseInventory;
    return UnicommerceReturnStep::voidPage;
}

std::vector<zt_core::Json> UnicommerceReturnFlow::returnItemMaps(
    const std::vector<zt_core::UnicommerceCancellationOrderItem>& items, const QString& inventoryStatus) {
    std::vector<zt_core::Json> maps;
    for (const auto& item : items) {
        if (!isReturn(item)) continue;
        maps.push_back(zt_core::Json{{"productID", item.productID}, {"sku", item.sku}, {"qty", item.qty},
                                     {"status", inventoryStatus}});
    }
    return maps;
}

std::vector<qint64> UnicommerceReturnFlow::productIds(const zt_core::OrderDetail& detail) {
    std::vector<qint64> ids;
    for (const auto& group : detail.items) {
        for (const auto& line : group.items) {
            if (line.productID > 0 && std::find(ids.begin(), ids.end(), line.productID) == ids.end()) {
                ids.push_back(line.productID);
            }
        }
    }
    return ids;
}

std::map<qint64, double> UnicommerceReturnFlow::autoSelectMap(
    const std::vector<zt_core::UnicommerceCancellationOrderItem>& items, const std::vector<qint64>& productIds,
    const std::map<qint64, std::set<QString>>& codes) {
    std::map<qint64, double> map;
    for (const qint64 id : productIds) {
        const auto known = codes.find(id);
        int count = 0;
        for (const auto& item : items) {
            if (item.status.trimmed().toLower() != QLatin1String("pending")) continue;
            const QString sku = item.sku.trimmed();
            const bool byId = item.productID > 0 && item.productID == id;
            const bool byCode = !sku.isEmpty() && known != codes.end() && known->second.count(sku) > 0;
            if (byId || byCode) ++count;
        }
        if (count > 0) map[id] = count;
    }
    return map;
}

}  // namespace rodi

#include "moc_unicommerce_return_cubit.cpp"
