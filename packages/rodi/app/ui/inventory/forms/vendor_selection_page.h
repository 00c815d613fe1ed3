#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/vendor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace rodi {

class VendorCubit;

// "Select Vendor": the chain's local vendors, or with a request the vendors
// linked to that store or warehouse, filtered as the name is typed (case
// ignored). A tap, or Enter on a row, closes the page with that vendor;
// Enter in the search takes the first one found; Escape closes with none.
class VendorSelectionPage : public QWidget {
    Q_OBJECT
public:
    // A new page over a new `VendorCubit` of its own.
    static VendorSelectionPage* withBlocProvider(std::optional<zt_core::SourceVendorRequest> sourceVendorRequest = {});
    // The local vendors, as a side sheet on medium and wider windows or a page.
    static void navigate(QWidget* context);
    // As a dialog (a bottom sheet on a narrow window); the picked vendor, or
    // none when closed without one.
    static QCoro::Task<std::optional<zt_core::Vendor>> navigateDialog(
        QWidget* context, std::optional<zt_core::SourceVendorRequest> sourceVendorRequest = {});

    VendorSelectionPage(std::unique_ptr<VendorCubit> cubit,
                        std::optional<zt_core::SourceVendorRequest> sourceVendorRequest, QWidget* parent = nullptr);
    ~VendorSelectionPage() override;

    VendorCubit* cubit() const { return cubit_.get(); }
    QLineEdit* search() const { return search_; }
    QListWidget* list() const { return list_; }
    QLabel* message() const { return message_; }
    // The rows shown, in order.
    const std::vector<zt_core::Vendor>& shown() const { return shown_; }
    void pick(int row);

protected:
    void showEvent(class QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onState();
    void refreshList();

    std::unique_ptr<VendorCubit> cubit_;
    std::optional<zt_core::SourceVendorRequest> request_;
    std::vector<zt_core::Vendor> shown_;
    QLineEdit* search_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* message_ = nullptr;
    bool picked_ = false;
};

}  // namespace rodi
