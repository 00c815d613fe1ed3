#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include "zt_core/utils/enum_names.h"

class QWidget;

namespace zt_core {

enum class RouteKind { page, sideSheet, dialog, bottomSheet };
ZT_ENUM_NAMES(RouteKind, "page", "sideSheet", "dialog", "bottomSheet")
inline QString toText(RouteKind kind) {
    return enumText(kind);
}

// One open page, side sheet, dialog or bottom sheet. It finishes once, with
// the value its content popped with (an invalid QVariant when it was closed
// without one); the navigator deletes it afterwards.
class Route : public QObject {
    Q_OBJECT
public:
    Route(RouteKind kind, QWidget* content, QWidget* container, QString name, QObject* parent = nullptr);
    ~Route() override;

    RouteKind kind() const { return kind_; }
    QWidget* content() const { return content_; }
    // The widget that shows the route: the page itself, or the overlay
    // (barrier and panel) of a sheet or dialog.
    QWidget* container() const { return container_; }
    const QString& name() const { return name_; }
    bool isFinished() const { return finished_; }
    const QVariant& resultValue() const { return result_; }

    void finish(const QVariant& result);

signals:
    void finished(const QVariant& result);

private:
    RouteKind kind_;
    QPointer<QWidget> content_;
    QPointer<QWidget> container_;
    QString name_;
    bool finished_ = false;
    QVariant result_;
};

}  // namespace zt_core
