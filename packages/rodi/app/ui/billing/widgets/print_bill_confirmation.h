#pragma once

#include <functional>

class QWidget;

namespace rodi {

// Asks before a table's bill is saved (and printed, with `shouldPrint`):
// once saved, the table's items cannot change. A tap outside does not close
// it; the close icon and "No, Cancel" only close it; the main button closes
// it first and then runs `onConfirm`. Gives the dialog's view.
QWidget* showPrintBillConfirmation(QWidget* context, std::function<void()> onConfirm, bool shouldPrint);

}  // namespace rodi
