/*
 * Answers customer requests from the server or the local database and brings server data into the
 * customer and address tables. Server calls go through serverData; local work goes through two
 * DAOs. Changes that touch both tables run in one transaction opened on the customer DAO's
 * database, so both DAOs have to work on that database. A single customer fetched online is
 * written only when its snapshot differs from the stored one, while a full download is staged page
 * by page and merged at the end.
 */
#include "zt_data_source/implementation/customer_repository_impl.h"

#include <algorithm>
#include <cmath>

#include "zt_core/network/base_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_data_source/extensions/master_data_mappers.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/entities/customer_entity_mapper.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

namespace {

// Turns absent text into empty text, so the two count as equal when snapshots are compared.
QString customerText(const std::optional<QString>& text) { return text.value_or(QString()); }

// The update and, when it changed no row, the insert of one customer, with
// its addresses replaced when asked; run inside the caller's transaction.
QCoro::Task<int> persistCustomerWork(std::shared_ptr<zt_database::CustomerDao> customers,
                                     std::shared_ptr<zt_database::CustomerAddressDao> addresses,
                                     zt_core::CustomerDTO customer, bool replaceAddresses) {
    auto update = customers->updateDto(customer);
    const int updated = co_await std::move(update);
    // Runs whether or not the update found a row, so a new customer gets its addresses too. When
    // false, the stored addresses are left alone.
    if (replaceAddresses) {
        auto replace = addresses->replaceCustomerAddresses(customer.custID, customer.allAddress());
        co_await std::move(replace);
    }
    // The count decides between update and insert: 1 or more is returned as it is, while 0 means
    // the customer is not stored yet, so it is inserted and 1 is returned.
    if (updated > 0) co_return updated;
    // The move has to come last, since the steps above still read the customer.
    auto insert = customers->insertDto(std::move(customer));
    co_await std::move(insert);
    co_return 1;
}

// Addresses go first, so no address is left without its customer between the two steps. The caller
// supplies the transaction.
QCoro::Task<void> clearCustomersWork(std::shared_ptr<zt_database::CustomerDao> customers,
                                     std::shared_ptr<zt_database::CustomerAddressDao> addresses) {
    auto clearAddresses = addresses->clearTable();
    co_await std::move(clearAddresses);
    auto clearCustomers = customers->clearTable();
    co_await std::move(clearCustomers);
}

}  // namespace

// Builds the form in which syncOnlineCustomer compares two customers as text. Only the fields
// listed here can trigger a write: a change in account details, orders or price list alone does
// not. A new field that should be kept up to date has to be added here as well.
zt_core::Json CustomerRepositoryImpl::customerSnapshot(const zt_core::CustomerDetail& detail, bool withAddresses) {
    const zt_core::CustomerInfo& info = detail.info;
    const std::optional<zt_core::CompanyInfo>& company = detail.companyInfo;
    zt_core::Json snapshot = zt_core::Json::object();
    snapshot["id"] = info.customerID;
    snapshot["type"] = zt_core::toString(info.customerType);
    snapshot["firstName"] = info.firstName;
    snapshot["middleName"] = customerText(info.middleName);
    snapshot["lastName"] = customerText(info.lastName);
    snapshot["phone"] = info.phone;
    snapshot["phoneCode"] = customerText(info.phoneCode);
    snapshot["email"] = info.email;
    snapshot["gender"] = customerText(info.gender);
    snapshot["dob"] = customerText(info.DOB);
    snapshot["anniversary"] = customerText(info.anniversary);
    snapshot["notes"] = customerText(info.notes);
    snapshot["panNumber"] = detail.identity.panNumber;
    snapshot["aadhaarNumber"] = detail.identity.aadhaarNumber;
    snapshot["passportNumber"] = detail.identity.passportNumber;
    // Without a company the fields become empty text, so no company and a company with only empty
    // fields look the same.
    snapshot["companyName"] = company ? company->companyName : QString();
    snapshot["gstNumber"] = company ? company->gstNumber : QString();
    snapshot["customerAccountName"] = company ? company->customerAccountName : QString();
    snapshot["companyContactPersonName"] = company ? customerText(company->companyContactPersonName) : QString();
    snapshot["countryCodeForCompanyPerson"] = company ? company->countryCodeForCompanyPerson : QString();
    snapshot["companyContactPersonPhone"] = company ? customerText(company->companyContactPersonPhone) : QString();
    // When false, the key is missing from both snapshots and differing addresses go unnoticed.
    if (withAddresses) {
        zt_core::Json addresses = zt_core::Json::array();
        for (const zt_core::CustomerAddress& address : detail.addresses) {
            zt_core::Json entry = zt_core::Json::object();
            entry["type"] = zt_core::toString(address.addressType);
            entry["line1"] = address.addressLine1;
            entry["line2"] = address.addressLine2;
            entry["city"] = address.city;
            entry["state"] = address.state;
            entry["country"] = address.country;
            entry["pincode"] = address.pincode;
            entry["phone"] = address.phone;
            // The order counts: the same two addresses the other way round give a different text.
            addresses.push_back(std::move(entry));
        }
        snapshot["addresses"] = std::move(addresses);
    }
    return snapshot;
}

