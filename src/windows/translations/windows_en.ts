<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>ArchiveWindow</name>
    <message>
        <source>Mot de passe :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Motif :</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Étalonné le</source>
        <translation>Calibrated on</translation>
    </message>
    <message>
        <source>Certificat</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>Laboratoire d&apos;étalonnage</source>
        <translation>Calibration facility</translation>
    </message>
    <message>
        <source>Coefficient</source>
        <translation>Coefficient</translation>
    </message>
    <message>
        <source>u coefficient (%)</source>
        <translation>u coefficient (%)</translation>
    </message>
    <message>
        <source>Bruit de fond (c/h)</source>
        <translation>Background (c/h)</translation>
    </message>
    <message>
        <source>u bruit de fond (c/h)</source>
        <translation>u background (c/h)</translation>
    </message>
    <message>
        <source>Échéance</source>
        <translation>Due on</translation>
    </message>
    <message>
        <source> mois</source>
        <translation> months</translation>
    </message>
    <message>
        <source>Instrument n°</source>
        <translation>Instrument no.</translation>
    </message>
    <message>
        <source>Valable</source>
        <translation>Valid for</translation>
    </message>
    <message>
        <source>Certificat n°</source>
        <translation>Certificate no.</translation>
    </message>
    <message>
        <source>Coefficient trouvé</source>
        <translation>Coefficient found</translation>
    </message>
    <message>
        <source>Son incertitude (%, k = 1)</source>
        <translation>Its uncertainty (%, k = 1)</translation>
    </message>
    <message>
        <source>Son incertitude (c/h, k = 1)</source>
        <translation>Its uncertainty (c/h, k = 1)</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;étalonnage…</source>
        <translation>Save the calibration…</translation>
    </message>
    <message>
        <source>Demande le mot de passe de maintenance</source>
        <translation>Asks for the maintenance password</translation>
    </message>
    <message>
        <source>Indiquez %1.</source>
        <translation>Enter %1.</translation>
    </message>
    <message>
        <source>le numéro de l&apos;instrument</source>
        <translation>the instrument&apos;s number</translation>
    </message>
    <message>
        <source>le numéro du certificat</source>
        <translation>the certificate&apos;s number</translation>
    </message>
    <message>
        <source>le laboratoire d&apos;étalonnage</source>
        <translation>the calibration facility</translation>
    </message>
    <message>
        <source>L&apos;étalonnage du %1 est à venir : indiquez la date du certificat.</source>
        <translation>The calibration of %1 is still to come: enter the certificate&apos;s date.</translation>
    </message>
    <message>
        <source>Valeur impossible pour %1 : %2 (de %3 à %4)</source>
        <translation>Impossible value for %1: %2 (from %3 to %4)</translation>
    </message>
    <message>
        <source>le coefficient</source>
        <translation>the coefficient</translation>
    </message>
    <message>
        <source>le bruit de fond</source>
        <translation>the background</translation>
    </message>
    <message>
        <source>l&apos;incertitude du coefficient</source>
        <translation>the coefficient&apos;s uncertainty</translation>
    </message>
    <message>
        <source>l&apos;incertitude du bruit de fond</source>
        <translation>the background&apos;s uncertainty</translation>
    </message>
</context>
<context>
    <name>Campaign</name>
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
        <source>Défaut pile</source>
        <translation>Battery fault</translation>
    </message>
    <message>
        <source>Concentration au cours du temps</source>
        <translation>Concentration over time</translation>
    </message>
    <message>
        <source>Périodes de mesure</source>
        <translation>Measuring periods</translation>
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
        <source>Laboratoire</source>
        <translation>Laboratory</translation>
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
        <source>Protocole</source>
        <translation>Protocol</translation>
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
        <source>Les réglages du laboratoire n&apos;ont pas été enregistrés : %1.</source>
        <translation>The laboratory&apos;s settings were not saved: %1.</translation>
    </message>
    <message>
        <source>Logo du laboratoire</source>
        <translation>Laboratory logo</translation>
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
    <message>
        <source>Heures d&apos;occupation</source>
        <translation>Occupied hours</translation>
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
        <source>Campagne</source>
        <translation>Campaign</translation>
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
        <source>Moyenne ± U</source>
        <translation>Mean ± U</translation>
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
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Protocole %1</source>
        <translation>Protocol %1</translation>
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
        <source>Le logo %1 est une image SVG, que le programme ne lit pas sur ce système : donnez-le en PNG ou en JPEG.</source>
        <translation>The logo %1 is an SVG picture, which the program does not read on this system: give it as PNG or JPEG.</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Pictures (%1)</translation>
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
        <source>Indiquez l&apos;horaire d&apos;occupation des lieux, par exemple « lun.-ven. 08:00-18:00 », pour les moyennes pendant et hors occupation.</source>
        <translation>Give the hours the place is occupied, for instance &quot;Mon-Fri 08:00-18:00&quot;, for the means during and outside them.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Enregistrer sous</source>
        <translation>Save As</translation>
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
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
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
<context>
    <name>nivalis::ArchiveWindow</name>
    <message>
        <source>Archive des campagnes</source>
        <translation>Campaign archive</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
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
        <source>Périodes</source>
        <translation>Periods</translation>
    </message>
    <message>
        <source>Complète</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Technicien</source>
        <translation>Technician</translation>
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
        <source>jj/mm/aaaa</source>
        <translation>dd/mm/yyyy</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Pièce ou étage</source>
        <translation>Room or floor</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Enregistrer les renseignements</source>
        <translation>Save the details</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Fichier Résultat (*.txt)</source>
        <translation>Result file (*.txt)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation>Unable to save the file %1:
