#include "rodi/domain/models/use_case_params.h"

namespace rodi {

EWayBillFormDetails EWayBillFormDetails::normalised() const {
    EWayBillFormDetails out = *this;
    for (QString* text : {&out.supplyType, &out.subSupplyType, &out.documentType, &out.documentNumber,
                          &out.transportMode, &out.distance, &out.transporterGstin, &out.transporterName,
                          &out.transportDocumentDate, &out.transportDocumentNumber, &out.vehicleNumber,
                          &out.shippingAddressLine1, &out.shippingAddressLine2, &out.shippingLocation,
                          &out.shippingPinCode, &out.shippingState}) {
        *text = text->trimmed();
    }
    out.supplyType = out.supplyType.toUpper();
    return out;
}

}  // namespace rodi
