/*
 * Stores the downloaded payment modes and ledger accounts, and answers look-ups on them.
 * getPaymentTypes joins the two tables on the account id and maps each joined row to a payment
 * with its account; the other reads return plain rows of one table. Account look-ups share
 * exactlyOneAccount, which turns a missing or ambiguous match into an error. Writes go through
 * toRow and an upsert on the worker.
 */
#include "zt_database/daos/payment_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/entities/downloaded_values.h"

namespace zt_database {

namespace {

// These names serve both as table names in the SQL and as column prefixes in the join, where the
// select list and the row readers must use the same string.
const QString kModes = QStringLiteral("global_type_payment_account_i_d_mapping_entity");
const QString kAccounts = QStringLiteral("account_information_entity");

// "?, ?, ?" for the keys, each bound.
QString paymentKeyMarks(const QStringList& keys, std::vector<SqlValue>& values) {
    // Each mark is added together with its value, so marks and bindings keep the same number and
    // order. Keys A and B give "?, ?" and append A, then B, after whatever values already holds;
    // any marks earlier in the statement must therefore have been bound first.
    QStringList marks;
    for (const QString& k : keys) {
        marks << QStringLiteral("?");
        values.emplace_back(k);
    }
    return marks.join(QStringLiteral(", "));
}

// Hands back the single row or throws DatabaseError. Two accounts named Cash give "Several
// accounts match the name Cash", so asked should read as the end of that sentence.
AccountInformation exactlyOneAccount(std::vector<AccountInformation> rows, const QString& asked) {
    if (rows.size() != 1) {
        throw DatabaseError((rows.empty() ? QStringLiteral("No account matches ") : QStringLiteral("Several accounts match "))
                                .append(asked)
                                .toStdString());
    }
    return std::move(rows.front());
}

}  // namespace

zt_core::Payment PaymentEntityMapper::payment(const GlobalTypePaymentAccountIDMapping& row) {
    zt_core::Payment p;
    // The payment's id is the account's id, not an id of the mode itself: two modes on one account
    // give payments of equal id, and only the key tells them apart.
    p.id = row.accountID.value_or(-1);
    p.name = row.paymentsUIDisplayText.value_or(QString());
    p.key = row.key;
    p.printName = row.printName.value_or(QString());
    p.isSystemIntegrated = row.isSystemIntegrated;
    return p;
}

zt_core::Account AccountEntityMapper::account(const AccountInformation& row) {
    zt_core::Account a;
    a.id = row.accountID;
    a.name = row.accountName.value_or(QString());
    a.type = row.accountType.value_or(QString());
    return a;
}

GlobalTypePaymentAccountIDMapping PaymentDao::toRow(const zt_core::PaymentsDTO& dto) {
    GlobalTypePaymentAccountIDMapping row;
    row.accountID = dto.accountID;
    row.paymentsUIDisplayText = dto.paymentsUIDisplayText;
    row.key = dto.key;
    row.isSystemIntegrated = flagIsOne(dto.isSystemIntegrated);
    row.isActive = 1;
    row.printName = dto.printName;
    row.isRoundingEnabled = flagIsOne(dto.isRoundingEnabled);
    return row;
}

QCoro::Task<std::vector<zt_core::PaymentWithAccount>> PaymentDao::getPaymentTypes(std::optional<QStringList> keys) {
    // Both calls are made for their effect alone: the join needs the two table objects, and they
    // are made here before the job starts, not on the worker.
    table();
    attachedDatabase().accountInformationEntity();
    auto statement = attachedDatabase().run([keys](SQLite::Database& db) {
        const TableInfo& modes = declarationOf<GlobalTypePaymentAccountIDMappingEntityTable>();
        const TableInfo& accounts = declarationOf<AccountInformationEntityTable>();
        std::vector<SqlValue> values;
        // Both tables have an account_i_d column, so each selected column carries its table's
        // prefix and the readers below can tell them apart. The inner join drops modes whose
        // account id is NULL or names no stored account, so the -1 of a mode without an account
        // does not occur in this result.
        QString sql = QStringLiteral("SELECT ") +
                      (modes.prefixedSelectList(kModes) + accounts.prefixedSelectList(kAccounts)).join(", ") +
                      QStringLiteral(" FROM \"%1\" INNER JOIN \"%2\" ON \"%2\".\"account_i_d\" = \"%1\".\"account_i_d\""
                                     " WHERE \"%1\".\"is_active\" = 1")
                          .arg(kModes, kAccounts);
        // No keys means no filter, but an empty list gives "IN ()", which SQLite accepts and which
        // matches nothing. Testing for emptiness here instead would turn "none of them" into "all
        // of them".
        if (keys) sql += QStringLiteral(" AND \"%1\".\"key\" IN (%2)").arg(kModes, paymentKeyMarks(*keys, values));
        std::vector<zt_core::PaymentWithAccount> out;
        for (const ResultRow& r : selectRows(db, sql, values)) {
            out.push_back({PaymentEntityMapper::payment(GlobalTypePaymentAccountIDMapping::read(r, kModes)),
                           AccountEntityMapper::account(AccountInformation::read(r, kAccounts))});
        }
        return out;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<GlobalTypePaymentAccountIDMapping>> PaymentDao::getPayments(QStringList keys) {
    auto statement = attachedDatabase().run([keys](SQLite::Database& db) {
        std::vector<SqlValue> values;
        QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(kModes);
        // Here an empty list drops the filter, unlike in getPaymentTypes, and neither the active
        // flag nor a stored account is asked for.
        if (!keys.isEmpty()) sql += QStringLiteral(" WHERE \"key\" IN (%1)").arg(paymentKeyMarks(keys, values));
        return readAll<GlobalTypePaymentAccountIDMapping>(db, sql, values);
    });
    co_return co_await std::move(statement);
}

qint64 PaymentDao::writeOnWorker(SQLite::Database& db, const zt_core::PaymentsDTO& dto) {
    return upsertRow<GlobalTypePaymentAccountIDMappingEntityTable>(db, toRow(dto));
}

AccountInformation AccountInformationDao::toRow(const zt_core::AccountsInformationDTO& dto) {
    AccountInformation row;
    row.accountID = dto.accountID;
    // The number is stored as text, 7 as "7", so a comparison with this column has to use the text
    // form.
    row.accountTypeValueID = QString::number(dto.accountTypeValueID);
    row.accountName = dto.accountName;
    row.accountType = dto.accountType;
    return row;
}

QCoro::Task<AccountInformation> AccountInformationDao::getByName(QString accountName) {
    auto statement = attachedDatabase().run([accountName](SQLite::Database& db) {
        // Without a LIMIT the query returns every account of that name, which is what lets a
        // duplicate be reported instead of one being picked silently.
        return exactlyOneAccount(
            readAll<AccountInformation>(db, QStringLiteral("SELECT * FROM \"%1\" WHERE \"account_name\" = ?").arg(kAccounts),
                                        {SqlValue(accountName)}),
            QStringLiteral("the name ") + accountName);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<AccountInformation> AccountInformationDao::getByType(QString accountType) {
    auto statement = attachedDatabase().run([accountType](SQLite::Database& db) {
        // LIMIT 1 caps the result at one row, so several accounts of one type are accepted and
        // only a type without any account throws.
        return exactlyOneAccount(
            readAll<AccountInformation>(
                db, QStringLiteral("SELECT * FROM \"%1\" WHERE \"account_type\" = ? LIMIT 1").arg(kAccounts),
                {SqlValue(accountType)}),
            QStringLiteral("the type ") + accountType);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<AccountInformation> AccountInformationDao::getById(qint64 accountID) {
    auto statement = attachedDatabase().run([accountID](SQLite::Database& db) {
        return exactlyOneAccount(
            readAll<AccountInformation>(db, QStringLiteral("SELECT * FROM \"%1\" WHERE \"account_i_d\" = ?").arg(kAccounts),
                                        {SqlValue(accountID)}),
            QStringLiteral("the id ") + QString::number(accountID));
    });
    co_return co_await std::move(statement);
}

qint64 AccountInformationDao::writeOnWorker(SQLite::Database& db, const zt_core::AccountsInformationDTO& dto) {
    return upsertRow<AccountInformationEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
