#pragma once

#include <memory>
#include <vector>

#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/sales_order_config/sales_order_config_view_cubit.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zt_widgets {
class ZtChoiceChip;
}

namespace rodi {

// A field of an action: its label (and description) on the left, its value
// on the right: a Yes/No pill for a flag, the text (or "Not set") otherwise.
class SoConfigFieldRow : public QWidget {
    Q_OBJECT
public:
    explicit SoConfigFieldRow(const SoConfigFieldView& field, QWidget* parent = nullptr);
    // The value as shown.
    QString valueText() const { return valueText_; }

private:
    QString valueText_;
};

// An event of the service: a collapsed tile (label, description) that a
// tap, Enter or Space opens to its actions and their fields.
class SoConfigEventCard : public QWidget {
    Q_OBJECT
public:
    explicit SoConfigEventCard(const SoConfigEventView& event, QWidget* parent = nullptr);
    bool isExpanded() const;
    void setExpanded(bool expanded);
    QPushButton* header() const { return header_; }

private:
    QPushButton* header_ = nullptr;
    QWidget* body_ = nullptr;
};

// "Sales Configuration": how the sales-order and quotation rules are set, by
// service, scope and event, read-only.
class SalesOrderConfigViewPage : public QWidget {
    Q_OBJECT
public:
    // With the locator's configuration engine, as a side sheet on wider
    // windows.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit SalesOrderConfigViewPage(SalesOrderConfigViewCubit* cubit, QWidget* parent = nullptr);

    SalesOrderConfigViewCubit& cubit() const { return *cubit_; }
    // The scope drop-down, shown only for more than one scope.
    QComboBox* scopeBox() const { return scopes_; }
    std::vector<zt_widgets::ZtChoiceChip*> serviceChips() const { return chips_; }
    std::vector<SoConfigEventCard*> eventCards() const;
    // How many times the events were built (a choice already shown builds none).
    int eventBuilds() const { return eventBuilds_; }

private:
    void build();
    void render();
    void renderEvents();

    SalesOrderConfigViewCubit* cubit_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* error_ = nullptr;
    QVBoxLayout* errorColumn_ = nullptr;
    QWidget* loaded_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* chipRow_ = nullptr;
    std::vector<zt_widgets::ZtChoiceChip*> chips_;
    QWidget* scopeRow_ = nullptr;
    QComboBox* scopes_ = nullptr;
    QWidget* events_ = nullptr;
    QVBoxLayout* eventsColumn_ = nullptr;
    int eventBuilds_ = 0;
};

}  // namespace rodi
