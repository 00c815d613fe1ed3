#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "zt_core/models/store/pricing_session_context.h"

namespace rodi {

// One scanned code to its outcome: the code is parsed, looked up through
// the barcode holder, and the answer is read with this scan's own payload,
// so a second scan before the first answer cannot lend the first product
// its quantity or weight rule.
class ScanModeScanFlow {
public:
    using PricingSession = std::function<std::optional<zt_core::PricingSessionContext>()>;
    ScanModeScanFlow(BarcodeProductCubit& lookup, PricingSession pricing, QString noProductFound);

    // A code typed by hand passes exactThenContaining: it may be a part of
    // a code read off a label.
    QCoro::Task<ScanOutcome> scan(QString code,
                                  zt_database::BarcodeMatch match = zt_database::BarcodeMatch::exactOnly);

private:
    QPointer<BarcodeProductCubit> lookup_;
    PricingSession pricing_;
    QString noProductFound_;
};

}  // namespace rodi
