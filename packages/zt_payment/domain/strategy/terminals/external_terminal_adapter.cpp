#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

#include <QDateTime>

#include "zt_core/network/error_response.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/utils/minor_units.h"
#include "zt_logging/console/developer_console.h"

namespace zt_payment::terminal {

void logRequest(const QString& name, const zt_core::Json& body) {
    zt_core::DevLog::write(QString::fromStdString(zt_core::maskJson(body).dump()), name);
}

QString minorUnitsText(double amount) { return QString::number(zt_core::toMinorUnits(amount)); }

QString firstNonEmpty(std::initializer_list<QString> texts) {
    for (const QString& text : texts) {
        if (!text.isEmpty()) return text;
    }
    return {};
}

QString nowMillisText() { return QString::number(QDateTime::currentMSecsSinceEpoch()); }

RaisedError describeRaised(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const zt_core::ErrorResponse& e) {
        return {e.errorCode, e.message};
    } catch (...) {
        QString text = zt_logging::describeException(std::current_exception());
        return {-1, text.remove(QStringLiteral("Exception:")).trimmed()};
    }
}

}  // namespace zt_payment::terminal
