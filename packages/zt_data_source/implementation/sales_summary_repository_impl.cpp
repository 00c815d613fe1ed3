#include "zt_data_source/implementation/sales_summary_repository_impl.h"

#include <set>

#include "zt_core/json/json_parse.h"
#include "zt_core/models/sale/payment_types.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/extensions/report_mappers.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

// The 38 values of a summary item; each is kept under its own name.
#define ZT_SALES_SUMMARY_CACHE_KEYS(X)                                                                        \
    X(sales) X(totalTax) X(totalCharge) X(totalDiscount) X(roundingAmount) X(grossSales) X(netSales)         \
    X(totalNCAmount) X(totalCreditNoteGenerated) X(totalCreditNoteRedeem) X(totalSalesTransactions)          \
    X(totalItemQuantity) X(avgTransactionValue) X(unitsPerTransaction) X(totalOrderCount) X(regularOrderCount) \
    X(ncOrderCount) X(voidOrderCount) X(totalVoidAmount) X(totalOnlineOrders) X(totalOnlineGrossAmt) X(cash)  \
    X(card) X(voucher) X(cheque) X(noCharge) X(wallet) X(creditSales) X(upi) X(loyalty) X(creditNote)        \
    X(eStore) X(bharatQr) X(googlePay) X(dynamicQr) X(bankTransfer) X(bankUssd) X(payWithDuro)

// The takings per tender of a set of orders. Pocket and TDS payments, and the
// kinds listed after pay-with-Duro, count towards no tender.
struct PaymentModeTotals {
    double cash = 0, card = 0, voucher = 0, cheque = 0, noCharge = 0, wallet = 0, creditSales = 0, upi = 0,
           loyalty = 0, creditNote = 0, bharatQr = 0, googlePay = 0, bankTransfer = 0, bankUssd = 0, payWithDuro = 0;

    void add(zt_core::PaymentTypes type, double amount) {
        using T = zt_core::PaymentTypes;
        switch (type) {
            case T::cash: cash += amount; break;
            case T::card: card += amount; break;
            case T::voucher: voucher += amount; break;
            case T::cheque: cheque += amount; break;
            case T::noCharge: noCharge += amount; break;
            case T::wallet:
            case T::ztWallet: wallet += amount; break;
            case T::credit: creditSales += amount; break;
            case T::upi: upi += amount; break;
            case T::loyalty: loyalty += amount; break;
            case T::creditNote: creditNote += amount; break;
            case T::bharatQr: bharatQr += amount; break;
            case T::gPay: googlePay += amount; break;
            case T::bankXFER: bankTransfer += amount; break;
            case T::bankUSSD: bankUssd += amount; break;
            case T::payWithDuro: payWithDuro += amount; break;
            default: break;
        }
    }
};

}  // namespace

zt_core::Json SalesSummaryRepositoryImpl::summaryToJson(const zt_core::SalesSummary& summary,
                                                        const zt_core::SalesSummaryRequest& request) {
    zt_core::Json items = zt_core::Json::array();
    for (const zt_core::SalesSummaryItem& item : summary.data) {
        zt_core::Json object = zt_core::Json::object();
#define ZT_SALES_SUMMARY_WRITE(name) object[#name] = item.name;
        ZT_SALES_SUMMARY_CACHE_KEYS(ZT_SALES_SUMMARY_WRITE)
#undef ZT_SALES_SUMMARY_WRITE
        items.push_back(std::move(object));
    }
    zt_core::Json kept = zt_core::Json::object();
    kept["data"] = std::move(items);
    kept["request"] = request.toJson();
    return kept;
}

