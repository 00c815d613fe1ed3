#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"

namespace zt_core {
struct SessionMeta;
}

namespace rodi {

// The e-way bill form as the cashier filled it: the customer the goods go to,
// the document, the transport and the shipping address. The order-saving
// state holder keeps one for the next sale; the order detail sends one for
// an existing order.
struct EWayBillFormDetails {
    zt_core::SelectedCustomer customer;
    QString supplyType;  // "O" or "I"
    QString subSupplyType;
    QString documentType;
    QString documentNumber;
    QString transportMode;
    QString distance;
    QString transporterGstn;
    QString transportName;
    std::optional<QDate> transportDocumentDate;
    QString transportDocumentNumber;
    QString vehicleNumber;
    QString shippingAddress1;
    QString shippingAddress2;
    QString shippingLocation;
    QString shippingPinCode;
    QString shippingState;

    // Every text trimmed and the supply type in upper case, as the form
    // hands it on: a stray blank typed into a field never reaches the bill.
    EWayBillFormDetails normalised() const;
};

// The bill's values that come from the form (the shipping address as typed,
// the document and the transport) and from the store as the seller; the
// caller adds the customer, its address fallback and the items.
zt_core::EWayBillValues eWayBillValuesOf(const EWayBillFormDetails& form, const zt_core::SessionMeta& meta,
                                         qint64 userId);

}  // namespace rodi
