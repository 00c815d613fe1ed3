#pragma once

#include <functional>

#include <QString>

#include "rodi/domain/print_helper/print_helper.h"

class QWidget;

namespace rodi {

// Tells the cashier why a print job failed. Screens call it after every job.
struct PrinterErrorHelper {
    // Nothing in fine dining, for a success, or without a shown screen.
    // Otherwise an error alert with the reason's text in the screen's
    // language; a job that printed nothing also gets a "Reprint" bar that
    // runs `reprint` (when given) and closes.
    static void showPrinterErrorMessage(QWidget* context, const GenericPrintResponse& response,
                                        std::function<void()> reprint = {},
                                        std::function<bool()> isFineDining = {});
    // The alert's text for a failed job.
    static QString messageOf(QWidget* context, const GenericPrintResponse& response);
};

}  // namespace rodi
