#pragma once

#include <optional>

#include <QVariantMap>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace rodi {

class OrderFilterCubit;

// The history's filters: the categories on the left, the values of the
// selected one on the right, "Clear All" and "Apply" under them. It shows and
// changes the history page's holder, which outlives it.
class OrdersFilterPage : public QWidget {
    Q_OBJECT
public:
    // A side sheet on a wide window. The selected values when closed by Apply
    // or Clear All (Clear All resets them first); none when closed otherwise.
    static QCoro::Task<std::optional<QVariantMap>> navigate(QWidget* context, OrderFilterCubit* filters);

    explicit OrdersFilterPage(OrderFilterCubit* filters, QWidget* parent = nullptr);

    // The label of a value: the payment-type labels in the screen's language.
    QString valueLabel(const QString& value) const;

private:
    void rebuild();
    QVariantMap selectedMap() const;

    OrderFilterCubit* filters_;
    QVBoxLayout* categories_ = nullptr;
    QVBoxLayout* values_ = nullptr;
};

}  // namespace rodi
