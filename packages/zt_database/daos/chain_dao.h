#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/models/store/chain_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/chain_rows.h"

namespace zt_database {

// The business account of the session, one row per chain id. The three
// payment credentials are sealed on every write and opened on every read.
class ChainDao : public BaseDao<Chains, zt_core::ChainDTO, ChainEntityTable> {
public:
    using BaseDao::BaseDao;

    ChainEntityTable& table() override { return attachedDatabase().chainEntity(); }

    QCoro::Task<std::optional<Chains>> getChain(qint64 chainId);
    // Whole-row upsert on the chain id: a column the row leaves null keeps its
    // stored value (a pincode that is not a number, the credentials the
    // download does not carry).
    QCoro::Task<qint64> insert(Chains row);
    QCoro::Task<qint64> insertDto(zt_core::ChainDTO dto) override;

    static Chains toRow(const zt_core::ChainDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ChainDTO& dto) override;
};

}  // namespace zt_database
