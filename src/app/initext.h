#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace nivalis {

// The values of an INI file read as the texts they are. QSettings takes an unquoted comma for a
// list separator ("10,5", "Mon,Tue,Thu,Fri 08:00-18:00", "Labo Radon, Lyon" come back as lists
// whose text is empty) and drops what follows a ';' or a backslash it does not know, so the
// settings a person writes by hand are read here. What QSettings itself writes reads back the
// same: a value in double quotes is taken inside them, and its escapes \\ \" \n \r \t \xN are
// understood; any other backslash is kept, as in a Windows path.
class IniText {
public:
    // Nothing for a file that cannot be read.
    static IniText read(const QString& path);
    // The value of key ("Section/Key"; a key of [General] or before any section has no
    // section), the last one when the file names it twice; nothing when it is not there. As
    // QSettings does, keys differ by case except on Windows.
    std::optional<QString> value(const QString& key) const;
    // Each key once, in the order the file first names it.
    QStringList keys() const;

private:
    QList<std::pair<QString, QString>> values_; // in the file's order
};

// A number as a person writes it: a decimal point or comma, blanks around ("10,5"); nothing for
// any other text, or a number that is not finite.
std::optional<double> decimalText(const QString& text);
// A percentage: the same, with an optional "%" after it ("10,5 %").
std::optional<double> percentText(const QString& text);

} // namespace nivalis
