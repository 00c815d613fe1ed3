#pragma once

// "Shipping Label": a marketplace order's label PDF, downloaded once and drawn
// by Qt PDF from those bytes, with share, download and print in the app bar
// and the label size under it. The actions and the size wait while one runs;
// what an action ends with is said in a snack bar.

#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QComboBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;

namespace rodi {

class ShippingLabelCubit;

class ShippingLabelPdfPage : public QWidget {
    Q_OBJECT
public:
    // Pushed full screen over `context`'s navigator; ends when the page closes.
    static QCoro::Task<QVariant> navigate(QWidget* context, QString link);

    explicit ShippingLabelPdfPage(QString link, QWidget* parent = nullptr);
    ~ShippingLabelPdfPage() override;

    ShippingLabelCubit* cubit() const { return cubit_; }
    QPdfDocument* document() const { return document_; }
    bool showsUnavailable() const;

private:
    void build();
    void render();
    void showBytes();

    ShippingLabelCubit* cubit_ = nullptr;
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QLabel* unavailable_ = nullptr;
    QWidget* busyLayer_ = nullptr;
    QPushButton* share_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* print_ = nullptr;
    QComboBox* size_ = nullptr;
};

}  // namespace rodi
