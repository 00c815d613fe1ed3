#include "rodi/domain/billing/scan_mode/scan_mode_scan_flow.h"

namespace rodi {

ScanModeScanFlow::ScanModeScanFlow(BarcodeProductCubit& lookup, PricingSession pricing, QString noProductFound)
    : lookup_(&lookup), pricing_(std::move(pricing)), noProductFound_(std::move(noProductFound)) {}

QCoro::Task<ScanOutcome> ScanModeScanFlow::scan(QString code, zt_database::BarcodeMatch match) {
    const zt_core::ParsedBarcodePayload payload = zt_core::BarcodePayloadParser::parse(code);
    if (!lookup_) co_return ScanDoNothing{};
    QPointer<BarcodeProductCubit> lookup = lookup_;
    // The holder publishes this lookup's answer as the last step of the
    // call, so it is the state when the call returns, whatever other
    // lookups are still on their way.
    std::optional<zt_core::PricingSessionContext> pricing = pricing_ ? pricing_() : std::nullopt;
    auto finding =
        lookup->findProducts(payload.code, zt_data_source::ProductDaoSource::billing, std::move(pricing), match);
    co_await std::move(finding);
    if (!lookup) co_return ScanDoNothing{};
    co_return decideScanOutcome(lookup->state(), payload, noProductFound_);
}

}  // namespace rodi
