#pragma once

#include <functional>

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/order_follow_up_cubits.h"

class QLabel;
class QStackedLayout;

namespace rodi {

// The rendered document of an order, a proforma invoice or a stock document:
// asks its link once when shown and shows it in the document view, "Error: "
// and the message in the page when the link cannot be had.
class OrderInvoicePage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context, QString id, InvoiceType type);

    OrderInvoicePage(QString id, InvoiceType type, ViewInvoiceCubit* cubit, QWidget* parent = nullptr);
    ViewInvoiceCubit* cubit() const { return cubit_; }

    // What shows the document at an address. The shared web view plugs in
    // here; until then the default loads http(s) pages over the network and
    // shows them as rich text, without scripts and without following links.
    using DocumentViewFactory = std::function<QWidget*(const QUrl& url, QWidget* parent)>;
    static DocumentViewFactory& documentViewFactory();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    QString id_;
    InvoiceType type_;
    ViewInvoiceCubit* cubit_;
    QStackedLayout* stack_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* document_ = nullptr;
    bool asked_ = false;
};

}  // namespace rodi
