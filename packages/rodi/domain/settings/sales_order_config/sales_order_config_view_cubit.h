#pragma once

// The read-only view of the sales-order and quotation rules: for a service
// and a scope, each configuration event's actions and fields with the values
// the configuration engine resolves, as the sales-order screens apply them.

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"

namespace rodi {

enum class SoConfigViewStatus { loading, loaded, error };
enum class SoConfigFieldKind { boolean, text };

struct SoConfigFieldView {
    QString label;
    QString description;
    SoConfigFieldKind kind = SoConfigFieldKind::text;
    bool booleanValue = false;  // off for text fields
    QString textValue;          // empty for boolean fields
    bool hasValue() const { return !textValue.isEmpty(); }
};

struct SoConfigActionView {
    QString label;
    std::vector<SoConfigFieldView> fields;
};

struct SoConfigEventView {
    QString label;
    QString description;
    std::vector<SoConfigActionView> actions;
};

struct SalesOrderConfigViewState {
    SoConfigViewStatus status = SoConfigViewStatus::loading;
    QStringList serviceCodes;
    int selectedServiceIndex = 0;
    std::vector<zt_core::SalesOrderConfigScope> scopes;  // chain-wide first
    int selectedScopeIndex = 0;
    std::vector<SoConfigEventView> events;
    std::optional<QString> errorMessage;  // of the first load only

    // The scope at selectedScopeIndex, none when the index is outside scopes.
    std::optional<zt_core::SalesOrderConfigScope> selectedScope() const;
};

class SalesOrderConfigViewCubit : public zt_core::Cubit<SalesOrderConfigViewState> {
    Q_OBJECT
public:
    // Starts `load` at once.
    explicit SalesOrderConfigViewCubit(std::shared_ptr<zt_core::SalesOrderConfigHelper> helper,
                                       QObject* parent = nullptr);

    QCoro::Task<void> load();
    // Another service: its scopes from the chain-wide one, and its events. A
    // switch that fails keeps the previous service, scopes and events
    // together (logged), so the page never shows one service's scopes over
    // another's events.
    QCoro::Task<void> selectService(int index);
    // Another scope of the service: its events; a failure keeps the state.
    QCoro::Task<void> selectScope(int index);

    // "DIRECT_INVOICE_POLICY" reads "Direct Invoice Policy": parts of four or
    // more letters capitalised, shorter ones ("PRE") kept as written.
    static QString prettifyToken(const QString& token);
    // A scope's label: `chainLabel` for the chain-wide one, otherwise the set
    // dimensions (source, location, classification) as "Channel #7 · Store #3".
    static QString scopeLabel(const zt_core::SalesOrderConfigScope& scope, const QString& chainLabel);
    // The field's value as the page shows it, from the engine's answer.
    static SoConfigFieldView fieldView(const zt_core::SoConfigFieldSchema& field, const QString& actionCode,
                                       const zt_core::ResolvedOperationConfig& config);

private:
    // The service's scopes and the events of its chain-wide scope, emitted
    // together unless a later choice came meanwhile; fails as the engine does.
    QCoro::Task<void> applyService(int index, int generation);
    QCoro::Task<std::vector<SoConfigEventView>> eventsFor(QString serviceCode, zt_core::SalesOrderConfigScope scope);

    std::shared_ptr<zt_core::SalesOrderConfigHelper> helper_;
    // A later choice wins: the answer of an earlier switch still out is dropped.
    int generation_ = 0;
};

}  // namespace rodi
