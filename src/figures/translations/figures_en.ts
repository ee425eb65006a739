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
        <source>Rapport enregistré : %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Fichier Résultat (*.txt)</source>
        <translation>Result file (*.txt)</translation>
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
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Rapport de mesure du radon</source>
        <translation>Radon measurement report</translation>
    </message>
    <message>
        <source>Plage sélectionnée</source>
        <translation>Selected range</translation>
    </message>
    <message>
        <source>Concentration au cours du temps</source>
        <translation>Concentration over time</translation>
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
        <source>%1 le %2</source>
        <translation>%1 on %2</translation>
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
    <message>
        <source>Exporter pour un tableur</source>
        <translation>Export for a spreadsheet</translation>
    </message>
    <message>
        <source>Annexe des périodes dans le rapport</source>
        <translation>Annex of the periods in the report</translation>
    </message>
    <message>
        <source>Premières heures écartées</source>
        <translation>First hours left out</translation>
    </message>
    <message>
        <source>Durée retenue inférieure à 48 heures</source>
        <translation>Duration kept under 48 hours</translation>
    </message>
    <message>
        <source>Mesures radon sonde %1 %2.xlsx</source>
        <translation>Radon measurements instrument %1 %2.xlsx</translation>
    </message>
    <message>
        <source>Classeur (*.xlsx);;CSV UTF-8 (*.csv)</source>
        <translation>Workbook (*.xlsx);;CSV UTF-8 (*.csv)</translation>
    </message>
    <message>
        <source>Choisissez un fichier .xlsx ou .csv : %1</source>
        <translation>Choose a .xlsx or .csv file: %1</translation>
    </message>
    <message>
        <source>Mesures exportées : %1</source>
        <translation>Measurements exported: %1</translation>
    </message>
    <message>
        <source>Date et heure</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Taux de comptage (c/h)</source>
        <translation>Count rate (c/h)</translation>
    </message>
    <message>
        <source>Durée mesurée (h)</source>
        <translation>Measured time (h)</translation>
    </message>
    <message>
        <source>Résultat</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Périodes au-dessus du niveau de référence</source>
        <translation>Periods above the reference level</translation>
    </message>
    <message>
        <source>le classeur ne peut pas être créé</source>
        <translation>the workbook cannot be created</translation>
    </message>
    <message>
        <source>Périodes</source>
        <translation>Periods</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Laboratoire</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Adresse du laboratoire</source>
        <translation>Laboratory address</translation>
    </message>
    <message>
        <source>Technicien</source>
        <translation>Technician</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Adresse du site</source>
        <translation>Site address</translation>
    </message>
    <message>
        <source>Pièce ou étage</source>
        <translation>Room or floor</translation>
    </message>
    <message>
        <source>non indiqué par le fichier résultat</source>
        <translation>not given by the result file</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 saut(s) des heures, %2 période(s) manquante(s)</source>
        <translation>%1 jump(s) in the time stamps, %2 period(s) missing</translation>
    </message>
    <message>
        <source>Lancement de la sonde</source>
        <translation>Instrument started</translation>
    </message>
    <message>
        <source>Début de la première période</source>
        <translation>Beginning of the first period</translation>
    </message>
    <message>
        <source>Fin de la dernière période</source>
        <translation>End of the last period</translation>
    </message>
    <message>
        <source>Nombre de périodes</source>
        <translation>Number of periods</translation>
    </message>
    <message>
        <source>Interruptions</source>
        <translation>Gaps</translation>
    </message>
    <message>
        <source>Durée retenue</source>
        <translation>Duration kept</translation>
    </message>
    <message>
        <source>Limites caractéristiques</source>
        <translation>Characteristic limits</translation>
    </message>
    <message>
        <source>Attention : la durée retenue (%1) est inférieure à 48 heures.</source>
        <translation>Warning: the duration kept (%1) is under 48 hours.</translation>
    </message>
    <message>
        <source>Attention : la campagne a commencé plus de 12 mois après la maintenance de la sonde (%1).</source>
        <translation>Warning: the campaign started more than 12 months after the instrument&apos;s maintenance (%1).</translation>
    </message>
    <message>
        <source>Attention : lecture incomplète, %1 mesures reçues sur %2 annoncées.</source>
        <translation>Warning: incomplete download, %1 measurements received of %2 announced.</translation>
    </message>
    <message>
        <source>Aucune période ne permet de calculer une concentration moyenne.</source>
        <translation>No period allows a mean concentration to be computed.</translation>
    </message>
    <message>
        <source>%1 période(s) sur %2 (%3 %) dépassent le niveau de référence de %4. </source>
        <translation>%1 period(s) of %2 (%3 %) are above the reference level of %4. </translation>
    </message>
    <message>
        <source>Une campagne de %1 indique la concentration pendant cette campagne ; le niveau de référence s&apos;applique à une moyenne annuelle, et la concentration varie avec la saison, le temps et l&apos;occupation des lieux.</source>
        <translation>A campaign of %1 indicates the concentration during that campaign; the reference level applies to an annual average, and the concentration varies with the season, the weather and how the place is lived in.</translation>
    </message>
    <message>
        <source>%1  choc</source>
        <translation>%1  shock</translation>
    </message>
    <message>
        <source>%1  défaut pile</source>
        <translation>%1  battery fault</translation>
    </message>
    <message>
        <source>Périodes marquées d&apos;un choc (sonde déplacée ou heurtée) : %1. Périodes marquées d&apos;un défaut de pile : %2. Lignes ignorées faute de date : %3. </source>
        <translation>Periods flagged with a shock (instrument moved or knocked): %1. Periods flagged with a battery fault: %2. Lines skipped for lack of a time stamp: %3. </translation>
    </message>
    <message>
        <source>Interruption entre %1 et %2 (%3 période(s) manquante(s)). </source>
        <translation>Gap between %1 and %2 (%3 period(s) missing). </translation>
    </message>
    <message>
        <source>Annexe : toutes les périodes de mesure</source>
        <translation>Annex: all measuring periods</translation>
    </message>
    <message>
        <source>C : choc (sonde déplacée ou heurtée) ; P : défaut de pile. Les heures sont celles de la sonde, à la fin de chaque période.</source>
        <translation>S: shock (instrument moved or knocked); B: battery fault. The times are the instrument&apos;s, at the end of each period.</translation>
    </message>
    <message>
        <source>Ind.</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>page %1 / %2</translation>
    </message>
    <message>
        <source>Mesure réalisée par et pour</source>
        <translation>Measured by and for</translation>
    </message>
    <message>
        <source>Campagne retenue</source>
        <translation>Campaign kept</translation>
    </message>
    <message>
        <source>Remarques</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Instrument et étalonnage</source>
        <translation>Instrument and calibration</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Notes de qualité</source>
        <translation>Quality notes</translation>
    </message>
    <message>
        <source>Rapport établi le %1 à %2 — sonde n° %3</source>
        <translation>Report made on %1 at %2 — instrument no. %3</translation>
    </message>
    <message>
        <source>Seuil de décision C*</source>
        <translation>Decision threshold C*</translation>
    </message>
    <message>
        <source>Limite de détection C#</source>
        <translation>Detection limit C#</translation>
    </message>
    <message>
        <source>Détails…</source>
        <translation>Details…</translation>
    </message>
    <message>
        <source>Site, adresse, pièce, client, technicien et remarques du rapport</source>
        <translation>Site, address, room, client, technician and notes of the report</translation>
    </message>
    <message>
        <source>Site : %1</source>
        <translation>Site: %1</translation>
    </message>
    <message>
        <source>Pièce : %1</source>
        <translation>Room: %1</translation>
    </message>
    <message>
        <source>Client : %1</source>
        <translation>Client: %1</translation>
    </message>
    <message>
        <source>Technicien : %1</source>
        <translation>Technician: %1</translation>
    </message>
    <message>
        <source>Site, client et technicien non renseignés : « Détails… » pour les indiquer au rapport.</source>
        <translation>Site, client and technician not given: “Details…” to name them in the report.</translation>
    </message>
    <message>
        <source>Détails gardés pour le rapport et l&apos;export (campagne absente de l&apos;archive).</source>
        <translation>Details kept for the report and the export (campaign not in the archive).</translation>
    </message>
    <message>
        <source>Les détails n&apos;ont pas pu être enregistrés dans l&apos;archive : %1
Ils restent utilisés pour le rapport et l&apos;export.</source>
        <translation>The details could not be saved in the archive: %1
