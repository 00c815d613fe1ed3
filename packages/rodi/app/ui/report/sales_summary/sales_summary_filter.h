#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/report/sales_summary/sales_summary_filter_cubits.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace zt_core {
class SingleSelectedOutlinedButton;
}

namespace rodi {

// The period card: four quick periods, "Custom Date Range" and, for a custom
// range, its dates and times (a tap opens the picker) with a red line while
// the start is after the end. It changes only the holder it is given.
class SelectDateCard : public QWidget {
    Q_OBJECT
public:
    explicit SelectDateCard(SelectDateCubit* dates, QWidget* parent = nullptr);

    zt_core::SingleSelectedOutlinedButton* typeButton(zt_core::DateFilter type) const;
    QPushButton* startDateField() const { return startDate_; }
    QPushButton* startTimeField() const { return startTime_; }
    QPushButton* endDateField() const { return endDate_; }
    QPushButton* endTimeField() const { return endTime_; }
    QWidget* customRows() const { return custom_; }
    QLabel* invalidLine() const { return invalid_; }

private:
    QWidget* customDateRange();
    QPushButton* customField(const QString& label, const QString& name);
    QCoro::Task<void> pickDate(bool start);
    QCoro::Task<void> pickTime(bool start);
    void refresh();

    QPointer<SelectDateCubit> dates_;
    std::vector<zt_core::SingleSelectedOutlinedButton*> types_;
    QWidget* custom_ = nullptr;
    QPushButton* startDate_ = nullptr;
    QPushButton* startTime_ = nullptr;
    QPushButton* endDate_ = nullptr;
    QPushButton* endTime_ = nullptr;
    QLabel* invalid_ = nullptr;
    bool picking_ = false;
};

// "View Data For": this device or all devices, written into its holder.
class ViewDataForCard : public QWidget {
    Q_OBJECT
public:
    explicit ViewDataForCard(ViewDataForCubit* scope, QWidget* parent = nullptr);
    QRadioButton* choice(zt_core::ViewDataFor scope) const;

private:
    void refresh();
    QPointer<ViewDataForCubit> scope_;
    QRadioButton* thisDevice_ = nullptr;
    QRadioButton* allDevices_ = nullptr;
};

// The signed-in user's name ("Select User" without one); it offers no choice.
class UserSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit UserSelectionCard(std::optional<QString> userName, QWidget* parent = nullptr);
    QLabel* nameLabel() const { return name_; }

private:
    QLabel* name_ = nullptr;
};

// The filter side sheet of the sales summary. It works on copies of the
// owner's three holders; Save checks the period (a start after the end keeps
// the sheet open with the message), writes the copies into the owner's
// holders (user, scope, period) and closes with the period and the scope.
// Cancel, the back arrow and Escape close it with nothing changed; Enter saves.
class SalesSummaryFilter : public QWidget {
    Q_OBJECT
public:
    SalesSummaryFilter(SelectDateCubit* dates, SelectedUserCubit* user, ViewDataForCubit* scope,
                       QWidget* parent = nullptr);

    // A side sheet from 600 px, a page below; the choice after Save, none otherwise.
    static QCoro::Task<std::optional<SalesSummaryFilterData>> navigate(QWidget* context, SelectDateCubit* dates,
                                                                        SelectedUserCubit* user, ViewDataForCubit* scope);

    SelectDateCard* dateCard() const { return dateCard_; }
    ViewDataForCard* scopeCard() const { return scopeCard_; }
    UserSelectionCard* userCard() const { return userCard_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    SelectDateCubit* tempDates() const { return tempDate_; }
    ViewDataForCubit* tempScope() const { return tempView_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* bottomButtons();
    void onApply();

    QPointer<SelectDateCubit> dates_;
    QPointer<SelectedUserCubit> user_;
    QPointer<ViewDataForCubit> scope_;
    std::optional<QString> userName_;
    SelectedUserCubit* tempUser_ = nullptr;
    ViewDataForCubit* tempView_ = nullptr;
    SelectDateCubit* tempDate_ = nullptr;
    SelectDateCard* dateCard_ = nullptr;
    ViewDataForCard* scopeCard_ = nullptr;
    UserSelectionCard* userCard_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rodi

Q_DECLARE_METATYPE(rodi::SalesSummaryFilterData)
