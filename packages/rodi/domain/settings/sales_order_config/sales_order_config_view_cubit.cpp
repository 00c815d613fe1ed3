/*
 * Builds a display-ready view of the sales configuration for one service and one scope at a time.
 * The constructor starts load(), which like selectService() goes through applyService() to fetch
 * scopes and events together, while selectScope() rebuilds the events alone; both paths use
 * eventsFor(), which formats each field with fieldView(). The shared generation_ counter orders
 * the requests: each accepted one raises it, and a result whose number is no longer current is
 * dropped. New data is emitted only once it is complete, so a failed switch leaves the previous
 * view in place.
 */
#include "rodi/domain/settings/sales_order_config/sales_order_config_view_cubit.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <QLocale>
#include <QPointer>

#include "zt_core/utils/enum_names.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kSoConfigViewTag = QStringLiteral("SalesOrderConfigView");

// Whole values lose their decimals: 5.0 gives "5", while 2.5 stays "2.5". The 1e15 limit keeps the
// cast well inside the range of qint64, as converting a double beyond it is undefined.
QString soConfigNumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    // The shortest digits that read back as the same double, so 0.1 is shown as "0.1" without a
    // rounding tail.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Type "ALL" or id -1 means the dimension does not narrow the scope; the empty result tells
// scopeLabel() to leave it out. Otherwise a type "STORE" with id 12 gives "Store #12".
QString soConfigDimensionLabel(const QString& type, qint64 id) {
    if (type == QLatin1String("ALL") || id == -1) return {};
    return type.left(1).toUpper() + type.mid(1).toLower() + QStringLiteral(" #") + QString::number(id);
}

}  // namespace

// The range check is needed even after a successful load: applyService() sets the index to 0 also
// when the service has no scopes.
std::optional<zt_core::SalesOrderConfigScope> SalesOrderConfigViewState::selectedScope() const {
    if (selectedScopeIndex < 0 || selectedScopeIndex >= static_cast<int>(scopes.size())) return std::nullopt;
    return scopes[static_cast<size_t>(selectedScopeIndex)];
}

SalesOrderConfigViewCubit::SalesOrderConfigViewCubit(std::shared_ptr<zt_core::SalesOrderConfigHelper> helper,
                                                     QObject* parent)
    : Cubit(SalesOrderConfigViewState{}, parent), helper_(std::move(helper)) {
    // QCoro tasks start running at once, so load() executes up to its first suspension inside the
    // constructor. It reads helper_ there, which is why the helper is set in the initialiser list.
    zt_logging::runGuarded(load(), kSoConfigViewTag);
}

QCoro::Task<void> SalesOrderConfigViewCubit::load() {
    QPointer<SalesOrderConfigViewCubit> self = this;
    const int generation = ++generation_;
    // Starts from a copy of the current state, so a repeated load keeps the earlier scopes and
    // events while it runs.
    SalesOrderConfigViewState loading = state();
    loading.status = SoConfigViewStatus::loading;
    // The order counts: applyService(0, ...) below opens the first code.
    loading.serviceCodes = {QStringLiteral("SALES_ORDER"), QStringLiteral("SALES_QUOTATION")};
    loading.errorMessage.reset();
    emitState(loading);
    try {
        // Thrown inside the try, so a missing helper takes the same path to the error state as a
        // failed read.
        if (!helper_) throw std::runtime_error("The sales configuration is not available");
        co_await applyService(0, generation);
    } catch (const std::exception& failure) {
        // `self` is tested first because generation_ is a member and must not be read once the
        // cubit is destroyed. An overtaken load must not put its error over a newer request's
        // state.
        if (!self || generation != generation_) co_return;
        SalesOrderConfigViewState next = state();
        next.status = SoConfigViewStatus::error;
        next.errorMessage = QString::fromUtf8(failure.what());
        emitState(std::move(next));
    }
}

