#include "zt_data_source/implementation/store_repositories_impl.h"

#include <stdexcept>

#include "zt_core/locale/languages_response.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_core/network/base_response.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/daos/store_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_core::getData;

namespace {

QString storeText(const std::optional<QString>& value) { return value.value_or(QString()); }

// A number column as its decimal digits; an empty text for none, like every
// other absent text of the store and chain details.
QString storeNumberText(const std::optional<qint64>& value) { return value ? QString::number(*value) : QString(); }

qint64 storeIdOf(const QString& storeId) {
    const std::optional<qint64> id = zt_core::parseIntegerText(storeId.toStdString());
    if (!id) throw std::runtime_error("The stored store id is not a number: " + storeId.toStdString());
    return *id;
}

}  // namespace

StoreRepositoryImpl::StoreRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                         std::shared_ptr<zt_database::StoreDao> stores, PreferenceSource preferences)
    : api_(std::move(api)), stores_(std::move(stores)), preferences_(std::move(preferences)) {}

QCoro::Task<zt_core::StoreDetail> StoreRepositoryImpl::getStore(qint64 storeId) {
    auto read = stores_->getStore(storeId);
    const auto row = co_await std::move(read);
    if (!row) throw std::runtime_error(zt_core::StoreDetail::notFoundMessage(storeId).toStdString());
    zt_core::StoreDetail detail;
    detail.storeId = storeIdOf(row->storeID);
    detail.storeName = row->storeName;
    detail.timezone = storeText(row->timezone);
    detail.addressLine1 = storeText(row->outletAddLine1);
    detail.city = storeText(row->outletAddCity);
    detail.state = storeText(row->outletAddState);
    detail.country = storeText(row->outletAddCountry);
    detail.pincode = storeNumberText(row->outletAddPincode);
    detail.phone = storeText(row->outletPhone);
    detail.email = storeText(row->outletEmail);
    detail.tinNumber = storeText(row->tinNumber);
    detail.cinNumber = storeText(row->cinNumber);
    detail.gstNumber = storeText(row->gstNumber);
    detail.fssaiNumber = storeNumberText(row->outletFSSAINo);
    detail.upiId = storeText(row->upiID);
    co_return detail;
}

QCoro::Task<std::vector<zt_core::StoreInfo>> StoreRepositoryImpl::getStores() {
    auto read = stores_->getAll();
    const auto rows = co_await std::move(read);
    std::vector<zt_core::StoreInfo> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back({storeIdOf(row.storeID), row.storeName});
    co_return out;
}

QCoro::Task<zt_core::StoreResponse> StoreRepositoryImpl::getStoreFromNetwork(qint64 storeId) {
    auto pending = api_->getStoreInfo(storeId);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::StoreResponse> StoreRepositoryImpl::getStoresFromNetwork(qint64 chainId) {
    auto pending = api_->getStores(chainId);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> StoreRepositoryImpl::insertStore(zt_core::StoreDTO store) {
    // The settings download writes the same two keys; whichever runs later wins.
    preferences_()->putMany({{QStringLiteral("enableStoreUnicommerceIntegration"), store.enableStoreUnicommerceIntegration},
                             {QStringLiteral("enableStoreEasyEcomIntegration"), store.enableStoreEasyEcomIntegration}});
    auto write = stores_->insertDto(std::move(store));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> StoreRepositoryImpl::insertStores(std::vector<zt_core::StoreDTO> stores) {
    if (stores.empty()) co_return 0;
    auto write = stores_->insertFromNetwork(std::move(stores));
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::ChainDetail> ChainRepositoryImpl::getChain(qint64 chainId) {
    auto read = chains_->getChain(chainId);
    const auto row = co_await std::move(read);
    if (!row) throw std::runtime_error("Chain not found with chain id : " + std::to_string(chainId));
    zt_core::ChainDetail detail;
    detail.chainId = row->chainID;
    detail.companyName = storeText(row->companyName);
    detail.currencyCode = storeText(row->currencyCode);
    detail.name = detail.companyName;
    detail.brandName = storeText(row->brandName);
    detail.brandPhone = storeText(row->brandPhone);
    detail.brandEmail = storeText(row->brandEmail);
    detail.regAddLine1 = storeText(row->regAddLine1);
    detail.tinNumber = storeText(row->tinNumber);
    detail.cinNumber = storeText(row->cinNumber);
    detail.gstNumber = storeText(row->gstNumber);
    detail.serviceTaxNumber = storeText(row->serviceTaxNumber);
    detail.brandFssaiNumber = storeNumberText(row->brandFSSAINo);
    co_return detail;
}

QCoro::Task<qint64> ChainRepositoryImpl::insertChain(zt_core::ChainDTO chain) {
    auto write = chains_->insertDto(std::move(chain));
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::ChainResponse> ChainRepositoryImpl::getChainFromNetwork(qint64 chainId) {
    auto pending = api_->getChainInfo(chainId);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::LanguagesResponse> LanguagesRepositoryImpl::fetchLanguagesFromNetwork(QString country) {
    auto pending = api_->fetchLanguages(country);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

}  // namespace zt_data_source
