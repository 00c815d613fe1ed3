#pragma once

#include <optional>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GST_DATA_FIELDS(F)          \
    F(Text, Gstin, "Gstin")            \
    F(Text, TradeName, "TradeName")    \
    F(Text, LegalName, "LegalName")    \
    F(Int, StateCode, "StateCode")     \
    F(Text, AddrBnm, "AddrBnm")        \
    F(Text, AddrBno, "AddrBno")        \
    F(Int, AddrFlno, "AddrFlno")       \
    F(Text, AddrSt, "AddrSt")          \
    F(Text, AddrLoc, "AddrLoc")        \
    F(Text, TxpType, "TxpType")        \
    F(Text, BlkStatus, "BlkStatus")    \
    F(Text, Status, "Status")          \
    F(Int, AddrPncd, "AddrPncd")       \
    F(Text, DtReg, "DtReg")            \
    F(Text, DtDReg, "DtDReg")          \
    F(Text, state, "state")

// The registration data of a GST number: building name and number, floor,
// street, locality, postal code.
struct GstData {
    ZT_GST_DATA_FIELDS(ZT_FIELD_DECLARE)

    static GstData fromJson(const Json& json);
    Json toJson() const;
};

// The reply of the GST number look-up.
struct GstDetailsResponse {
    bool status = false;
    std::optional<GstData> data;
    QString message;

    static GstDetailsResponse fromJson(const Json& json);
    // "status", "message", "data" (null when absent), in that order.
    Json toJson() const;
};

}  // namespace zt_core
