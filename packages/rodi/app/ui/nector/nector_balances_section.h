#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "rodi/domain/tender_pages/nector_cubits.h"

class QVBoxLayout;

namespace rodi {

// A customer's two Nector figures, the wallet balance and the coin balance:
// compact (a card of two halves, under the cart's customer field) or full
// (two account tiles, in the customer's account details). One search per
// section; a section for another phone is a new section.
class NectorBalancesSection : public QWidget {
    Q_OBJECT
public:
    NectorBalancesSection(QString mobile, bool compact, QWidget* parent = nullptr);

    // The section where one belongs: none while Nector is off or the phone is empty.
    static NectorBalancesSection* whereEnabled(const std::optional<QString>& mobile, bool compact,
                                               QWidget* parent = nullptr);

    const QString& mobile() const { return mobile_; }
    NectorSearchCustomerCubit* cubit() const { return search_; }

private:
    void render();

    QString mobile_;
    bool compact_;
    QPointer<NectorSearchCustomerCubit> search_;
    QVBoxLayout* column_ = nullptr;
};

// The place of the section under a customer field: a new section (and so a
// new search) only when the selected customer's phone changes.
class NectorBalancesSlot : public QWidget {
    Q_OBJECT
public:
    explicit NectorBalancesSlot(bool compact, QWidget* parent = nullptr);
    void setCustomerPhone(const std::optional<QString>& mobile);
    NectorBalancesSection* section() const { return section_; }

private:
    bool compact_;
    std::optional<QString> mobile_;
    QPointer<NectorBalancesSection> section_;
};

}  // namespace rodi
