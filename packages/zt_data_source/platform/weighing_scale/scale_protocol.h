#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "zt_core/models/peripherals/weighing_scale.h"

namespace zt_data_source {

// The id of a scale: the transport's name, "|", then for USB
// "vendor:product:identifier" and for Bluetooth the address (trimmed).
QString buildScaleId(const QString& identifier, zt_core::ScaleTransportType transport,
                     const std::optional<QString>& vendorId = std::nullopt,
                     const std::optional<QString>& productId = std::nullopt);

// The weight a scale's answer holds: its first decimal number (digits, a
// point, digits) in kilograms, as "1.500 kg" from 1 up, else whole grams
// ("125 g"). A minus sign right before the number is kept ("-500 g",
// "-1.500 kg"): a reading below zero must never bill as a positive weight.
// No decimal number (a bare "500" too): none.
std::optional<QString> parseScaleWeight(const QString& text);

// Tab, CR, LF and 32..126 only; an empty packet passes.
bool isPrintableAscii(const QByteArray& packet);

// The bytes in decimal, joined by "," ("5,13,10").
QString bytesJoined(const QByteArray& bytes);
// The bytes in decimal in list form ("[48, 46, 53]").
QString bytesListed(const QByteArray& bytes);

// Whether a paired Bluetooth device's name may be a scale: a blank name
// passes; a name naming an audio, phone, watch, TV or printer device fails.
bool isLikelyWeighingScale(const QString& name);

// The diagnostic console of the device layer (not the log files). Tests
// point it elsewhere to read what was printed.
using ScaleDiagnosticSink = std::function<void(const QString&)>;
ScaleDiagnosticSink& scaleDiagnosticSink();
void scaleDiagnostic(const QString& line);

}  // namespace zt_data_source