// Searches on the server and within a store, unlike the chain-wide calls below; searchCustomerInDB
// is its local counterpart.
QCoro::Task<zt_core::CustomerResponse> CustomerRepositoryImpl::searchCustomer(qint64 storeId,
                                                                               zt_core::CustomerSearchRequest request) {
    return serverData(api_, &ApiService::searchCustomer, storeId, std::move(request));
}

QCoro::Task<zt_core::CustomerCreationResponse> CustomerRepositoryImpl::createCustomer(
    qint64 chainId, zt_core::CustomerCreateRequest request) {
    return serverData(api_, &ApiService::createCustomer, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> CustomerRepositoryImpl::updateCustomerPhone(
    qint64 chainId, zt_core::UpdateCustomerPhoneRequest request) {
    return serverData(api_, &ApiService::updateCustomerPhone, chainId, std::move(request));
}

// The request is turned into JSON here and the key is passed on unchanged. A caller that repeats
// the same payment has to send the same key for it to be recognised as a repeat.
QCoro::Task<zt_core::CreditInvoiceResponse> CustomerRepositoryImpl::advancePayment(qint64 chainId,
                                                                                   zt_core::CreditInvoicePayment request,
                                                                                   QString idempotencyKey) {
    return serverData(api_, &ApiService::advancePaymentRaw, chainId, request.toJson(), std::move(idempotencyKey));
}

// Fetches one page and stores nothing; downloadCustomers calls it once per page.
QCoro::Task<zt_core::CustomerInfoResponse> CustomerRepositoryImpl::getAllCustomers(qint64 chainId,
                                                                                   zt_core::PageRequest page) {
    return serverData(api_, &ApiService::getAllCustomers, chainId, page);
}

QCoro::Task<std::optional<zt_core::CustomerDetail>> CustomerRepositoryImpl::getCustomerById(qint64 customerId) {
    // This copy of the pointer lives in the coroutine frame and keeps the DAO alive across the
    // await, even if the repository is destroyed meanwhile. The other local reads do the same.
    const auto dao = customers_;
    auto read = dao->getCustomerById(customerId);
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<zt_core::CustomerInfo>> CustomerRepositoryImpl::getCustomersFromDB(zt_core::PageRequest page) {
    const auto dao = customers_;
    auto read = dao->getCustomers(page);
    const std::vector<zt_database::Customers> rows = co_await std::move(read);
    std::vector<zt_core::CustomerInfo> infos;
    infos.reserve(rows.size());
    for (const auto& row : rows) infos.push_back(zt_database::CustomerEntityMapper::customerInfo(row));
    co_return infos;
}

QCoro::Task<int> CustomerRepositoryImpl::getCustomerCount() {
    const auto dao = customers_;
    auto read = dao->getCustomerCount();
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<zt_core::SearchCustomerResult>> CustomerRepositoryImpl::searchCustomerInDB(QString text,
                                                                                            std::optional<int> limit) {
    const auto dao = customers_;
    auto read = dao->searchCustomer(std::move(text), limit);
    const std::vector<zt_database::Customers> rows = co_await std::move(read);
    std::vector<zt_core::SearchCustomerResult> results;
    results.reserve(rows.size());
    for (const auto& row : rows) results.push_back(CustomerExt::toSearchCustomerResult(row));
    co_return results;
}

// Returns how many customers were handed in, not how many rows changed. An empty list gives 0
// without touching the database.
QCoro::Task<qint64> CustomerRepositoryImpl::insertCustomers(std::vector<zt_core::CustomerDTO> customers) {
    if (customers.empty()) co_return 0;
    // Read before the list is moved away below.
    const qint64 given = static_cast<qint64>(customers.size());
    const auto dao = customers_;
    auto write = dao->storeDownloadedPage(std::move(customers));
    co_await std::move(write);
    co_return given;
}

QCoro::Task<int> CustomerRepositoryImpl::persistCustomer(zt_core::CustomerDTO customer, bool replaceAddresses) {
    const auto customers = customers_;
    const auto addresses = addresses_;
    // The lambda captures copies and not the repository, and persistCustomerWork takes its
    // parameters by value, so the work does not depend on the lambda or this object once it is
    // running.
    auto work = customers->attachedDatabase().transaction<int>([=] {
        return persistCustomerWork(customers, addresses, customer, replaceAddresses);
    });
    co_return co_await std::move(work);
}

// Always replaces the stored addresses with those in the DTO, and inserts the customer when it is
// not stored yet.
QCoro::Task<int> CustomerRepositoryImpl::updateCustomer(zt_core::CustomerDTO customer) {
    auto persist = persistCustomer(std::move(customer), true);
    co_return co_await std::move(persist);
}

// Compares the server's customer with the stored one, writes it if they differ, reads it back and
// adds the parts that come only from the reply.
QCoro::Task<zt_core::CustomerDetail> CustomerRepositoryImpl::syncOnlineCustomer(zt_core::CustomerDto customer) {
    const auto dao = customers_;
    auto readStored = dao->getCustomerById(customer.customerID);
    const std::optional<zt_core::CustomerDetail> stored = co_await std::move(readStored);
    const zt_core::CustomerDetail fresh = zt_core::CustomerDetail::fromDTO(customer);
    bool validAddresses = false;
    // One valid address is enough: with one valid and one invalid, the whole list is compared and
    // replaced. With none, addresses are left out of the comparison and the stored ones are kept.
    for (const zt_core::CustomerAddress& address : fresh.addresses) validAddresses = validAddresses || address.isAddressValid();

    // The test for a missing row comes first, so stored is not dereferenced when it is empty.
    const bool differs = !stored || customerSnapshot(*stored, validAddresses).dump() !=
                                        customerSnapshot(fresh, validAddresses).dump();
    if (differs) {
        auto persist = persistCustomer(SearchCustomerDtoMapper::toMainDto(customer), validAddresses);
        co_await std::move(persist);
    }

    // Read again even when nothing was written, so the result reflects the database; if the row is
    // still not found, the server's version is returned.
    auto readAgain = dao->getCustomerById(customer.customerID);
    const std::optional<zt_core::CustomerDetail> saved = co_await std::move(readAgain);
    if (!saved) co_return fresh;
    zt_core::CustomerDetail merged = *saved;
    // These three are not part of the snapshot, so the stored copy may be behind; they are taken
    // from the reply every time.
    merged.accountDetail = fresh.accountDetail;
    merged.orders = fresh.orders;
    merged.priceListId = customer.priceListID;
    co_return merged;
}

// Clears both tables in one transaction, so a failure in either keeps both.
QCoro::Task<void> CustomerRepositoryImpl::clearCustomers() {
    const auto customers = customers_;
    const auto addresses = addresses_;
    auto work = customers->attachedDatabase().transaction<void>([=] { return clearCustomersWork(customers, addresses); });
    co_await std::move(work);
}

// Returns the sum of the counts reported while staging the pages, or 0 when customers are kept
// online. Progress is optional.
QCoro::Task<qint64> CustomerRepositoryImpl::downloadCustomers(qint64 chainId, bool addCustomerOnline,
                                                              std::function<void(qint64 page, qint64 pages)> onProgress) {
    // In this mode nothing is downloaded: the local customers and addresses are removed and
    // onProgress is not called.
    if (addCustomerOnline) {
        auto clear = clearCustomers();
        co_await std::move(clear);
        co_return 0;
    }
    // The pages are staged and brought in together after the last one: a
    // page that fails leaves every stored customer and address as it was.
    const auto dao = customers_;
    // C++ does not allow co_await inside a catch block, so the failure is carried out of it and
    // handled below, where the staged pages can be discarded.
    std::exception_ptr failure;
    qint64 stored = 0;
    try {
        auto open = dao->openStagedDownload();
        co_await std::move(open);
        auto first = getAllCustomers(chainId, zt_core::PageRequest{1, kDownloadPageSize});
        zt_core::CustomerInfoResponse page = co_await std::move(first);
        // Rounds up so that a partly filled last page is fetched: were the page size 100, 250
        // customers would give 2.5 and so 3 pages. The cast to double keeps the fraction. A count
        // of 0 or less gives 0 pages.
        const qint64 pages =
            page.custCount > 0 ? static_cast<qint64>(std::ceil(static_cast<double>(page.custCount) / kDownloadPageSize))
                               : 0;
        auto stageFirst = dao->stageDownloadedPage(std::move(page.customers));
        stored = co_await std::move(stageFirst);
        // The first page is reported after it is staged, later ones before they are fetched. With
        // 0 pages the total is shown as 1, so progress never reads 1 of 0.
        if (onProgress) onProgress(1, std::max<qint64>(pages, 1));
        // Page 1 is already staged, so 0 or 1 pages skip the loop. The total comes from the first
        // reply and is not updated by later ones.
        for (qint64 number = 2; number <= pages; ++number) {
            if (onProgress) onProgress(number, pages);
            auto next = getAllCustomers(chainId, zt_core::PageRequest{number, kDownloadPageSize});
            zt_core::CustomerInfoResponse more = co_await std::move(next);
            auto stageNext = dao->stageDownloadedPage(std::move(more.customers));
            stored += co_await std::move(stageNext);
        }
        // Reached only when every page was staged; until then the downloaded customers are only in
        // the staging area.
        auto merge = dao->mergeStagedDownload();
        co_await std::move(merge);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            auto discard = dao->discardStagedDownload();
            co_await std::move(discard);
        } catch (...) {
            // The pair goes with the connection anyway; the download's own failure is the one to report.
        }
        // Rethrown after the discard, so the caller gets the download's error and the search is
        // not prepared.
        std::rethrow_exception(failure);
    }
    // The search's texts are read now, not at the first keystroke.
    auto prepare = dao->prepareSearch();
    // Outside the try: a failure here reaches the caller, but the merged customers stay.
    co_await std::move(prepare);
    co_return stored;
}

// The dependencies are looked up when the factory runs, not at registration, so they may be
// registered later. The locator is captured by reference and has to outlive the factory; each run
// builds a new repository.
void registerCustomerRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<CustomerRepository>([&locator]() -> std::shared_ptr<CustomerRepository> {
        return std::make_shared<CustomerRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                        locator.get<zt_database::CustomerDao>(),
                                                        locator.get<zt_database::CustomerAddressDao>());
    });
}

}  // namespace zt_data_source
