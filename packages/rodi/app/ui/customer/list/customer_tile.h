#pragma once

#include <QLabel>
#include <QStyledItemDelegate>

#include "zt_core/models/customer/customer_info.h"

namespace rodi {

// "Company" in blue or "Individual" in orange, on the colour at alpha 20.
class CustomerTypeBadge : public QLabel {
    Q_OBJECT
public:
    explicit CustomerTypeBadge(zt_core::CustomerType type, QWidget* parent = nullptr);
    static QString getBadgeText(const QObject* context, zt_core::CustomerType type);
    // #2A6AB4 for a company, #F68E1E for an individual.
    static QColor colourOf(zt_core::CustomerType type);
};

// One stored customer of a list, painted: full name, phone, e-mail (or the
// note that there is none, in the lighter colour) and the type badge on a
// white rounded tile; a thin light-blue border when selected, a blue ring on
// the keyboard's row. Painting rows rather than making a widget per row keeps
// a list of 40,000 customers as quick as one of 20: only the rows in view
// are drawn. Every tile has the same height.
class CustomerTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // What the list's model answers for a row beside the display role (the full name).
    enum Role {
        PhoneRole = Qt::UserRole + 1,
        EmailTextRole,     // the e-mail, or the note that there is none
        EmailMissingRole,  // bool
        TypeRole,          // zt_core::CustomerType as int
        BadgeTextRole,
        SelectedRole,      // bool
        CustomerIdRole,    // qint64
        ProgressRole,      // bool: the row that says the next page is read
    };
    static constexpr int kRowGap = 8;  // between two tiles
    static constexpr auto kSelectedBorder = "#C4E9FF";
    static constexpr auto kFocusBorder = "#2A6AB4";

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A tile's height with the gap under it, for the font of its list.
    static int rowHeight(const QFont& font);
};

}  // namespace rodi
