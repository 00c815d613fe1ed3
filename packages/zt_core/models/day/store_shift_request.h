#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The notes or coins of one denomination counted at a shift's opening or
// closing; written with their value, count × denomination.
struct TenderDeclaration {
    qint64 tenderType = 0;  // the denomination
    qint64 totalTenderCount = 0;

    qint64 totalTenderValue() const { return totalTenderCount * tenderType; }
    Json toJson() const;

    bool operator==(const TenderDeclaration&) const = default;
};

// The body of shift open and close, and of the open shift that the shift
// table hands back.
struct StoreShiftRequest {
    QString batchID;
    QString userName;
    QString startDateLocal;
    std::optional<QString> closeDateLocal;
    std::optional<QString> timezone;
    qint64 isActive = 1;
    QString deviceID;
    double batchOpenTenderAmount = 0;
    double batchCloseTenderAmount = 0;
    double batchSales = 0;
    double batchVariance = 0;
    std::optional<QString> batchVarianceRemarks;
    std::optional<QString> posDate;  // written as its date part alone
    // Sent only when present.
    std::optional<std::vector<TenderDeclaration>> tenderDeclarations;

    StoreShiftRequest copyWith(const QString& newBatchID) const;
    Json toJson() const;

    bool operator==(const StoreShiftRequest&) const = default;
};

}  // namespace zt_core
