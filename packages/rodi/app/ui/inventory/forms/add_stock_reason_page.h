#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/forms/add_stock_cubit.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace rodi {

// "Add Stock Via": how the stock arrives, as radio rows; the selected row
// other than new stock shows its required id field. The reasons wait for the
// employee's two restriction keys (nothing is offered, and Next stays off,
// until they answer). Next fetches the typed document; its lines open the
// operation page read-only once the sheet has closed; a refusal shows its
// message and the step stays. Arrows move between the rows, Enter runs Next.
class AddStockReasonPage : public QWidget {
    Q_OBJECT
public:
    explicit AddStockReasonPage(AddStockMode mode, add_stock::PermissionAsk ask = add_stock::registeredPermissionAsk(),
                                AddStockCubit::Sources sources = {}, QWidget* parent = nullptr);
    ~AddStockReasonPage() override;

    const QString& stockVia() const;
    bool isNewStock() const { return stockVia() == QLatin1String(add_stock::kNewStock); }
    // The restriction keys have answered and the reasons are shown.
    bool ready() const { return offered_.has_value(); }
    const std::vector<QString>& offeredKeys() const;
    // Checks the id, then fetches the document (not for new stock).
    void handleNext();

    AddStockCubit* cubit() const { return cubit_.get(); }
    QLineEdit* idField() const;
    QRadioButton* radioOf(const QString& key) const;
    QWidget* loader() const { return loader_; }
    void select(const QString& key);

signals:
    void readyChanged();
    void selectionChanged();
    // Enter on a row or in the id field.
    void nextRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QString key;
        QRadioButton* radio = nullptr;
        QWidget* idBox = nullptr;
        QLineEdit* id = nullptr;
        QLabel* error = nullptr;
    };
    static QCoro::Task<void> resolve(QPointer<AddStockReasonPage> self, add_stock::PermissionAsk ask);
    bool onKey(const class QKeyEvent& event);
    void showReasons(const add_stock::Restrictions& restrictions);
    void onState();
    void navigateToInventoryOperation(AddStockOpening opening);
    const Row* selectedRow() const;

    AddStockMode mode_;
    std::unique_ptr<AddStockCubit> cubit_;
    zt_core::SingleSelectionCubit<QString> reasonSelection_;
    std::optional<add_stock::OfferedReasons> offered_;
    std::vector<Row> rows_;
    QVBoxLayout* list_ = nullptr;
    QWidget* waiting_ = nullptr;
    QWidget* loader_ = nullptr;
    bool opened_ = false;
    int keyHandler_ = 0;
};

}  // namespace rodi
