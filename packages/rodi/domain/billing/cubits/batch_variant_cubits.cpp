/*
 * The picker's holder keeps the last loaded variants and the attribute definitions as members, and
 * builds each Result from both, so filtering needs no new read. The voucher holder makes a single
 * read per call and stores nothing. Separately, a process-wide map holds one load entry per
 * product id: the first caller does the reading, callers arriving meanwhile wait for the entry's
 * signal, and later ones get the stored list at once. That cache does not touch the picker's
 * members.
 */
#include "rodi/domain/billing/cubits/batch_variant_cubits.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/billing/cubits/located.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

BillingBatchVariantCubit::BillingBatchVariantCubit(std::shared_ptr<GetProductsUseCase> products,
                                                   std::shared_ptr<GetBatchVariantUseCase> variants, QObject* parent)
    : Cubit(BillingBatchVariantInitial{}, parent), products_(std::move(products)), variantReads_(std::move(variants)) {}

// The definitions are awaited before the variants so that the one Result emitted carries both. If
// the variant read fails, variants_ still holds the previous list, and a later filter works on
// that.
QCoro::Task<void> BillingBatchVariantCubit::getBatchProducts(qint64 productId) {
    emitState(BillingBatchVariantLoading{});
    QPointer<BillingBatchVariantCubit> self(this);
    const auto products = givenOrLocated(products_);
    const auto variantReads = givenOrLocated(variantReads_);
    const auto definitions = co_await products->getAllCustomAttributes();
    if (!self) co_return;
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::CustomAttributeDto>>>(&definitions)) {
        attributes_ = ok->data;
    }
    const auto read = co_await variantReads->byProductId(productId);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::BatchVariant>>>(&read)) {
        emitState(BillingBatchVariantError{failed->message});
        co_return;
    }
    variants_ = std::get<zt_core::Result<std::vector<zt_core::BatchVariant>>>(read).data;
    emitState(BillingBatchVariantResult{variants_, attributes_});
}

void BillingBatchVariantCubit::setBatchProducts(std::vector<zt_core::BatchVariant> variants) {
    variants_ = std::move(variants);
    emitState(BillingBatchVariantResult{variants_, attributes_});
}

// Filters the full loaded list, never the previous filter's output, so shortening the text brings
// rows back. variants_ itself is not changed.
void BillingBatchVariantCubit::filterBatchVariant(const QString& text) {
    emitState(BillingBatchVariantResult{add_flow::filterBatchVariants(variants_, text), attributes_});
}

// Emits nothing, on success or failure: the new definitions reach listeners with the next Result
// that is emitted.
QCoro::Task<void> BillingBatchVariantCubit::getCustomAttributes() {
    QPointer<BillingBatchVariantCubit> self(this);
    const auto products = givenOrLocated(products_);
    const auto read = co_await products->getAllCustomAttributes();
    if (!self) co_return;
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::CustomAttributeDto>>>(&read)) {
        attributes_ = ok->data;
    }
}

QCoro::Task<void> BillingBatchVariantCubit::getCustomAttributesByLinkedTo(QStringList attributeIds) {
    zt_logging::debugConsolePrint(QStringLiteral("Getting custom attributes for linkedTo: [%1]")
                                      .arg(attributeIds.join(QStringLiteral(", "))));
    QPointer<BillingBatchVariantCubit> self(this);
    const auto products = givenOrLocated(products_);
    const auto read = co_await products->getCustomAttributesByLinkedTo(attributeIds);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::CustomAttributeDto>>>(&read)) {
        emitState(BillingBatchVariantError{failed->message});
        co_return;
    }
    // Kept apart from attributes_, so this narrower set does not replace the definitions that
    // later Results carry.
    definitions_ = std::get<zt_core::Result<std::vector<zt_core::CustomAttributeDto>>>(read).data;
    emitState(AddBatchVariantList{definitions_});
}

GiftVoucherCubit::GiftVoucherCubit(std::shared_ptr<GetGiftVoucherUseCase> vouchers, QObject* parent)
    : Cubit(GiftVoucherInitial{}, parent), vouchers_(std::move(vouchers)) {}

