#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace rodi {

// One value of a filter group as the sheet shows it.
struct ReportFilterValue {
    QString text;
    bool selected = false;
    std::function<void()> choose;
};

struct ReportFilterSheetOptions {
    std::function<QStringList()> groups;
    std::function<std::vector<ReportFilterValue>(const QString& group)> values;
    std::function<bool()> isLoading;
    std::function<void()> onClearAll;  // then the sheet closes as by Apply
    std::function<void()> onApply;     // closes the sheet with the filter's state
    QString firstGroup;
};

// The two-panel filter sheet of the reports: a 180 px list of groups on the
// left, the chosen group's values with a check mark on the right, "Clear All"
// and "Apply" under them. A choice takes effect in the caller's holder at
// once; the caller calls refresh() when its holder changes. Both lists take
// arrows, Enter and Space; Tab moves between the lists and the buttons.
class ReportFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit ReportFilterSheet(ReportFilterSheetOptions options, QWidget* parent = nullptr);

    void refresh();
    const QString& selectedGroup() const { return group_; }
    QListWidget* groupList() const { return groups_; }
    QListWidget* valueList() const { return values_; }
    QPushButton* clearAllButton() const { return clear_; }
    QPushButton* applyButton() const { return apply_; }

private:
    void chooseValue(int row);

    ReportFilterSheetOptions options_;
    QString group_;
    QWidget* loading_ = nullptr;
    QWidget* panels_ = nullptr;
    QListWidget* groups_ = nullptr;
    QListWidget* values_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* apply_ = nullptr;
    bool filling_ = false;
};

}  // namespace rodi
