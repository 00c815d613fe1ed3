#pragma once

// The two read-only stock sheets of a product: its batch variants with their
// stock, and its stock (or one variant's) in every store of the chain. Their
// state holders, the register that keeps one sheet per key open, and the
// texts and colours both sheets share. No widget: tested headless.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/inventory/stock_level_sheet_records.h"

namespace zt_data_source::stock_level {
class InventoryRepository;
}

namespace rodi {

// HTML character references of a back-office name made characters: decimal
// "&#66;" and hexadecimal "&#x41;" (lower-case x) first, then "&amp;",
// "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" in that order, so "&amp;lt;"
// ends as "<". A code that does not parse, or lies beyond Unicode, gives 0.
QString unescapeProductName(const QString& text);

// What a sheet shows of a failure: its text without a leading "Exception:"
// and the space after it; "Something went wrong. Please try again." for an
// empty one.
QString friendlyMessage(const QString& failure);

// The colour band of a stock figure: 0 or less red, 1 to 4 amber, 5 and more green.
enum class StockTier { red, amber, green };
StockTier stockTierOf(qint64 inventory);
struct StockTierColours {
    QString chip;
    QString figure;
};
StockTierColours stockTierColours(StockTier tier);

// "group:42", and "store:42:9001" or "store:42:_" without a variant.
QString productGroupSheetKey(qint64 productId);
QString storeSheetKey(qint64 productId, std::optional<qint64> batchVariantId);

// The keys of every sheet open or being opened, process-wide: a second tap on
// the same link while its sheet is up opens nothing. UI thread only.
struct OpenSheetRegister {
    // False when the key is held already.
    static bool tryAdd(const QString& key);
    static void remove(const QString& key);
    static bool contains(const QString& key);
};

// "12 variants"; "15 Total".
QString variantsBadge(std::size_t count);
QString storeTotalBadge(qint64 total);
// Rows whose lower-cased name or SKU holds the query (not trimmed); all for "".
std::vector<const zt_core::BatchVariantRow*> filterVariantRows(const std::vector<zt_core::BatchVariantRow>& rows,
                                                               const QString& query);
// Rows whose lower-cased store name holds the query; all for "".
std::vector<const zt_core::StoreInventoryRow*> filterStoreRows(const std::vector<zt_core::StoreInventoryRow>& rows,
                                                               const QString& query);

// ---- the fetches ----

class FetchBatchVariantsUseCase {
public:
    explicit FetchBatchVariantsUseCase(std::shared_ptr<zt_data_source::stock_level::InventoryRepository> r)
        : repository_(std::move(r)) {}
    QCoro::Task<zt_core::ProductGroupResponse> call(qint64 productId);

private:
    std::shared_ptr<zt_data_source::stock_level::InventoryRepository> repository_;
};

class FetchStoreInventoryUseCase {
public:
    explicit FetchStoreInventoryUseCase(std::shared_ptr<zt_data_source::stock_level::InventoryRepository> r)
        : repository_(std::move(r)) {}
    QCoro::Task<zt_core::StoreInventoryResponse> call(std::optional<qint64> batchVariantId, qint64 productId,
                                                     QString userName);

private:
    std::shared_ptr<zt_data_source::stock_level::InventoryRepository> repository_;
};

// ---- the holders ----

struct ProductGroupLoading {};
struct ProductGroupLoaded {
    std::vector<zt_core::BatchVariantRow> rows;  // never empty
};
struct ProductGroupEmpty {};
struct ProductGroupError {
    QString message;
};
using ProductGroupState = std::variant<ProductGroupLoading, ProductGroupLoaded, ProductGroupEmpty, ProductGroupError>;

class ProductGroupCubit : public zt_core::Cubit<ProductGroupState> {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<zt_core::ProductGroupResponse>(qint64 productId)>;
    // Starts loading at once.
    ProductGroupCubit(qint64 productId, Fetch fetch, QObject* parent = nullptr);
    // Over the service locator's client and the session's chain.
    static ProductGroupCubit* create(qint64 productId, QObject* parent = nullptr);

    // Loading, then Loaded, Empty or Error with the friendly message. An
    // answer arriving after the holder is gone (its sheet closed) is dropped.
    void load();
    qint64 productId() const { return productId_; }

private:
    qint64 productId_;
    Fetch fetch_;
    quint64 generation_ = 0;
};

struct StoreInventoryLoading {};
struct StoreInventoryLoaded {
    std::vector<zt_core::StoreInventoryRow> rows;  // never empty
    qint64 total = 0;
};
struct StoreInventoryEmpty {};
struct StoreInventoryError {
    QString message;
};
using StoreInventoryState =
        std::variant<StoreInventoryLoading, StoreInventoryLoaded, StoreInventoryEmpty, StoreInventoryError>;

// "Your session has expired. Please log in again."
QString sessionExpiredMessage();

class StoreInventoryCubit : public zt_core::Cubit<StoreInventoryState> {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<zt_core::StoreInventoryResponse>(std::optional<qint64> batchVariantId,
                                                                             qint64 productId, QString userName)>;
    // Starts loading at once.
    StoreInventoryCubit(std::optional<qint64> batchVariantId, qint64 productId, QString userName, Fetch fetch,
                        QObject* parent = nullptr);
    // Over the service locator's client; the user name of the session.
    static StoreInventoryCubit* create(std::optional<qint64> batchVariantId, qint64 productId, QObject* parent = nullptr);

    // Without a user name: the session message and no request. Otherwise
    // Loading, then Loaded (rows and total), Empty or Error.
    void load();

private:
    std::optional<qint64> batchVariantId_;
    qint64 productId_;
    QString userName_;
    Fetch fetch_;
    quint64 generation_ = 0;
};

}  // namespace rodi
