#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/remarks/global_remarks_cubit.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class ZtTextButton;
}

namespace rodi {

// Asks for the reason of an action: one of the store's remarks of a type,
// a new one typed here, or a listed one reworded. It stores nothing; what is
// chosen goes back to the caller. The aggregator's cancel reasons can only be
// picked, never added or reworded.
class RemarkSelectionBottomSheet : public QWidget {
    Q_OBJECT
public:
    // The chosen remark, or none when closed without one.
    static QCoro::Task<std::optional<zt_core::GlobalRemark>> navigate(QWidget* context, QString remarkType);

    RemarkSelectionBottomSheet(QString remarkType, GlobalRemarksCubit* cubit, QWidget* parent = nullptr);

    const std::vector<zt_core::GlobalRemark>& remarks() const { return remarks_; }
    const std::optional<zt_core::GlobalRemark>& selected() const { return selected_; }

    // keysOnRow: the choice came by a key on a row, so the keys are on the list.
    void select(int row, bool keysOnRow = false);
    void startAdd();
    void cancelAdd();
    void saveAdd();
    void startEdit(int row);
    void saveEdit(int row);
    void cancelEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onState();
    void renderList();
    void renderHeader();
    void close(const std::optional<zt_core::GlobalRemark>& remark);
    QWidget* rowOf(int row);
    QWidget* editorOf(int row);

    QString type_;
    GlobalRemarksCubit* cubit_;
    bool canManage_;
    std::vector<zt_core::GlobalRemark> remarks_;
    bool filled_ = false;
    std::optional<zt_core::GlobalRemark> selected_;
    bool adding_ = false;
    std::optional<int> editing_;
    std::map<int, QString> rowTexts_;  // the reworded text per row whose rewording started

    zt_widgets::ZtTextButton* toggle_ = nullptr;
    QWidget* addBox_ = nullptr;
    QLineEdit* addField_ = nullptr;
    QWidget* listArea_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
};

}  // namespace rodi
