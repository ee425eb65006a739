<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>Campaign</name>
    <message>
        <source>Ligne %1 : « %2 » attendu. Ce fichier n&apos;est pas un fichier résultat ou il est endommagé.</source>
        <translation>Line %1: “%2” expected. This file is not a result file, or it is damaged.</translation>
    </message>
    <message>
        <source>Ligne %1 : mesure illisible, %2.</source>
        <translation>Line %1: unreadable measurement, %2.</translation>
    </message>
    <message>
        <source>colonne %1 : « %2 » n&apos;est pas un nombre entier</source>
        <translation>column %1: “%2” is not a whole number</translation>
    </message>
    <message>
        <source>colonne %1 : « %2 » est hors limites</source>
        <translation>column %1: “%2” is out of range</translation>
    </message>
    <message>
        <source>Ligne %1 : un fichier résultat contient au plus %2 mesures.</source>
        <translation>Line %1: a result file holds at most %2 measurements.</translation>
    </message>
    <message>
        <source>Ligne %1 : ligne de %2 caractères, trop longue pour un fichier résultat (%3 au plus).</source>
        <translation>Line %1: a line of %2 characters, too long for a result file (at most %3).</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>%1 octets, trop volumineux pour un fichier résultat (%2 au plus)</source>
        <translation>%1 bytes, too large for a result file (at most %2)</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas une date et une heure</source>
        <translation>“%1” is not a date and time</translation>
    </message>
    <message>
        <source>colonne %1 : « %2 » au lieu de 0 ou 1</source>
        <translation>column %1: “%2” instead of 0 or 1</translation>
    </message>
    <message>
        <source>%1 colonnes séparées par des tabulations au lieu de 7</source>
        <translation>%1 tab-separated columns instead of 7</translation>
    </message>
    <message>
        <source>colonne 2 : « %1 » n&apos;est pas un nombre</source>
        <translation>column 2: “%1” is not a number</translation>
    </message>
    <message>
        <source>une ligne vide</source>
        <translation>an empty line</translation>
    </message>
    <message>
        <source>l&apos;en-tête des colonnes</source>
        <translation>the column header</translation>
    </message>
    <message>
        <source>Ligne %1 : le fichier ne contient aucune mesure.</source>
        <translation>Line %1: the file holds no measurement.</translation>
    </message>
    <message>
        <source>Impossible de lire %1 : %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Ouvrir un fichier résultat</source>
        <translation>Open a result file</translation>
    </message>
    <message>
        <source>Enregistrer le rapport</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>Sonde n° %1</source>
        <translation>Instrument no. %1</translation>
    </message>
    <message>
        <source>Coefficient %1</source>
        <translation>Coefficient %1</translation>
    </message>
    <message>
        <source>Bruit de fond %1 c/h (tB %2 h)</source>
        <translation>Background %1 c/h (tB %2 h)</translation>
    </message>
    <message>
        <source>Pas de mesure %1 mn</source>
        <translation>Measuring period %1 min</translation>
    </message>
    <message>
        <source>Début %1</source>
        <translation>Start %1</translation>
    </message>
    <message>
        <source>%1 mesures</source>
        <translation>%1 measurements</translation>
    </message>
    <message>
        <source>%1 lignes sans date ignorées</source>
        <translation>%1 undated lines ignored</translation>
    </message>
    <message>
        <source>Campagne de mesure — %1</source>
        <translation>Measuring campaign — %1</translation>
    </message>
    <message>
        <source>Vue entière</source>
        <translation>Whole campaign</translation>
    </message>
    <message>
        <source>Glisser sur le graphique pour agrandir une plage ; double-clic ou clic droit pour revenir.</source>
        <translation>Drag across the chart to zoom into a range; double-click or right-click to go back.</translation>
    </message>
    <message>
        <source>Rapport PDF</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>Niveau de référence</source>
        <translation>Reference level</translation>
    </message>
    <message>
        <source>Campagne entière</source>
        <translation>Whole campaign</translation>
    </message>
    <message>
        <source>Plage affichée</source>
        <translation>Range shown</translation>
    </message>
    <message>
        <source>Rapport radon sonde %1 %2.pdf</source>
        <translation>Radon report instrument %1 %2.pdf</translation>
    </message>
    <message>
        <source>Rapport PDF (*.pdf)</source>
        <translation>PDF report (*.pdf)</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1 : %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Rapport enregistré : %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Fichier Résultat (*.txt)</source>
        <translation>Result file (*.txt)</translation>
    </message>
    <message>
        <source>Bq/m³</source>
        <translation>Bq/m³</translation>
    </message>
    <message>
        <source>Concentration par période</source>
        <translation>Concentration per period</translation>
    </message>
    <message>
        <source>Niveau de référence (%1)</source>
        <translation>Reference level (%1)</translation>
    </message>
    <message>
        <source>Choc</source>
        <translation>Shock</translation>
    </message>
    <message>
        <source>Défaut pile</source>
        <translation>Battery fault</translation>
    </message>
    <message>
        <source>Aucune mesure à afficher</source>
        <translation>No measurement to show</translation>
    </message>
    <message>
        <source>N° de sonde</source>
        <translation>Instrument no.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Coefficient d&apos;étalonnage (Bq/m³ par c/h)</source>
        <translation>Calibration coefficient (Bq/m³ per c/h)</translation>
    </message>
    <message>
        <source>Bruit de fond (c/h)</source>
        <translation>Background (c/h)</translation>
    </message>
    <message>
        <source>Temps de mesure du bruit de fond (h)</source>
        <translation>Background measuring time (h)</translation>
    </message>
    <message>
        <source>Pas de mesure</source>
        <translation>Measuring period</translation>
    </message>
    <message>
        <source>%1 mn</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Début de la campagne</source>
        <translation>Campaign start</translation>
    </message>
    <message>
        <source>Nombre de mesures</source>
        <translation>Number of measurements</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Lignes sans date ignorées</source>
        <translation>Undated lines ignored</translation>
    </message>
    <message>
        <source>Rapport de mesure du radon</source>
        <translation>Radon measurement report</translation>
    </message>
    <message>
        <source>Instrument et réglages</source>
        <translation>Instrument and settings</translation>
    </message>
    <message>
        <source>Plage sélectionnée</source>
        <translation>Selected range</translation>
    </message>
    <message>
        <source>Résultats</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Concentration au cours du temps</source>
        <translation>Concentration over time</translation>
    </message>
    <message>
        <source>La concentration moyenne est calculée à partir du total des impulsions comptées : C = Coef × (ΣA × 60 / T − Bdf), T étant la durée mesurée en minutes. Son incertitude élargie (k = 2) tient compte du comptage des impulsions et de celui du bruit de fond. La concentration d&apos;une période est celle de sa ligne de mesure ; les heures sont celles de la sonde.</source>
        <translation>The mean concentration is computed from the total of the impulses counted: C = Coef × (ΣA × 60 / T − Bdf), T being the measured duration in minutes. Its expanded uncertainty (k = 2) accounts for the counting of the impulses and of the background. The concentration of a period is that of its measurement line; times are the instrument&apos;s.</translation>
    </message>
    <message>
        <source>Rapport établi le %1 à %2</source>
        <translation>Report made on %1 at %2</translation>
    </message>
    <message>
        <source>%1 j</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 Bq/m³</source>
        <translation>%1 Bq/m³</translation>
    </message>
    <message>
        <source>%1 le %2</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>%1 ± %2 Bq/m³</source>
        <translation>%1 ± %2 Bq/m³</translation>
    </message>
    <message>
        <source>Concentration moyenne (k = 2)</source>
        <translation>Mean concentration (k = 2)</translation>
    </message>
    <message>
        <source>Périodes de mesure</source>
        <translation>Measuring periods</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Durée mesurée</source>
        <translation>Measured duration</translation>
    </message>
    <message>
        <source>Maximum sur une période</source>
        <translation>Highest period</translation>
    </message>
    <message>
        <source>Minimum sur une période</source>
        <translation>Lowest period</translation>
    </message>
    <message>
        <source>Périodes au-dessus de %1</source>
        <translation>Periods above %1</translation>
    </message>
    <message>
        <source>%1 sur %2 (%3 %)</source>
        <translation>%1 of %2 (%3 %)</translation>
    </message>
    <message>
        <source>Lecture incomplète</source>
        <translation>Incomplete download</translation>
    </message>
    <message>
        <source>%1 mesures reçues sur %2 annoncées</source>
        <translation>%1 of the %2 measurements announced received</translation>
    </message>
    <message>
        <source>Lecture incomplète : %1 mesures reçues sur %2 annoncées</source>
        <translation>Incomplete download: %1 of the %2 measurements announced received</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fin de période</source>
        <translation>End of period</translation>
    </message>
    <message>
        <source>Pile (V)</source>
        <translation>Battery (V)</translation>
    </message>
    <message>
        <source>Imp/h</source>
        <translation>Imp/h</translation>
    </message>
    <message>
        <source>Déf. pile</source>
        <translation>Battery fault</translation>
    </message>
    <message>
        <source>Impulsions</source>
        <translation>Impulses</translation>
    </message>
</context>
</TS>
