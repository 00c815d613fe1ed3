#pragma once

// The coloured status pills of the sales documents and the banner of a fully
// returned order. Every chip is a SalesStatusChip: the text in its colour,
// semi-bold, on a rounded pill of the same colour at 12 %.

#include <optional>

#include <QFrame>
#include <QString>

#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"

class QLabel;

namespace rodi {

class SalesStatusChip : public QFrame {
    Q_OBJECT
public:
    SalesStatusChip(const QString& text, quint32 colour, double fontSize = kSalesChipFontSize, QWidget* parent = nullptr);
    SalesStatusChip(const SalesChipLook& look, double fontSize = kSalesChipFontSize, QWidget* parent = nullptr)
        : SalesStatusChip(look.text, look.colour, fontSize, parent) {}

    QLabel* label() const { return label_; }
    quint32 colour() const { return colour_; }
    double fontSize() const { return fontSize_; }

private:
    QLabel* label_ = nullptr;
    quint32 colour_;
    double fontSize_;
};

// How far an order or line is fulfilled, for unit or bundle counts.
class FulfillmentBadge : public SalesStatusChip {
    Q_OBJECT
public:
    FulfillmentBadge(double ordered, double fulfilled, double fontSize = kSalesChipFontSize, QWidget* parent = nullptr);
};

class SalesInvoiceStatusChip : public SalesStatusChip {
    Q_OBJECT
public:
    explicit SalesInvoiceStatusChip(const std::optional<QString>& status, double fontSize = kSalesChipFontSize,
                                    QWidget* parent = nullptr);
};

// Always 12 points. For an order without returns it shows nothing and takes
// no room.
class ReturnStatusChip : public SalesStatusChip {
    Q_OBJECT
public:
    explicit ReturnStatusChip(zt_core::SalesOrderReturnStatus status, QWidget* parent = nullptr);
};

// The full-width light-red box over a fully returned order's detail.
class ReturnedBanner : public QFrame {
    Q_OBJECT
public:
    explicit ReturnedBanner(QWidget* parent = nullptr);
    QLabel* label() const { return label_; }

private:
    QLabel* label_ = nullptr;
};

}  // namespace rodi
