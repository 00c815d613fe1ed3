#include "zt_core/navigation/route.h"

#include <QWidget>

namespace zt_core {

Route::Route(RouteKind kind, QWidget* content, QWidget* container, QString name, QObject* parent)
    : QObject(parent), kind_(kind), content_(content), container_(container), name_(std::move(name)) {}

Route::~Route() {
    // Whoever awaits this route must be resumed even when it dies unfinished
    // (its navigator went away).
    finish(QVariant());
}

void Route::finish(const QVariant& result) {
    if (finished_) return;
    finished_ = true;
    result_ = result;
    emit finished(result);
}

}  // namespace zt_core

#include "moc_route.cpp"
