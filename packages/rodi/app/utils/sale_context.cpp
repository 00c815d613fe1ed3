/*
 * Keeps a copy of the port pointers on a named child object of a screen widget, and reads them
 * back by climbing the parent widgets from any widget below it.
 */
#include "rodi/app/utils/sale_context.h"

#include <QWidget>

namespace rodi {

namespace {

// Held as a child of the screen, so it goes with the screen.
class SalePortsHolder : public QObject {
public:
    SalePortsHolder(SalePorts ports, QObject* parent) : QObject(parent), ports(ports) {
        setObjectName(QStringLiteral("salePorts"));
    }
    SalePorts ports;
};

}  // namespace

void attachSalePorts(QWidget* screen, SalePorts ports) {
    if (!screen) return;
    // Attaching again replaces the earlier holder. Without this two holders would share the name,
    // and the lookup returns the first it meets.
    for (QObject* old : screen->findChildren<QObject*>(QStringLiteral("salePorts"), Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    new SalePortsHolder(ports, screen);
}

SalePorts salePortsOf(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        for (QObject* child : w->findChildren<QObject*>(QStringLiteral("salePorts"), Qt::FindDirectChildrenOnly)) {
            if (auto* holder = dynamic_cast<SalePortsHolder*>(child)) return holder->ports;
        }
    }
    return {};
}

}  // namespace rodi
