#pragma once

#include <optional>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/promotion_engine/discount_detail.h"

class QLabel;
class QVBoxLayout;

namespace rodi {

class DiscountsCubit;

// One discount as it is stored: a header with its name and, once read, its
// value pill and tags; under it a spinner while it is read, "Discount
// details couldn't be loaded." when it cannot be, else the sections
// Overview, Validity, Applied products, Target products (when it has a
// target list) and Discount slots (when slotted). Read once as it opens
// from the list's holder; an answer that comes after it closed is dropped.
// The cross and Escape close it.
class DiscountDetailsSheet : public QWidget {
    Q_OBJECT
public:
    DiscountDetailsSheet(DiscountsCubit* cubit, qint64 discountId, QString discountName, QWidget* parent = nullptr);

    // A side sheet 460 wide on a window from 600 wide, a full page below;
    // ends when it is closed.
    static QCoro::Task<QVariant> show(QWidget* context, DiscountsCubit* cubit, qint64 discountId, QString discountName);

    bool isLoading() const { return loading_; }
    const std::optional<zt_core::DiscountDetail>& detail() const { return detail_; }
    // The texts of a section's rows by title ("Overview"), label then value.
    QStringList sectionTexts(const QString& title) const;
    QStringList sectionTitles() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void render();

    QPointer<DiscountsCubit> cubit_;
    qint64 discountId_;
    QString discountName_;
    bool loading_ = true;
    std::optional<zt_core::DiscountDetail> detail_;
    QWidget* closeButton_ = nullptr;
    QWidget* badges_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> body_;
};

}  // namespace rodi