QCoro::Task<void> SalesOrderConfigViewCubit::selectService(int index) {
    const SalesOrderConfigViewState& now = state();
    if (index == now.selectedServiceIndex || index < 0 || index >= now.serviceCodes.size() || !helper_) co_return;
    const int generation = ++generation_;
    // Copied out of the state before the co_await, since `now` refers to the live state and the
    // log line below needs the code afterwards.
    const QString code = now.serviceCodes[index];
    try {
        co_await applyService(index, generation);
    } catch (const std::exception& failure) {
        // Unlike load(), a failed switch is only logged and emits nothing. The handler uses no
        // members, as the cubit may be gone by then.
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("switch to %1 failed, the previous service stays: %2").arg(code, failure.what()),
            kSoConfigViewTag);
    }
}

QCoro::Task<void> SalesOrderConfigViewCubit::selectScope(int index) {
    const SalesOrderConfigViewState& now = state();
    if (index == now.selectedScopeIndex || index < 0 || index >= static_cast<int>(now.scopes.size()) || !helper_) {
        co_return;
    }
    // The scopes belong to the selected service, so its index must be valid before its code is
    // read below.
    if (now.selectedServiceIndex < 0 || now.selectedServiceIndex >= now.serviceCodes.size()) co_return;
    QPointer<SalesOrderConfigViewCubit> self = this;
    const int generation = ++generation_;
    const QString code = now.serviceCodes[now.selectedServiceIndex];
    try {
        auto building = eventsFor(code, now.scopes[static_cast<size_t>(index)]);
        std::vector<SoConfigEventView> events = co_await std::move(building);
        if (!self || generation != generation_) co_return;
        SalesOrderConfigViewState next = state();
        // The index checked at the start still fits: scopes are replaced only by applyService()
        // under a current generation, and the check above has ruled out a newer request.
        next.selectedScopeIndex = index;
        next.events = std::move(events);
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (const std::exception& failure) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("scope %1 of %2 not read: %3").arg(index).arg(code, failure.what()), kSoConfigViewTag);
    }
}

// Catches nothing itself: load() turns a failure into the error state, selectService() into a log
// entry.
QCoro::Task<void> SalesOrderConfigViewCubit::applyService(int index, int generation) {
    QPointer<SalesOrderConfigViewCubit> self = this;
    const QString code = state().serviceCodes.value(index);
    auto asking = helper_->availableScopes(code);
    std::vector<zt_core::SalesOrderConfigScope> scopes = co_await std::move(asking);
    // Without any scope a default-constructed one is used, so the events are still built and
    // shown.
    const zt_core::SalesOrderConfigScope first = scopes.empty() ? zt_core::SalesOrderConfigScope() : scopes.front();
    auto building = eventsFor(code, first);
    std::vector<SoConfigEventView> events = co_await std::move(building);
    // An overtaken result ends here. The state is copied only after the waiting, so the new one
    // builds on what is current now.
    if (!self || generation != generation_) co_return;
    // Service, scopes and events in one state: never one service's scopes over another's events.
    SalesOrderConfigViewState next = state();
    next.status = SoConfigViewStatus::loaded;
    next.selectedServiceIndex = index;
    next.scopes = std::move(scopes);
    next.selectedScopeIndex = 0;
    next.events = std::move(events);
    next.errorMessage.reset();
    emitState(std::move(next));
}

// Both arguments are taken by value, because a reference into the cubit's state could dangle while
// this coroutine is suspended.
QCoro::Task<std::vector<SoConfigEventView>> SalesOrderConfigViewCubit::eventsFor(QString serviceCode,
                                                                                 zt_core::SalesOrderConfigScope scope) {
    std::vector<SoConfigEventView> events;
    auto loading = helper_->schema();
    // The shared pointer stays in this coroutine for the whole loop and keeps `service`, which
    // points into the schema, alive across the awaits.
    const std::shared_ptr<const zt_core::SalesOrderConfigSchema> schema = co_await std::move(loading);
    const zt_core::SoConfigServiceSchema* service = schema ? schema->service(serviceCode) : nullptr;
    // No schema, or a service it does not know, gives an empty list and not an error.
    if (!service) co_return events;
    for (const auto& [name, eventSchema] : service->events) {
        const auto code = zt_core::enumFromKey<zt_core::SalesOrderConfigEventCode>(eventSchema.key);
        // An event key without a matching enum value cannot be asked for, so that event is left
        // out of the view.
        if (!code) continue;
        auto asking = helper_->forOperation(serviceCode, *code, scope);
        const zt_core::ResolvedOperationConfig config = co_await std::move(asking);
        SoConfigEventView event{eventSchema.label, eventSchema.description, {}};
        for (const auto& [actionName, action] : eventSchema.actions) {
            SoConfigActionView view{action.label, {}};
            for (const auto& [fieldName, field] : action.fields) view.fields.push_back(fieldView(field, action.actionCode, config));
            event.actions.push_back(std::move(view));
        }
        events.push_back(std::move(event));
    }
    co_return events;
}

