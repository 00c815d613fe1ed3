#pragma once

class QWidget;

namespace zt_core {

// Window-size classes by the logical width of the widget's window.
namespace ContextExt {
constexpr int mobileBelow = 600;
constexpr int mediumBelow = 840;
constexpr int largeFrom = 1200;

inline bool isMobileWidth(int w) { return w < mobileBelow; }
inline bool isMediumWidth(int w) { return w >= mobileBelow && w < mediumBelow; }
inline bool isLargeWidth(int w) { return w >= largeFrom; }
// The wide-window test: "medium and up".
inline bool isMediumAndUpWidth(int w) { return w >= mobileBelow; }

int screenWidth(const QWidget* context);
int screenHeight(const QWidget* context);
bool isMobile(const QWidget* context);
bool isMedium(const QWidget* context);
bool isLarge(const QWidget* context);
bool isMediumAndUp(const QWidget* context);
// A design size; the design width is the window width, so it comes back unchanged.
inline double px(double size) { return size; }
}  // namespace ContextExt

// Takes the keyboard focus away from a text field that holds it.
void hideKeyboard();

}  // namespace zt_core
