/*
 * Supplies the logic behind two stock sheets: name clean-up, stock bands, sheet keys, row filters
 * and the two holders that fetch rows. A holder loads from its constructor: load() takes a new
 * generation number and launches a coroutine that awaits the fetch and emits Loaded, Empty or
 * Error only while that number is still current. create() connects a holder to the repository
 * through a use case that the fetch function keeps alive. The register of open sheets stands apart
 * from the holders: it is a process-wide set whose keys callers release themselves with remove().
 */
#include "rodi/domain/inventory/stock_sheets/stock_sheets.h"

#include <exception>
#include <set>

#include <QRegularExpression>

#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/stock_level_repository_impl.h"

namespace rodi {

namespace {

// Built on first use, so it does not depend on the order in which static objects start. The set
// has no lock of its own.
std::set<QString>& sheetKeysInFlight() {
    static std::set<QString> keys;
    return keys;
}

// Replaces every match of `pattern` (digits in group 1) by the character of
// that code in `base`; 0 for digits that do not parse or a code past Unicode.
QString sheetReplaceCodes(const QString& text, const QRegularExpression& pattern, int base) {
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the untouched text since the previous match. The output is not scanned again in
        // the same pass, so "&#38;#66;" becomes "&#66;" and stays that way.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        bool ok = false;
        qulonglong code = m.captured(1).toULongLong(&ok, base);
        // The range is tested before the narrowing below: cast directly, 0x100000041 would wrap to
        // 0x41 and come out as "A". Digits too long for 64 bits fail the parse instead.
        if (!ok || code > 0x10FFFF) code = 0;
        const char32_t character = static_cast<char32_t>(code);
        // A code above 0xFFFF becomes two QChars, a surrogate pair, so the result can be longer
        // than one unit.
        out += QString::fromUcs4(&character, 1);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Rethrowing is the way to reach the text inside an exception_ptr. The pointer must not be null,
// which both callers check first. An exception of another type gives an empty text, which
// friendlyMessage turns into its general message.
QString sheetFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

std::shared_ptr<zt_data_source::stock_level::InventoryRepository> stockSheetRepository() {
    return zt_data_source::stock_level::makeStockLevelInventoryRepository(zt_core::CoreDependencyInjection::locator());
}

}  // namespace

QString unescapeProductName(const QString& text) {
    if (text.isEmpty()) return QString();
    static const QRegularExpression decimal(QStringLiteral("&#(\\d+);"));
    static const QRegularExpression hex(QStringLiteral("&#x([0-9a-fA-F]+);"));
    // The passes feed each other, so their order shows in the result: "&#38;#x41;" becomes
    // "&#x41;" here and "A" in the next pass, while "&amp;#66;" ends as "&#66;" because the
    // numeric passes are over by then.
    QString out = sheetReplaceCodes(text, decimal, 10);
    out = sheetReplaceCodes(out, hex, 16);
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return out;
}

QString friendlyMessage(const QString& failure) {
    if (failure.isEmpty()) return QStringLiteral("Something went wrong. Please try again.");
    // Anchored at the start, so an "Exception:" further inside the text is kept.
    static const QRegularExpression prefix(QStringLiteral("^Exception:\\s*"));
    QString out = failure;
    out.remove(prefix);
    return out;
}

StockTier stockTierOf(qint64 inventory) {
    if (inventory <= 0) return StockTier::red;
    if (inventory < 5) return StockTier::amber;
    return StockTier::green;
}

StockTierColours stockTierColours(StockTier tier) {
    switch (tier) {
        case StockTier::red: return {QStringLiteral("#FFE1E1"), QStringLiteral("#CC5555")};
        case StockTier::amber: return {QStringLiteral("#FEFCE8"), QStringLiteral("#A16207")};
        // Green leaves the switch for the final return, which therefore also serves a value
        // outside the three tiers.
        case StockTier::green: break;
    }
    return {QStringLiteral("#F0FDF4"), QStringLiteral("#15803D")};
}

QString productGroupSheetKey(qint64 productId) { return QStringLiteral("group:%1").arg(productId); }

// Variant ids are written as digits, so "_" cannot collide with one.
QString storeSheetKey(qint64 productId, std::optional<qint64> batchVariantId) {
    return QStringLiteral("store:%1:%2")
            .arg(productId)
            .arg(batchVariantId ? QString::number(*batchVariantId) : QStringLiteral("_"));
}

// insert() tests and claims the key in one step. Whoever gets true must call remove() when the
// sheet closes or fails to open, or that key stays blocked until the process ends.
bool OpenSheetRegister::tryAdd(const QString& key) { return sheetKeysInFlight().insert(key).second; }
void OpenSheetRegister::remove(const QString& key) { sheetKeysInFlight().erase(key); }
bool OpenSheetRegister::contains(const QString& key) { return sheetKeysInFlight().count(key) > 0; }

QString variantsBadge(std::size_t count) { return QStringLiteral("%1 variants").arg(count); }
QString storeTotalBadge(qint64 total) { return QStringLiteral("%1 Total").arg(total); }

// The result points into rows and owns nothing: the caller's vector must outlive it and must not
// be resized meanwhile.
std::vector<const zt_core::BatchVariantRow*> filterVariantRows(const std::vector<zt_core::BatchVariantRow>& rows,
                                                               const QString& query) {
    std::vector<const zt_core::BatchVariantRow*> kept;
    const QString q = query.toLower();
    for (const auto& row : rows) {
        // A missing SKU counts as empty text, so it cannot match a query that holds something.
        if (q.isEmpty() || row.batchVariantName.toLower().contains(q) || row.sku.value_or(QString()).toLower().contains(q)) {
            kept.push_back(&row);
        }
    }
    return kept;
}

// As with the variant rows, the pointers last only as long as the caller's vector stays unchanged.
std::vector<const zt_core::StoreInventoryRow*> filterStoreRows(const std::vector<zt_core::StoreInventoryRow>& rows,
                                                               const QString& query) {
    std::vector<const zt_core::StoreInventoryRow*> kept;
    const QString q = query.toLower();
    for (const auto& row : rows) {
        if (q.isEmpty() || row.storeName.toLower().contains(q)) kept.push_back(&row);
    }
    return kept;
}

// ---- the fetches ----

QCoro::Task<zt_core::ProductGroupResponse> FetchBatchVariantsUseCase::call(qint64 productId) {
    // The copy lives in the coroutine frame and keeps the repository alive until the answer comes,
    // even if this use case is destroyed during the wait.
    const auto repository = repository_;
    auto asking = repository->fetchBatchVariants(productId);
    co_return co_await std::move(asking);
}

QCoro::Task<zt_core::StoreInventoryResponse> FetchStoreInventoryUseCase::call(std::optional<qint64> batchVariantId,
                                                                             qint64 productId, QString userName) {
    const auto repository = repository_;
    auto asking = repository->fetchStoresForProduct(batchVariantId, productId, std::move(userName));
    co_return co_await std::move(asking);
}

// ---- the holders ----

ProductGroupCubit::ProductGroupCubit(qint64 productId, Fetch fetch, QObject* parent)
    : Cubit(ProductGroupLoading{}, parent), productId_(productId), fetch_(std::move(fetch)) {
    // Last in construction, since load() copies the members set above. The caller has no pointer
    // to the holder yet, so it must read the current state after subscribing.
    load();
}

ProductGroupCubit* ProductGroupCubit::create(qint64 productId, QObject* parent) {
    auto useCase = std::make_shared<FetchBatchVariantsUseCase>(stockSheetRepository());
    // The lambda shares ownership of the use case, which lives as long as a copy of the fetch
    // function does. Without a parent the caller has to delete the holder.
    return new ProductGroupCubit(
            productId, [useCase](qint64 id) { return useCase->call(id); }, parent);
}

void ProductGroupCubit::load() {
    // Marks this request as the newest. If load() runs twice, the first holds 1 and the second 2,
    // and a late answer to the first is dropped because 1 is no longer the current number.
    const quint64 mine = ++generation_;
    emitState(ProductGroupLoading{});
    // What the request needs is captured by copy, so the body does not read the holder until it
    // has checked that it still exists.
    launch([fetch = fetch_, id = productId_, mine, self = QPointer<ProductGroupCubit>(this)](
                   zt_core::StateEmitter<ProductGroupState> out) -> QCoro::Task<void> {
        std::optional<zt_core::ProductGroupResponse> answer;
        std::exception_ptr failure;
        try {
            auto asking = fetch(id);
            answer = co_await std::move(asking);
        } catch (...) {
            // Kept for later, so that a failure passes the same check for a closed or reloaded
            // sheet as an answer does.
            failure = std::current_exception();
        }
        // self is tested before generation_ is read through it; the other order would read a
        // destroyed holder.
        if (!out.isAlive() || !self || self->generation_ != mine) co_return;
        if (failure) {
            out(ProductGroupError{friendlyMessage(sheetFailureText(failure))});
        } else if (answer->rows.empty()) {
            // Without a failure the answer has been assigned, so it can be read directly.
            out(ProductGroupEmpty{});
        } else {
            out(ProductGroupLoaded{std::move(answer->rows)});
        }
    });
}

QString sessionExpiredMessage() { return QStringLiteral("Your session has expired. Please log in again."); }

StoreInventoryCubit::StoreInventoryCubit(std::optional<qint64> batchVariantId, qint64 productId, QString userName,
                                         Fetch fetch, QObject* parent)
    : Cubit(StoreInventoryLoading{}, parent),
      batchVariantId_(batchVariantId),
      productId_(productId),
      userName_(std::move(userName)),
      fetch_(std::move(fetch)) {
    load();
}

StoreInventoryCubit* StoreInventoryCubit::create(std::optional<qint64> batchVariantId, qint64 productId, QObject* parent) {
    auto useCase = std::make_shared<FetchStoreInventoryUseCase>(stockSheetRepository());
    // The user name is read once, here, and later loads of this holder reuse it. No name becomes
    // an empty one, which load() answers with the session message.
    return new StoreInventoryCubit(
            batchVariantId, productId, zt_auth::SessionManager::instance().userName().value_or(QString()),
            [useCase](std::optional<qint64> variant, qint64 id, QString user) {
                return useCase->call(variant, id, std::move(user));
            },
            parent);
}

void StoreInventoryCubit::load() {
    const quint64 mine = ++generation_;
    // Tested before Loading is emitted, so no loading state shows when nothing is sent. The name
    // is set only in the constructor, so calling load() again on this holder ends the same way.
    if (userName_.isEmpty()) {
        emitState(StoreInventoryError{sessionExpiredMessage()});
        return;
    }
    emitState(StoreInventoryLoading{});
    launch([fetch = fetch_, variant = batchVariantId_, id = productId_, user = userName_, mine,
            self = QPointer<StoreInventoryCubit>(this)](zt_core::StateEmitter<StoreInventoryState> out) -> QCoro::Task<void> {
        std::optional<zt_core::StoreInventoryResponse> answer;
        std::exception_ptr failure;
        try {
            auto asking = fetch(variant, id, user);
            answer = co_await std::move(asking);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!out.isAlive() || !self || self->generation_ != mine) co_return;
        if (failure) {
            out(StoreInventoryError{friendlyMessage(sheetFailureText(failure))});
        } else if (answer->rows.empty()) {
            out(StoreInventoryEmpty{});
        } else {
            // The total is the one the answer carries; it is not added up from the rows.
            out(StoreInventoryLoaded{std::move(answer->rows), answer->total});
        }
    });
}

}  // namespace rodi

#include "moc_stock_sheets.cpp"
