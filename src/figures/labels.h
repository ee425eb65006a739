#pragma once

#include <QString>

// The labels that several rooms show, in the user's language: written and translated once here,
// the lowest room that all of them reach (the window, the campaign view, the tool).
namespace nivalis::labels {

// A measurement's columns, in the measurement list, the periods' table and the exports.
QString dateAndTime();   // "Date et heure"
QString battery();       // "Pile (V)"
QString rate();          // "Imp/h"
QString concentration(); // "Bq/m³", also the charts' unit
QString shock();         // "Choc"
QString batteryFault();  // "Déf. pile"
QString impulses();      // "Impulsions"
QString periods();       // "Périodes"

// A campaign's details.
QString site();
QString room();
QString client();
QString technician();

} // namespace nivalis::labels
