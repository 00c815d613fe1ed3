#pragma once

// The store's predefined remarks of one type, from the local remark table.

#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/restaurant/global_remark.h"

namespace rodi {

struct GlobalRemarksInitial {};
struct GlobalRemarksLoading {};
struct GlobalRemarksResult {
    std::vector<zt_core::GlobalRemark> remarks;
};
struct GlobalRemarksError {
    QString message;
};
using GlobalRemarksState = std::variant<GlobalRemarksInitial, GlobalRemarksLoading, GlobalRemarksResult, GlobalRemarksError>;

class GlobalRemarksCubit : public zt_core::Cubit<GlobalRemarksState> {
    Q_OBJECT
public:
    explicit GlobalRemarksCubit(QObject* parent = nullptr) : Cubit(GlobalRemarksInitial{}, parent) {}

    QCoro::Task<void> getGlobalRemarks(QString type);
};

// The sheet's rules: managing is off for the aggregator's cancel reasons, and
// a typed or reworded remark is trimmed and kept only when not blank.
struct RemarkRules {
    static bool canManageRemarks(const QString& type) { return type != QLatin1String("URBANPIPER_CANCEL"); }
    // A new remark of the sheet's type with a millisecond id, or none.
    static std::optional<zt_core::GlobalRemark> added(const QString& text, const QString& type);
    // The listed remark with the new text (id and type kept), or none.
    static std::optional<zt_core::GlobalRemark> reworded(const zt_core::GlobalRemark& listed, const QString& text);
};

}  // namespace rodi
