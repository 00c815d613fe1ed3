#pragma once

#include <variant>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/store/chain_detail.h"
#include "zt_core/models/store/store_detail.h"

namespace rodi {

struct GetStoreDetailInitial {};
struct GetStoreDetailLoading {};
struct GetStoreDetailResult {
    zt_core::StoreDetail store;
};
struct GetStoreDetailError {
    QString message;
};
using GetStoreDetailState =
    std::variant<GetStoreDetailInitial, GetStoreDetailLoading, GetStoreDetailResult, GetStoreDetailError>;

// The signed-in store's row of the local database, for the business profile.
class GetStoreDetailCubit : public zt_core::Cubit<GetStoreDetailState> {
    Q_OBJECT
public:
    explicit GetStoreDetailCubit(QObject* parent = nullptr) : Cubit(GetStoreDetailInitial{}, parent) {}

    // Loading, then Result with the row, or Error with the use case's message
    // ("Store not found with store id : 31" for a missing row).
    QCoro::Task<void> getStoreDetail(qint64 storeId);
};

struct GetChainDetailInitial {};
struct GetChainDetailLoading {};
struct GetChainDetailResult {
    zt_core::ChainDetail chain;
};
struct GetChainDetailError {
    QString message;
};
using GetChainDetailState =
    std::variant<GetChainDetailInitial, GetChainDetailLoading, GetChainDetailResult, GetChainDetailError>;

// The signed-in chain's row of the local database, for the business profile.
class GetChainDetailCubit : public zt_core::Cubit<GetChainDetailState> {
    Q_OBJECT
public:
    explicit GetChainDetailCubit(QObject* parent = nullptr) : Cubit(GetChainDetailInitial{}, parent) {}

    // Loading, then Result with the row, or Error with the use case's message
    // ("Chain not found with chain id : 7" for a missing row).
    QCoro::Task<void> getChainDetail(qint64 chainId);
};

}  // namespace rodi
