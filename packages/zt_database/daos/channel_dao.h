#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/channel_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_database {

// The chain's sales channels. Downloads upsert by channel id and never
// empty the table: a channel the back office stops sending keeps its row.
class ChannelDao : public BaseDao<Channel, zt_core::ChannelResponse, ChannelEntityTable> {
public:
    using BaseDao::BaseDao;

    ChannelEntityTable& table() override { return attachedDatabase().channelEntity(); }
    // A stored channel is updated in place (its row id stays).
    QCoro::Task<qint64> insertDto(zt_core::ChannelResponse dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Channel row) { return upsertOnWorker(std::move(row)); }

    // Every channel, unordered.
    QCoro::Task<std::vector<Channel>> getAll();

    // The record's 48 values in the same order; a downloaded record holds
    // every one (-1 or "" at worst), so no column is left NULL.
    static Channel toEntity(const zt_core::ChannelResponse& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ChannelResponse& dto) override {
        return upsertRow<ChannelEntityTable>(db, toEntity(dto));
    }
};

}  // namespace zt_database
