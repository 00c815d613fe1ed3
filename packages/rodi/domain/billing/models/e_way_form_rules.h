#pragma once

// What the e-way bill form decides without its widgets: the options of its
// drop-downs, which keys each field takes, the customer address it copies
// and the range of the transport document date.

#include <optional>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "rodi/domain/models/e_way_bill_form_details.h"
#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/selected_customer.h"

namespace rodi {

struct EWayFormRules {
    static QStringList subSupplyTypes();   // "Select" first
    static QStringList documentTypes();    // "Select" first
    // The whole text a field may hold after a keystroke.
    static QRegularExpression supplyTypePattern();     // one of o, O, i, I
    static QRegularExpression transportModePattern();  // one digit 1 to 4
    static QRegularExpression digitsPattern();         // digits only
    static QRegularExpression pinCodePattern();        // at most six digits
    // The first address with line 1, city, state, country and pin code
    // filled, else the first; none without a customer or addresses.
    static std::optional<zt_core::CustomerAddress> customerShippingAddress(
        const std::optional<zt_core::SelectedCustomer>& customer);
    // The picker's first and last dates around `today` (a year each way) and
    // the initial date moved into them.
    static QDate firstDate(QDate today) { return today.addYears(-1); }
    static QDate lastDate(QDate today) { return today.addYears(1); }
    static QDate initialDate(std::optional<QDate> picked, QDate today);
};

}  // namespace rodi
