#pragma once

#include <QString>

#include <functional>

class ViewController;

// The tab roots and the sign-in screen stand here as simple screens under
// their real names until their own modules register them.
void registerPlaceholderScreens();

// The placeholder "我" tab lists the ways into the screens that already exist
// (password change, cash password, gesture lock, sign-out), so that they can
// be reached until the merchant's own "me" tab takes its place. `open` gets
// the placeholder screen as the opener.
void addPlaceholderMeRow(const QString &title, std::function<void(ViewController *opener)> open);
