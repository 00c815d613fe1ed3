#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/payment_config_rows.h"

namespace zt_database {

// The payment-device configurations assigned to the terminal, one row per
// configuration id; only active rows are read.
class PaymentConfigDao : public BaseDao<PaymentConfigs, zt_core::PaymentConfigDTO, PaymentConfigEntityTable> {
public:
    using Rows = std::vector<PaymentConfigs>;
    using BaseDao::BaseDao;

    PaymentConfigEntityTable& table() override { return attachedDatabase().paymentConfigEntity(); }

    // The active rows by ascending id, the security token opened.
    QCoro::Task<Rows> getAll();
    QCoro::Task<qint64> insert(PaymentConfigs row);
    QCoro::Task<qint64> insertDto(zt_core::PaymentConfigDTO dto) override;
    // The whole active set replaced, in one transaction: every row made
    // inactive, then each record upserted in list order (the later of two
    // records of one id wins). Rows the list does not name stay, inactive.
    QCoro::Task<qint64> insertFromNetwork(std::vector<zt_core::PaymentConfigDTO> list);

    static PaymentConfigs toRow(const zt_core::PaymentConfigDTO& dto);
    // The change set that deactivates every row: only `isActive`, false.
    static PaymentConfigEntityCompanion deactivation();

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::PaymentConfigDTO& dto) override;

private:
    QCoro::Task<qint64> replaceActiveSet(std::shared_ptr<const std::vector<zt_core::PaymentConfigDTO>> items);
};

}  // namespace zt_database
