#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/sign_in/sign_in_cubits.h"
#include "zt_core/models/session/client_info.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

namespace zt_core {
class PrimaryButton;
}

namespace rodi {

// One store of the list: the radio mark (on for the selected store, taking
// no input of its own), the name in bold and the address under it. A tap
// anywhere on the row selects it; so do Space and Enter while it has the
// focus, and the arrow keys move the focus along the list.
class SelectionStoreTile : public QWidget {
    Q_OBJECT
public:
    SelectionStoreTile(const zt_core::StoreItem& store, bool selected, std::function<void()> onTap,
                       QWidget* parent = nullptr);
    bool isSelectedMark() const;
    qint64 storeId() const { return storeId_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRadioButton* mark_ = nullptr;
    std::function<void()> onTap_;
    qint64 storeId_ = 0;
};

// The stores a merchant login returned: a local search, one tile per store
// and "Continue", which registers this device as an API client of the chosen
// store. Closes with the client's credentials.
class StoreListPage : public QWidget {
    Q_OBJECT
public:
    // Opens the page (a side sheet on wider windows); the client registered,
    // or none when the user closed the page.
    static QCoro::Task<std::optional<zt_core::ClientInfo>> navigatePage(QWidget* context,
                                                                       std::vector<zt_core::StoreItem> stores);

    StoreListPage(std::vector<zt_core::StoreItem> stores, std::shared_ptr<zt_auth::GenerateClientUseCase> useCase,
                  QWidget* parent = nullptr);

    zt_auth::StoreListCubit& listCubit() { return *listCubit_; }
    zt_auth::StoreSelectionCubit& selectionCubit() { return *selectionCubit_; }
    zt_auth::GenerateClientCubit& clientCubit() { return *clientCubit_; }
    QLineEdit* searchField() const { return search_; }
    zt_core::PrimaryButton* continueButton() const { return continue_; }
    // The tiles shown now, in list order.
    std::vector<SelectionStoreTile*> tiles() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showList();
    void onSelection();
    void onClientState();

    QPointer<zt_auth::StoreListCubit> listCubit_;
    QPointer<zt_auth::StoreSelectionCubit> selectionCubit_;
    QPointer<zt_auth::GenerateClientCubit> clientCubit_;
    QLineEdit* search_ = nullptr;
    QWidget* listBox_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QStackedWidget* action_ = nullptr;
    zt_core::PrimaryButton* continue_ = nullptr;
};

}  // namespace rodi

Q_DECLARE_METATYPE(zt_core::ClientInfo)
