#include "rodi/app/ui/common/not_built_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "zt_widgets/common/status_chip.h"

namespace rodi {

NotBuiltPage::NotBuiltPage(const QString& title, const QString& note, QWidget* parent)
    : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("notBuiltPage"));
    setProperty("screenTitle", title);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("notBuiltTitle"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    auto* text = new QLabel(note, this);
    text->setObjectName(QStringLiteral("notBuiltNote"));
    text->setWordWrap(true);
    column->addStretch();
    for (QLabel* label : {heading, text}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch();
}

QWidget* makeProgressPage(const QString& objectName) {
    auto* page = new QWidget();
    page->setObjectName(objectName);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(zt_widgets::fullScreenLoader(page));
    return page;
}

}  // namespace rodi

#include "moc_not_built_page.cpp"
