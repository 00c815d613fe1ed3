/*
 * Prepares the e-way bill form for its request: normalised() returns a trimmed copy, and
 * eWayBillValuesOf() joins a form with the seller's store data and the user id. eWayBillValuesOf()
 * takes the texts as they are, so trimming has to come first. It leaves out the customer's name,
 * GST number and fallback address and the item list, which its caller adds.
 */
#include "rodi/domain/models/use_case_params.h"

#include "zt_core/models/session/session_meta.h"

namespace rodi {

EWayBillFormDetails EWayBillFormDetails::normalised() const {
    EWayBillFormDetails out = *this;
    // The pointers lead into the copy, so the form itself is unchanged; a field missing from this
    // list would be copied untrimmed.
    for (QString* text : {&out.supplyType, &out.subSupplyType, &out.documentType, &out.documentNumber,
                          &out.transportMode, &out.distance, &out.transporterGstn, &out.transportName,
                          &out.transportDocumentNumber, &out.vehicleNumber,
                          &out.shippingAddress1, &out.shippingAddress2, &out.shippingLocation,
                          &out.shippingPinCode, &out.shippingState}) {
        *text = text->trimmed();
    }
    out.supplyType = out.supplyType.toUpper();
    return out;
}

zt_core::EWayBillValues eWayBillValuesOf(const EWayBillFormDetails& form, const zt_core::SessionMeta& meta,
                                         qint64 userId) {
    zt_core::EWayBillValues v;
    v.customerAddress1 = form.shippingAddress1;
    v.customerAddress2 = form.shippingAddress2;
    v.customerCity = form.shippingLocation;
    v.customerPincode = form.shippingPinCode;
    v.customerState = form.shippingState;
    v.distance = form.distance;
    v.documentNumber = form.documentNumber;
    v.documentType = form.documentType;
    v.subSupplyType = form.subSupplyType;
    v.supplyType = form.supplyType;
    v.transportMode = form.transportMode;
    v.transporterDocNo = form.transportDocumentNumber;
    v.transporterGSTN = form.transporterGstn;
    v.transporterName = form.transportName;
    v.vehicleNo = form.vehicleNumber;
    // A form without a transport document date leaves the value at its default.
    if (form.transportDocumentDate) {
        v.transportDocumentDate = zt_core::EWayBillRequestItem::transportDocumentDateValue(*form.transportDocumentDate);
    }
    v.sellerName = meta.store.storeName;
    v.sellerAddress1 = meta.store.addressLine1;
    v.sellerCity = meta.store.city;
    v.sellerState = meta.store.state;
    v.sellerPincode = meta.store.pincode;
    v.sellerGSTN = meta.store.gstNumber;
    v.userID = userId;
    return v;
}

}  // namespace rodi