%2</translation>
    </message>
    <message>
        <source>Fichier résultat écrit : %1</source>
        <translation>Result file written: %1</translation>
    </message>
    <message>
        <source>Supprimer de l&apos;archive la campagne de l&apos;instrument %1 commencée le %2 ?<byte value="xd"/>
Cette suppression est définitive.</source>
        <translation>Delete from the archive the campaign of instrument %1 started on %2?<byte value="xd"/>
This cannot be undone.</translation>
    </message>
    <message>
        <source>oui</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>non (%1/%2)</source>
        <translation>no (%1/%2)</translation>
    </message>
    <message>
        <source>plus de 12 mois avant (%1)</source>
        <translation>over 12 months before (%1)</translation>
    </message>
    <message>
        <source>non, incohérente à partir de la ligne %1 (%2/%3)</source>
        <translation>no, inconsistent from line %1 (%2/%3)</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Date impossible dans « %1 » : %2 (jj/mm/aaaa)</source>
        <translation>Impossible date in “%1”: %2 (dd/mm/yyyy)</translation>
    </message>
    <message numerus="yes">
        <source>%n campagne(s)</source>
        <translation>
            <numerusform>%n campaign</numerusform>
            <numerusform>%n campaigns</numerusform>
        </translation>
    </message>
    <message>
        <source>Rapports et classeurs…</source>
        <translation>Reports and workbooks…</translation>
    </message>
    <message>
        <source>Dossier des rapports et des classeurs</source>
        <translation>Folder of the reports and workbooks</translation>
    </message>
    <message>
        <source>Campagne %1 : %2</source>
        <translation>Campaign %1: %2</translation>
    </message>
    <message>
        <source>Campagnes écrites : %1 sur %2, dans %3</source>
        <translation>Campaigns written: %1 of %2, in %3</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation</source>
        <translation>Occupied hours</translation>
    </message>
    <message>
        <source>Rapport de site…</source>
        <translation>Site report…</translation>
    </message>
    <message>
        <source>Horaire d&apos;occupation impossible : %1</source>
        <translation>Impossible occupancy schedule: %1</translation>
    </message>
    <message>
        <source>Cette campagne n&apos;a pas de site : sélectionnez les campagnes du bâtiment.</source>
        <translation>This campaign has no site: select the building&apos;s campaigns.</translation>
    </message>
    <message>
        <source>Rapport PDF (*.pdf)</source>
        <translation>PDF report (*.pdf)</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1 : %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Rapport de site écrit dans %1 (%n pièce(s))</source>
        <translation>
            <numerusform>Site report written to %1 (%n room)</numerusform>
            <numerusform>Site report written to %1 (%n rooms)</numerusform>
        </translation>
    </message>
    <message>
        <source>Classeur (*.xlsx)</source>
        <translation>Workbook (*.xlsx)</translation>
    </message>
    <message>
        <source> ; classeur écrit dans %1</source>
        <translation>; workbook written to %1</translation>
    </message>
    <message>
        <source>Avant / après</source>
        <translation>Before / after</translation>
    </message>
    <message>
        <source>Compare les deux campagnes choisies : la plus ancienne avant, l&apos;autre après.</source>
        <translation>Compares the two campaigns chosen: the earlier before, the other after.</translation>
    </message>
    <message>
        <source>Choisissez exactement deux campagnes (Ctrl + clic) : avant et après.</source>
        <translation>Choose exactly two campaigns (Ctrl + click): before and after.</translation>
    </message>
    <message>
        <source>Moyenne ± U (%1)</source>
        <translation>Mean ± U (%1)</translation>
    </message>
    <message>
        <source>Campagnes archivées</source>
        <translation>Archived campaigns</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Pièce</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>rapport-de-site</source>
        <translation>site-report</translation>
    </message>
    <message>
        <source>Étalonnage</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>échu le %1</source>
        <translation>past due since %1</translation>
    </message>
    <message>
        <source>à faire avant le %1</source>
        <translation>due by %1</translation>
    </message>
    <message>
        <source>Campagnes</source>
        <translation>Campaigns</translation>
    </message>
    <message>
        <source>Cartes de contrôle</source>
        <translation>Control charts</translation>
    </message>
    <message>
        <source>Contrôle qualité</source>
        <translation>Quality check</translation>
    </message>
    <message>
        <source>Compare les deux instruments placés côte à côte et garde le contrôle dans l&apos;archive.</source>
        <translation>Compares the two instruments placed side by side and keeps the check in the archive.</translation>
    </message>
    <message>
        <source>Choisissez exactement deux campagnes (Ctrl + clic) de deux instruments placés côte à côte.</source>
        <translation>Choose exactly two campaigns (Ctrl + click) of two instruments placed side by side.</translation>
    </message>
    <message>
        <source>Comparaison refusée : %1.</source>
        <translation>Comparison refused: %1.</translation>
    </message>
    <message>
        <source>Contrôle n° %1 : instruments %2 et %3 sur %4 h communes, moyennes %5 et %6 Bq/m³, écart relatif %7 (%8) : %9.</source>
        <translation>Check no. %1: instruments %2 and %3 over %4 common hours, means %5 and %6 Bq/m³, relative percent difference %7 (%8): %9.</translation>
    </message>
    <message>
        <source> %</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Mot de passe de maintenance et motif de la suppression de la campagne %1 :</source>
        <translation>The maintenance password and the reason for deleting campaign %1:</translation>
    </message>
    <message>
        <source>Mot de passe incorrect : rien n&apos;a été supprimé.</source>
        <translation>Incorrect password: nothing was deleted.</translation>
    </message>
    <message>
        <source>Indiquez le motif de la suppression : rien n&apos;a été supprimé.</source>
        <translation>Give the reason for the deletion: nothing was deleted.</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>%1  %2  %3</source>
        <translation>%1  %2  %3</translation>
    </message>
    <message>
        <source>  %1 : « %2 » → « %3 »</source>
        <translation>  %1: “%2” → “%3”</translation>
    </message>
    <message>
        <source>  motif : %1</source>
        <translation>  reason: %1</translation>
    </message>
    <message>
        <source>Voir le site</source>
        <translation>View the site</translation>
    </message>
    <message>
        <source>Étalonnages</source>
        <translation>Calibrations</translation>
    </message>
    <message>
        <source>Mot de passe de maintenance pour enregistrer l&apos;étalonnage de l&apos;instrument %1 :</source>
        <translation>Maintenance password to save the calibration of instrument %1:</translation>
    </message>
    <message>
        <source>Mot de passe incorrect : l&apos;étalonnage n&apos;a pas été enregistré.</source>
        <translation>Wrong password: the calibration was not saved.</translation>
    </message>
    <message>
        <source>Étalonnage de l&apos;instrument %1 du %2 enregistré (certificat %3) ; prochain étalonnage le %4.</source>
        <translation>Calibration of instrument %1 of %2 saved (certificate %3); next calibration on %4.</translation>
    </message>
</context>
<context>
    <name>nivalis::QualityChartPanel</name>
    <message numerus="yes">
        <source>Instrument %1 — %n contrôle(s)</source>
        <translation>
            <numerusform>Instrument %1 — %n check</numerusform>
            <numerusform>Instrument %1 — %n checks</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun contrôle de comparaison dans l&apos;archive.</source>
        <translation>No comparison check in the archive.</translation>
    </message>
    <message>
        <source>Limites du laboratoire : moyenne %1 %, avertissement %2 %, contrôle %3 %.</source>
        <translation>Laboratory limits: mean %1%, warning %2%, control %3%.</translation>
    </message>
    <message>
        <source>Limites du laboratoire à partir de %1 contrôles.</source>
        <translation>Laboratory limits from %1 checks.</translation>
    </message>
</context>
</TS>
