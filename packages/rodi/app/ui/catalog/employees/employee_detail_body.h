#pragma once

#include <set>
#include <vector>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/store/user_detail.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class ObservableFlag;
class ObservableText;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class EmployeeFoldingCard;

// Which part of the tab layout is shown: 0 basic information, 1 the
// permissions (a negative value counts as 0).
class EmployeeTabSelector : public QObject {
    Q_OBJECT
public:
    explicit EmployeeTabSelector(int value = 0, QObject* parent = nullptr) : QObject(parent), value_(value) {}
    int value() const { return value_; }
    void setValue(int value) {
        if (value == value_) return;
        value_ = value;
        emit changed();
    }

signals:
    void changed();

private:
    int value_;
};

// One employee's basic information and every permission marked "Enabled" or
// "Disabled" for them, under the user name. On a large window (1200 and up)
// two chips switch between the two; below it they are folding cards, "Basic
// Info" open and "Permissions" closed at first (Space on a card's header
// folds it). The permissions filter on the display name or description,
// trimmed and case ignored, as typed.
class EmployeeDetailBody : public QWidget {
    Q_OBJECT
public:
    EmployeeDetailBody(zt_core::UserDetail employee, std::vector<zt_core::Permission> permissions,
                       std::set<qint64> activePermissionIds, EmployeeTabSelector* tab, QWidget* parent = nullptr);
    ~EmployeeDetailBody() override;

    // A different permission list: those shown are rebuilt from it through
    // the current filter text.
    void setPermissions(std::vector<zt_core::Permission> permissions, std::set<qint64> activePermissionIds);

    const zt_core::UserDetail& employee() const { return employee_; }
    bool usesTabs() const { return tabs_; }
    QLabel* heading() const { return heading_; }
    QPushButton* basicInfoChip() const { return basicChip_; }
    QPushButton* permissionsChip() const { return permissionsChip_; }
    EmployeeFoldingCard* basicInfoCard() const { return basicCard_; }
    EmployeeFoldingCard* permissionsCard() const { return permissionsCard_; }
    bool basicInfoExpanded() const;
    bool permissionsExpanded() const;
    zt_widgets::SearchField* searchField() const { return search_; }
    // The display names shown, in order, and the status shown for one id.
    QStringList shownPermissionNames() const;
    QString statusShown(qint64 permissionId) const;
    // The value shown under a basic-information label ("Phone": "-").
    QString basicValue(const QString& label) const;

    // The filter of the detail: trimmed, in small letters; blanks only keep all.
    static std::vector<zt_core::Permission> filtered(const std::vector<zt_core::Permission>& permissions,
                                                     const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContent();
    QWidget* buildBasicInfo(QWidget* parent);
    QWidget* buildPermissionDetail(QWidget* parent, bool scrolls);
    void applyFilter();
    void renderPermissions();
    void showTab();

    zt_core::UserDetail employee_;
    std::vector<zt_core::Permission> permissions_;
    std::set<qint64> activeIds_;
    std::vector<zt_core::Permission> filteredPermissions_;
    QPointer<EmployeeTabSelector> tab_;
    zt_widgets::ObservableText* searchController_ = nullptr;
    zt_widgets::ObservableFlag* basicExpanded_ = nullptr;
    zt_widgets::ObservableFlag* permissionsExpanded_ = nullptr;
    bool tabs_ = false;
    bool built_ = false;
    QVBoxLayout* column_ = nullptr;
    QLabel* heading_ = nullptr;
    QPointer<QWidget> content_;
    QPushButton* basicChip_ = nullptr;
    QPushButton* permissionsChip_ = nullptr;
    QWidget* basicPane_ = nullptr;
    QWidget* permissionsPane_ = nullptr;
    EmployeeFoldingCard* basicCard_ = nullptr;
    EmployeeFoldingCard* permissionsCard_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    QWidget* rows_ = nullptr;
    QMetaObject::Connection tabLink_;
};

// A flat card whose header (title in the theme's colour and the folding mark
// "assets/svg/minus_cirlce.svg" open, "assets/svg/add_circle.svg" closed)
// opens and closes its body on a click or Space; the flag follows it.
class EmployeeFoldingCard : public QWidget {
    Q_OBJECT
public:
    EmployeeFoldingCard(const QString& title, const QString& objectName, QWidget* body, zt_widgets::ObservableFlag* expanded,
                        QWidget* parent = nullptr);
    QPushButton* header() const { return header_; }
    QWidget* body() const { return body_; }
    // The asset path of the mark shown.
    QString markPath() const;

private:
    void follow();

    QPushButton* header_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* openMark_ = nullptr;
    QWidget* closedMark_ = nullptr;
    zt_widgets::ObservableFlag* expanded_ = nullptr;
};

}  // namespace rodi
