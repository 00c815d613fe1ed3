#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace zt_core {
class StateNotifier;
}
namespace zt_widgets {
class ZtChoiceChip;
}

namespace rodi {

class CatalogProductRowsModel;

// One product row of a category's or brand's detail, its texts worked out.
struct CatalogProductRow {
    qint64 id = 0;
    QString name;
    QString subline;              // "SKU: A1 | ₹10.00" or "A1 | ₹10.00"
    std::optional<QString> stock;  // "Stock Level: 12", when the row shows it
};

// A chip of the detail's filter ("All" is -1).
struct CatalogChip {
    qint64 id = -1;
    QString label;
};

// What the detail shows of its holder's state.
struct CatalogSheetShown {
    enum Kind { Waiting, Loading, Loaded, Failed };
    Kind kind = Waiting;
    QString message;
    std::vector<CatalogProductRow> rows;
    std::vector<CatalogChip> chips;  // empty: no chip row
    qint64 selected = -1;
};

// The detail of a category or a brand, as a side sheet or a page: the app bar
// with its title and a back arrow (Escape closes too), the state views, and
// once loaded a card with the name, the heading, a sideways row of choice
// chips without check mark (the chosen one orange; Space or a click chooses),
// and the products shown (a model/view list: a click, or Enter on the current
// row, opens the product's detail) or "No matching products".
class CatalogProductsSheet : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        zt_core::StateNotifier* holder = nullptr;  // its stateChanged() re-renders
        std::function<CatalogSheetShown()> shown;
        std::function<void()> load;
        std::function<void(qint64 chipId)> choose;
        QString title;
        QString name;
        QString objectPrefix;      // "categoryDetail" gives "categoryDetailList", ...
        bool headingOnlyWithChips = false;  // the category's "Sub Categories"; the brand's "Products" always
        QString heading;
        bool qtyHeader = false;  // "Products" and "Qty: n" above the list
        int rowHeight = 64;
    };
    CatalogProductsSheet(Hooks hooks, QWidget* parent = nullptr);
    ~CatalogProductsSheet() override;

    QListView* list() const { return list_; }
    QLabel* qty() const { return qty_; }
    QLabel* heading() const { return heading_; }
    zt_widgets::ZtChoiceChip* chip(qint64 id) const;
    std::vector<qint64> chipIds() const;
    const std::vector<CatalogProductRow>& rows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void buildLoaded();
    void buildChips(const std::vector<CatalogChip>& chips, qint64 selected);
    void openRow(int row);
    QCoro::Task<void> openUntilClosed(qint64 productId);

    Hooks hooks_;
    QVBoxLayout* bodyColumn_ = nullptr;
    QPointer<QWidget> stateView_;
    QWidget* loadedView_ = nullptr;  // kept across filters, so a chip is never deleted in its own click
    QLabel* heading_ = nullptr;
    QScrollArea* chipStrip_ = nullptr;
    std::vector<CatalogChip> chipsShown_;
    std::map<qint64, zt_widgets::ZtChoiceChip*> chips_;
    QLabel* qty_ = nullptr;
    CatalogProductRowsModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    // A product's detail opened and not yet closed: a second click or Enter
    // in the same turn opens no second one.
    bool productOpen_ = false;
};

}  // namespace rodi
