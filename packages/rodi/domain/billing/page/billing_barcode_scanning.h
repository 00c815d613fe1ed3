#pragma once

// Scans on the billing page: a complete code (from the keyboard wedge or the
// camera) is parsed, looked up in the local catalogue through the page's
// barcode holder, and its answer becomes a cart line, a choice or a message.
// Each scan's parsed payload travels with its own lookup: lookups run one at
// a time in scan order, so a second scan made before the first answer never
// lends its weight to the first.

#include <deque>
#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"

namespace rodi {

class BillingPageState;

class BillingBarcodeScanning {
public:
    explicit BillingBarcodeScanning(BillingPageState& page) : page_(page) {}

    // The wedge's complete code (logged "Barcode scanned: "), or a code the
    // camera read.
    void handleBarcodeScanned(const QString& code);
    void handleScannedBarcode(const QString& code);
    // The page's listener on the barcode holder: every state.
    void handleBarcodeResultState();

    // The payload whose lookup is answering now; none between lookups.
    const std::optional<zt_core::ParsedBarcodePayload>& answeringPayload() const { return answering_; }
    std::size_t queuedScans() const { return queued_.size(); }

    // A product is sold by the piece when its selling unit id is 1.
    static bool soldByPiece(const zt_core::Product& product) { return product.measurement.soldIn == 1; }
    static QString weighedPieceMessage() {
        return QStringLiteral("This barcode format is supported only for weight items.");
    }

private:
    friend struct BillingBarcodeRun;

    BillingPageState& page_;
    std::deque<zt_core::ParsedBarcodePayload> queued_;
    std::optional<zt_core::ParsedBarcodePayload> answering_;
    bool running_ = false;
};

}  // namespace rodi
