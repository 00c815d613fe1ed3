#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/customer/address.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/customer_rows.h"

// The customers and their addresses. No customer row, address or search
// text is ever logged: they hold phone, PAN, Aadhaar and passport numbers.

namespace zt_database {

// The addresses of the customers, any number per customer.
class CustomerAddressDao
    : public BaseDao<CustomerAddresses, zt_core::Address, CustomerAddressEntityTable> {
public:
    using BaseDao::BaseDao;

    CustomerAddressEntityTable& table() override { return attachedDatabase().customerAddressEntity(); }
    // The address upserted through its change set (AddressEntityMapper2).
    QCoro::Task<qint64> insertDto(zt_core::Address dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insertCompanion(CustomerAddressEntityCompanion companion);
    // Every address of the customer `customerId` (a customer id, not an
    // address id); the number deleted.
    QCoro::Task<int> deleteById(qint64 customerId);
    // The customer's addresses replaced by `addresses`, each taking the
    // customer id, in one worker job; no transaction of its own (the caller's
    // holds it). The sum of the row ids written.
    QCoro::Task<qint64> replaceCustomerAddresses(qint64 customerId, std::vector<zt_core::Address> addresses);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::Address& dto) override;
};

class CustomerDao : public BaseDao<Customers, zt_core::CustomerDTO, CustomerEntityTable> {
public:
    using BaseDao::BaseDao;

    CustomerEntityTable& table() override { return attachedDatabase().customerEntity(); }

    // The customer with every address (in stored order), the zero account
    // detail and no orders; none when no row has the id.
    QCoro::Task<std::optional<zt_core::CustomerDetail>> getCustomerById(qint64 customerId);
    // One page, highest customer id first: the ids below the page's last
    // key when it has one, else the page's offset.
    QCoro::Task<std::vector<Customers>> getCustomers(zt_core::PageRequest page);
    QCoro::Task<int> getCustomerCount();
    // Reads the search's texts of the whole table now (after a download), so
    // that the first keystroke does not.
    QCoro::Task<void> prepareSearch();
    // The customers whose first, middle or last name or phone contains the
    // text, each column alone (LIKE: A-Z in any case; the text is bound as
    // it is, so its % and _ stay wildcards). Unordered; type-ahead callers
    // pass a limit (suggestions of 20), without one every match is read.
    QCoro::Task<std::vector<Customers>> searchCustomer(QString text, std::optional<int> limit = std::nullopt);

    // Whole-row upsert: columns without a value keep what is stored.
    QCoro::Task<qint64> insert(Customers row) { return upsertOnWorker(std::move(row)); }
    // The record's row upserted (CustomerMapper::toEntity).
    QCoro::Task<qint64> insertDto(zt_core::CustomerDTO dto) override { return insertOnWorker(std::move(dto)); }
    // The stored customer of the record's id updated with every column but
    // the seat number; the rows changed, 0 when it is not stored (nothing is
    // inserted then).
    QCoro::Task<int> updateDto(zt_core::CustomerDTO dto);

    // A downloaded page of customers: per customer the update of a stored
    // row (every column but the seat number, updated_at from the creation
    // time) or the insert of a new one, and its addresses replaced by its
    // address list (or, without one, the one billing address made from its
    // own fields), the whole page in one transaction, so downloading a
    // customer again leaves one copy of each address and a refused record
    // keeps the page's stored customers. The customers given.
    QCoro::Task<qint64> storeDownloadedPage(std::vector<zt_core::CustomerDTO> customers);

    // The staged customer download: the pages go into a staging pair (TEMP
    // copies of the customer and address tables, the address copy referring
    // to the customer copy) and come in together after the last page, so a
    // download that fails on a later page leaves every stored customer and
    // address as it was. `openStagedDownload` makes a new, empty pair (one a
    // failed download left is dropped first); `stageDownloadedPage` writes a
    // page into it as `storeDownloadedPage` writes the tables (the customers
    // given); `mergeStagedDownload` brings it in, in one transaction: each
    // staged customer written over the stored one of its id (or added) with
    // its addresses replaced by the staged ones, the customers the download
    // does not name left with theirs, the pair dropped (the customers
    // merged); `discardStagedDownload` drops the pair, the tables untouched.
    QCoro::Task<void> openStagedDownload();
    QCoro::Task<qint64> stageDownloadedPage(std::vector<zt_core::CustomerDTO> customers);
    QCoro::Task<qint64> mergeStagedDownload();
    QCoro::Task<void> discardStagedDownload();

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::CustomerDTO& dto) override;

private:
    QCoro::Task<qint64> writeDownloadedPage(std::shared_ptr<const std::vector<zt_core::CustomerDTO>> page, bool staged);
};

}  // namespace zt_database