They are still used for the report and the export.</translation>
    </message>
    <message>
        <source>Détails enregistrés dans l&apos;archive.</source>
        <translation>Details saved in the archive.</translation>
    </message>
    <message>
        <source>Détails de la campagne</source>
        <translation>Campaign details</translation>
    </message>
    <message>
        <source>&amp;Site :</source>
        <translation>&amp;Site:</translation>
    </message>
    <message>
        <source>&amp;Adresse du site :</source>
        <translation>Site &amp;address:</translation>
    </message>
    <message>
        <source>&amp;Pièce ou étage :</source>
        <translation>&amp;Room or floor:</translation>
    </message>
    <message>
        <source>&amp;Client :</source>
        <translation>&amp;Client:</translation>
    </message>
    <message>
        <source>&amp;Technicien :</source>
        <translation>&amp;Technician:</translation>
    </message>
    <message>
        <source>&amp;Remarques :</source>
        <translation>&amp;Notes:</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Incertitude d&apos;étalonnage u_rel(w), k = 1 (%)</source>
        <translation>Calibration uncertainty u_rel(w), k = 1 (%)</translation>
    </message>
    <message>
        <source>Incertitude d&apos;étalonnage : origine</source>
        <translation>Calibration uncertainty: source</translation>
    </message>
    <message>
        <source>%1 (suite %2)</source>
        <translation>%1 (continued %2)</translation>
    </message>
    <message>
        <source>non renseignée (0 %)</source>
        <translation>not given (0 %)</translation>
    </message>
    <message>
        <source>Parcourir…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>&amp;Nom :</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Adresse :</source>
        <translation>&amp;Address:</translation>
    </message>
    <message>
        <source>&amp;Logo (facultatif) :</source>
        <translation>&amp;Logo (optional):</translation>
    </message>
    <message>
        <source>Rapport a&amp;pprouvé par :</source>
        <translation>Report a&amp;pproved by:</translation>
    </message>
    <message>
        <source>&amp;Incertitude d&apos;étalonnage par défaut (%, k = 1) :</source>
        <translation>Default calibration &amp;uncertainty (%, k = 1):</translation>
    </message>
    <message>
        <source>L&apos;incertitude-type relative du coefficient d&apos;étalonnage compte pour les sondes dont le registre n&apos;en donne pas.</source>
        <translation>The relative standard uncertainty of the calibration coefficient counts for the instruments the register gives none for.</translation>
    </message>
    <message>
        <source>Le logo %1 n&apos;est pas une image lisible.</source>
        <translation>The logo %1 is not a readable picture.</translation>
    </message>
    <message>
        <source>Incertitude d&apos;étalonnage impossible : %1 (de 0 à %2 %)</source>
        <translation>Impossible calibration uncertainty: %1 (0 to %2 %)</translation>
    </message>
    <message>
        <source>Les réglages du laboratoire n&apos;ont pas été enregistrés : %1.</source>
        <translation>The laboratory&apos;s settings were not saved: %1.</translation>
    </message>
    <message>
        <source>Logo du laboratoire</source>
        <translation>Laboratory logo</translation>
    </message>
    <message>
        <source>La concentration moyenne est calculée à partir du total des impulsions comptées : C = Coef × (ΣA / T − Bdf), T étant la durée mesurée en heures. Son incertitude élargie U = 2 u(C) (k = 2) tient compte de trois composantes : le comptage des impulsions, le comptage du bruit de fond et l&apos;étalonnage de la sonde, u²(C) = Coef² × (ΣA / T² + Bdf / tB) + C² × u_rel²(w). Incertitude-type relative du coefficient d&apos;étalonnage u_rel(w) : %1 ; les laboratoires qui n&apos;en renseignent pas la comptent nulle, et U ne tient alors compte que du comptage. </source>
        <translation>The mean concentration is computed from the total of the impulses counted: C = Coef × (ΣA / T − Bdf), T being the measured time in hours. Its expanded uncertainty U = 2 u(C) (k = 2) holds three components: the counting of the impulses, the counting of the background and the instrument&apos;s calibration, u²(C) = Coef² × (ΣA / T² + Bdf / tB) + C² × u_rel²(w). Relative standard uncertainty of the calibration coefficient u_rel(w): %1; laboratories that give none count it as zero, and U then holds the counting alone. </translation>
    </message>
    <message>
        <source>Seuil de décision C* = Coef × k × √(Bdf / T + Bdf / tB) ; limite de détection, solution de C# = C* + k × u(C#) : C# = (2 C* + k² × Coef / T) / (1 − k² × u_rel²(w)), qui n&apos;existe pas quand k × u_rel(w) ≥ 1 ; k = %1. Le radon est détecté quand C dépasse C* ; sinon le résultat est donné comme « &lt; C# ». La meilleure estimation ŷ est la moyenne de la loi normale de C et u(C) tronquée à zéro, ŷ = C + u(C) × exp(−C² / 2u²(C)) / (ω √(2π)), ω = Φ(C / u(C)). La concentration d&apos;une période est celle de sa ligne de mesure ; les heures sont celles de la sonde.</source>
        <translation>Decision threshold C* = Coef × k × √(Bdf / T + Bdf / tB); detection limit, the solution of C# = C* + k × u(C#): C# = (2 C* + k² × Coef / T) / (1 − k² × u_rel²(w)), which does not exist when k × u_rel(w) ≥ 1; k = %1. Radon is detected when C exceeds C*; otherwise the result is given as “&lt; C#”. The best estimate ŷ is the mean of the normal law of C and u(C) truncated at zero, ŷ = C + u(C) × exp(−C² / 2u²(C)) / (ω √(2π)), ω = Φ(C / u(C)). The concentration of a period is that of its measurement line; the times are the instrument&apos;s.</translation>
    </message>
    <message>
        <source>C</source>
        <comment>annex: the shock flag, as its legend names it</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>P</source>
        <comment>annex: the battery fault flag, as its legend names it</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>Rapport approuvé par : %1</source>
        <translation>Report approved by: %1</translation>
    </message>
    <message>
        <source>non détecté (sans limite de détection)</source>
        <translation>not detected (no detection limit)</translation>
    </message>
    <message>
        <source>donnée pour ce calcul</source>
        <translation>given for this computation</translation>
    </message>
    <message>
        <source>registre des sondes</source>
        <translation>instrument register</translation>
    </message>
    <message>
        <source>valeur par défaut du laboratoire</source>
        <translation>the laboratory&apos;s default</translation>
    </message>
    <message>
        <source>non renseignée, comptée nulle</source>
        <translation>not given, counted as zero</translation>
    </message>
    <message>
        <source>%1 % (%2)</source>
        <translation>%1 % (%2)</translation>
    </message>
    <message>
        <source>Aucune limite de détection n&apos;existe : l&apos;incertitude d&apos;étalonnage est trop grande (k × u_rel(w) ≥ 1).</source>
        <translation>No detection limit exists: the calibration uncertainty is too large (k × u_rel(w) ≥ 1).</translation>
    </message>
    <message>
        <source>aucune (k × u_rel(w) ≥ 1)</source>
        <translation>none (k × u_rel(w) ≥ 1)</translation>
    </message>
    <message>
        <source>Meilleure estimation ŷ (k = 1)</source>
        <translation>Best estimate ŷ (k = 1)</translation>
    </message>
    <message>
        <source>Incertitude d&apos;étalonnage</source>
        <translation>Calibration uncertainty</translation>
    </message>
    <message numerus="yes">
        <source>%n mesure(s)</source>
        <translation>
            <numerusform>%n measurement</numerusform>
            <numerusform>%n measurements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ligne(s) sans date ignorée(s)</source>
        <translation>
            <numerusform>%n undated line ignored</numerusform>
            <numerusform>%n undated lines ignored</numerusform>
        </translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être ouvert.
%2</source>
        <translation>The file %1 cannot be opened.
