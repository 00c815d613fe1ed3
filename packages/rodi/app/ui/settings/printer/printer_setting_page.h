#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace rodi {

class AddUpdatePrinterCubit;
class GetPrinterCubit;

// The printers of this terminal ("/settings/printer"): the app-wide printer
// list as cards, filtered by the search, a card opening the add/edit page and
// its delete button removing the printer after a confirmation, at the back
// office first and locally once it accepted (or answered that it has no such
// printer), also when the page was left meanwhile. The list loads when the
// page is first shown and again after a change.
class PrinterSettingPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // The page with its own change holder; the list is the app scope's.
    static PrinterSettingPage* withBlocProvider();

    AddUpdatePrinterCubit& addUpdatePrinterCubit() const { return *changes_; }
    // The app-wide list, once the page is shown inside a scope that has it.
    GetPrinterCubit* printers() const { return printers_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PrinterSettingPage();
    void drawBody();
    void onChange();
    void confirmDelete(qint64 printerId);
    QCoro::Task<void> openPrinter(std::optional<qint64> printerId);
    QCoro::Task<void> reload();

    AddUpdatePrinterCubit* changes_ = nullptr;
    QPointer<GetPrinterCubit> printers_;
    bool started_ = false;
    qint64 deletingId_ = -1;
    QString search_;
    QWidget* body_ = nullptr;
    QWidget* header_ = nullptr;   // the search field and the add button
    QWidget* content_ = nullptr;  // the state's view, redrawn
    QVBoxLayout* bodyLayout_ = nullptr;
};

}  // namespace rodi
