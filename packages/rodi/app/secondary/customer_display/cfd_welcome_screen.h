#pragma once

// The screen between sales: the store's logo on a white plate, the greeting
// and the product's name, on the flat brand blue.

#include <optional>

#include <QWidget>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"

class QLabel;
class QFrame;

namespace rodi {

// The welcome screen's logo plate: the merchant's logo file, else the
// product wordmark, else the text "Sellory". Web addresses are not loaded here.
class CfdBrandLogoPlate : public QWidget {
    Q_OBJECT
public:
    enum class Shows { merchant, wordmark, text };
    explicit CfdBrandLogoPlate(QWidget* parent);
    void setLogo(const std::optional<QString>& logoPath);
    // The plate's width follows the window's; its height its content's.
    void setPlateWidth(int width);
    Shows shows() const { return shows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refit();
    int plateWidth_ = 280;
    QString key_ = QStringLiteral("\x01");
    Shows shows_ = Shows::text;
    QImage picture_;
};

class CfdWelcomeScreen : public CfdScreenView {
    Q_OBJECT
public:
    explicit CfdWelcomeScreen(QWidget* parent);
    void setState(const CustomerDisplayStatePtr& state) override;

    // "Welcome to Demo Store", or "Welcome" without a name.
    static QString greetingOf(const QString& storeName);
    QString greeting() const;
    CfdBrandLogoPlate* plate() const { return plate_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();
    QWidget* topGap_ = nullptr;
    CfdBrandLogoPlate* plate_ = nullptr;
    QLabel* greeting_ = nullptr;
    QLabel* proceed_ = nullptr;
    QLabel* product_ = nullptr;
    QString greetingText_;
};

}  // namespace rodi
