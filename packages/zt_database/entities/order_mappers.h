#pragma once

#include "zt_core/models/order/answers/order_transaction_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_database/entities/order_rows.h"

namespace zt_database {

// A running order record as the change set its first save writes.
class OrderDtoMapper {
public:
    // Every column the record carries is present; the payment status only
    // when it is not empty, so an upsert keeps the stored one. The sales
    // channel and the external payment reference stay absent: the record's
    // channel id is not stored, and an existing row keeps both.
    static OrderEntityCompanion toCompanion(const zt_core::OrderDTO& dto);
};

// A payment line record as the change set of its insert.
class OrderTransactionDtoMapper {
public:
    // 26 values come from the record; payment id, tender and change amounts
    // and currencies, acquiring bank code, approval code, batch number, ROC
    // and collector are written NULL and the PIN and signature flags false,
    // whatever the record holds. The status is "PENDING" for a line whose
    // terminal payment has not completed (so the local sales summary does
    // not count it as takings), else "SUCCESS". The local id stays absent.
    static OrderTransactionEntityCompanion toCompanion(const zt_core::OrderTransactionDTO& dto);
};

}  // namespace zt_database
