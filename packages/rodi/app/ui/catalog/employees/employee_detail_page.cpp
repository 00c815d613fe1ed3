/*
 * Shows one employee as a full page: the constructor builds an app bar over an empty area, and
 * render() fills that area from the permission holder's current state. Every state change runs
 * render() again, which puts a spinner, an error text or the detail body in place through
 * setView(). The fetch is queued for a later turn of the event loop, so the first render comes
 * before it. A body already on show is updated in place when new permissions arrive.
 */
#include "rodi/app/ui/catalog/employees/employee_detail_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/app/ui/catalog/employees/employee_detail_body.h"
#include "rodi/domain/catalog/employee_permission_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

EmployeeDetailPage::EmployeeDetailPage(zt_core::UserDetail employee, EmployeePermissionCubit* cubit, QWidget* parent)
    : QWidget(parent), employee_(std::move(employee)), cubit_(cubit) {
    // The style sheets in resizeEvent() select on this name, so both must change together.
    setObjectName(QStringLiteral("employeeDetailPage"));
    setAttribute(Qt::WA_StyledBackground);
    // It takes the keys itself as it shows (Tab goes on to the back arrow).
    setFocusPolicy(Qt::ClickFocus);
    // The page becomes the holder's parent and deletes it with itself, so the holder must be on
    // the heap and must not be shared with another owner.
    cubit_->setParent(this);
    // The tab selector belongs to the page and not to the body, so the chosen tab survives when a
    // body gives way to a spinner or an error and a new one is built.
    selectedTab_ = new EmployeeTabSelector(0, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(zt_widgets::textsOf(parent)->employee(), {}, true, this);
    column->addWidget(bar);
    area_ = new QWidget(this);
    auto* areaColumn = new QVBoxLayout(area_);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area_, 1);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &EmployeeDetailPage::render);
    render();
    QPointer<EmployeeDetailPage> self(this);
    // With the page as the timer's context object, Qt drops the queued call if the page is
    // destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            zt_logging::runGuarded(self->cubit_->fetchEmployeePermission(self->employee_.id),
                                   QStringLiteral("EmployeeDetailPage"));
    });
}

QCoro::Task<QVariant> EmployeeDetailPage::navigate(QWidget* context, zt_core::UserDetail employee) {
    auto opening = zt_core::AppNavigator::push(context, create(std::move(employee)));
    co_return co_await std::move(opening);
}

EmployeeDetailPage* EmployeeDetailPage::create(zt_core::UserDetail employee) {
    return new EmployeeDetailPage(std::move(employee), new EmployeePermissionCubit);
}

void EmployeeDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // F2F9FA behind the detail, white on a large window.
    setStyleSheet(zt_core::ContextExt::isLarge(this)
                      ? QStringLiteral("QWidget#employeeDetailPage { background: white; }")
                      : QStringLiteral("QWidget#employeeDetailPage { background: #F2F9FA; }"));
}

void EmployeeDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Pushed by Enter on a list, the keys would land on the first button of
    // the page, its back arrow, and the next Enter would close it at once.
    QWidget* focused = QApplication::focusWidget();
    // A child of the page that already has the focus keeps it.
    if (!focused || !isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
}

void EmployeeDetailPage::keyPressEvent(QKeyEvent* event) {
    if (catalog_ui::closeOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

void EmployeeDetailPage::setView(QWidget* view) {
    // Without this return, a view passed in twice would be hidden and deleted below while still in
    // use.
    if (view_ == view) return;
    if (view_) {
        view_->hide();
        view_->deleteLater();
    }
    area_->layout()->addWidget(view);
    view->show();
    view_ = view;
}

void EmployeeDetailPage::render() {
    const auto& state = cubit_->state();
    if (const auto* error = std::get_if<EmployeePermissionError>(&state)) {
        setView(catalog_ui::centred(error->message, QStringLiteral("employeeDetailError"), area_));
        return;
    }
    if (const auto* loaded = std::get_if<EmployeePermissionLoaded>(&state)) {
        // body_ may still point at a body that was replaced and waits for its deletion, so it must
        // also be the current view before it is updated.
        if (body_ && view_ == body_) {
            body_->setPermissions(loaded->permissions, loaded->activePermissionIds);
            return;
        }
        auto* body = new EmployeeDetailBody(employee_, loaded->permissions, loaded->activePermissionIds, selectedTab_, area_);
        body_ = body;
        setView(body);
        return;
    }
    QWidget* spinner = zt_widgets::CommonStates::loading(area_);
    spinner->setObjectName(QStringLiteral("employeeDetailLoading"));
    setView(spinner);
}

EmployeeDetailBody* EmployeeDetailPage::body() const { return body_; }

}  // namespace rodi

#include "moc_employee_detail_page.cpp"
