/*
 * Each function looks up its text through CampaignText::tr at the moment of the call, so the
 * result is in the language then in force. A caller that keeps the string keeps that language, and
 * has to ask again after a change.
 */
#include "figures/labels.h"

#include "figures/campaigntext.h"

namespace nivalis::labels {

QString dateAndTime() {
    return CampaignText::tr("Date et heure");
}

QString battery() {
    return CampaignText::tr("Pile (V)");
}

QString rate() {
    return CampaignText::tr("Imp/h");
}

QString concentration() {
    return CampaignText::tr("Bq/m³");
}

QString shock() {
    return CampaignText::tr("Choc");
}

QString batteryFault() {
    return CampaignText::tr("Déf. pile");
}

QString impulses() {
    return CampaignText::tr("Impulsions");
}

QString periods() {
    return CampaignText::tr("Périodes");
}

QString site() {
    return CampaignText::tr("Site");
}

QString room() {
    return CampaignText::tr("Pièce ou étage");
}

QString client() {
    return CampaignText::tr("Client");
}

QString technician() {
    return CampaignText::tr("Technicien");
}

} // namespace nivalis::labels
