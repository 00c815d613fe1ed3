#include "zt_data_source/implementation/state_repository_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/network/third_party/postal_api_provider.h"

namespace zt_data_source {

QCoro::Task<zt_core::StateResponse> StateRepositoryImpl::fetchFromNetwork(qint64 chainId) {
    return serverData(api_, &zt_network::ApiService::getStates, chainId);
}

QCoro::Task<qint64> StateRepositoryImpl::insertStates(std::vector<zt_core::StateDTO> states) {
    return accessorResult(dao_, &zt_database::StateDao::insertFromNetwork, std::move(states));
}

QCoro::Task<std::vector<zt_core::StateData>> StateRepositoryImpl::getStates(std::optional<QString> country) {
    const auto dao = dao_;
    std::vector<zt_database::States> rows;
    if (country) {
        auto read = dao->getByCountry(*country);
        rows = co_await std::move(read);
    } else {
        auto read = dao->getAll();
        rows = co_await std::move(read);
    }
    std::vector<zt_core::StateData> states;
    states.reserve(rows.size());
    for (const auto& row : rows) states.push_back({row.id, row.stateName, row.shortCode});
    co_return states;
}

QCoro::Task<std::vector<zt_core::PostalAddress>> StateRepositoryImpl::getPostalAddress(QString pinCode) {
    const auto postal = postal_;
    // The directory answers an array of one reply; a reply that found nothing
    // has no post-office list and says why in its Message.
    auto call = zt_core::getData(zt_core::safeApiCall<std::vector<zt_core::PostalAddressResponse>>(
        postal->getPostalAddress(std::move(pinCode)), *postal));
    const std::vector<zt_core::PostalAddressResponse> replies = co_await std::move(call);
    if (replies.empty()) throw zt_core::ErrorResponse(QStringLiteral("No records found"), -1);
    const zt_core::PostalAddressResponse& reply = replies.front();
    if (reply.Status != QLatin1String("Success")) throw zt_core::ErrorResponse(reply.Message, -1);
    co_return reply.PostOffice;
}

void registerStateRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<StateRepository>([&locator]() -> std::shared_ptr<StateRepository> {
        return std::make_shared<StateRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                     locator.get<zt_network::PostalApiService>(),
                                                     locator.get<zt_database::StateDao>());
    });
}

}  // namespace zt_data_source