QCoro::Task<void> GiftVoucherCubit::getGiftVoucher(qint64 productId) {
    emitState(GiftVoucherLoading{});
    QPointer<GiftVoucherCubit> self(this);
    const auto vouchers = givenOrLocated(vouchers_);
    const auto read = co_await vouchers->call(productId);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::GiftVoucher>>(&read)) {
        emitState(GiftVoucherError{failed->message});
        co_return;
    }
    emitState(GiftVoucherResult{std::get<zt_core::Result<zt_core::GiftVoucher>>(read).data});
}

namespace {

// One product's load: waiters of a load under way wait for `finished`.
class DefinitionsLoad : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::vector<zt_core::CustomAttributeDto> definitions;
    void finish(std::vector<zt_core::CustomAttributeDto> loaded) {
        // The list and the flag are set before the signal because a waiter resumed by it reads
        // definitions straight away.
        definitions = std::move(loaded);
        done = true;
        emit finished();
    }
signals:
    void finished();
};

// Entries are shared pointers, so clearing the map drops only its own reference; a load under way
// and its waiters keep theirs.
std::map<qint64, std::shared_ptr<DefinitionsLoad>>& definitionsCache() {
    static std::map<qint64, std::shared_ptr<DefinitionsLoad>> cache;
    return cache;
}

QCoro::Task<std::vector<zt_core::CustomAttributeDto>> readDefinitions(qint64 productId,
                                                                      std::shared_ptr<GetProductsUseCase> products) {
    // An exception leaving this function would skip finish() in load(), and callers waiting on the
    // entry would never be resumed.
    try {
        // A named list: g++ 12 cannot hold a braced list across the suspension.
        std::vector<qint64> wanted{productId};
        const auto details = co_await products->productsByIds(std::move(wanted));
        const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::ProductCompleteDetail>>>(&details);
        if (!ok || ok->data.empty()) co_return {};
        QStringList ids;
        // The ids come as one comma-separated string; blanks around and between commas are
        // dropped, so "12, ,15" gives "12" and "15". When none remain, the second read is skipped.
        for (const QString& part : ok->data.front().stockAttributeIDs.split(QLatin1Char(','))) {
            const QString id = part.trimmed();
            if (!id.isEmpty()) ids << id;
        }
        if (ids.isEmpty()) co_return {};
        const auto read = co_await products->getCustomAttributesByLinkedTo(ids);
        if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::CustomAttributeDto>>>(&read)) {
            co_return found->data;
        }
    } catch (const std::exception&) {
        // Any failure is an empty list: the rows then show no attributes.
    }
    co_return {};
}

}  // namespace

QCoro::Task<std::vector<zt_core::CustomAttributeDto>> BatchVariantAttributeDefs::load(
    qint64 productId, std::shared_ptr<GetProductsUseCase> products) {
    auto& cache = definitionsCache();
    // There is no suspension between this lookup and the insertion below, so a second call on the
    // same thread cannot slip in and start its own read for the same product.
    if (const auto it = cache.find(productId); it != cache.end()) {
        // Copied out of the map because clear() may run during the wait and would invalidate the
        // iterator.
        const std::shared_ptr<DefinitionsLoad> entry = it->second;
        // finished is emitted once per entry, so waiting on an entry that is already done would
        // never end; done has to be tested first.
        if (!entry->done) co_await qCoro(entry.get(), &DefinitionsLoad::finished);
        co_return entry->definitions;
    }
    const auto entry = std::make_shared<DefinitionsLoad>();
    // Stored before the read starts, so calls made during the read find it. If clear() runs
    // meanwhile, this load still completes for its waiters, but the next call reads afresh.
    cache[productId] = entry;
    entry->finish(co_await readDefinitions(productId, givenOrLocated(products)));
    co_return entry->definitions;
}

void BatchVariantAttributeDefs::clear() { definitionsCache().clear(); }

}  // namespace rodi

#include "batch_variant_cubits.moc"

#include "moc_batch_variant_cubits.cpp"
