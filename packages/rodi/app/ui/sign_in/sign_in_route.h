#pragma once

class QWidget;

namespace rodi {

struct RouteMatch;

// The page of "/login": the walkthrough slides with the merchant login; a
// completed sign-in moves the router to "/sync".
QWidget* buildSignInRoute(const RouteMatch& match);

}  // namespace rodi
