#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace rodi {

class ProductDetailCubit;

// One stored product in eight read-only cards (picture, general details,
// pricing, taxes and charges, category and branding, specification, codes,
// inventory). Reads the product once when it opens; the back arrow and
// Escape close it. "Selling Price" is the product's own price, as the
// catalogue table shows it: the cost price is not shown here.
class ProductDetailPage : public QWidget {
    Q_OBJECT
public:
    ProductDetailPage(qint64 productId, ProductDetailCubit* cubit, QWidget* parent = nullptr);
    // A new holder over a new page: a side sheet 500 wide from a window 600
    // wide, a full page below that.
    static QCoro::Task<QVariant> navigate(QWidget* context, qint64 productId);

    ProductDetailCubit* cubit() const { return cubit_; }
    qint64 productId() const { return productId_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();

    qint64 productId_;
    ProductDetailCubit* cubit_;
    QVBoxLayout* bodyColumn_ = nullptr;
    QPointer<QWidget> body_;
};

}  // namespace rodi
