/*
 * Copies a downloaded channel into a row field by field and reads all stored channels in one
 * database job.
 */
#include "zt_database/daos/channel_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

Channel ChannelDao::toEntity(const zt_core::ChannelResponse& dto) {
    Channel row;
// Only the member name is used, so Channel and ChannelResponse must both have each listed member
// under the same name.
#define ZT_COPY_CHANNEL_FIELD(kind, member, key) row.member = dto.member;
    ZT_CHANNEL_RESPONSE_FIELDS(ZT_COPY_CHANNEL_FIELD)
#undef ZT_COPY_CHANNEL_FIELD
    return row;
}

QCoro::Task<std::vector<Channel>> ChannelDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Channel>(db, QStringLiteral("SELECT * FROM \"channel_entity\"")); });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
