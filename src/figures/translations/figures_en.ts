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
        <source>Choc</source>
        <translation>Shock</translation>
    </message>
    <message>
        <source>%1 mn</source>
        <translation>%1 min</translation>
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
        <source>Date et heure</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Périodes</source>
        <translation>Periods</translation>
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
        <source>Pièce ou étage</source>
        <translation>Room or floor</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Aucune période ne permet de calculer une concentration moyenne.</source>
        <translation>No period allows a mean concentration to be computed.</translation>
    </message>
    <message>
        <source>Remarques</source>
        <translation>Notes</translation>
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
        <source>Incertitude d&apos;étalonnage impossible : %1 (de 0 à %2 %)</source>
        <translation>Impossible calibration uncertainty: %1 (0 to %2 %)</translation>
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
    <message numerus="yes">
        <source>%n colonne(s) séparée(s) par des tabulations au lieu de 7</source>
        <translation>
            <numerusform>%n tab-separated column instead of 7</numerusform>
            <numerusform>%n tab-separated columns instead of 7</numerusform>
        </translation>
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
        <source>La concentration a baissé d&apos;un facteur %1 ± %2 (k = 2).</source>
        <translation>The concentration fell by a factor %1 ± %2 (k = 2).</translation>
    </message>
    <message>
        <source>La concentration a augmenté d&apos;un facteur %1 ± %2 (k = 2).</source>
        <translation>The concentration rose by a factor %1 ± %2 (k = 2).</translation>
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
        <source>&lt; %1 %2 (non détecté)</source>
        <translation>&lt; %1 %2 (not detected)</translation>
    </message>
    <message>
        <source>Bq/m³</source>
        <translation>Bq/m³</translation>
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
</context>
</TS>