std::optional<zt_core::SalesSummary> SalesSummaryRepositoryImpl::summaryFromJson(
    const QString& text, const zt_core::SalesSummaryRequest& request) {
    if (text.isEmpty()) return std::nullopt;
    std::optional<zt_core::Json> parsed;
    try {
        parsed = zt_core::parseJsonText(text.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const zt_core::Json& kept = *parsed;
    const auto asked = kept.find("request");
    if (asked == kept.end() || asked->dump() != request.toJson().dump()) return std::nullopt;
    const auto data = kept.find("data");
    if (data == kept.end() || !data->is_array()) return std::nullopt;
    zt_core::SalesSummary summary;
    for (const zt_core::Json& object : *data) {
        if (!object.is_object()) return std::nullopt;
        zt_core::SalesSummaryItem item;
        bool readable = true;
        auto readNumber = [&object, &readable](const char* key, double& into) {
            const auto it = object.find(key);
            if (it == object.end() || it->is_null()) return;
            if (!it->is_number()) {
                readable = false;
                return;
            }
            into = it->get<double>();
        };
#define ZT_SALES_SUMMARY_READ(name) readNumber(#name, item.name);
        ZT_SALES_SUMMARY_CACHE_KEYS(ZT_SALES_SUMMARY_READ)
#undef ZT_SALES_SUMMARY_READ
        if (!readable) return std::nullopt;
        summary.data.push_back(item);
    }
    return summary;
}

void SalesSummaryRepositoryImpl::keepSummaryIn(zt_core::AppPreference& preferences,
                                               const zt_core::SalesSummary& summary,
                                               const zt_core::SalesSummaryRequest& request) {
    try {
        preferences.putString(QString::fromLatin1(kCacheKey),
                                QString::fromStdString(summaryToJson(summary, request).dump()));
    } catch (const std::exception&) {
        // The caller has its summary; a summary not kept is computed locally next time.
    }
}

QCoro::Task<zt_core::SalesSummary> SalesSummaryRepositoryImpl::getSalesSummary(qint64 chainId,
                                                                              zt_core::SalesSummaryRequest request) {
    // Held here, so a call in flight outlives the repository that started it.
    const auto api = api_;
    const auto preferences = preferences_;
    auto call = mappedServerData<zt_core::SalesSummary>(api, &zt_network::ApiService::getSalesSummary,
                                                        &SalesSummaryMapper::toDomain, chainId, request);
    zt_core::SalesSummary summary = co_await std::move(call);
    keepSummaryIn(*preferences, summary, request);
    co_return summary;
}

QCoro::Task<zt_core::SalesSummary> SalesSummaryRepositoryImpl::getSalesSummaryFromLocal(
    zt_core::SalesSummaryRequest request) {
    std::optional<QString> text;
    try {
        text = preferences_->getString(QString::fromLatin1(kCacheKey));
    } catch (const std::exception&) {
        text.reset();
    }
    if (text) {
        if (auto kept = summaryFromJson(*text, request)) co_return std::move(*kept);
    }
    auto computed = computeLocally(std::move(request));
    co_return co_await std::move(computed);
}

QCoro::Task<zt_core::SalesSummary> SalesSummaryRepositoryImpl::computeLocally(zt_core::SalesSummaryRequest request) {
    const SalesSummaryDaos daos = daos_;
    const QString from = request.fromDate.left(10);
    const QString to = request.toDate.left(10);

    // Only the asked days' rows: a year of orders read whole to sum one day
    // took a second.
    auto readOrders = daos.orders->getCreatedOnDays(from, to);
    const auto orders = co_await std::move(readOrders);
    double tax = 0, discount = 0, sales = 0;
    qint64 inRange = 0;
    std::set<QString> counted;
    for (const auto& order : orders) {
        if (!order.creationDateLocal || order.creationDateLocal->size() < 10) continue;
        const QString day = order.creationDateLocal->left(10);
        if (day < from || day > to) continue;
        ++inRange;
        if (order.orderStatus.toUpper() == QLatin1String("CANCELLED")) continue;
        tax += order.taxAmount;
        discount += order.discountAmount;
        sales += order.totalAmount;
        counted.insert(order.orderID);
    }

    double quantity = 0;
    auto readItems = daos.items->getItemsOfOrdersCreatedOnDays(from, to);
    const auto items = co_await std::move(readItems);
    for (const auto& item : items) {
        if (counted.count(item.orderID)) quantity += item.qty;
    }

    PaymentModeTotals tenders;
    if (!counted.empty()) {
        auto readPayments = daos.transactions->getByOrderIds(std::vector<QString>(counted.begin(), counted.end()));
        const auto payments = co_await std::move(readPayments);
        for (const auto& payment : payments) {
            if (payment.paymentStatus.toUpper() != QLatin1String("SUCCESS")) continue;
            tenders.add(zt_core::paymentTypesFromKey(payment.paymentType), payment.amount);
        }
    }

    zt_core::SalesSummaryItem item;
    item.sales = sales;
    item.totalTax = tax;
    item.totalDiscount = discount;
    item.grossSales = sales;
    item.netSales = sales - tax;
    item.totalSalesTransactions = static_cast<double>(inRange);
    item.totalItemQuantity = quantity;
    item.avgTransactionValue = inRange == 0 ? 0.0 : sales / static_cast<double>(inRange);
    item.totalOrderCount = static_cast<double>(inRange);
    item.regularOrderCount = static_cast<double>(inRange);
    item.cash = tenders.cash;
    item.card = tenders.card;
    item.voucher = tenders.voucher;
    item.cheque = tenders.cheque;
    item.noCharge = tenders.noCharge;
    item.wallet = tenders.wallet;
    item.creditSales = tenders.creditSales;
    item.upi = tenders.upi;
    item.loyalty = tenders.loyalty;
    item.creditNote = tenders.creditNote;
    item.bharatQr = tenders.bharatQr;
    item.googlePay = tenders.googlePay;
    item.bankTransfer = tenders.bankTransfer;
    item.bankUssd = tenders.bankUssd;
    item.payWithDuro = tenders.payWithDuro;
    co_return zt_core::SalesSummary{{item}};
}

void registerSalesSummaryRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<SalesSummaryRepository>([&locator]() -> std::shared_ptr<SalesSummaryRepository> {
        return std::make_shared<SalesSummaryRepositoryImpl>(
            locator.get<zt_network::ApiService>(),
            SalesSummaryDaos{locator.get<zt_database::OrderDao>(), locator.get<zt_database::OrderItemDao>(),
                             locator.get<zt_database::OrderTransactionDao>()},
            locator.get<zt_core::AppPreference>());
    });
}

}  // namespace zt_data_source
