/*
 * Describes how chosen requests are to go wrong and picks the fault for a request. A fault is made
 * in code by answer or read from text by parse, and FaultTable::take hands out the first one in
 * the table that still applies, using matches for the comparison. Taking a fault can use it up, so
 * the order of requests matters.
 */
#include "tools/backoffice_sim/core/faults.h"

#include "tools/backoffice_sim/core/sim_types.h"

namespace backoffice_sim {

Fault Fault::answer(QByteArray method, QString pattern, int status, QByteArray body, int afterMs) {
    Fault fault;
    fault.method = std::move(method);
    fault.pattern = std::move(pattern);
    fault.kind = FaultKind::status;
    fault.value = status;
    fault.body = std::move(body);
    fault.answerAfterMs = afterMs;
    return fault;
}

std::optional<Fault> Fault::parse(const QString& text) {
    // In "GET /a?x=1=status:503" the last "=" splits off the fault, so a pattern may itself
    // contain "=". Method and pattern are separated at the first space, and leading slashes are
    // dropped from the pattern.
    const qsizetype eq = text.lastIndexOf(u'=');
    const qsizetype space = text.indexOf(u' ');
    if (eq < 0 || space < 0 || space > eq) return std::nullopt;
    Fault fault;
    fault.method = text.left(space).trimmed().toUpper().toLatin1();
    fault.pattern = text.mid(space + 1, eq - space - 1).trimmed();
    while (fault.pattern.startsWith(u'/')) fault.pattern.remove(0, 1);
    if (fault.method.isEmpty() || fault.pattern.isEmpty()) return std::nullopt;

    const QString spec = text.mid(eq + 1).trimmed();
    const QString kind = spec.section(u':', 0, 0);
    // Everything after the first colon, so "delay:5:6" is no number and is refused.
    const QString valueText = spec.section(u':', 1);
    bool numberOk = false;
    const int value = valueText.toInt(&numberOk);
    if (kind == u"delay" && numberOk && value >= 0) {
        fault.kind = FaultKind::delay;
    } else if (kind == u"status" && numberOk && value >= 100 && value <= 599) {
        fault.kind = FaultKind::status;
    } else if (kind == u"commit-timeout" && (valueText.isEmpty() || (numberOk && value >= 0))) {
        fault.kind = FaultKind::commitTimeout;
    } else if (kind == u"drop" && valueText.isEmpty()) {
        fault.kind = FaultKind::drop;
    } else if (kind == u"commit-drop" && valueText.isEmpty()) {
        fault.kind = FaultKind::commitDrop;
    } else if (kind == u"stall" && (valueText.isEmpty() || (numberOk && value > 0))) {
        fault.kind = FaultKind::stall;
    } else if (kind == u"401-once" && valueText.isEmpty()) {
        fault.kind = FaultKind::unauthorizedOnce;
    } else {
        return std::nullopt;
    }
    // commit-timeout without a value takes the simulator's receive limit.
    fault.value = numberOk ? value : -1;
    return fault;
}

bool Fault::matches(const QByteArray& requestMethod, const QString& path, const QByteArray& body) const {
    // "*" stands for any method, and an empty bodyHas places no condition on the body.
    return (method == "*" || method == requestMethod) && pathMatches(pattern, path) &&
           (bodyHas.isEmpty() || body.contains(bodyHas));
}

std::optional<Fault> FaultTable::take(const QByteArray& method, const QString& path, const QByteArray& body) {
    for (Fault& fault : faults_) {
        if (fault.spent || !fault.matches(method, path, body)) continue;
        if (fault.kind == FaultKind::unauthorizedOnce) fault.spent = true;
        // With times at 2 the second match uses the fault up; 0 or less sets no limit. The caller
        // gets a copy, while the count stays in the table.
        if (fault.times > 0 && --fault.times == 0) fault.spent = true;
        return fault;
    }
    return std::nullopt;
}

}  // namespace backoffice_sim
