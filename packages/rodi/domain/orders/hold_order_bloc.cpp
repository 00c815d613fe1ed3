#include "rodi/domain/orders/hold_order_bloc.h"

#include <exception>

#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

QCoro::Task<int> storedCount(std::shared_ptr<GetHoldOrdersUseCase> useCase) { co_return co_await useCase->count(); }

QCoro::Task<void> storedDelete(std::shared_ptr<DeleteHoldOrderUseCase> useCase, QString orderId) {
    const zt_core::Resource<int> answer = co_await useCase->call(std::move(orderId));
    if (const auto* error = std::get_if<zt_core::Error<int>>(&answer)) throw std::runtime_error(error->message.toStdString());
}

QCoro::Task<void> emitCount(std::function<QCoro::Task<int>()> count, zt_core::StateEmitter<HoldOrderState> out) {
    out(HoldOrderLoading{});
    int held = 0;
    try {
        auto reading = count();
        held = co_await std::move(reading);
    } catch (const std::exception&) {
        held = 0;  // a count that cannot be read shows no held orders, never a stale one
    }
    if (held > 0) {
        out(HoldOrdersCountState{held});
    } else {
        out(NoHoldOrders{});
    }
}

QCoro::Task<void> deleteThenCount(std::function<QCoro::Task<int>()> count,
                                  std::function<QCoro::Task<void>(QString)> remove, QString id,
                                  zt_core::StateEmitter<HoldOrderState> out) {
    auto deleting = remove(std::move(id));
    co_await std::move(deleting);
    co_await emitCount(std::move(count), std::move(out));
}

// The readable entries of a stored discount or charge list, in order.
std::vector<zt_core::DiscountPtr> holdOrderDiscountsOf(const zt_core::Json& list) {
    std::vector<zt_core::DiscountPtr> out;
    if (!list.is_array()) return out;
    for (const zt_core::Json& entry : list) {
        if (!entry.is_object()) continue;
        try {
            if (zt_core::DiscountPtr d = zt_core::DiscountJson::fromJson(entry)) out.push_back(d);
        } catch (const std::exception&) {
        }
    }
    return out;
}

std::vector<zt_core::ApplyCharge> holdOrderChargesOf(const zt_core::Json& list) {
    std::vector<zt_core::ApplyCharge> out;
    if (!list.is_array()) return out;
    for (const zt_core::Json& entry : list) {
        if (!entry.is_object()) continue;
        try {
            zt_core::ApplyCharge charge = zt_core::ApplyCharge::fromChargeData(zt_core::ChargeData::fromJson(entry));
            if (entry.contains("baseIds") && entry["baseIds"].is_array()) {
                for (const zt_core::Json& id : entry["baseIds"]) {
                    if (id.is_string()) charge.baseIds << QString::fromStdString(id.get<std::string>());
                }
            }
            out.push_back(std::move(charge));
        } catch (const std::exception&) {
        }
    }
    return out;
}

zt_core::Json holdOrderJsonTextOf(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return zt_core::Json();
    try {
        return zt_core::Json::parse(text->toStdString());
    } catch (const std::exception&) {
        return zt_core::Json();
    }
}

}  // namespace

HoldOrderBloc::HoldOrderBloc(Sources sources, QObject* parent)
    : Bloc(NoHoldOrders{}, parent), sources_(std::move(sources)) {
    using zt_core::CoreDependencyInjection;
    if (!sources_.count) {
        sources_.count = [] { return storedCount(CoreDependencyInjection::inject<GetHoldOrdersUseCase>()); };
    }
    if (!sources_.deleteOrder) {
        sources_.deleteOrder = [](QString id) {
            return storedDelete(CoreDependencyInjection::inject<DeleteHoldOrderUseCase>(), std::move(id));
        };
    }
    setSequential(true);
    const auto count = sources_.count;
    const auto remove = sources_.deleteOrder;
    onAsync<GetHoldOrderCount>([count](GetHoldOrderCount, zt_core::StateEmitter<HoldOrderState> out) {
        return emitCount(count, std::move(out));
    });
    onAsync<DeleteHoldOrder>([count, remove](DeleteHoldOrder event, zt_core::StateEmitter<HoldOrderState> out) {
        return deleteThenCount(count, remove, event.orderId, std::move(out));
    });
    on<BillHoldOrder>([this](const BillHoldOrder& event) { emitState(CreateHoldOrderBill{event.holdOrder}); });
}

HoldOrderRestoreState HoldOrderRestoreMapper::parse(const std::optional<zt_core::Json>& restoreMeta) {
    HoldOrderRestoreState restored;
    if (!restoreMeta || !restoreMeta->is_object()) return restored;
    const zt_core::Json& meta = *restoreMeta;
    try {
        if (meta.contains("customer") && meta["customer"].is_object()) {
            restored.customer = zt_core::SelectedCustomer::fromJson(meta["customer"]);
        }
    } catch (const std::exception&) {
        restored.customer.reset();
    }
    if (meta.contains("discounts")) restored.discounts = holdOrderDiscountsOf(meta["discounts"]);
    if (meta.contains("charges")) restored.charges = holdOrderChargesOf(meta["charges"]);
    const auto flag = [&meta](const char* key) { return meta.contains(key) && meta[key].is_boolean() && meta[key].get<bool>(); };
    restored.discountAppliedManually = flag("discountAppliedManually");
    restored.chargeAppliedManually = flag("chargeAppliedManually");
    if (meta.contains("loyaltyId") && meta["loyaltyId"].is_number()) restored.loyaltyId = meta["loyaltyId"].get<qint64>();
    if (meta.contains("loyaltyPoints") && meta["loyaltyPoints"].is_number()) {
        restored.loyaltyPoints = meta["loyaltyPoints"].get<double>();
    }
    return restored;
}

zt_core::Json HoldOrderRestoreMapper::chargesJson(const std::vector<zt_core::ApplyCharge>& charges) {
    zt_core::Json list = zt_core::Json::array();
    for (const zt_core::ApplyCharge& charge : charges) {
        zt_core::Json entry = charge.chargeData ? charge.chargeData->toJson() : zt_core::Json::object();
        zt_core::Json ids = zt_core::Json::array();
        for (const QString& id : charge.baseIds) ids.push_back(id.toStdString());
        entry["baseIds"] = ids;
        list.push_back(std::move(entry));
    }
    return list;
}

zt_core::Json HoldOrderRestoreMapper::discountsJson(const std::vector<zt_core::DiscountPtr>& discounts) {
    zt_core::Json list = zt_core::Json::array();
    for (const zt_core::DiscountPtr& discount : discounts) {
        if (discount) list.push_back(zt_core::DiscountJson::toJson(*discount));
    }
    return list;
}

QString HoldOrderRestoreMapper::serializeDiscountDetails(const std::vector<zt_core::DiscountPtr>& discounts) {
    return QString::fromStdString(discountsJson(discounts).dump());
}

QString HoldOrderRestoreMapper::serializeChargesDetails(const std::vector<zt_core::ApplyCharge>& charges) {
    return QString::fromStdString(chargesJson(charges).dump());
}

std::vector<zt_core::DiscountPtr> HoldOrderRestoreMapper::parseDiscountDetails(const std::optional<QString>& text) {
    return holdOrderDiscountsOf(holdOrderJsonTextOf(text));
}

std::vector<zt_core::ApplyCharge> HoldOrderRestoreMapper::parseChargesDetails(const std::optional<QString>& text) {
    return holdOrderChargesOf(holdOrderJsonTextOf(text));
}

}  // namespace rodi

#include "moc_hold_order_bloc.cpp"
