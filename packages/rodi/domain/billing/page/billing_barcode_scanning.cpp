/*
 * Turns scanned codes into cart additions, one at a time. A code is parsed and queued, a single
 * running loop looks each one up through the barcode holder, and the holder's new state is
 * answered by handleBarcodeResultState(): with a message, a chooser, a tap, the batch page or a
 * direct addition. The payload under lookup travels from the loop to that handler in answering_,
 * so it must be set before the lookup starts. Work that waits runs in coroutines that check the
 * page again after each await.
 */
#include "rodi/domain/billing/page/billing_barcode_scanning.h"

#include <QPointer>

#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kScanTag = QStringLiteral("BillingBarcodeScanning");

// The unit lookup is optional: where it is not registered, the resolver is built with a null
// pointer instead of asking the locator for it.
BarcodeQuantityResolver quantityResolver() {
    std::shared_ptr<GetMeasurementUnit> units;
    if (zt_core::CoreDependencyInjection::isRegistered<GetMeasurementUnit>()) {
        units = zt_core::CoreDependencyInjection::inject<GetMeasurementUnit>();
    }
    return BarcodeQuantityResolver(std::move(units));
}

// A payload for a line found without one: its own code, 1 of it.
zt_core::ParsedBarcodePayload payloadOr(const std::optional<zt_core::ParsedBarcodePayload>& payload, qint64 id) {
    return payload ? *payload : zt_core::ParsedBarcodePayload::raw(QString::number(id));
}

}  // namespace

// The scan's coroutines: each holds the page by a guard, never the concern.
struct BillingBarcodeRun {
    // One lookup at a time, in scan order; the holder's answer is handled by
    // the listener while `answering_` names its payload.
    static QCoro::Task<void> lookups(QPointer<BillingPageState> page) {
        // Checked anew on each round, since the page can be closed or destroyed during a lookup.
        // Codes scanned meanwhile are picked up by the same loop.
        while (page && page->mounted() && !page->barcode().queued_.empty()) {
            BillingBarcodeScanning& scans = page->barcode();
            // Set before the lookup, because the handler takes the scanned quantity from here when
            // the state changes.
            scans.answering_ = scans.queued_.front();
            scans.queued_.pop_front();
            auto finding = page->holders().barcodeProduct().findProducts(scans.answering_->code,
                                                                         zt_data_source::ProductDaoSource::billing,
                                                                         page->catalogue().getPricingContext());
            co_await std::move(finding);
            if (!page) co_return;
            // The handler normally has taken the payload already; if no state came, this keeps it
            // from being paired with the next code's result.
            page->barcode().answering_.reset();
        }
        // The next scan may start a new loop from here on.
        if (page) page->barcode().running_ = false;
    }

    static QCoro::Task<void> resolvedProduct(QPointer<BillingPageState> page, zt_core::Product product,
                                             std::optional<zt_core::ParsedBarcodePayload> payload, double quantity) {
        // A piece count needs no unit conversion, so the scanned quantity is used as it is and no
        // price is set. Nothing has been awaited yet, so the page is still there.
        if (BillingBarcodeScanning::soldByPiece(product)) {
            BarcodeAddition add;
            add.product = std::move(product);
            add.quantity = quantity;
            page->host().addScannedProduct(add);
            co_return;
        }
        auto resolving = quantityResolver().resolve(payloadOr(payload, product.id), product, product.price);
        const ResolvedBarcodeQuantity resolved = co_await std::move(resolving);
        // The guard alone is not enough: the page object may still exist after it was unmounted,
        // and then nothing may be added.
        if (!page || !page->mounted()) co_return;
        BarcodeAddition add;
        add.product = std::move(product);
        add.quantity = resolved.quantity;
        add.measurementUnit = resolved.measurementUnit;
        add.baseUnit = resolved.baseUnit;
        add.updatePrice = resolved.price;
        page->host().addScannedProduct(add);
    }

    static QCoro::Task<void> resolvedBatchVariant(QPointer<BillingPageState> page, zt_core::Product product,
                                                  zt_core::BatchVariant variant,
                                                  std::optional<zt_core::ParsedBarcodePayload> payload,
                                                  double quantity) {
        // A variant without a price of its own falls back to the product's: 0 with a product price
        // of 50 gives 50, while 45 gives 45.
        const double price = variant.sellingPrice > 0 ? variant.sellingPrice : product.price;
        if (BillingBarcodeScanning::soldByPiece(product)) {
            BarcodeAddition add;
            add.product = std::move(product);
            add.quantity = quantity;
            add.batchVariant = std::move(variant);
            // Unlike a plain product, a piece carries its price here, because it can be the
            // variant's own.
            add.updatePrice = price;
            page->host().addScannedProduct(add);
            co_return;
        }
        // The price chosen above goes into the resolver, and the addition takes back the price
        // that comes out of it, together with the quantity and units.
        auto resolving = quantityResolver().resolve(payloadOr(payload, variant.productId), product, price);
        const ResolvedBarcodeQuantity resolved = co_await std::move(resolving);
        if (!page || !page->mounted()) co_return;
        BarcodeAddition add;
        add.product = std::move(product);
        add.quantity = resolved.quantity;
        add.batchVariant = std::move(variant);
        add.updatePrice = resolved.price;
        add.measurementUnit = resolved.measurementUnit;
        add.baseUnit = resolved.baseUnit;
        page->host().addScannedProduct(add);
    }