// The default text is empty, so a field without a value stays blank.
SoConfigFieldView SalesOrderConfigViewCubit::fieldView(const zt_core::SoConfigFieldSchema& field,
                                                       const QString& actionCode,
                                                       const zt_core::ResolvedOperationConfig& config) {
    SoConfigFieldView view{field.label, field.description, SoConfigFieldKind::text, false, {}};
    const QString& key = field.key;
    if (field.isBoolean()) {
        view.kind = SoConfigFieldKind::boolean;
        view.booleanValue = config.boolean(actionCode, key);
        return view;
    }
    const std::optional<zt_core::Json> raw = config.rawValue(actionCode, key);
    if (field.isList()) {
        QStringList shown;
        for (const QString& token : config.stringList(actionCode, key)) shown << prettifyToken(token);
        // The tokens "TAKE_AWAY" and "POS" are shown as "Take Away, POS".
        view.textValue = shown.join(QStringLiteral(", "));
    } else if (field.type == QLatin1String("integer")) {
        // An unset integer stays blank, which keeps it apart from a configured 0.
        const std::optional<qint64> value = config.integerOrNull(actionCode, key);
        if (value) view.textValue = QString::number(*value);
    } else if (field.type == QLatin1String("float")) {
        // A stored empty string counts as not set. Only a real value or a schema default leads to
        // a number; with neither, the text stays blank.
        const bool merged = raw && !(raw->is_string() && raw->get<std::string>().empty());
        if (merged || field.defaultValue) view.textValue = soConfigNumberText(config.number(actionCode, key));
    } else if (field.type == QLatin1String("enum")) {
        view.textValue = prettifyToken(config.string(actionCode, key));
    } else if (field.type == QLatin1String("object")) {
        // A structured value has no one-line form; the schema default is not consulted.
        if (raw) view.textValue = QStringLiteral("—");
    } else {
        view.textValue = config.string(actionCode, key);
    }
    return view;
}

// Parts shorter than four characters keep their case, which leaves short abbreviations readable:
// "SALES_ORDER" becomes "Sales Order", but "PAY_BY_UPI" becomes "PAY BY UPI".
QString SalesOrderConfigViewCubit::prettifyToken(const QString& token) {
    if (token.isEmpty()) return {};
    QStringList parts = token.split(QLatin1Char('_'));
    for (QString& part : parts) {
        if (part.size() >= 4) part = part.left(1).toUpper() + part.mid(1).toLower();
    }
    return parts.join(QLatin1Char(' '));
}

// Joins the dimensions that narrow the scope, in the order source, location, classification. With
// source "ALL", location "STORE" 12 and classification id -1 the label is just "Store #12".
QString SalesOrderConfigViewCubit::scopeLabel(const zt_core::SalesOrderConfigScope& scope, const QString& chainLabel) {
    if (scope.isChain()) return chainLabel;
    QStringList parts;
    for (const QString& part : {soConfigDimensionLabel(scope.sourceType(), scope.sourceId()),
                                soConfigDimensionLabel(scope.locationType(), scope.locationId()),
                                soConfigDimensionLabel(scope.classificationType(), scope.classificationId())}) {
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

}  // namespace rodi

#include "moc_sales_order_config_view_cubit.cpp"