%2</translation>
    </message>
    <message numerus="yes">
        <source>%n colonne(s) séparée(s) par des tabulations au lieu de 7</source>
        <translation>
            <numerusform>%n tab-separated column instead of 7</numerusform>
            <numerusform>%n tab-separated columns instead of 7</numerusform>
        </translation>
    </message>
    <message>
        <source>α = β = 5 % (k = %1)</source>
        <translation>α = β = 5 % (k = %1)</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>lun.</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>mar.</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>mer.</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>jeu.</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>ven.</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>sam.</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>dim.</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Plage horaire impossible : %1 (hh:mm-hh:mm).</source>
        <translation>Impossible time range: %1 (hh:mm-hh:mm).</translation>
    </message>
    <message>
        <source>Jours impossibles : %1.</source>
        <translation>Impossible days: %1.</translation>
    </message>
    <message>
        <source>Jour après les plages horaires : %1 (séparez les groupes de jours par « ; »).</source>
        <translation>Day after the time ranges: %1 (separate the groups of days with &quot;;&quot;).</translation>
    </message>
    <message>
        <source>Jour inconnu : %1.</source>
        <translation>Unknown day: %1.</translation>
    </message>
    <message>
        <source>Plage horaire sans jour : %1.</source>
        <translation>Time range without a day: %1.</translation>
    </message>
    <message>
        <source>Heure impossible : %1 (de 00:00 à 24:00).</source>
        <translation>Impossible time: %1 (from 00:00 to 24:00).</translation>
    </message>
    <message>
        <source>Plage horaire impossible : %1 (la fin suit le début, le même jour ; une nuit s&apos;écrit en deux plages).</source>
        <translation>Impossible time range: %1 (the end follows the start, on the same day; a night is written as two ranges).</translation>
    </message>
    <message>
        <source>Jours sans plage horaire : %1.</source>
        <translation>Days without a time range: %1.</translation>
    </message>
    <message>
        <source>L&apos;horaire d&apos;occupation est vide.</source>
        <translation>The schedule of occupied hours is empty.</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation</source>
        <translation>Occupied hours</translation>
    </message>
    <message>
        <source>Moyenne pendant l&apos;occupation (k = 2)</source>
        <translation>Mean during occupied hours (k = 2)</translation>
    </message>
    <message>
        <source>C* / C# pendant l&apos;occupation</source>
        <translation>C* / C# during occupied hours</translation>
    </message>
    <message>
        <source>Périodes pendant l&apos;occupation</source>
        <translation>Periods during occupied hours</translation>
    </message>
    <message>
        <source>Moyenne hors occupation (k = 2)</source>
        <translation>Mean outside occupied hours (k = 2)</translation>
    </message>
    <message>
        <source>C* / C# hors occupation</source>
        <translation>C* / C# outside occupied hours</translation>
    </message>
    <message>
        <source>Périodes hors occupation</source>
        <translation>Periods outside occupied hours</translation>
    </message>
    <message>
        <source>Pendant l&apos;occupation</source>
        <translation>During occupied hours</translation>
    </message>
    <message>
        <source>Hors occupation</source>
        <translation>Outside occupied hours</translation>
    </message>
    <message>
        <source>Heure de fin de période</source>
        <translation>Hour the period ends in</translation>
    </message>
    <message>
        <source>Jour de fin de période</source>
        <translation>Day the period ends on</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation : %1</source>
        <translation>Occupied hours: %1</translation>
    </message>
    <message>
        <source>Une période compte dans les heures d&apos;occupation quand sa fin, l&apos;heure de sa ligne, tombe dans l&apos;horaire : une période à cheval sur le début ou la fin d&apos;une plage suit l&apos;heure où elle se termine. Chaque partie a sa moyenne, son incertitude et ses limites caractéristiques, calculées sur ses propres impulsions et sa propre durée.</source>
        <translation>A period counts in the occupied hours when its end, the time of its line, falls within the schedule: a period straddling the start or the end of a range goes by the time it ends. Each part has its own mean, uncertainty and characteristic limits, computed from its own impulses and its own duration.</translation>
    </message>
    <message>
        <source>Profil par heure de la journée</source>
        <translation>Profile by hour of the day</translation>
    </message>
    <message>
        <source>Profil par jour de la semaine</source>
        <translation>Profile by day of the week</translation>
    </message>
    <message>
        <source>Mesures</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>lun.-ven. 08:00-18:00</source>
        <translation>Mon-Fri 08:00-18:00</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation :</source>
        <translation>Occupied hours:</translation>
    </message>
    <message>
        <source>La concentration a baissé d&apos;un facteur %1 ± %2 (k = 2).</source>
        <translation>The concentration fell by a factor %1 ± %2 (k = 2).</translation>
    </message>
    <message>
        <source>La concentration a augmenté d&apos;un facteur %1 ± %2 (k = 2).</source>
        <translation>The concentration rose by a factor %1 ± %2 (k = 2).</translation>
    </message>
    <message>
        <source>Lecture incohérente</source>
        <translation>Inconsistent download</translation>
    </message>
    <message>
        <source>lignes en doute à partir de la ligne %1</source>
        <translation>lines in doubt from line %1 on</translation>
    </message>
    <message>
        <source>celles du laboratoire, ou par exemple lun.-ven. 08:00-18:00</source>
        <translation>the laboratory&apos;s, or for instance Mon-Fri 08:00-18:00</translation>
    </message>
    <message>
        <source>Heures d&apos;&amp;occupation :</source>
        <translation>&amp;Occupied hours:</translation>
    </message>
    <message>
        <source>Horaire d&apos;occupation impossible : %1</source>
        <translation>Impossible occupancy schedule: %1</translation>
    </message>
    <message>
        <source>Pièces mesurées</source>
        <translation>Rooms measured</translation>
    </message>
    <message>
        <source>Pièce à la moyenne la plus haute</source>
        <translation>Room with the highest mean</translation>
    </message>
    <message>
        <source>Conclusion</source>
        <translation>Conclusion</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Fin de la période la plus haute</source>
        <translation>End of the highest period</translation>
    </message>
    <message>
        <source>Bâtiment</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>Pièces</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>Le radon n&apos;est pas détecté : la concentration moyenne ne dépasse pas le seuil de décision.</source>
        <translation>Radon is not detected: the mean concentration does not exceed the decision threshold.</translation>
    </message>
    <message>
        <source>La concentration moyenne est supérieure au niveau de référence, incertitude comprise.</source>
        <translation>The mean concentration is above the reference level, uncertainty included.</translation>
    </message>
    <message>
        <source>La concentration moyenne est inférieure au niveau de référence, incertitude comprise.</source>
        <translation>The mean concentration is below the reference level, uncertainty included.</translation>
    </message>
    <message>
        <source>Compte tenu de son incertitude, la concentration moyenne ne se distingue pas du niveau de référence.</source>
        <translation>Given its uncertainty, the mean concentration cannot be told apart from the reference level.</translation>
    </message>
    <message>
        <source>non détecté</source>
        <translation>not detected</translation>
    </message>
    <message>
        <source>dépassé</source>
        <translation>exceeded</translation>
    </message>
    <message>
        <source>non dépassé</source>
        <translation>not exceeded</translation>
    </message>
    <message>
        <source>incertain</source>
        <translation>uncertain</translation>
    </message>
    <message>
        <source>Horaire</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Chaque pièce est une campagne de l&apos;archive. Sa concentration moyenne, son incertitude élargie U (k = 2) et ses limites caractéristiques, le seuil de décision C* et la limite de détection C# (α = β = 5 %), sont calculées comme dans le rapport de mesure d&apos;une campagne, sur les impulsions comptées pendant la durée retenue. Premières heures écartées : %1 h. La conclusion du bâtiment est celle de sa pièce à la concentration moyenne la plus haute. Le niveau de référence s&apos;applique à une moyenne annuelle ; la concentration varie avec la saison, le temps et l&apos;occupation des lieux.</source>
        <translation>Each room is a campaign of the archive. Its mean concentration, its expanded uncertainty U (k = 2) and its characteristic limits, the decision threshold C* and the detection limit C# (α = β = 5 %), are computed as in a campaign&apos;s measurement report, from the impulses counted over the time kept. First hours left out: %1 h. The building&apos;s conclusion is that of its room with the highest mean concentration. The reference level applies to an annual mean; the concentration varies with the season, the weather and the occupation of the premises.</translation>
    </message>
    <message>
        <source>Rapport de site établi le %1 à %2 — %3</source>
        <translation>Site report made on %1 at %2 — %3</translation>
    </message>
    <message>
        <source>Sonde</source>
        <translation>Instr.</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Période la plus haute</source>
        <translation>Highest period</translation>
    </message>
    <message>
        <source>Méthode</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Campagne n° %1</source>
        <translation>Campaign no. %1</translation>
    </message>
    <message>
        <source>Aucune pièce ne permet de calculer une concentration moyenne.</source>
        <translation>No room gives a mean concentration.</translation>
    </message>
    <message>
        <source>La concentration moyenne la plus haute du bâtiment est celle de « %1 » : %2. </source>
        <translation>The building&apos;s highest mean concentration is that of “%1”: %2. </translation>
    </message>
    <message>
        <source>%1 pièce(s) sur %2 dépassent le niveau de référence de %3, incertitude comprise.</source>
        <translation>%1 room(s) of %2 exceed the reference level of %3, uncertainty included.</translation>
    </message>
    <message>
        <source>Moyenne ± U</source>
        <translation>Mean ± U</translation>
    </message>
    <message>
        <source>U : incertitude élargie (k = 2) ; C* : seuil de décision et C# : limite de détection, en Bq/m³. La ligne marquée est celle de la moyenne la plus haute.</source>
        <translation>U: expanded uncertainty (k = 2); C*: decision threshold and C#: detection limit, in Bq/m³. The row marked is that of the highest mean.</translation>
    </message>
    <message>
        <source>Rapport de site : mesure du radon</source>
        <translation>Site report: radon measurement</translation>
    </message>
    <message>
        <source>moyenne %1</source>
        <translation>mean %1</translation>
    </message>
    <message>
        <source>Concentration avant et après</source>
        <translation>Concentration before and after</translation>
    </message>
    <message>
        <source>Avant / après — campagnes %1 et %2</source>
        <translation>Before / after — campaigns %1 and %2</translation>
    </message>
    <message>
        <source>Enregistrer le PDF…</source>
        <translation>Save the PDF…</translation>
    </message>
    <message>
        <source>Avant-après campagnes %1 et %2.pdf</source>
        <translation>Before-after campaigns %1 and %2.pdf</translation>
    </message>
    <message>
        <source>Comparaison PDF (*.pdf)</source>
        <translation>Comparison PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Comparaison enregistrée : %1</source>
        <translation>Comparison saved: %1</translation>
    </message>
    <message>
        <source>Aucun rapport : une des deux concentrations n&apos;est pas au-dessus de son seuil de décision.</source>
        <translation>No ratio: one of the two concentrations is not above its decision threshold.</translation>
    </message>
    <message numerus="yes">
        <source>Campagnes à %n jour(s) au plus l&apos;une de l&apos;autre : chacune à ses dates.</source>
        <translation>
            <numerusform>Campaigns at most %n day apart: each at its dates.</numerusform>
            <numerusform>Campaigns at most %n days apart: each at its dates.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Campagnes à plus de %n jour(s) l&apos;une de l&apos;autre : chacune ramenée sur une semaine, chaque heure à la moyenne de ses périodes.</source>
        <translation>
            <numerusform>Campaigns more than %n day apart: each folded onto one week, each hour at the mean of its periods.</numerusform>
            <numerusform>Campaigns more than %n days apart: each folded onto one week, each hour at the mean of its periods.</numerusform>
        </translation>
    </message>
    <message>
        <source>sonde n° %1</source>
        <translation>instrument no. %1</translation>
    </message>
    <message>
        <source>Avant</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Après</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Campagnes %1 et %2</source>
        <translation>Campaigns %1 and %2</translation>
    </message>
    <message>
        <source>Les deux campagnes</source>
        <translation>The two campaigns</translation>
    </message>
    <message>
        <source>Avant — campagne %1</source>
        <translation>Before — campaign %1</translation>
    </message>
    <message>
        <source>Après — campagne %1</source>
        <translation>After — campaign %1</translation>
    </message>
    <message>
        <source>Campagne %1 — %2</source>
        <translation>Campaign %1 — %2</translation>
    </message>
    <message>
        <source>Comparaison avant / après</source>
        <translation>Before and after comparison</translation>
    </message>
    <message>
        <source>Comparaison établie le %1 à %2 — campagnes %3 et %4</source>
        <translation>Comparison made on %1 at %2 — campaigns %3 and %4</translation>
    </message>
    <message>
        <source>Concentration (%1)</source>
        <translation>Concentration (%1)</translation>
    </message>
    <message>
        <source>Concentration moyenne (%1)</source>
        <translation>Mean concentration (%1)</translation>
    </message>
    <message>
        <source>Incertitude élargie, k = 2 (%1)</source>
        <translation>Expanded uncertainty, k = 2 (%1)</translation>
    </message>
    <message>
        <source>Seuil de décision C* (%1)</source>
        <translation>Decision threshold C* (%1)</translation>
    </message>
    <message>
        <source>Limite de détection C# (%1)</source>
        <translation>Detection limit C# (%1)</translation>
    </message>
    <message>
        <source>Incertitude élargie du comptage seul, k = 2 (%1)</source>
        <translation>Expanded uncertainty of counting alone, k = 2 (%1)</translation>
    </message>
    <message>
        <source>Résultat primaire y (%1)</source>
        <translation>Primary result y (%1)</translation>
    </message>
    <message>
        <source>Meilleure estimation ŷ (%1)</source>
        <translation>Best estimate ŷ (%1)</translation>
    </message>
    <message>
        <source>Incertitude-type de ŷ, k = 1 (%1)</source>
        <translation>Standard uncertainty of ŷ, k = 1 (%1)</translation>
    </message>
    <message>
        <source>Moyenne (%1)</source>
        <translation>Mean (%1)</translation>
    </message>
    <message>
        <source>Écart-type (%1)</source>
        <translation>Standard deviation (%1)</translation>
    </message>
    <message>
        <source>%1 — moyenne ± écart-type des périodes</source>
        <translation>%1 — mean ± standard deviation of the periods</translation>
    </message>
    <message>
        <source>Unité des concentrations</source>
        <translation>Concentration unit</translation>
    </message>
    <message>
        <source>%1 (1 %1 = %2 Bq/m³)</source>
        <translation>%1 (1 %1 = %2 Bq/m³)</translation>
    </message>
    <message>
        <source>Près de la limite de détection ou en dessous, la meilleure estimation d&apos;une concentration qui ne peut être négative est ŷ = %1, d&apos;incertitude-type u(ŷ) = %2 (k = 1). </source>
        <translation>Near or under the detection limit, the best estimate of a concentration that cannot be negative is ŷ = %1, with a standard uncertainty u(ŷ) = %2 (k = 1). </translation>
    </message>
    <message>
        <source>Pour la campagne retenue, U = %1, dont %2 pour le comptage seul. </source>
        <translation>For the campaign kept, U = %1, of which %2 for the counting alone. </translation>
    </message>
    <message>
        <source>&lt; %1 %2 (non détecté)</source>
        <translation>&lt; %1 %2 (not detected)</translation>
    </message>
    <message>
        <source>Bq/m³</source>
        <translation>Bq/m³</translation>
    </message>
    <message>
        <source>Période la plus haute (%1)</source>
        <translation>Highest period (%1)</translation>
    </message>
    <message>
        <source>Pendant l&apos;occupation (%1)</source>
        <translation>During occupancy (%1)</translation>
    </message>
    <message>
        <source>Incertitude pendant l&apos;occupation, k = 2 (%1)</source>
        <translation>Uncertainty during occupancy, k = 2 (%1)</translation>
    </message>
    <message>
        <source>Hors occupation (%1)</source>
        <translation>Outside occupancy (%1)</translation>
    </message>
    <message>
        <source>Incertitude hors occupation, k = 2 (%1)</source>
        <translation>Uncertainty outside occupancy, k = 2 (%1)</translation>
    </message>
    <message>
        <source>Pas de changement significatif : le rapport avant / après vaut %1 ± %2 (k = 2), un intervalle qui contient 1.</source>
        <translation>No significant change: the ratio before / after is %1 ± %2 (k = 2), an interval that includes 1.</translation>
    </message>
    <message>
        <source>U(R) ne compte pas l&apos;incertitude du bruit de fond, mesuré pendant 0 h : c&apos;est une valeur minimale.</source>
        <translation>U(R) leaves out the uncertainty of the background, measured for 0 h: it is a lower bound.</translation>
    </message>
    <message>
        <source>Étalonnage corrélé : même sonde et même coefficient d&apos;étalonnage, dont l&apos;incertitude s&apos;annule dans le rapport ; seules les incertitudes de comptage y comptent.</source>
        <translation>Calibration correlated: same instrument and same calibration coefficient, whose uncertainty cancels in the ratio; only the counting uncertainties count.</translation>
    </message>
    <message>
        <source>Étalonnages comptés indépendants : sondes ou coefficients d&apos;étalonnage différents, les deux incertitudes d&apos;étalonnage comptent.</source>
        <translation>Calibrations counted as independent: different instruments or calibration coefficients, both calibration uncertainties count.</translation>
    </message>
    <message>
        <source>Attention : la campagne d&apos;avant (%1) commence après celle d&apos;après (%2) ; le rapport suit l&apos;ordre donné.</source>
        <translation>Warning: the campaign before (%1) begins after the campaign after (%2); the ratio follows the order given.</translation>
    </message>
    <message>
        <source>Le rapport R = C1 / C2 est celui de la moyenne d&apos;avant à celle d&apos;après ; son incertitude élargie U(R) = R × √((U1 / C1)² + (U2 / C2)²) (k = 2) ajoute en quadrature les incertitudes relatives des deux moyennes : celles de comptage seules quand une même sonde au même coefficient a mesuré les deux campagnes (l&apos;erreur de son étalonnage s&apos;annule dans le rapport), avec celles d&apos;étalonnage, indépendantes, sinon. Un intervalle R ± U(R) qui contient 1 ne montre pas de changement significatif. Une hausse est dite par C2 / C1. Une moyenne qui ne dépasse pas son seuil de décision ne donne pas de rapport. Premières heures écartées : %1 h ; niveau de référence : %2.</source>
        <translation>The ratio R = C1 / C2 is that of the mean before to the mean after; its expanded uncertainty U(R) = R × √((U1 / C1)² + (U2 / C2)²) (k = 2) adds the relative uncertainties of both means in quadrature: those of counting alone when one instrument with one coefficient measured both campaigns (the error of its calibration cancels in the ratio), otherwise with those of the calibrations, taken as independent. An interval R ± U(R) that includes 1 shows no significant change. A rise is given as C2 / C1. A mean not above its decision threshold gives no ratio. First hours left out: %1 h; reference level: %2.</translation>
    </message>
    <message>
        <source>Incertitude du bruit de fond</source>
        <translation>Background uncertainty</translation>
    </message>
    <message>
        <source>inconnue (tB = 0 h) : U, C*, C# et u(ŷ) sont calculés sans elle, des valeurs minimales</source>
        <translation>unknown (tB = 0 h): U, C*, C# and u(ŷ) are computed without it, lower bounds</translation>
    </message>
    <message>
        <source>comptée (Bdf / tB)</source>
        <translation>counted (Bdf / tB)</translation>
    </message>
    <message>
        <source>Ici tB = 0 h, ou n&apos;est pas connu : le terme Bdf / tB ne peut être calculé, et U, C* et C# sont donnés sans lui ; ce sont des valeurs minimales. </source>
        <translation>Here tB = 0 h, or is not known: the term Bdf / tB cannot be computed, and U, C* and C# are given without it; they are lower bounds. </translation>
    </message>
    <message>
        <source>L&apos;incertitude du bruit de fond étant inconnue, la concentration moyenne ne peut être située par rapport au niveau de référence, incertitude comprise.</source>
        <translation>As the uncertainty of the background is unknown, the mean concentration cannot be placed against the reference level, uncertainty included.</translation>
    </message>
    <message>
        <source>indéterminé</source>
        <translation>undetermined</translation>
    </message>
    <message>
        <source> (incertitude du bruit de fond inconnue)</source>
        <translation> (background uncertainty unknown)</translation>
    </message>
    <message>
        <source>Attention : le bruit de fond a été mesuré pendant 0 h (tB = 0), ou son temps de mesure est inconnu : son incertitude est inconnue. U, C* et C# sont calculés sans elle et ne sont que des valeurs minimales ; aucune conclusion « incertitude comprise » n&apos;en est tirée.</source>
        <translation>Warning: the background was measured for 0 h (tB = 0), or its measuring time is unknown: its uncertainty is unknown. U, C* and C# are computed without it and are only lower bounds; no conclusion “uncertainty included” is drawn from them.</translation>
    </message>
    <message>
        <source>un document PDF</source>
        <translation>a PDF document</translation>
    </message>
    <message>
        <source>une archive zip (un classeur, par exemple)</source>
        <translation>a zip archive (a workbook, for instance)</translation>
    </message>
    <message>
        <source>du texte UTF-16</source>
        <translation>UTF-16 text</translation>
    </message>
    <message>
        <source>binaire (il contient des octets nuls)</source>
        <translation>binary (it holds null bytes)</translation>
    </message>
    <message>
        <source>Ligne 1 : « %1 » attendu. Ce fichier est %2 ; un fichier résultat est du texte, en Windows-1252 comme le programme l&apos;enregistre, ou en UTF-8.</source>
        <translation>Line 1: “%1” expected. This file is %2; a result file is text, in Windows-1252 as the program saves it, or in UTF-8.</translation>
    </message>
    <message>
        <source>marqué comme du texte UTF-8 mais contient des octets qui n&apos;en sont pas</source>
        <translation>marked as UTF-8 text but holds bytes that are not</translation>
    </message>
    <message>
        <source>de 0 à 255</source>
        <translation>0 to 255</translation>
    </message>
    <message>
        <source>de 1 à 255</source>
        <translation>1 to 255</translation>
    </message>
    <message>
        <source>de 0 à 25,5 c/h</source>
        <translation>0 to 25.5 c/h</translation>
    </message>
    <message>
        <source>un nombre entier d&apos;heures de 0 à 255</source>
        <translation>a whole number of hours from 0 to 255</translation>
    </message>
    <message>
        <source>5, 15, 30 ou 60 mn</source>
        <translation>5, 15, 30 or 60 min</translation>
    </message>
    <message>
        <source>Ligne %1, %2 : « %3 » n&apos;est pas une valeur qu&apos;une sonde enregistre (%4).</source>
        <translation>Line %1, %2: “%3” is not a value an instrument records (%4).</translation>
    </message>
    <message>
        <source>Ligne %1, colonne 1 : la période « %2 » finit après la date et l&apos;heure du PC (%3) ; aucune sonde n&apos;enregistre une période à venir.</source>
        <translation>Line %1, column 1: the period “%2” ends after the PC&apos;s date and time (%3); no instrument records a period yet to come.</translation>
    </message>
    <message numerus="yes">
        <source>%n ligne(s) répétée(s) (heure déjà donnée par une ligne précédente) : chaque période est comptée une fois, telle que sa première ligne la donne</source>
        <translation>
            <numerusform>%n repeated line (time stamp given by an earlier line): each period is counted once, as its first line gives it</numerusform>
            <numerusform>%n repeated lines (time stamp given by an earlier line): each period is counted once, as its first line gives it</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n avec d&apos;autres valeurs)</source>
        <translation>
            <numerusform> (%n with other values)</numerusform>
            <numerusform> (%n with other values)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n période(s) terminée(s) avant le début de la campagne (%1), laissée(s) hors des chiffres.</source>
        <translation>
            <numerusform>%n period ended before the campaign&apos;s start (%1), left out of the figures.</numerusform>
            <numerusform>%n periods ended before the campaign&apos;s start (%1), left out of the figures.</numerusform>
        </translation>
    </message>
    <message>
        <source>Commentaire lu comme du texte UTF-8 : le fichier a été enregistré de nouveau par un éditeur (le programme l&apos;écrit en Windows-1252).</source>
        <translation>Comment read as UTF-8 text: the file was saved again by an editor (the program writes it in Windows-1252).</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Variation inhabituelle</source>
        <translation>Unusual swing</translation>
    </message>
    <message>
        <source>Relevé</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Motif</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Interruption</source>
        <translation>Gap</translation>
    </message>
    <message numerus="yes">
        <source>%n période(s) manquante(s)</source>
        <translation>
            <numerusform>%n period missing</numerusform>
            <numerusform>%n periods missing</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 impulsions, %2 attendues</source>
        <translation>%1 impulses, %2 expected</translation>
    </message>
    <message>
        <source>Validité</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>%1, concentration moyenne %2</source>
        <translation>%1, mean concentration %2</translation>
    </message>
    <message>
        <source>valide</source>
        <translation>valid</translation>
    </message>
    <message>
        <source>valide, avec remarques</source>
        <translation>valid, with remarks</translation>
    </message>
    <message>
        <source>non valide : mesurer à nouveau</source>
        <translation>not valid: measure again</translation>
    </message>
    <message>
        <source>mise en équilibre de la sonde (%1 premières heures)</source>
        <translation>instrument reaching equilibrium (first %1 hours)</translation>
    </message>
    <message>
        <source>bâtiment fermé après le début : jusqu&apos;à %1 h après la fermeture</source>
        <translation>building closed after the start: up to %1 h after closing</translation>
    </message>
    <message>
        <source>ventilateur de remédiation mis en marche : jusqu&apos;à %1 h après</source>
        <translation>mitigation fan started: up to %1 h after</translation>
    </message>
    <message>
        <source>premières heures écartées à la demande</source>
        <translation>first hours left out as asked</translation>
    </message>
    <message>
        <source>moins de %1 h de mesure continue après les exclusions</source>
        <translation>less than %1 h of contiguous measurement after the exclusions</translation>
    </message>
    <message>
        <source>plus de %1 périodes avec choc</source>
        <translation>more than %1 periods with a shock</translation>
    </message>
    <message>
        <source>une plage choisie à l&apos;intérieur de la campagne</source>
        <translation>a range chosen inside the campaign</translation>
    </message>
    <message>
        <source>Validité de la mesure</source>
        <translation>Validity of the measurement</translation>
    </message>
    <message>
        <source>%1 – %2 : %3</source>
        <translation>%1 – %2: %3</translation>
    </message>
    <message>
        <source>Résultat du contrôle</source>
        <translation>Outcome of the check</translation>
    </message>
    <message>
        <source>Règles appliquées</source>
        <translation>Rules applied</translation>
    </message>
    <message>
        <source>Exclusions</source>
        <translation>Exclusions</translation>
    </message>
    <message>
        <source>Périodes retenues</source>
        <translation>Periods kept</translation>
    </message>
    <message>
        <source>Plus longue mesure continue</source>
        <translation>Longest contiguous measurement</translation>
    </message>
    <message>
        <source>%1 h (minimum %2 h)</source>
        <translation>%1 h (minimum %2 h)</translation>
    </message>
    <message numerus="yes">
        <source>%n interruption(s)</source>
        <translation>
            <numerusform>%n gap</numerusform>
            <numerusform>%n gaps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n période(s) avec choc (au plus %1 acceptées)</source>
        <translation>
            <numerusform>%n period with a shock (at most %1 accepted)</numerusform>
            <numerusform>%n periods with a shock (at most %1 accepted)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n période(s) en défaut de pile</source>
        <translation>
            <numerusform>%n period with a battery fault</numerusform>
            <numerusform>%n periods with a battery fault</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n variation(s) inhabituelle(s) (k = %1)</source>
        <translation>
            <numerusform>%n unusual swing (k = %1)</numerusform>
            <numerusform>%n unusual swings (k = %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 → %2 (%3 périodes manquantes)</source>
        <translation>%1 → %2 (%3 periods missing)</translation>
    </message>
    <message>
        <source>Interruptions : %1.</source>
        <translation>Gaps: %1.</translation>
    </message>
    <message>
        <source>Chocs : %1.</source>
        <translation>Shocks: %1.</translation>
    </message>
    <message>
        <source>Défaut de pile : %1.</source>
        <translation>Battery fault: %1.</translation>
    </message>
    <message>
        <source>%1 (%2 impulsions, %3 attendues)</source>
        <translation>%1 (%2 impulses, %3 expected)</translation>
    </message>
    <message>
        <source>Variations inhabituelles, comptées mais non retirées : %1.</source>
        <translation>Unusual swings, counted but not removed: %1.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Moyenne annuelle : aucune estimation, la campagne ne donne pas de concentration au-dessus de zéro.</source>
        <translation>Annual average: no estimate, the campaign gives no concentration above zero.</translation>
    </message>
    <message>
        <source>Fichier trop grand pour une table saisonnière</source>
        <translation>File too large for a seasonal table</translation>
    </message>
    <message>
        <source>Ligne %1 : %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>une table a 14 lignes : l&apos;en-tête, ses valeurs et les douze mois (%1 lues)</source>
        <translation>a table has 14 lines: the heading, its values and the twelve months (%1 read)</translation>
    </message>
    <message>
        <source>« name,version,source,gsd » attendu</source>
        <translation>“name,version,source,gsd” expected</translation>
    </message>
    <message>
        <source>nom, version, source et GSD attendus</source>
        <translation>name, version, source and GSD expected</translation>
    </message>
    <message>
        <source>nom impossible « %1 » : lettres, chiffres, espaces et . _ - seulement, 64 au plus</source>
        <translation>impossible name “%1”: letters, digits, spaces and . _ - only, 64 at most</translation>
    </message>
    <message>
        <source>la version manque</source>
        <translation>the version is missing</translation>
    </message>
    <message>
        <source>GSD impossible « %1 » (de 1 à 3)</source>
        <translation>impossible GSD “%1” (from 1 to 3)</translation>
    </message>
    <message>
        <source>« %1,rapport » attendu</source>
        <translation>“%1,ratio” expected</translation>
    </message>
    <message>
        <source>rapport impossible « %1 » (plus de 0, 10 au plus)</source>
        <translation>impossible ratio “%1” (above 0, 10 at most)</translation>
    </message>
    <message>
        <source>la moyenne des douze rapports est %1, et non 1</source>
        <translation>the mean of the twelve ratios is %1, not 1</translation>
    </message>
    <message>
        <source>tout l&apos;intervalle est sous le niveau de référence de %1 : la moyenne annuelle est vraisemblablement inférieure à ce niveau.</source>
        <translation>the whole interval is below the reference level of %1: the annual average is likely below that level.</translation>
    </message>
    <message>
        <source>tout l&apos;intervalle est au-dessus du niveau de référence de %1 : la moyenne annuelle le dépasse vraisemblablement.</source>
        <translation>the whole interval is above the reference level of %1: the annual average likely exceeds it.</translation>
    </message>
    <message>
        <source>l&apos;intervalle contient le niveau de référence de %1 : la campagne ne permet pas de conclure sur la moyenne annuelle ; une mesure plus longue ou en saison de chauffage le permettrait.</source>
        <translation>the interval contains the reference level of %1: the campaign does not settle the annual average; a longer measurement, or one in the heating season, would.</translation>
    </message>
    <message>
        <source>Moyenne annuelle estimée : %1 (intervalle %2 à %3, k = 2), d&apos;après la table saisonnière « %4 » version %5 (rapport moyen %6) ; %7</source>
        <translation>Estimated annual average: %1 (interval %2 to %3, k = 2), from the seasonal table “%4” version %5 (mean ratio %6); %7</translation>
    </message>
    <message>
        <source>« Clé=valeur » attendu</source>
        <translation>“Key=value” expected</translation>
    </message>
    <message>
        <source>niveau impossible « %1 »</source>
        <translation>impossible level “%1”</translation>
    </message>
    <message>
        <source>« %1 » impossible</source>
        <translation>“%1” impossible</translation>
    </message>
    <message>
        <source>Le nom du protocole manque (Name=...)</source>
        <translation>The protocol&apos;s name is missing (Name=...)</translation>
    </message>
    <message>
        <source>non vérifiable</source>
        <translation>not checkable</translation>
    </message>
    <message>
        <source>respectée</source>
        <translation>holds</translation>
    </message>
    <message>
        <source>non respectée</source>
        <translation>does not hold</translation>
    </message>
    <message>
        <source>au moins %1 h continues après les %2 premières heures</source>
        <translation>at least %1 contiguous hours after the first %2 hours</translation>
    </message>
    <message>
        <source>au moins %1 mois</source>
        <translation>at least %1 months</translation>
    </message>
    <message>
        <source>%1 jours</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>entre le %1 et le %2</source>
        <translation>between %1 and %2</translation>
    </message>
    <message numerus="yes">
        <source>%n période(s) en dehors</source>
        <translation>
            <numerusform>%n period outside</numerusform>
            <numerusform>%n periods outside</numerusform>
        </translation>
    </message>
    <message>
        <source>au moins %1 % entre le %2 et le %3</source>
        <translation>at least %1% between %2 and %3</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>au plus %1 % de jours sans occupation</source>
        <translation>at most %1% of days without occupation</translation>
    </message>
    <message>
        <source>sans horaire d&apos;occupation</source>
        <translation>no schedule of occupied hours</translation>
    </message>
    <message>
        <source>%1 jour(s) sur %2 (%3 %)</source>
        <translation>%1 day(s) of %2 (%3%)</translation>
    </message>
    <message>
        <source>sous %1</source>
        <translation>below %1</translation>
    </message>
    <message>
        <source>pas de moyenne</source>
        <translation>no mean</translation>
    </message>
    <message>
        <source>sous le niveau, incertitude comprise</source>
        <translation>below the level, uncertainty included</translation>
    </message>
    <message>
        <source>au-dessus du niveau, incertitude comprise</source>
        <translation>above the level, uncertainty included</translation>
    </message>
    <message>
        <source>indécis : le niveau est dans l&apos;intervalle</source>
        <translation>undecided: the level is within the interval</translation>
    </message>
    <message numerus="yes">
        <source>en pCi/L à %n décimale(s)</source>
        <translation>
            <numerusform>in pCi/L to %n decimal</numerusform>
            <numerusform>in pCi/L to %n decimals</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 pCi/L</source>
        <translation>%1 pCi/L</translation>
    </message>
    <message>
        <source>Protocole %1</source>
        <translation>Protocol %1</translation>
    </message>
    <message>
        <source>Pièces mesurées plusieurs fois</source>
        <translation>Rooms measured more than once</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Séries de la pièce</source>
        <translation>Rounds of the room</translation>
    </message>
    <message>
        <source>Campagnes des séries écartées</source>
        <translation>Campaigns of the rounds set aside</translation>
    </message>
    <message>
        <source>n° %1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>%1, série %2 sur %3</source>
        <translation>%1, round %2 of %3</translation>
    </message>
    <message>
        <source>« %1 » : série %2 sur %3, campagne n° %4 (séries précédentes écartées : %5)</source>
        <translation>“%1”: round %2 of %3, campaign No. %4 (earlier rounds set aside: %5)</translation>
    </message>
    <message>
        <source>Une pièce mesurée plusieurs fois compte une fois, avec les chiffres de sa dernière série. </source>
        <translation>A room measured more than once counts once, with the figures of its latest round. </translation>
    </message>
    <message>
        <source>Téléchargement incomplet : %1 mesures reçues sur %2 annoncées. Les chiffres ci-dessous ne portent que sur les mesures reçues.</source>
        <translation>Incomplete download: %1 measurements received of the %2 announced. The figures below cover the measurements received only.</translation>
    </message>
    <message>
        <source>Téléchargement incohérent : lignes en doute à partir de la ligne %1.</source>
        <translation>Inconsistent download: lines in doubt from line %1 on.</translation>
    </message>
    <message>
        <source>aucun (par exemple : lun.-ven. 08:00-18:00)</source>
        <translation>none (for example: Mon-Fri 08:00-18:00)</translation>
    </message>
    <message>
        <source>&amp;Heures d&apos;occupation par défaut :</source>
        <translation>Default occupied &amp;hours:</translation>
    </message>
    <message>
        <source>Seul un administrateur peut enregistrer ces réglages : le fichier d&apos;installation %1 ne peut pas être écrit par votre compte.</source>
        <translation>Only an administrator can save these settings: your account cannot write the installation file %1.</translation>
    </message>
    <message>
        <source>Ces réglages ne peuvent pas être enregistrés : le fichier d&apos;installation %1 est introuvable.</source>
        <translation>These settings cannot be saved: the installation file %1 cannot be found.</translation>
    </message>
    <message>
        <source>Un administrateur les enregistre en ouvrant cette fenêtre depuis le programme lancé avec ses droits, ou en modifiant ce fichier (groupes [Laboratory] et [Campaign]). La commande sudo nivalis-password n&apos;en change que le mot de passe de maintenance.</source>
        <translation>An administrator saves them by opening this window from the program run with an administrator&apos;s rights, or by editing that file (groups [Laboratory] and [Campaign]). The command sudo nivalis-password changes only its maintenance password.</translation>
    </message>
    <message>
        <source>Niveau de référence impossible : %1 (un nombre de Bq/m³, de plus de 0 à 100 000).</source>
        <translation>Impossible reference level: %1 (a number of Bq/m³, above 0 up to 100,000).</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation impossibles : %1</source>
        <translation>Impossible occupied hours: %1</translation>
    </message>
    <message>
        <source>Niveau de &amp;référence (Bq/m³) :</source>
        <translation>&amp;Reference level (Bq/m³):</translation>
    </message>
    <message>
        <source>%1 (n° %2)</source>
        <translation>%1 (No. %2)</translation>
    </message>
    <message>
        <source>Le logo %1 est une image SVG, que le programme ne lit pas sur ce système : donnez-le en PNG ou en JPEG.</source>
        <translation>The logo %1 is an SVG picture, which the program does not read on this system: give it as PNG or JPEG.</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>Contrôle qualité</source>
        <translation>Quality control</translation>
    </message>
    <message>
        <source>Au-delà de la ligne de contrôle : contrôle(s) n° %1.</source>
        <translation>Beyond the control line: check(s) no. %1.</translation>
    </message>
    <message>
        <source>Six ou plus en hausse ou en baisse à la suite : contrôles n° %1.</source>
        <translation>Six or more rising or falling in a row: checks no. %1.</translation>
    </message>
    <message>
        <source>Huit ou plus d&apos;un même côté de la moyenne : contrôles n° %1.</source>
        <translation>Eight or more on one side of the mean: checks no. %1.</translation>
    </message>
    <message>
        <source>Cartes de contrôle des instruments</source>
        <translation>Instrument control charts</translation>
    </message>
    <message>
        <source>Cartes établies le %1 à %2</source>
        <translation>Charts made on %1 at %2</translation>
    </message>
    <message>
        <source>Écart relatif (RPD) des contrôles de comparaison</source>
        <translation>Relative percent difference (RPD) of the comparison checks</translation>
    </message>
    <message>
        <source>Fréquence des contrôles</source>
        <translation>How often checks were made</translation>
    </message>
    <message>
        <source>Lignes : avertissement (tirets orange) et contrôle (rouge) de la tranche de chaque contrôle, 28 et 36 % à partir de 150 Bq/m³, 50 et 67 % de 75 à 150 Bq/m³ ; à partir de %1 contrôles, les limites du laboratoire (bleu) : la moyenne, plus deux écarts-types (tirets) et trois (tirets-points). Cerclés de rouge : les points que lit une règle de la carte.</source>
        <translation>Lines: warning (orange dashes) and control (red) of each check&apos;s band, 28 and 36% from 150 Bq/m³, 50 and 67% from 75 to 150 Bq/m³; from %1 checks, the laboratory&apos;s limits (blue): the mean, plus two standard deviations (dashes) and three (dash-dots). Ringed in red: the points a rule of the chart reads.</translation>
    </message>
    <message numerus="yes">
        <source>Instrument %1 — %n contrôle(s)</source>
        <translation>
            <numerusform>Instrument %1 — %n check</numerusform>
            <numerusform>Instrument %1 — %n checks</numerusform>
        </translation>
    </message>
    <message>
        <source>Limites du laboratoire : moyenne %1 %, avertissement %2 %, contrôle %3 %.</source>
        <translation>Laboratory limits: mean %1%, warning %2%, control %3%.</translation>
    </message>
    <message>
        <source>Limites du laboratoire à partir de %1 contrôles.</source>
        <translation>Laboratory limits from %1 checks.</translation>
    </message>
    <message numerus="yes">
        <source>%n contrôle(s) sous 75 Bq/m³, jugé(s) sur leur écart, hors de la carte.</source>
        <translation>
            <numerusform>%n check below 75 Bq/m³, judged on its difference, not on the chart.</numerusform>
            <numerusform>%n checks below 75 Bq/m³, judged on their difference, not on the chart.</numerusform>
        </translation>
    </message>
    <message>
        <source>Rapport n° %1, version %2</source>
        <translation>Report no. %1, version %2</translation>
    </message>
    <message>
        <source>Remplace le rapport n° %1</source>
        <translation>Replaces report no. %1</translation>
    </message>
    <message>
        <source> ; modifié depuis : %1</source>
        <translation>; changed since: %1</translation>
    </message>
    <message>
        <source>Rapport n° %1 — %2</source>
        <translation>Report no. %1 — %2</translation>
    </message>
    <message>
        <source>— Fin du rapport n° %1 —</source>
        <translation>— End of report no. %1 —</translation>
    </message>
    <message>
        <source>Empreinte des données brutes (SHA-256) : %1</source>
        <translation>Raw data fingerprint (SHA-256): %1</translation>
    </message>
    <message>
        <source>Empreinte des paramètres (SHA-256) : %1</source>
        <translation>Parameters fingerprint (SHA-256): %1</translation>
    </message>
    <message>
        <source>Les heures d&apos;occupation n&apos;ont pas pu être enregistrées dans l&apos;archive : %1</source>
        <translation>The occupied hours could not be saved in the archive: %1</translation>
    </message>
    <message>
        <source>Rapport n° %1 enregistré : %2</source>
        <translation>Report no. %1 saved: %2</translation>
    </message>
    <message>
        <source>heure impossible : %1 (&quot;jj/mm/aaaa hh:mm&quot; attendu)</source>
        <translation>impossible time: %1 (&quot;dd/mm/yyyy hh:mm&quot; expected)</translation>
    </message>
    <message>
        <source>état de l&apos;instrument impossible : %1 (%2 ou %3 attendu)</source>
        <translation>impossible state of the instrument: %1 (%2 or %3 expected)</translation>
    </message>
    <message>
        <source>état du scellé impossible : %1 (%2 ou %3 attendu)</source>
        <translation>impossible state of the seal: %1 (%2 or %3 expected)</translation>
    </message>
    <message>
        <source>l&apos;instrument est retiré (%1) avant d&apos;être posé (%2)</source>
        <translation>the instrument is retrieved (%1) before it is placed (%2)</translation>
    </message>
    <message>
        <source>Chaîne de traçabilité</source>
        <translation>Chain of custody</translation>
    </message>
    <message>
        <source>Posé</source>
        <translation>Placed</translation>
    </message>
    <message>
        <source>Bâtiment fermé depuis</source>
        <translation>Building closed since</translation>
    </message>
    <message>
        <source>Ventilateur de remédiation en marche depuis</source>
        <translation>Mitigation fan running since</translation>
    </message>
    <message>
        <source>trouvé tel que posé</source>
        <translation>found as placed</translation>
    </message>
    <message>
        <source>trouvé déplacé</source>
        <translation>found moved</translation>
    </message>
    <message>
        <source>scellé intact</source>
        <translation>seal intact</translation>
    </message>
    <message>
        <source>scellé rompu</source>
        <translation>seal broken</translation>
    </message>
    <message>
        <source>Retiré</source>
        <translation>Retrieved</translation>
    </message>
    <message>
        <source>jj/mm/aaaa hh:mm</source>
        <translation>dd/mm/yyyy hh:mm</translation>
    </message>
    <message>
        <source>non indiqué</source>
        <translation>not stated</translation>
    </message>
    <message>
        <source>tel que posé</source>
        <translation>as placed</translation>
    </message>
    <message>
        <source>déplacé</source>
        <translation>moved</translation>
    </message>
    <message>
        <source>intact</source>
        <translation>intact</translation>
    </message>
    <message>
        <source>rompu</source>
        <translation>broken</translation>
    </message>
    <message>
        <source>Posé &amp;le :</source>
        <translation>&amp;Placed at:</translation>
    </message>
    <message>
        <source>Bâtiment &amp;fermé depuis :</source>
        <translation>B&amp;uilding closed since:</translation>
    </message>
    <message>
        <source>&amp;Ventilateur en marche depuis :</source>
        <translation>Mitigation &amp;fan running since:</translation>
    </message>
    <message>
        <source>Traçabilité impossible : %1</source>
        <translation>Impossible custody: %1</translation>
    </message>
    <message>
        <source>Pos&amp;é par :</source>
        <translation>Placed &amp;by:</translation>
    </message>
    <message>
        <source>&amp;Emplacement :</source>
        <translation>&amp;Location:</translation>
    </message>
    <message>
        <source>Ret&amp;iré le :</source>
        <translation>Retrie&amp;ved at:</translation>
    </message>
    <message>
        <source>Retiré par :</source>
        <translation>Retrieved b&amp;y:</translation>
    </message>
    <message>
        <source>Instrument tro&amp;uvé :</source>
        <translation>Instrument foun&amp;d:</translation>
    </message>
    <message>
        <source>Scellé :</source>
        <translation>S&amp;eal:</translation>
    </message>
    <message>
        <source>%1 de %2:00 à %3:00</source>
        <translation>%1 from %2:00 to %3:00</translation>
    </message>
    <message>
        <source>Moyennes journalières</source>
        <translation>Daily means</translation>
    </message>
    <message>
        <source>Moyenne journalière</source>
        <translation>Daily mean</translation>
    </message>
    <message>
        <source>Au-dessus du niveau de référence</source>
        <translation>Above the reference level</translation>
    </message>
    <message>
        <source>Moyenne %1</source>
        <translation>Mean %1</translation>
    </message>
    <message>
        <source>Moyenne du %1</source>
        <translation>Mean for %1</translation>
    </message>
    <message numerus="yes">
        <source>%n période(s)</source>
        <translation>
            <numerusform>%n period</numerusform>
            <numerusform>%n periods</numerusform>
        </translation>
    </message>
    <message>
        <source>Rapport de site — %1</source>
        <translation>Site report — %1</translation>
    </message>
    <message>
        <source>Le graphique montre une plage, du %1 au %2. Le rapport est celui de la campagne entière ; faut-il y ajouter les figures de cette plage ?</source>
        <translation>The chart shows a range, from %1 to %2. The report is of the whole campaign; should the figures of this range be added to it?</translation>
    </message>
    <message>
        <source>Campagne entière seulement</source>
        <translation>Whole campaign only</translation>
    </message>
    <message>
        <source>Ajouter la plage</source>
        <translation>Add the range</translation>
    </message>
    <message>
        <source>Signer le rapport</source>
        <translation>Sign the report</translation>
    </message>
    <message>
        <source>Phrase secrète du certificat de signature %1 :</source>
        <translation>Passphrase of the signing certificate %1:</translation>
    </message>
    <message>
        <source>Rapport n° %1</source>
        <translation>Report no. %1</translation>
    </message>
    <message>
        <source>la signature a échoué</source>
        <translation>the signing failed</translation>
    </message>
    <message>
        <source>Le rapport n&apos;est pas signé : %1.</source>
        <translation>The report is not signed: %1.</translation>
    </message>
    <message>
        <source>Rapport n° %1 signé par %2 enregistré : %3</source>
        <translation>Report no. %1 signed by %2 saved: %3</translation>
    </message>
    <message>
        <source>Rapport signé par %1 enregistré : %2</source>
        <translation>Report signed by %1 saved: %2</translation>
    </message>
    <message>
        <source>ce PDF n&apos;a pas la structure que ce programme sait signer</source>
        <translation>this PDF does not have the structure this program can sign</translation>
    </message>
    <message>
        <source>la signature ne tient pas dans la place réservée</source>
        <translation>the signature does not fit in the room set aside for it</translation>
    </message>
    <message>
        <source>Le certificat de signature %1 ne peut pas être lu : %2</source>
        <translation>The signing certificate %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier PKCS#12 (.p12, .pfx) lisible.</source>
        <translation>%1 is not a readable PKCS#12 file (.p12, .pfx).</translation>
    </message>
    <message>
        <source>La phrase secrète n&apos;ouvre pas le certificat de signature %1 : rien n&apos;est signé.</source>
        <translation>The passphrase does not open the signing certificate %1: nothing is signed.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne contient pas de certificat avec sa clé privée.</source>
        <translation>The file %1 holds no certificate with its private key.</translation>
    </message>
    <message>
        <source>La clé privée de %1 ne correspond pas à son certificat.</source>
        <translation>The private key of %1 does not match its certificate.</translation>
    </message>
    <message>
        <source>Le certificat de signature de %1 a expiré le %2 : rien n&apos;est signé. Renouvelez-le ou nommez-en un autre ([Laboratory] SigningCertificate).</source>
        <translation>The signing certificate of %1 expired on %2: nothing is signed. Renew it or name another one ([Laboratory] SigningCertificate).</translation>
    </message>
    <message>
        <source>Le certificat de signature de %1 n&apos;est valide qu&apos;à partir du %2 : rien n&apos;est signé.</source>
        <translation>The signing certificate of %1 is valid only from %2: nothing is signed.</translation>
    </message>
    <message>
        <source>la signature n&apos;a pas pu être faite : %1</source>
        <translation>the signature could not be made: %1</translation>
    </message>
    <message>
        <source>Ce programme a été construit sans OpenSSL : il ne sait pas signer les rapports.</source>
        <translation>This program was built without OpenSSL: it cannot sign reports.</translation>
    </message>
    <message>
        <source>Certificat d&apos;étalonnage</source>
        <translation>Calibration certificate</translation>
    </message>
    <message>
        <source>aucun dans le registre des sondes</source>
        <translation>none in the instrument register</translation>
    </message>
    <message>
        <source>n° %1 du %2, %3</source>
        <translation>no. %1 of %2, %3</translation>
    </message>
    <message>
        <source>Incertitude du certificat</source>
        <translation>Certificate&apos;s uncertainty</translation>
    </message>
    <message>
        <source>u_rel(w) = %1 % (k = 1)</source>
        <translation>u_rel(w) = %1% (k = 1)</translation>
    </message>
    <message>
        <source>Prochain étalonnage</source>
        <translation>Next calibration</translation>
    </message>
    <message>
        <source>%1 — échu à la date du rapport</source>
        <translation>%1 — past due on the report&apos;s date</translation>
    </message>
    <message>
        <source>mesure en continu de l&apos;activité volumique du radon dans l&apos;air, ISO 11665-5</source>
        <translation>continuous measurement of the radon activity concentration in air, ISO 11665-5</translation>
    </message>
    <message>
        <source>seuil de décision et limite de détection selon ISO 11929 (α = β = 5 %)</source>
        <translation>decision threshold and detection limit per ISO 11929 (α = β = 5%)</translation>
    </message>
    <message>
        <source>Règle de décision</source>
        <translation>Decision rule</translation>
    </message>
    <message>
        <source>l&apos;incertitude est prise en compte (ISO/IEC 17025, 7.8.6). Le niveau de référence de %1 est dépassé quand C − U le dépasse, non dépassé quand C + U reste en dessous, U étant l&apos;incertitude élargie (k = 2) ; entre les deux, la mesure ne permet pas de conclure. Quand C ne dépasse pas le seuil de décision C*, le radon n&apos;est pas détecté. Sans l&apos;incertitude du bruit de fond, aucune conclusion n&apos;est tirée.</source>
        <translation>the uncertainty is taken into account (ISO/IEC 17025, 7.8.6). The reference level of %1 is exceeded when C − U is above it, not exceeded when C + U stays below it, U being the expanded uncertainty (k = 2); in between, the measurement does not allow a conclusion. When C does not exceed the decision threshold C*, radon is not detected. Without the background&apos;s uncertainty, no conclusion is drawn.</translation>
    </message>
    <message>
        <source>Approbation du rapport</source>
        <translation>Approval of the report</translation>
    </message>
    <message>
        <source>Approuvé par</source>
        <translation>Approved by</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Signé électroniquement par %1 : la signature est incorporée au PDF.</source>
        <translation>Signed electronically by %1: the signature is embedded in the PDF.</translation>
    </message>
    <message>
        <source>Une plage n&apos;est pas le résultat de la campagne : la plage sélectionnée, du %1 au %2, décrit cette partie de la mesure seulement. Le résultat, sa conclusion et la comparaison au niveau de référence sont ceux de la campagne retenue.</source>
        <translation>A range is not the campaign&apos;s result: the selected range, from %1 to %2, describes that part of the measurement only. The result, its conclusion and the comparison with the reference level are those of the campaign kept.</translation>
    </message>
    <message>
        <source>Normes et règle de décision</source>
        <translation>Standards and decision rule</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, version %2</translation>
    </message>
    <message>
        <source>Le laboratoire n&apos;a enregistré aucune table (nivalis seasonal add).</source>
        <translation>The laboratory has entered no table (nivalis seasonal add).</translation>
    </message>
    <message>
        <source>Table de variation saisonnière du laboratoire pour estimer la moyenne annuelle</source>
        <translation>The laboratory&apos;s table of seasonal variation, to estimate the annual average</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Moyenne annuelle d&apos;après</source>
        <translation>Annual average from</translation>
    </message>
    <message>
        <source>Moyenne annuelle</source>
        <translation>Annual average</translation>
    </message>
    <message>
        <source>Table saisonnière</source>
        <translation>Seasonal table</translation>
    </message>
    <message>
        <source>Rapport saisonnier moyen</source>
        <translation>Mean seasonal ratio</translation>
    </message>
    <message>
        <source>Moyenne annuelle estimée (%1)</source>
        <translation>Estimated annual average (%1)</translation>
    </message>
    <message>
        <source>Incertitude relative (k = 1)</source>
        <translation>Relative uncertainty (k = 1)</translation>
    </message>
    <message>
        <source>Intervalle bas, k = 2 (%1)</source>
        <translation>Interval, low, k = 2 (%1)</translation>
    </message>
    <message>
        <source>Intervalle haut, k = 2 (%1)</source>
        <translation>Interval, high, k = 2 (%1)</translation>
    </message>
    <message>
        <source>Respectée</source>
        <translation>Holds</translation>
    </message>
    <message>
        <source>Constaté</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>campagne-%1.pdf</source>
        <translation>campaign-%1.pdf</translation>
    </message>
    <message>
        <source>campagne-%1.xlsx</source>
        <translation>campaign-%1.xlsx</translation>
    </message>
    <message>
        <source>Indiquez l&apos;horaire d&apos;occupation des lieux, par exemple « lun.-ven. 08:00-18:00 », pour les moyennes pendant et hors occupation.</source>
        <translation>Give the hours the place is occupied, for instance &quot;Mon-Fri 08:00-18:00&quot;, for the means during and outside them.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 File</translation>
    </message>
</context>
</TS>
