#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/transactions/transaction_menu.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

// One place for every kind of past transaction. On a large window a title
// bar ("Transactions (<entry>)") with the menu button that opens the app
// drawer, and the chosen kind's list as the body; on any other window a menu
// of cards, each opening its list as a page. The entries follow the sales
// gate, loaded once when the page starts. Without a key "All Orders" is
// chosen once the first frame is out; afterwards only the drawer changes the
// choice, when its entry for the chosen list is tapped again.
class TransactionPage : public QWidget {
    Q_OBJECT
public:
    // `selectedKey` names the entry to open with, `selectedId` a document of
    // its list; both are only compared with entry labels and list ids.
    explicit TransactionPage(std::optional<QString> selectedKey = std::nullopt,
                             std::optional<QString> selectedId = std::nullopt, QWidget* parent = nullptr);
    ~TransactionPage() override;

    // Pushes the page under transactionsRouteName(key, id).
    static QCoro::Task<QVariant> navigate(QWidget* context, std::optional<QString> selectedKey = std::nullopt,
                                          std::optional<QString> selectedId = std::nullopt);
    // On a large window the page on `entryLabel` with `documentId` selected;
    // on any other `fallback` (the document's own detail page).
    static void openDetail(QWidget* context, QString documentId, std::function<void()> fallback, QString entryLabel);

    zt_core::SingleSelectionCubit<QString>* menuSelection() const { return menuSelection_; }
    SalesGenerationGateCubit* gate() const { return gate_; }
    const TransactionEntryLabels& labels() const { return labels_; }
    // The labels of the menu's cards, in order (none on a large window).
    QStringList menuLabels() const;
    QString title() const;
    // What the body shows now (large windows only).
    std::optional<TransactionBody> body() const { return body_; }
    QWidget* bodyWidget() const { return bodyWidget_; }

    // A card's tap, or the drawer's report of a label.
    void onMenuTap(const QString& label);
    void openDrawer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool large() const;
    void rebuild();
    void buildMenu(QVBoxLayout* column);
    void buildLarge(QVBoxLayout* column);
    void refreshTitle();
    // The label of the list the body shows: what the title and the drawer name.
    std::optional<QString> shownLabel() const;
    void refreshBody();
    // The first card, or the menu button of a large window, takes the keys.
    void focusFirst();

    std::optional<QString> selectedKey_;
    std::optional<QString> selectedId_;
    TransactionEntryLabels labels_;
    zt_core::SingleSelectionCubit<QString>* menuSelection_ = nullptr;
    SalesGenerationGateCubit* gate_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* title_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QPointer<QWidget> bodyWidget_;
    std::optional<TransactionBody> body_;
    std::optional<bool> builtLarge_;
    bool gateAnswered_ = false;
    QString lastTapped_;  // the card whose list was opened last
};

}  // namespace rodi
