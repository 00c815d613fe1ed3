#pragma once

// The table panel of a table's cart: the number of guests (pax) and the
// server of the table order. It hands the choice to the page on "Save" and
// stores nothing itself; the pax text is sent as typed.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/restaurant/table_pax_info.h"
#include "zt_core/models/user/user_info.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class DropDown;
}

namespace rodi {

class GetEmployeeCubit;

class TableActionWidget : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<void(const zt_core::TablePaxInfo&)>;
    static constexpr int kPaxChoices = 12;

    // The employee list is loaded once, through the page's `employees`
    // (a new one when none is given).
    TableActionWidget(Save onSave, std::optional<zt_core::TablePaxInfo> paxInfo,
                      std::shared_ptr<GetEmployeeCubit> employees = nullptr, QWidget* parent = nullptr);
    ~TableActionWidget() override;

    // The page's pax info; one equal to the last is no change.
    void setPaxInfo(std::optional<zt_core::TablePaxInfo> paxInfo);
    // "Save".
    void save();

    QLineEdit* paxField() const { return pax_; }
    QPushButton* paxButton(int pax) const;  // 1 to 12
    std::optional<int> paxChoice() const { return paxChoice_.state().selected; }
    std::optional<zt_core::UserInfo> serverChoice() const;
    zt_widgets::DropDown* serverDropDown() const { return dropDown_; }
    QLabel* serverMessage() const { return serverMessage_; }
    QPushButton* saveButton() const { return save_; }

private:
    void applyPaxInfo(const std::optional<zt_core::TablePaxInfo>& info);
    void choosePax(int pax);
    void renderPaxButtons();
    void renderServer();

    Save onSave_;
    std::optional<zt_core::TablePaxInfo> paxInfo_;
    std::shared_ptr<GetEmployeeCubit> employees_;
    zt_core::SingleSelectionCubit<int> paxChoice_;
    std::unique_ptr<zt_core::SingleSelectionCubit<zt_core::UserInfo>> serverChoice_;
    bool sessionServerTried_ = false;

    QLineEdit* pax_ = nullptr;
    std::vector<QPushButton*> paxButtons_;
    QWidget* serverCard_ = nullptr;
    QVBoxLayout* serverColumn_ = nullptr;
    QWidget* serverBody_ = nullptr;
    zt_widgets::DropDown* dropDown_ = nullptr;
    QLabel* serverMessage_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rodi
