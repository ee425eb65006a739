<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>Campaign</name>
    <message>
        <source>Sonde n° %1</source>
        <translation>Instrument no. %1</translation>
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
        <source>Concentration par période</source>
        <translation>Concentration per period</translation>
    </message>
    <message>
        <source>Niveau de référence (%1)</source>
        <translation>Reference level (%1)</translation>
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
        <source>%1 h</source>
        <translation>%1 h</translation>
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
        <source>Lecture incomplète</source>
        <translation>Incomplete download</translation>
    </message>
    <message>
        <source>%1 mesures reçues sur %2 annoncées</source>
        <translation>%1 of the %2 measurements announced received</translation>
    </message>
    <message>
        <source>Premières heures écartées</source>
        <translation>First hours left out</translation>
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
        <source>Incertitude d&apos;étalonnage</source>
        <translation>Calibration uncertainty</translation>
    </message>
    <message>
        <source>α = β = 5 % (k = %1)</source>
        <translation>α = β = 5 % (k = %1)</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation</source>
        <translation>Occupied hours</translation>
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
        <source>Lecture incohérente</source>
        <translation>Inconsistent download</translation>
    </message>
    <message>
        <source>lignes en doute à partir de la ligne %1</source>
        <translation>lines in doubt from line %1 on</translation>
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
        <source>Moyenne annuelle : aucune estimation, la campagne ne donne pas de concentration au-dessus de zéro.</source>
        <translation>Annual average: no estimate, the campaign gives no concentration above zero.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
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
        <source>%1 (n° %2)</source>
        <translation>%1 (No. %2)</translation>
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
</context>
</TS>
