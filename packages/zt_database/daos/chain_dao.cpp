/*
 * Maps a downloaded business account to its row, and reads and writes that row by chain id. Both
 * write paths, a ready row through insert and a record through writeOnWorker, end in the same
 * upsertRow call, so they treat null columns alike. The read goes through the opening variant,
 * because the credentials lie sealed in the table.
 */
#include "zt_database/daos/chain_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/utils/number_text.h"

namespace zt_database {

// Columns not assigned here, the payment credentials among them, keep the defaults of a new
// Chains, which is what lets the upsert spare their stored values.
Chains ChainDao::toRow(const zt_core::ChainDTO& dto) {
    Chains row;
    row.chainID = dto.chainID;
    row.chainGUID = dto.chainGUID;
    row.companyName = dto.companyName;
    row.shortCode = dto.shortCode;
    row.currencyCode = dto.currencyCode;
    row.currency = dto.currency;
    row.currencyOnBill = dto.currencyOnBill;
    row.regAddLine1 = dto.regAddline1;
    row.regAddLine2 = dto.regAddline2;
    row.regAddCity = dto.regAddCity;
    row.regAddState = dto.regAddState;
    row.regAddCountry = dto.regAddCountry;
    // The pincode arrives as text and is stored as a number: "560001" becomes 560001, while text
    // that is no number gives null.
    row.regAddPincode = zt_core::parseIntegerText(dto.regAddPincode.toStdString());
    row.brandName = dto.brandName;
    row.brandPhone = dto.brandPhone;
    row.brandEmail = dto.brandEmail;
    row.tinNumber = dto.tinNumber;
    row.cinNumber = dto.cinNumber;
    row.serviceTaxNumber = dto.serviceTaxNumber;
    row.gstNumber = dto.gstNumber;
    row.managerName = dto.managerName;
    row.managerPhone = dto.managerPhone;
    row.startDateLocal = dto.startDateLocal;
    row.endDateLocal = dto.endDateLocal;
    row.timezone = dto.timezone;
    row.industry = dto.industry;
    row.industrySubType = dto.industrySubType;
    // The download has no limit of its own; the column default "0.00" is not it.
    row.shortAmountLimit = QStringLiteral("0.0");
    return row;
}

QCoro::Task<std::optional<Chains>> ChainDao::getChain(qint64 chainId) {
    auto statement = attachedDatabase().run([chainId](SQLite::Database& db) -> std::optional<Chains> {
        // readAllOpened, not readAll: a plain read would hand the caller the credentials still
        // sealed.
        auto rows = readAllOpened<Chains>(db, QStringLiteral("SELECT * FROM \"chain_entity\" WHERE \"chain_i_d\" = ?"),
                                          {SqlValue(chainId)});
        // An unknown chain id is a normal outcome here and gives an empty optional, not an error.
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> ChainDao::insert(Chains row) {
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return upsertRow<ChainEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> ChainDao::insertDto(zt_core::ChainDTO dto) {
    return insertOnWorker(std::move(dto));
}

qint64 ChainDao::writeOnWorker(SQLite::Database& db, const zt_core::ChainDTO& dto) {
    return upsertRow<ChainEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
