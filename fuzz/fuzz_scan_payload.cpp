// What a barcode scanner types and what a weighing scale sends, line by line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "zt_core/scan_payload/barcode_payload_parser.h"

using namespace zt_core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ParsedBarcodePayload payload = BarcodePayloadParser::parse(text);
    if (payload.rule) {
        // A weighed item: a positive weight, a code that keeps the prefix, and the
        // kilograms that the grams make.
        if (payload.quantity <= 0 || payload.code.size() <= payload.rule->prefix.size()) std::abort();
        if (payload.quantityValue != static_cast<double>(payload.quantity) / 1000.0) std::abort();
        if (!payload.code.startsWith(payload.rule->prefix, Qt::CaseInsensitive)) std::abort();
    } else if (payload.code != text.trimmed() || payload.quantity != 1 || payload.quantityValue != 1.0) {
        std::abort();
    }
    const WeightReading reading = WeightPayloadParser::parse(text);
    if (reading.raw != text) std::abort();
    return 0;
}
