#pragma once

// "Manage UrbanPiper Items": the local catalogue's items offered on the
// delivery channels ("Enabled items") or hidden from them ("Disabled
// items"), a chip for each group with its count, the items of the group as
// ticked cards, and a footer whose button moves the ticked items to the other
// group with one request. A side sheet 560 wide from 600 px up, a page below.
// The list is one Tab stop (arrows move, Space ticks); Tab reaches the chips,
// Close and the action button.

#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace rodi {

class UrbanpiperItemsCubit;
class UrbanpiperItemsModel;
struct UrbanpiperItemsLoaded;
enum class UrbanpiperItemsFilter;

class ManageUrbanpiperItemsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideSheetWidth = 560;

    // Makes the page with its own state holder (which starts reading the
    // items) and opens it; completes when it closes.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // Without a holder the page makes its own.
    explicit ManageUrbanpiperItemsPage(UrbanpiperItemsCubit* cubit = nullptr, QWidget* parent = nullptr);
    ~ManageUrbanpiperItemsPage() override;

    UrbanpiperItemsCubit& cubit() const { return *cubit_; }
    QListView* list() const { return list_; }
    UrbanpiperItemsModel* model() const { return model_; }
    // The action button's text as shown ("Disable (3)").
    QString actionText() const;

private:
    void render();
    void renderLoaded(const UrbanpiperItemsLoaded& loaded);
    void answerToggle();
    void styleChip(QPushButton* chip, bool current, const QColor& accent, qint64 count);
    void styleAction(bool disable, bool enabled);

    UrbanpiperItemsCubit* cubit_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* error_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* loadedBox_ = nullptr;
    QPushButton* enabledChip_ = nullptr;
    QPushButton* disabledChip_ = nullptr;
    QStackedWidget* listArea_ = nullptr;
    QListView* list_ = nullptr;
    UrbanpiperItemsModel* model_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyIcon_ = nullptr;
    QLabel* emptyText_ = nullptr;
    QWidget* footer_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* updating_ = nullptr;
    QLabel* updatingText_ = nullptr;
    bool focusedOnce_ = false;
    // What the chips and the action button show now, so a tick restyles neither.
    struct ChipLook {
        bool onEnabled = true;
        qint64 enabled = -1;
        qint64 disabled = -1;
        bool operator==(const ChipLook&) const = default;
    };
    ChipLook chipLook_;
    int actionLook_ = -1;
};

}  // namespace rodi
