#include "rodi/app/secondary/customer_display/cfd_common.h"

#include <QLocale>

namespace rodi {

QString formatMoney(const QString& currencySymbol, double amount) {
    static const QLocale display(QLocale::English, QLocale::UnitedStates);
    const QString number = display.toString(amount, 'f', 2);
    const QString symbol = currencySymbol.trimmed();
    return symbol.isEmpty() ? number : symbol + QLatin1Char(' ') + number;
}

QString cfdCustomerLabel(const std::optional<CustomerDisplayCustomer>& customer) {
    if (!customer) return {};
    if (!customer->name.isEmpty() && !customer->phone.isEmpty())
        return customer->name + QStringLiteral("  \u00B7  ") + customer->phone;
    return customer->name.isEmpty() ? customer->phone : customer->name;
}

}  // namespace rodi