    static QCoro::Task<void> chooseProduct(QPointer<BillingPageState> page, std::vector<zt_core::Product> products) {
        auto choosing = page->host().chooseScannedProduct(std::move(products));
        const std::optional<zt_core::Product> chosen = co_await std::move(choosing);
        // Dismissing the chooser without a product adds nothing.
        if (!page || !page->mounted() || !chosen) co_return;
        // The choice goes on as a tap, so it takes the same route as a product picked by hand.
        page->host().tapProduct(*chosen);
    }
};

void BillingBarcodeScanning::handleBarcodeScanned(const QString& code) {
    if (!page_.mounted()) return;
    zt_core::DevLog::write(QStringLiteral("Barcode scanned: ") + code);
    handleScannedBarcode(code);
}

void BillingBarcodeScanning::handleScannedBarcode(const QString& code) {
    queued_.push_back(zt_core::BarcodePayloadParser::parse(code));
    // With a loop already running the code only joins the queue, which keeps the lookups in scan
    // order.
    if (running_ || !page_.mounted()) return;
    // Must come before the call: the coroutine starts at once and, if it finishes without
    // suspending, clears the flag itself. Set afterwards, the flag would stay true and block later
    // scans.
    running_ = true;
    zt_logging::runGuarded(BillingBarcodeRun::lookups(QPointer<BillingPageState>(&page_)), kScanTag);
}

void BillingBarcodeScanning::handleBarcodeResultState() {
    // Taken out rather than read, so one payload serves one state; a further state without a
    // payload counts as quantity 1, not weighed.
    const std::optional<zt_core::ParsedBarcodePayload> payload = std::exchange(answering_, std::nullopt);
    const double quantity = payload ? payload->quantityValue : 1.0;
    const bool weighed = payload && payload->isWeighed();
    QPointer<BillingPageState> page(&page_);
    const BarcodeProductState& state = page_.holders().barcodeProduct().state();
    if (const auto* error = std::get_if<BarcodeResultError>(&state)) {
        page_.host().showSnackBar(error->message);
    } else if (std::holds_alternative<EmptyBarcodeResult>(state)) {
        page_.host().showSnackBar(QStringLiteral("No Product Found"));
    } else if (const auto* list = std::get_if<ShowProductList>(&state)) {
        // The coroutines take their products by value, since the holder's next state would replace
        // what these pointers refer to.
        zt_logging::runGuarded(BillingBarcodeRun::chooseProduct(page, list->products), kScanTag);
    } else if (const auto* variant = std::get_if<AddToCartBatchVariant>(&state)) {
        // A weight says nothing about a number of pieces, so such a label is refused with a
        // message instead of being added as a count.
        if (weighed && soldByPiece(variant->product)) {
            page_.host().showSnackBar(weighedPieceMessage());
        } else {
            zt_logging::runGuarded(BillingBarcodeRun::resolvedBatchVariant(page, variant->product,
                                                                           variant->batchVariant, payload, quantity),
                                   kScanTag);
        }
    } else if (const auto* found = std::get_if<AddToCartProduct>(&state)) {
        if (weighed && soldByPiece(found->product)) {
            // The same refusal as for a batch variant.
            page_.host().showSnackBar(weighedPieceMessage());
        } else if (weighed || quantity != 1) {
            // A label for 3 pieces adds 3 directly, and a weighed label is resolved even when its
            // quantity is exactly 1.
            zt_logging::runGuarded(BillingBarcodeRun::resolvedProduct(page, found->product, payload, quantity),
                                   kScanTag);
        } else {
            // A plain code for a single item behaves like a tap, so the product can still open
            // whatever page it needs.
            page_.host().tapProduct(found->product);
        }
    } else if (const auto* variants = std::get_if<ShowBarcodeBatchVariantList>(&state)) {
        // Several batches or variants match, so the page is opened for the choice and nothing is
        // added here.
        page_.host().openBatchVariantPage(variants->product, variants->batchVariants);
    }
}

}  // namespace rodi
