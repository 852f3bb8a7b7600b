#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

// The choosers' bundled lists ("school-area", "city-school",
// "school-institute"), read when a list is built, never at start-up.
namespace SchoolData {

// The resource parsed as JSON; a null document when it is missing,
// unreadable or not JSON (the list is then empty; nothing is shown).
QJsonDocument resource(const QString &name);

// The objects of an array that have a text "name": an entry without one is
// shown nowhere.
QJsonArray namedEntries(const QJsonArray &array);

// Tests read their own small lists from this folder instead (empty: the
// bundled ones again).
void setFolderForTesting(const QString &folder);

} // namespace SchoolData
