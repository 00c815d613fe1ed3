#pragma once

// What the proforma invoice detail decides without a widget: the charge and
// discount ids its bill applies, the texts of its summary card, lines and
// list tile, and the billing screen's parameter that turns it into a bill.

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/models/proforma_data.h"

namespace rodi {

struct ProformaDetailRules {
    // The invoice's charge ids, then every line's, each once in the order
    // first seen; blanks and "0" dropped ("3, 5" and "5,7,0" give 3, 5, 7).
    static QStringList collectChargeIds(const ProformaData& proforma);
    // Every line's discount ids the same way; an invoice keeps none of its own.
    static QStringList collectDiscountIds(const ProformaData& proforma);

    // The status as a cashier reads it: the office's "PIST_" prefix dropped.
    static QString statusText(const QString& status);
    // "No items", "1 item", "5 items".
    static QString itemCountText(int count);
    // The product name in normal case and, when the line has a batch
    // variant name, that name in normal case in parentheses after it.
    static QString lineName(const zt_core::PIDetail& line);
    // "x" and the quantity, whole without decimals ("x2", "x1.5").
    static QString quantityText(double quantity);
    // First, middle and last name with single spaces, the empty ones
    // skipped; empty without a customer.
    static QString customerName(const ProformaData& proforma);
    static QString customerPhone(const ProformaData& proforma);

    // The list tile's creation time: nothing for an empty text, the day and
    // the time of a date-time, and the text as received otherwise.
    struct CreationTime {
        QString date;
        QString time;
    };
    static CreationTime creationTime(const QString& creationTimeLocal);

    // The prefilled cart that processes the invoice, or settles it when
    // `settle`: its lines, its customer (none without one), its discounts
    // and charges by id, titled "Process Order (PI)" or "Settle Order (PI)".
    static std::shared_ptr<InitialCartBillingParam> billingParam(const ProformaData& proforma, bool settle);
};

}  // namespace rodi
