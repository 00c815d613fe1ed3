#pragma once

// The marketplace manifest page: today's shipments on opening, a date range
// from the calendar, status, channel and courier from the filter sheet, and
// the cards chosen (a tap, or the arrows and Space) saved as one manifest
// with "Save Manifest" or Enter. Cards are painted as they scroll into view.
// The save runs behind the progress overlay; a successful one refetches.

#include <QAbstractListModel>
#include <QDateTime>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/unicommerce/unicommerce_manifest_cubit.h"

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace zt_core {
class PrimaryButton;
}
namespace zt_widgets {
class ZtChoiceChip;
}

namespace rodi {

// The shown rows of the state holder's last loaded state.
class UnicommerceManifestRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit UnicommerceManifestRowsModel(const UnicommerceManifestCubit* cubit, QObject* parent = nullptr);
    // Takes the loaded state's rows (none in any other state).
    void refresh();
    const zt_core::UnicommerceManifestItem* rowAt(int row) const;
    bool isSelected(int row) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const UnicommerceManifestCubit* cubit_;
    std::vector<zt_core::UnicommerceManifestItem> rows_;
};

// One shipment's card: check box, PI number and status chip, then the order
// id, channel, courier and package code lines that have a value.
class UnicommerceManifestCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Labels {
        QString orderId, channel, courier, packageCode;
    };
    explicit UnicommerceManifestCardDelegate(Labels labels, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), labels_(std::move(labels)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Labels labels_;
};

// The filter sheet: its own copy of the three choices until "Apply".
class UnicommerceManifestFilterSheet : public QWidget {
    Q_OBJECT
public:
    using OnApply = std::function<void(UnicommerceManifestStatus, QString channel, QString courier)>;
    UnicommerceManifestFilterSheet(UnicommerceManifestStatus status, QString channel, QString courier,
                                   QStringList channels, QStringList couriers, OnApply onApply,
                                   QWidget* parent = nullptr);
    // As tall as its wrapped chip rows need at the window's width, so the
    // sheet from the bottom holds no empty bands.
    QSize sizeHint() const override;

private:
    QWidget* chipRow(const QString& name, const QStringList& options, QString* choice);
    void restyleChips();

    UnicommerceManifestStatus status_;
    QString channel_;
    QString courier_;
    OnApply onApply_;
    std::vector<std::pair<zt_widgets::ZtChoiceChip*, std::function<bool()>>> chips_;
};

class UnicommerceManifestPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page full screen; done once it is pushed.
    static QCoro::Task<void> navigate(QWidget* context);
    // The page with its state holder, asking for today's shipments at once.
    static UnicommerceManifestPage* route();

    explicit UnicommerceManifestPage(std::shared_ptr<UnicommerceUseCase> useCase = {}, QWidget* parent = nullptr);

    UnicommerceManifestCubit* cubit() const { return cubit_; }
    QListView* listView() const { return list_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    zt_core::PrimaryButton* saveButton() const { return save_; }
    QWidget* bottomBar() const { return bottomBar_; }
    UnicommerceManifestRowsModel* rowsModel() const { return model_; }
    UnicommerceManifestStatus statusFilter() const { return status_; }
    // Today as "yyyy-MM-dd".
    static QString today();

    // What the buttons do, for the keys and the tests.
    void refresh();
    void openFilter();
    QCoro::Task<void> pickDateRange();
    void toggleRow(int row);
    void selectAllShown();
    QCoro::Task<void> saveManifest();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void renderHeader();

    UnicommerceManifestCubit* cubit_;
    UnicommerceManifestRowsModel* model_ = nullptr;
    QDateTime fromDate_;
    QDateTime toDate_;
    UnicommerceManifestStatus status_ = UnicommerceManifestStatus::invoice;
    QString channel_ = QStringLiteral("All");
    QString courier_ = QStringLiteral("All");
    bool saving_ = false;

    QLabel* range_ = nullptr;
    QLabel* filterLine_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* listArea_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    zt_core::PrimaryButton* save_ = nullptr;
};

}  // namespace rodi
