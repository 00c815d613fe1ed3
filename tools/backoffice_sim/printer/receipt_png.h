#pragma once

#include <QImage>
#include <QString>

#include "tools/backoffice_sim/printer/escpos_decoder.h"

namespace backoffice_sim {

// A picture of the printed roll: text in a fixed-width font at the printer's
// alignment, QR codes drawn by libqrencode, Code 128 bars by libzint, raster
// images as sent, and marks for the feed, the cut and the drawer pulse.
// Needs a QGuiApplication (fonts).
QImage drawReceipt(const PrintedDocument& document, int paperMm = 80);
bool writeReceiptPng(const PrintedDocument& document, const QString& path, int paperMm = 80);

}  // namespace backoffice_sim
