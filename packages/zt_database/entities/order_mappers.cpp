/*
 * Builds the change sets that store a running order and its payment lines. Three outcomes are kept
 * apart for every column: a value, an explicit NULL, and absence. On an upsert, NULL clears what
 * the row holds, while an absent column leaves it alone, so replacing a conditional set with
 * optionalValue changes what survives a second save. Both mappers only read the record and return
 * a new change set; writing it is up to the caller.
 */
#include "zt_database/entities/order_mappers.h"

namespace zt_database {

OrderEntityCompanion OrderDtoMapper::toCompanion(const zt_core::OrderDTO& dto) {
    OrderEntityCompanion c;
    c.set(QStringLiteral("order_i_d"), dto.orderID);
    // Absent rather than NULL when the record has no parent, so saving the order again keeps a
    // parent id already stored. The reference id on the next line works the other way: an empty
    // one overwrites the stored value with NULL.
    if (dto.parentOrderID) c.set(QStringLiteral("parent_order_i_d"), *dto.parentOrderID);
    c.set(QStringLiteral("order_ref_i_d"), optionalValue(dto.orderRefID));
    c.set(QStringLiteral("table_i_d"), dto.tableID);
    c.set(QStringLiteral("dining_table_name"), optionalValue(dto.tableName));
    c.set(QStringLiteral("order_type"), dto.orderType);
    c.set(QStringLiteral("order_status"), dto.orderStatus);
    // The column is NOT NULL: an order without customers holds "".
    c.set(QStringLiteral("customer_details"), dto.customerDetails.isNull() ? QStringLiteral("") : dto.customerDetails);
    c.set(QStringLiteral("billing_user_i_d"), dto.billingUserId);
    // isNull() picks out only a QString that was never given a value; QStringLiteral("") is empty
    // but not null, which is what a text column that must hold something needs.
    c.set(QStringLiteral("billing_user_name"), dto.billingUserName.isNull() ? QStringLiteral("") : dto.billingUserName);
    c.set(QStringLiteral("discount_details"), optionalValue(dto.discountDetails));
    c.set(QStringLiteral("charges_details"), optionalValue(dto.chargesDetails));
    c.set(QStringLiteral("sub_total"), dto.subTotal);
    c.set(QStringLiteral("tax_amount"), dto.taxAmount);
    c.set(QStringLiteral("discount_amount"), dto.discountAmount);
    c.set(QStringLiteral("total_amount"), dto.totalAmount);
    // Both tests are needed: the first guards the dereference, the second stops an empty text from
    // replacing a stored status.
    if (dto.paymentStatus && !dto.paymentStatus->isEmpty()) c.set(QStringLiteral("payment_status"), *dto.paymentStatus);
    c.set(QStringLiteral("created_by"), optionalValue(dto.createdBy));
    // The record holds this time as plain text, not as an optional, so emptiness stands for
    // "unknown" and is turned into NULL here.
    c.set(QStringLiteral("creation_date_local"),
          dto.creationTimeLocal.isEmpty() ? SqlValue() : SqlValue(dto.creationTimeLocal));
    c.set(QStringLiteral("updated_at"), optionalValue(dto.updatedAt));
    c.set(QStringLiteral("invoice_number"), optionalValue(dto.invoiceNumber));
    c.set(QStringLiteral("pax_size"), optionalValue(dto.paxSize));
    c.set(QStringLiteral("num_receipt_prints"), dto.numReceiptPrints);
    return c;
}

OrderTransactionEntityCompanion OrderTransactionDtoMapper::toCompanion(const zt_core::OrderTransactionDTO& dto) {
    OrderTransactionEntityCompanion c;
    // A default-built SqlValue is NULL. Setting it names the column in the insert, unlike the
    // local id, which is left out so that the database assigns it.
    const SqlValue none;
    c.set(QStringLiteral("payment_i_d"), none);
    c.set(QStringLiteral("order_i_d"), dto.orderID);
    c.set(QStringLiteral("account_id"), dto.accountId);
    c.set(QStringLiteral("account_name"), dto.accountName);
    c.set(QStringLiteral("account_type"), dto.accountType);
    c.set(QStringLiteral("amount"), dto.amount);
    c.set(QStringLiteral("tender_amount"), none);
    c.set(QStringLiteral("change_amount"), none);
    c.set(QStringLiteral("short_amount"), optionalValue(dto.shortAmount));
    c.set(QStringLiteral("tender_amount_currency"), none);
    c.set(QStringLiteral("change_amount_currency"), none);
    c.set(QStringLiteral("reference_i_d"), dto.referenceID);
    c.set(QStringLiteral("unique_reference_i_d"), dto.uniqueReferenceID);
    c.set(QStringLiteral("transaction_i_d"), dto.transactionID);
    c.set(QStringLiteral("payment_type"), dto.paymentType);
    c.set(QStringLiteral("payment_name"), dto.paymentName);
    c.set(QStringLiteral("card_type"), optionalValue(dto.cardType));
    c.set(QStringLiteral("card_holder_name"), optionalValue(dto.cardHolderName));
    c.set(QStringLiteral("exp_date"), optionalValue(dto.expDate));
    c.set(QStringLiteral("last_four_digits"), optionalValue(dto.lastFourDigits));
    c.set(QStringLiteral("acquiring_bank_code"), none);
    c.set(QStringLiteral("approval_code"), none);
    c.set(QStringLiteral("bank_r_r_n"), optionalValue(dto.bankRRN));
    c.set(QStringLiteral("batch_no"), none);
    c.set(QStringLiteral("roc"), none);
    c.set(QStringLiteral("manual_entry"), dto.manualEntry);
    // These two flags are plain bool in the row, with no state for a missing value, so they get
    // false where the other unfilled columns get NULL.
    c.set(QStringLiteral("pin_verified"), false);
    c.set(QStringLiteral("signature_required"), false);
    c.set(QStringLiteral("credit_note_i_d"), optionalValue(dto.creditNoteID));
    c.set(QStringLiteral("payment_sub_i_d"), optionalValue(dto.paymentSubID));
    c.set(QStringLiteral("loyalty_name"), optionalValue(dto.loyaltyName));
    c.set(QStringLiteral("party_name"), optionalValue(dto.partyName));
    c.set(QStringLiteral("pos_date"), optionalValue(dto.posDate));
    c.set(QStringLiteral("payment_terminal"), optionalValue(dto.paymentTerminal));
    // Normalises the status to two exact spellings, so later comparisons need not care about case
    // or spaces: " pending " is stored as PENDING. Any other text, the empty one included, is
    // stored as SUCCESS, so a further status would need its own branch here.
    const bool pending = dto.paymentStatus.trimmed().compare(QLatin1String("PENDING"), Qt::CaseInsensitive) == 0;
    c.set(QStringLiteral("payment_status"), pending ? QStringLiteral("PENDING") : QStringLiteral("SUCCESS"));
    c.set(QStringLiteral("collected_by"), none);
    c.set(QStringLiteral("creation_date_local"), optionalValue(dto.creationDateLocal));
    c.set(QStringLiteral("creation_date_u_t_c"), optionalValue(dto.creationDateUTC));
    c.set(QStringLiteral("updated_at"), optionalValue(dto.updatedAt));
    return c;
}

}  // namespace zt_database
