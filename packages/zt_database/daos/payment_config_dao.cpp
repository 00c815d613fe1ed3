/*
 * Keeps the payment-device configurations in step with the downloaded list and reads back the
 * active ones. Single records are upserted by themselves and leave the other rows alone, while
 * insertFromNetwork first switches every row off and then upserts the list. Both ways turn a
 * record into a row with toRow, through writeOnWorker.
 */
#include "zt_database/daos/payment_config_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

PaymentConfigs PaymentConfigDao::toRow(const zt_core::PaymentConfigDTO& dto) {
    PaymentConfigs row;
    row.id = dto.id;
    row.storeID = dto.storeID;
    row.paymentMode = dto.paymentMode;
    row.paymentAggregator = dto.paymentAggregator;
    row.aggregatorID = dto.aggregatorID;
    row.aggregatorID2 = dto.aggregatorID2;
    row.aggregatorID3 = dto.aggregatorID3;
    row.aggregatorID4 = dto.aggregatorID4;
    row.aggregatorID5 = dto.aggregatorID5;
    row.aggregatorProvider = dto.aggregatorProvider;
    row.isActive = dto.isActive;
    return row;
}

PaymentConfigEntityCompanion PaymentConfigDao::deactivation() {
    PaymentConfigEntityCompanion c;
    c.set(QStringLiteral("is_active"), SqlValue(false));
    return c;
}

QCoro::Task<PaymentConfigDao::Rows> PaymentConfigDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // Read through readAllOpened, not the plain readAll, because callers expect the security
        // token in opened form.
        return readAllOpened<PaymentConfigs>(
            db, QStringLiteral("SELECT * FROM \"payment_config_entity\" WHERE \"is_active\" = 1"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> PaymentConfigDao::insert(PaymentConfigs row) { return upsertOnWorker(std::move(row)); }

QCoro::Task<qint64> PaymentConfigDao::insertDto(zt_core::PaymentConfigDTO dto) {
    return insertOnWorker(std::move(dto));
}

qint64 PaymentConfigDao::writeOnWorker(SQLite::Database& db, const zt_core::PaymentConfigDTO& dto) {
    return upsertRow<PaymentConfigEntityTable>(db, toRow(dto));
}

QCoro::Task<qint64> PaymentConfigDao::insertFromNetwork(std::vector<zt_core::PaymentConfigDTO> list) {
    table();  // the table objects are made here, never on the worker
    // The list is shared, not copied, between the transaction callback and the worker job, and is
    // const because both hold it. One transaction covers the switch-off and the upserts, so a
    // failing upsert cannot leave the terminal with every configuration inactive.
    auto items = std::make_shared<const std::vector<zt_core::PaymentConfigDTO>>(std::move(list));
    return attachedDatabase().transaction<qint64>([this, items]() { return replaceActiveSet(items); });
}

QCoro::Task<qint64> PaymentConfigDao::replaceActiveSet(
    std::shared_ptr<const std::vector<zt_core::PaymentConfigDTO>> items) {
    // The job captures this for writeOnWorker, so the DAO must outlive it.
    auto job = attachedDatabase().run([this, items](SQLite::Database& db) {
        const PaymentConfigEntityCompanion off = deactivation();
        const auto& table = declarationOf<PaymentConfigEntityTable>();
        const ColumnMap sets = off.toColumns();
        table.validateIntegrity(sets, false, off.toString());
        // This has to run before the upserts, or it would switch off the records just stored. With
        // rows 1, 2 and 3 active and a list of 2 and 4, rows 1 and 3 end inactive, while 2 and 4
        // take isActive from their records. An empty list leaves every row inactive and returns 0.
        // Only the first change is bound, so a second column in deactivation() would need its own
        // place in this SQL.
        execute(db, QStringLiteral("UPDATE \"payment_config_entity\" SET \"is_active\" = ?"), {sets.front().value});
        qint64 sum = 0;
        for (const auto& dto : *items) sum += writeOnWorker(db, dto);
        return sum;
    });
    co_return co_await std::move(job);
}

}  // namespace zt_database
