#pragma once

#include <optional>
#include <vector>

#include <QStringList>
#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/payment_rows.h"

// The payment modes and ledger accounts of the back office, upserted by
// their keys at each download and never deleted here.

namespace zt_database {

struct PaymentEntityMapper {
    // A mode without an account carries -1.
    static zt_core::Payment payment(const GlobalTypePaymentAccountIDMapping& row);
};

struct AccountEntityMapper {
    static zt_core::Account account(const AccountInformation& row);
};

class PaymentDao
    : public BaseDao<GlobalTypePaymentAccountIDMapping, zt_core::PaymentsDTO, GlobalTypePaymentAccountIDMappingEntityTable> {
public:
    using BaseDao::BaseDao;
    GlobalTypePaymentAccountIDMappingEntityTable& table() override {
        return attachedDatabase().globalTypePaymentAccountIDMappingEntity();
    }

    // Active modes with a stored account; given keys (an empty list too)
    // narrow them to those keys.
    QCoro::Task<std::vector<zt_core::PaymentWithAccount>> getPaymentTypes(std::optional<QStringList> keys = std::nullopt);
    // Every stored mode, active or not; an empty list means all.
    QCoro::Task<std::vector<GlobalTypePaymentAccountIDMapping>> getPayments(QStringList keys);
    QCoro::Task<qint64> insert(GlobalTypePaymentAccountIDMapping row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::PaymentsDTO dto) override { return insertOnWorker(std::move(dto)); }

    // A downloaded mode is active again.
    static GlobalTypePaymentAccountIDMapping toRow(const zt_core::PaymentsDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::PaymentsDTO& dto) override;
};

class AccountInformationDao
    : public BaseDao<AccountInformation, zt_core::AccountsInformationDTO, AccountInformationEntityTable> {
public:
    using BaseDao::BaseDao;
    AccountInformationEntityTable& table() override { return attachedDatabase().accountInformationEntity(); }

    // Exactly one account of that name; none or several fail.
    QCoro::Task<AccountInformation> getByName(QString accountName);
    // The first account of that type code; none fails.
    QCoro::Task<AccountInformation> getByType(QString accountType);
    QCoro::Task<AccountInformation> getById(qint64 accountID);
    QCoro::Task<qint64> insert(AccountInformation row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::AccountsInformationDTO dto) override { return insertOnWorker(std::move(dto)); }

    static AccountInformation toRow(const zt_core::AccountsInformationDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::AccountsInformationDTO& dto) override;
};

}  // namespace zt_database
