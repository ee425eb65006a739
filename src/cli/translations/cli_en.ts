<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Campaign</name>
    <message>
        <source>Lignes sans date ignorées</source>
        <translation>Undated lines ignored</translation>
    </message>
    <message>
        <source>Incertitude d&apos;étalonnage u_rel(w) (k = 1)</source>
        <translation>Calibration uncertainty u_rel(w) (k = 1)</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Commande inconnue : %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>Affiche cette aide.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Utilise ce port sans recherche.</source>
        <translation>Uses this port without a search.</translation>
    </message>
    <message>
        <source>NOM</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Écrit un objet JSON.</source>
        <translation>Prints one JSON object.</translation>
    </message>
    <message>
        <source>Fichier résultat à écrire.</source>
        <translation>Result file to write.</translation>
    </message>
    <message>
        <source>FICHIER</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Règle l&apos;horloge : now ou &quot;jj/mm/aaaa hh:mm:ss&quot;.</source>
        <translation>Sets the clock: now or &quot;dd/mm/yyyy hh:mm:ss&quot;.</translation>
    </message>
    <message>
        <source>HEURE</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Argument inattendu : %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Liste les ports série dans l&apos;ordre de la recherche.</source>
        <translation>Lists the serial ports in the order the search tries them.</translation>
    </message>
    <message>
        <source>Recherche l&apos;instrument et indique si sa pile est trop faible.</source>
        <translation>Looks for the instrument and tells whether its battery is too low.</translation>
    </message>
    <message>
        <source>Lit les paramètres de l&apos;instrument.</source>
        <translation>Reads the instrument&apos;s parameters.</translation>
    </message>
    <message>
        <source>Lit toutes les mesures et les enregistre dans un fichier résultat.</source>
        <translation>Reads every measurement and saves them in a result file.</translation>
    </message>
    <message>
        <source>Lit ou règle l&apos;horloge de l&apos;instrument.</source>
        <translation>Reads or sets the instrument&apos;s clock.</translation>
    </message>
    <message>
        <source>Lance une nouvelle campagne de mesure. Les options protégées demandent le mot de passe de maintenance, lu sur le terminal ou l&apos;entrée standard.</source>
        <translation>Starts a new measuring campaign. The protected options need the maintenance password, read from the terminal or standard input.</translation>
    </message>
    <message>
        <source>Période de mesure : 5, 15, 30 ou 60 minutes.</source>
        <translation>Measuring period: 5, 15, 30 or 60 minutes.</translation>
    </message>
    <message>
        <source>MN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>Commentaire (16 caractères au plus).</source>
        <translation>Comment (16 characters at most).</translation>
    </message>
    <message>
        <source>TEXTE</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Conserve l&apos;horloge de l&apos;instrument (par défaut).</source>
        <translation>Keeps the instrument&apos;s clock (the default).</translation>
    </message>
    <message>
        <source>Numéro d&apos;instrument (protégé).</source>
        <translation>Instrument number (protected).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Type d&apos;instrument : 0 Corvane MC, 1 Nivalis P (protégé).</source>
        <translation>Instrument type: 0 Corvane MC, 1 Nivalis P (protected).</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Coefficient d&apos;étalonnage (protégé).</source>
        <translation>Calibration coefficient (protected).</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Bruit de fond en c/h (protégé).</source>
        <translation>Background in c/h (protected).</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Date de maintenance jj/mm/aaaa (protégé).</source>
        <translation>Maintenance date dd/mm/yyyy (protected).</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>Voir : nivalis %1 --help</source>
        <translation>See: nivalis %1 --help</translation>
    </message>
    <message>
        <source>Valeur impossible pour « %1 » : %2</source>
        <translation>Invalid value for &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Instrument détecté sur %1</source>
        <translation>Instrument detected on %1</translation>
    </message>
    <message>
        <source>Tension pile trop faible. Remplacer la pile.</source>
        <translation>Battery voltage too low. Replace the battery.</translation>
    </message>
    <message>
        <source>Instrument détecté sur %1 : tension pile trop faible. Remplacer la pile.</source>
        <translation>Instrument detected on %1: battery voltage too low. Replace the battery.</translation>
    </message>
    <message>
        <source>La sonde ne répond pas</source>
        <translation>The instrument does not answer</translation>
    </message>
    <message>
        <source>%1/%2 mesures</source>
        <translation>%1/%2 measurements</translation>
    </message>
    <message>
        <source>Aucune mesure en mémoire</source>
        <translation>No measurement in memory</translation>
    </message>
    <message>
        <source>Pas de données à sauver</source>
        <translation>No data to save</translation>
    </message>
    <message>
        <source>%1 mesures enregistrées dans %2</source>
        <translation>%1 measurements saved in %2</translation>
    </message>
    <message>
        <source>Erreur de communication</source>
        <translation>Communication error</translation>
    </message>
    <message>
        <source>Horloge réglée : %1</source>
        <translation>Clock set: %1</translation>
    </message>
    <message>
        <source>L&apos;instrument a été arrêté</source>
        <translation>The instrument has been stopped</translation>
    </message>
    <message>
        <source>--keep-clock et --set-clock s&apos;excluent.</source>
        <translation>--keep-clock and --set-clock exclude each other.</translation>
    </message>
    <message>
        <source>La période doit valoir 5, 15, 30 ou 60.</source>
        <translation>The period must be 5, 15, 30 or 60.</translation>
    </message>
    <message>
        <source>Le type doit valoir 0 (Corvane MC) ou 1 (Nivalis P).</source>
        <translation>The type must be 0 (Corvane MC) or 1 (Nivalis P).</translation>
    </message>
    <message>
        <source>Mot de passe incorrect</source>
        <translation>Incorrect password</translation>
    </message>
    <message>
        <source>Mot de passe de maintenance : </source>
        <translation>Maintenance password: </translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Initialisation terminée</source>
        <translation>Initialisation complete</translation>
    </message>
    <message>
        <source>Le rapport ne peut pas remplacer %1 : ce n&apos;est pas un fichier ordinaire.</source>
        <translation>The report cannot replace %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>Le rapport ne peut pas remplacer %1, le fichier résultat qu&apos;il lit.</source>
        <translation>The report cannot replace %1, the result file it reads.</translation>
    </message>
    <message>
        <source>Cette valeur est celle de l&apos;instrument : indiquez-en une avec %1.</source>
        <translation>This value is the instrument&apos;s: give one with %1.</translation>
    </message>
    <message>
        <source>Attention : la copie de secours %1 ne peut pas être écrite.</source>
        <translation>Warning: the recovery copy %1 cannot be written.</translation>
    </message>
    <message>
        <source>Les paramètres de la sonde n&apos;ont pas pu être lus</source>
        <translation>The instrument&apos;s parameters could not be read</translation>
    </message>
    <message>
        <source>Les mesures reçues restent dans %1</source>
        <translation>The measurements received are kept in %1</translation>
    </message>
    <message>
        <source>Rapport PDF à écrire.</source>
        <translation>PDF report to write.</translation>
    </message>
    <message>
        <source>FICHIER_RESULTAT</source>
        <translation>RESULT_FILE</translation>
    </message>
    <message>
        <source>Fichier résultat enregistré par le programme.</source>
        <translation>Result file saved by the program.</translation>
    </message>
    <message>
        <source>BQ</source>
        <translation>BQ</translation>
    </message>
    <message>
        <source>Indiquez le fichier résultat.</source>
        <translation>Name the result file.</translation>
    </message>
    <message>
        <source>Calcule les statistiques d&apos;une campagne enregistrée.</source>
        <translation>Computes the statistics of a saved campaign.</translation>
    </message>
    <message>
        <source>Écrit le rapport PDF d&apos;une campagne enregistrée.</source>
        <translation>Writes the PDF report of a saved campaign.</translation>
    </message>
    <message>
        <source>Niveau de référence impossible : %1 (de 0 à %2 Bq/m³)</source>
        <translation>Impossible reference level: %1 (0 to %2 Bq/m³)</translation>
    </message>
    <message>
        <source>Rapport écrit dans %1</source>
        <translation>Report written to %1</translation>
    </message>
    <message>
        <source>L&apos;option --output est obligatoire.</source>
        <translation>The --output option is required.</translation>
    </message>
    <message>
        <source>Aucun port indiqué : --port demande le nom d&apos;un port.</source>
        <translation>No port given: --port needs the name of a port.</translation>
    </message>
    <message>
        <source>Usage : nivalis %1 [options]%2</source>
        <translation>Usage: nivalis %1 [options]%2</translation>
    </message>
    <message>
        <source>Options :</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Arguments :</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Classeur ou fichier CSV à écrire.</source>
        <translation>Workbook or CSV file to write.</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>Écarte les H premières heures de la campagne (0 par défaut).</source>
        <translation>Leaves out the first H hours of the campaign (0 by default).</translation>
    </message>
    <message>
        <source>Écrit les périodes et les statistiques d&apos;une campagne enregistrée pour un tableur.</source>
        <translation>Writes the periods and the statistics of a saved campaign for a spreadsheet.</translation>
    </message>
    <message>
        <source>Client de la mesure.</source>
        <translation>Client of the measurement.</translation>
    </message>
    <message>
        <source>Nom du site mesuré.</source>
        <translation>Name of the site measured.</translation>
    </message>
    <message>
        <source>Adresse du site.</source>
        <translation>Address of the site.</translation>
    </message>
    <message>
        <source>Pièce ou étage.</source>
        <translation>Room or floor.</translation>
    </message>
    <message>
        <source>Technicien qui a fait la mesure.</source>
        <translation>Technician who made the measurement.</translation>
    </message>
    <message>
        <source>Remarques imprimées sur le rapport.</source>
        <translation>Notes printed on the report.</translation>
    </message>
    <message>
        <source>Sans l&apos;annexe des périodes de mesure.</source>
        <translation>Without the annex of the measuring periods.</translation>
    </message>
    <message>
        <source>Nombre d&apos;heures à écarter impossible : %1 (de 0 à %2)</source>
        <translation>Impossible number of hours to leave out: %1 (0 to %2)</translation>
    </message>
    <message>
        <source>L&apos;option --format doit valoir xlsx ou csv.</source>
        <translation>The --format option must be xlsx or csv.</translation>
    </message>
    <message>
        <source>Périodes écrites dans %1</source>
        <translation>Periods written to %1</translation>
    </message>
    <message>
        <source>Attention : durée retenue inférieure à 48 heures.</source>
        <translation>Warning: duration kept under 48 hours.</translation>
    </message>
    <message>
        <source>L&apos;option --output-dir est obligatoire avec --all.</source>
        <translation>The --output-dir option is required with --all.</translation>
    </message>
    <message>
        <source>Instrument détecté sur %1 : tension pile trop faible.</source>
        <translation>Instrument detected on %1: battery voltage too low.</translation>
    </message>
    <message>
        <source>%1 instruments : %2 téléchargés entièrement, %3 avec un problème</source>
        <translation>%1 instruments: %2 downloaded whole, %3 with a problem</translation>
    </message>
    <message>
        <source>%1 : tension pile trop faible, rien n&apos;est lu. Remplacer la pile.</source>
        <translation>%1: battery voltage too low, nothing is read. Replace the battery.</translation>
    </message>
    <message>
        <source>%1 : instrument %2, %3/%4 mesures</source>
        <translation>%1: instrument %2, %3/%4 measurements</translation>
    </message>
    <message>
        <source>enregistrées dans %1</source>
        <translation>saved in %1</translation>
    </message>
    <message>
        <source>impossible d&apos;écrire %1 : %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>Tous les instruments branchés.</source>
        <translation>Every instrument plugged in.</translation>
    </message>
    <message>
        <source>DOSSIER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>complète</source>
        <translation>complete</translation>
    </message>
    <message>
        <source>incomplète (%1/%2)</source>
        <translation>incomplete (%1/%2)</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Numéro de la campagne dans l&apos;archive.</source>
        <translation>The campaign&apos;s number in the archive.</translation>
    </message>
    <message>
        <source>Fichiers résultats à archiver.</source>
        <translation>Result files to archive.</translation>
    </message>
    <message>
        <source>FICHIER...</source>
        <translation>FILE...</translation>
    </message>
    <message>
        <source>Indiquez les fichiers résultats.</source>
        <translation>Name the result files.</translation>
    </message>
    <message>
        <source>Indiquez le numéro de la campagne.</source>
        <translation>Give the campaign&apos;s number.</translation>
    </message>
    <message>
        <source>Date impossible pour --%1 : %2 (jj/mm/aaaa)</source>
        <translation>Impossible date for --%1: %2 (dd/mm/yyyy)</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Première période</source>
        <translation>First period</translation>
    </message>
    <message>
        <source>Dernière période</source>
        <translation>Last period</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Téléchargement</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Téléchargée le</source>
        <translation>Downloaded on</translation>
    </message>
    <message>
        <source>Poste</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Bloc de paramètres</source>
        <translation>Parameter block</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Attention : campagne commencée plus de douze mois après la maintenance du %1</source>
        <translation>Warning: campaign started more than twelve months after the maintenance of %1</translation>
    </message>
    <message>
        <source>Renseignements de la campagne %1 enregistrés</source>
        <translation>Details of campaign %1 saved</translation>
    </message>
    <message>
        <source>%1 : archivé, campagne %2</source>
        <translation>%1: archived, campaign %2</translation>
    </message>
    <message>
        <source>%1 : campagne %2 complétée</source>
        <translation>%1: campaign %2 extended</translation>
    </message>
    <message>
        <source>%1 : déjà dans la campagne %2</source>
        <translation>%1: already in campaign %2</translation>
    </message>
    <message>
        <source>Écrit du JSON.</source>
        <translation>Writes JSON.</translation>
    </message>
    <message>
        <source>Numéro d&apos;instrument.</source>
        <translation>Instrument number.</translation>
    </message>
    <message>
        <source>Liste les campagnes archivées.</source>
        <translation>Lists the archived campaigns.</translation>
    </message>
    <message>
        <source>Une partie du nom du site.</source>
        <translation>A part of the site&apos;s name.</translation>
    </message>
    <message>
        <source>Une partie du nom du client.</source>
        <translation>A part of the client&apos;s name.</translation>
    </message>
    <message>
        <source>Une partie du nom du technicien.</source>
        <translation>A part of the technician&apos;s name.</translation>
    </message>
    <message>
        <source>Campagnes commencées ce jour ou après (jj/mm/aaaa).</source>
        <translation>Campaigns begun on or after this day (dd/mm/yyyy).</translation>
    </message>
    <message>
        <source>Campagnes commencées ce jour ou avant (jj/mm/aaaa).</source>
        <translation>Campaigns begun on or before this day (dd/mm/yyyy).</translation>
    </message>
    <message>
        <source>une campagne (ID [--json])</source>
        <translation>one campaign (ID [--json])</translation>
    </message>
    <message>
        <source>Montre une campagne archivée.</source>
        <translation>Shows an archived campaign.</translation>
    </message>
    <message>
        <source>son fichier résultat (ID --output FICHIER.txt)</source>
        <translation>its result file (ID --output FILE.txt)</translation>
    </message>
    <message>
        <source>Écrit le fichier résultat d&apos;une campagne archivée.</source>
        <translation>Writes the result file of an archived campaign.</translation>
    </message>
    <message>
        <source>ses renseignements (ID --site … --client … --technician … --address …
            --room … --notes …)</source>
        <translation>its details (ID --site … --client … --technician … --address …
            --room … --notes …)</translation>
    </message>
    <message>
        <source>Modifie les renseignements d&apos;une campagne archivée.</source>
        <translation>Changes the details of an archived campaign.</translation>
    </message>
    <message>
        <source>archive des fichiers résultats (FICHIER.txt…)</source>
        <translation>archives result files (FILE.txt…)</translation>
    </message>
    <message>
        <source>Archive des fichiers résultats enregistrés par le programme.</source>
        <translation>Archives result files saved by the program.</translation>
    </message>
    <message>
        <source>Nom du site.</source>
        <translation>The site&apos;s name.</translation>
    </message>
    <message>
        <source>Adresse.</source>
        <translation>Address.</translation>
    </message>
    <message>
        <source>Client.</source>
        <translation>Client.</translation>
    </message>
    <message>
        <source>Technicien.</source>
        <translation>Technician.</translation>
    </message>
    <message>
        <source>Notes.</source>
        <translation>Notes.</translation>
    </message>
    <message>
        <source>nivalis archive --help décrit les commandes de l&apos;archive des campagnes.
</source>
        <translation>nivalis archive --help describes the commands of the campaign archive.
</translation>
    </message>
    <message>
        <source>Numéro de campagne impossible : %1</source>
        <translation>Impossible campaign number: %1</translation>
    </message>
    <message>
        <source>Aucune campagne n° %1 dans l&apos;archive</source>
        <translation>No campaign %1 in the archive</translation>
    </message>
    <message>
        <source>les ports série dans l&apos;ordre de la recherche</source>
        <translation>the serial ports in the order the search tries them</translation>
    </message>
    <message>
        <source>recherche l&apos;instrument</source>
        <translation>looks for the instrument</translation>
    </message>
    <message>
        <source>les paramètres de l&apos;instrument</source>
        <translation>the instrument&apos;s parameters</translation>
    </message>
    <message>
        <source>lit les mesures et écrit le fichier résultat (--output FICHIER)</source>
        <translation>reads the measurements and writes the result file (--output FILE)</translation>
    </message>
    <message>
        <source>lit ou règle l&apos;horloge (--set now|&quot;jj/mm/aaaa hh:mm:ss&quot;)</source>
        <translation>reads or sets the clock (--set now|&quot;dd/mm/yyyy hh:mm:ss&quot;)</translation>
    </message>
    <message>
        <source>arrête l&apos;instrument</source>
        <translation>stops the instrument</translation>
    </message>
    <message>
        <source>lance une nouvelle campagne</source>
        <translation>starts a new campaign</translation>
    </message>
    <message>
        <source>statistiques d&apos;un fichier résultat (FICHIER [--json])</source>
        <translation>statistics of a result file (FILE [--json])</translation>
    </message>
    <message>
        <source>rapport PDF d&apos;un fichier résultat (FICHIER --output RAPPORT.pdf)</source>
        <translation>PDF report of a result file (FILE --output REPORT.pdf)</translation>
    </message>
    <message>
        <source>nivalis COMMANDE --help décrit les options d&apos;une commande.
</source>
        <translation>nivalis COMMAND --help describes the options of a command.
</translation>
    </message>
    <message>
        <source>%1 (Bq/m³/c/h)</source>
        <translation>%1 (Bq/m³/c/h)</translation>
    </message>
    <message>
        <source>Usage : %1 COMMANDE [options]

Commandes :
</source>
        <translation>Usage: %1 COMMAND [options]

Commands:
</translation>
    </message>
    <message>
        <source>périodes pour un tableur (FICHIER|--archive ID --format xlsx|csv --output SORTIE)</source>
        <translation>periods for a spreadsheet (FILE|--archive ID --format xlsx|csv --output OUTPUT)</translation>
    </message>
    <message>
        <source>incohérente à partir de la ligne %1 (%2/%3)</source>
        <translation>inconsistent from line %1 (%2/%3)</translation>
    </message>
    <message>
        <source>Fichier importé</source>
        <translation>Imported file</translation>
    </message>
    <message>
        <source>Fichier gardé à côté</source>
        <translation>File kept beside</translation>
    </message>
    <message>
        <source>%1 (%2 lignes, importé le %3)</source>
        <translation>%1 (%2 lines, imported on %3)</translation>
    </message>
    <message>
        <source>Coefficient impossible : %1</source>
        <translation>Impossible coefficient: %1</translation>
    </message>
    <message>
        <source>L&apos;archive ne connaît pas le coefficient de l&apos;instrument %1 : indiquez --coefficient</source>
        <translation>The archive does not know the coefficient of instrument %1: give --coefficient</translation>
    </message>
    <message>
        <source>Instrument %1, coefficient %2 : incertitude d&apos;étalonnage %3 %</source>
        <translation>Instrument %1, coefficient %2: calibration uncertainty %3 %</translation>
    </message>
    <message>
        <source>incertitude %1</source>
        <translation>uncertainty %1</translation>
    </message>
    <message>
        <source>%1 : diffère de la campagne %2 à partir de la ligne de mesure %3 ; la campagne est gardée telle quelle, le fichier est gardé à côté</source>
        <translation>%1: differs from campaign %2 from measurement line %3 on; the campaign is kept as it is, the file is kept beside it</translation>
    </message>
    <message>
        <source>le registre des instruments ([--instrument N] [--json]
            [--calibration-uncertainty POURCENT])</source>
        <translation>the instrument register ([--instrument N] [--json]
            [--calibration-uncertainty PERCENT])</translation>
    </message>
    <message>
        <source>Le registre des instruments : étalonnage, bruit de fond et date de maintenance vus dans leurs téléchargements, et l&apos;incertitude-type relative du coefficient d&apos;étalonnage (%, k = 1).</source>
        <translation>The instrument register: calibration, background and maintenance date seen in their downloads, and the relative standard uncertainty of the calibration coefficient (%, k = 1).</translation>
    </message>
    <message>
        <source>Aucune période ne reste après les %1 premières heures écartées : la campagne dure %2.</source>
        <translation>No period is left once the first %1 hours are left out: the campaign lasts %2.</translation>
    </message>
    <message>
        <source>Incertitude-type relative du coefficient d&apos;étalonnage en % (k = 1), au lieu de celle du registre ou du laboratoire.</source>
        <translation>Relative standard uncertainty of the calibration coefficient in % (k = 1), instead of the register&apos;s or the laboratory&apos;s.</translation>
    </message>
    <message>
        <source>POURCENT</source>
        <translation>PERCENT</translation>
    </message>
    <message>
        <source>L&apos;export ne peut pas remplacer %1 : ce n&apos;est pas un fichier ordinaire.</source>
        <translation>The export cannot replace %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>L&apos;export ne peut pas remplacer %1, le fichier résultat qu&apos;il lit.</source>
        <translation>The export cannot replace %1, the result file it reads.</translation>
    </message>
    <message>
        <source>La copie de secours %1 d&apos;une lecture interrompue (%2 mesures) n&apos;a pas pu être mise en attente de l&apos;archive (%3) : elle reste où elle est.</source>
        <translation>The recovery copy %1 of an interrupted download (%2 measurements) could not be kept waiting for the archive (%3): it stays where it is.</translation>
    </message>
    <message>
        <source>Lecture interrompue reprise de sa copie de secours %1 : instrument %2, %3 mesures, pour l&apos;archive.</source>
        <translation>Interrupted download taken back from its recovery copy %1: instrument %2, %3 measurements, for the archive.</translation>
    </message>
    <message>
        <source>L&apos;arrêt terminerait leur campagne : téléchargez-les d&apos;abord (nivalis download), ou indiquez --allow-unarchived pour arrêter tout de même.</source>
        <translation>Stopping would end their campaign: download them first (nivalis download), or give --allow-unarchived to stop all the same.</translation>
    </message>
    <message>
        <source>L&apos;initialisation les effacerait : téléchargez-les d&apos;abord (nivalis download), ou indiquez --discard-measurements pour les effacer.</source>
        <translation>The initialisation would erase them: download them first (nivalis download), or give --discard-measurements to erase them.</translation>
    </message>
    <message>
        <source>Arrête l&apos;instrument, qui ne mesure plus jusqu&apos;à la prochaine initialisation. Refusé quand ses mesures ne sont pas toutes dans l&apos;archive, sauf avec --allow-unarchived.</source>
        <translation>Stops the instrument, which measures nothing more until the next initialisation. Refused while some of its measurements are not in the archive, unless --allow-unarchived is given.</translation>
    </message>
    <message>
        <source>Arrête même si des mesures de la sonde ne sont pas dans l&apos;archive (elles restent dans la sonde).</source>
        <translation>Stops even if some of the instrument&apos;s measurements are not in the archive (they stay in the instrument).</translation>
    </message>
    <message>
        <source>Efface les mesures de la sonde même si elles ne sont pas dans l&apos;archive.</source>
        <translation>Erases the instrument&apos;s measurements even if they are not in the archive.</translation>
    </message>
    <message>
        <source>%1 : ses réglages (version, coefficient, bruit de fond, période) diffèrent de ceux de la campagne %2 ; la campagne est gardée telle quelle, le fichier est gardé à côté</source>
        <translation>%1: its settings (version, coefficient, background, period) differ from those of campaign %2; the campaign is kept as it is, the file is kept beside it</translation>
    </message>
    <message>
        <source>Horaire d&apos;occupation impossible : %1</source>
        <translation>Impossible schedule of occupied hours: %1</translation>
    </message>
    <message>
        <source>Horaire d&apos;occupation du laboratoire impossible (Laboratory/Occupancy) : %1</source>
        <translation>Impossible schedule of the laboratory&apos;s occupied hours (Laboratory/Occupancy): %1</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation, par exemple &quot;lun.-ven. 08:00-18:00&quot;, au lieu de celles du laboratoire.</source>
        <translation>Occupied hours, for instance &quot;Mon-Fri 08:00-18:00&quot;, instead of the laboratory&apos;s.</translation>
    </message>
    <message>
        <source>HORAIRE</source>
        <translation>SCHEDULE</translation>
    </message>
    <message>
        <source>Indiquez les campagnes de l&apos;archive : --archive ID [ID...].</source>
        <translation>Name the campaigns of the archive: --archive ID [ID...].</translation>
    </message>
    <message>
        <source>--output et --output-dir s&apos;excluent.</source>
        <translation>--output and --output-dir exclude each other.</translation>
    </message>
    <message>
        <source>Campagne %1 (%2/%3)</source>
        <translation>Campaign %1 (%2/%3)</translation>
    </message>
    <message>
        <source>%1 rapport(s) sur %2 écrit(s) dans %3</source>
        <translation>%1 of %2 report(s) written in %3</translation>
    </message>
    <message>
        <source>%1 classeur(s) sur %2 écrit(s) dans %3</source>
        <translation>%1 of %2 workbook(s) written in %3</translation>
    </message>
    <message>
        <source>Campagne de l&apos;archive à écrire, au lieu d&apos;un fichier résultat ; avec --output-dir, une ou plusieurs.</source>
        <translation>Campaign of the archive to write, instead of a result file; with --output-dir, one or more.</translation>
    </message>
    <message>
        <source>ID1</source>
        <translation>ID1</translation>
    </message>
    <message>
        <source>Campagne de l&apos;archive d&apos;avant.</source>
        <translation>The archive&apos;s campaign before.</translation>
    </message>
    <message>
        <source>ID2</source>
        <translation>ID2</translation>
    </message>
    <message>
        <source>Campagne de l&apos;archive d&apos;après.</source>
        <translation>The archive&apos;s campaign after.</translation>
    </message>
    <message>
        <source>Indiquez les deux campagnes de l&apos;archive : ID1 ID2.</source>
        <translation>Name the two campaigns of the archive: ID1 ID2.</translation>
    </message>
    <message>
        <source>Avant, campagne %1</source>
        <translation>Before, campaign %1</translation>
    </message>
    <message>
        <source>Après, campagne %1</source>
        <translation>After, campaign %1</translation>
    </message>
    <message numerus="yes">
        <source>%n période(s)</source>
        <translation>
            <numerusform>%n period</numerusform>
            <numerusform>%n periods</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n campagne(s)</source>
        <translation>
            <numerusform>%n campaign</numerusform>
            <numerusform>%n campaigns</numerusform>
        </translation>
    </message>
    <message>
        <source>Heures d&apos;occupation de la campagne, par exemple &quot;lun.-ven. 08:00-18:00&quot; ; vide, celles du laboratoire.</source>
        <translation>The campaign&apos;s occupied hours, for instance &quot;Mon-Fri 08:00-18:00&quot;; empty, the laboratory&apos;s.</translation>
    </message>
    <message>
        <source>Horaire d&apos;occupation de la campagne %1 impossible : %2</source>
        <translation>Impossible occupancy schedule of campaign %1: %2</translation>
    </message>
    <message>
        <source>Nom du site, tel que les détails des campagnes le donnent (majuscules et accents indifférents).</source>
        <translation>Name of the site, as the campaigns&apos; details give it (capitals and accents alike).</translation>
    </message>
    <message>
        <source>Rapport PDF ou classeur à écrire.</source>
        <translation>PDF report or workbook to write.</translation>
    </message>
    <message>
        <source>Format : pdf (par défaut) ou xlsx.</source>
        <translation>Format: pdf (the default) or xlsx.</translation>
    </message>
    <message>
        <source>Écarte les H premières heures de chaque campagne (0 par défaut).</source>
        <translation>Leaves out the first H hours of each campaign (0 by default).</translation>
    </message>
    <message>
        <source>Heures d&apos;occupation de toutes les pièces, au lieu de celles de chaque campagne ou du laboratoire.</source>
        <translation>Occupied hours of every room, instead of each campaign&apos;s or the laboratory&apos;s.</translation>
    </message>
    <message numerus="yes">
        <source>Site « %1 » : %n campagne(s)</source>
        <translation>
            <numerusform>Site “%1”: %n campaign</numerusform>
            <numerusform>Site “%1”: %n campaigns</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucune campagne du site « %1 » dans l&apos;archive.</source>
        <translation>No campaign of the site “%1” in the archive.</translation>
    </message>
    <message>
        <source>Sites dont le nom le contient : %1</source>
        <translation>Sites whose names hold it: %1</translation>
    </message>
    <message>
        <source>L&apos;option --format doit valoir pdf ou xlsx.</source>
        <translation>The --format option must be pdf or xlsx.</translation>
    </message>
    <message>
        <source>Le rapport de site ne peut pas remplacer %1 : ce n&apos;est pas un fichier ordinaire.</source>
        <translation>The site report cannot replace %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>Classeur du site écrit dans %1</source>
        <translation>Site workbook written to %1</translation>
    </message>
    <message>
        <source>Rapport de site écrit dans %1</source>
        <translation>Site report written to %1</translation>
    </message>
    <message>
        <source>avant et après : rapport des moyennes de deux campagnes de l&apos;archive (ID1 ID2 [--output PDF])</source>
        <translation>before and after: the ratio of two archived campaigns&apos; means (ID1 ID2 [--output PDF])</translation>
    </message>
    <message>
        <source>Compare les moyennes de deux campagnes de l&apos;archive, avant et après une remédiation : leur rapport et son incertitude ; avec --output, le PDF des deux campagnes et de leur graphique.</source>
        <translation>Compares the means of two campaigns of the archive, before and after a mitigation: their ratio and its uncertainty; with --output, the PDF of both campaigns and their chart.</translation>
    </message>
    <message>
        <source>PDF à écrire : les deux campagnes, le rapport de leurs moyennes et le graphique avant / après.</source>
        <translation>PDF to write: both campaigns, the ratio of their means and the before/after chart.</translation>
    </message>
    <message>
        <source>Indiquez deux campagnes différentes : la campagne %1 est donnée deux fois.</source>
        <translation>Give two different campaigns: campaign %1 is given twice.</translation>
    </message>
    <message>
        <source>La comparaison ne peut pas remplacer %1 : ce n&apos;est pas un fichier ordinaire.</source>
        <translation>The comparison cannot replace %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>Comparaison écrite dans %1</source>
        <translation>Comparison written to %1</translation>
    </message>
    <message>
        <source>Unité des concentrations affichées : Bq/m3 (par défaut) ou pCi/L (1 pCi/L = 37 Bq/m³) ; --reference reste en Bq/m³.</source>
        <translation>Unit of the concentrations shown: Bq/m3 (the default) or pCi/L (1 pCi/L = 37 Bq/m³); --reference stays in Bq/m³.</translation>
    </message>
    <message>
        <source>UNITE</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>Aucune unité indiquée : --unit demande Bq/m3 ou pCi/L.</source>
        <translation>No unit given: --unit takes Bq/m3 or pCi/L.</translation>
    </message>
    <message>
        <source>Unité inconnue : %1 (Bq/m3 ou pCi/L)</source>
        <translation>Unknown unit: %1 (Bq/m3 or pCi/L)</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Dossier des fichiers résultats, créé s&apos;il manque ; un fichier qui s&apos;y trouve n&apos;est jamais remplacé (le nouveau prend le nom suivant, -2, -3…).</source>
        <translation>Folder of the result files, made when missing; a file already there is never replaced (the new one takes the next name, -2, -3…).</translation>
    </message>
    <message>
        <source>La campagne %1 est donnée deux fois.</source>
        <translation>Campaign %1 is given twice.</translation>
    </message>
    <message>
        <source>%1 remplace le fichier de ce nom qui s&apos;y trouvait.</source>
        <translation>%1 replaces the file of that name that was there.</translation>
    </message>
    <message>
        <source>%1 fichier(s) CSV sur %2 écrit(s) dans %3</source>
        <translation>%1 of %2 CSV file(s) written in %3</translation>
    </message>
    <message>
        <source>Dossier où écrire un fichier par campagne de l&apos;archive (campagne-ID), au lieu de --output ; créé s&apos;il manque ; un fichier de ce nom qui s&apos;y trouve est remplacé, et c&apos;est dit.</source>
        <translation>Folder to write one file per campaign of the archive into (campagne-ID), instead of --output; made when missing; a file of that name already there is replaced, and this is said.</translation>
    </message>
    <message>
        <source>Format : xlsx ou csv (par défaut, celui de l&apos;extension de --output).</source>
        <translation>Format: xlsx or csv (by default, the one of the extension of --output).</translation>
    </message>
    <message>
        <source>Tous les instruments branchés à la fois, sans --port : nivalis %1 --all [options]</source>
        <translation>Every instrument plugged in at once, without --port: nivalis %1 --all [options]</translation>
    </message>
    <message>
        <source>--format %1 et l&apos;extension de %2 se contredisent.</source>
        <translation>--format %1 and the extension of %2 disagree.</translation>
    </message>
    <message>
        <source>Enregistre l&apos;incertitude-type relative (%, k = 1, de plus de 0 à 100) du coefficient d&apos;étalonnage de l&apos;instrument --instrument ; demande le mot de passe de maintenance.</source>
        <translation>Records the relative standard uncertainty (%, k = 1, above 0 up to 100) of the calibration coefficient of the instrument --instrument; asks for the maintenance password.</translation>
    </message>
    <message>
        <source>--calibration-uncertainty demande --instrument N et un pourcentage de plus de 0 à %1 : %2</source>
        <translation>--calibration-uncertainty needs --instrument N and a percentage above 0 up to %1: %2</translation>
    </message>
    <message>
        <source>Temps de mesure du bruit de fond en h, de 1 à 255 (protégé).</source>
        <translation>Background measuring time in h, from 1 to 255 (protected).</translation>
    </message>
    <message>
        <source>Incertitude d&apos;étalonnage</source>
        <translation>Calibration uncertainty</translation>
    </message>
    <message>
        <source>Niveau de référence en Bq/m³ (par défaut celui de l&apos;installation, [Campaign] ReferenceLevel, ou 300).</source>
        <translation>Reference level in Bq/m³ (by default the installation&apos;s, [Campaign] ReferenceLevel, or 300).</translation>
    </message>
    <message>
        <source>Deux unités données : --unit %1 et --unit %2 ; une seule à la fois.</source>
        <translation>Two units given: --unit %1 and --unit %2; give one only.</translation>
    </message>
    <message>
        <source>Heure où le bâtiment a été fermé, quand c&apos;est après le début : &quot;jj/mm/aaaa hh:mm&quot;.</source>
        <translation>When the building was closed, if after the start: &quot;dd/mm/yyyy hh:mm&quot;.</translation>
    </message>
    <message>
        <source>Heure où un ventilateur de remédiation a été mis en marche : &quot;jj/mm/aaaa hh:mm&quot;.</source>
        <translation>When a mitigation fan was started: &quot;dd/mm/yyyy hh:mm&quot;.</translation>
    </message>
    <message>
        <source>Heure impossible pour --%1 : %2 (&quot;jj/mm/aaaa hh:mm&quot; attendu)</source>
        <translation>Impossible time for --%1: %2 (&quot;dd/mm/yyyy hh:mm&quot; expected)</translation>
    </message>
    <message>
        <source>Aucune table saisonnière nommée « %1 » dans %2 (nivalis seasonal list)</source>
        <translation>No seasonal table named “%1” in %2 (nivalis seasonal list)</translation>
    </message>
    <message>
        <source>Estime la moyenne annuelle avec cette table saisonnière du laboratoire (nivalis seasonal list).</source>
        <translation>Estimates the annual average with this seasonal table of the laboratory (nivalis seasonal list).</translation>
    </message>
    <message>
        <source>TABLE</source>
        <translation>TABLE</translation>
    </message>
    <message>
        <source>tables de variation saisonnière du laboratoire (list|add FICHIER|show NOM)</source>
        <translation>the laboratory&apos;s tables of seasonal variation (list|add FILE|show NAME)</translation>
    </message>
    <message>
        <source>les tables saisonnières du laboratoire ([--json])</source>
        <translation>the laboratory&apos;s seasonal tables ([--json])</translation>
    </message>
    <message>
        <source>Liste les tables de variation saisonnière du laboratoire.</source>
        <translation>Lists the laboratory&apos;s tables of seasonal variation.</translation>
    </message>
    <message>
        <source>ajoute ou remplace une table (FICHIER.csv)</source>
        <translation>adds or replaces a table (FILE.csv)</translation>
    </message>
    <message>
        <source>Ajoute une table de variation saisonnière, ou remplace celle du même nom ; demande le mot de passe de maintenance, lu sur le terminal ou l&apos;entrée standard.</source>
        <translation>Adds a table of seasonal variation, or replaces the one of the same name; asks for the maintenance password, read from the terminal or standard input.</translation>
    </message>
    <message>
        <source>une table (NOM [--json])</source>
        <translation>a table (NAME [--json])</translation>
    </message>
    <message>
        <source>Montre une table de variation saisonnière.</source>
        <translation>Shows a table of seasonal variation.</translation>
    </message>
    <message>
        <source>Table à ajouter (CSV).</source>
        <translation>Table to add (CSV).</translation>
    </message>
    <message>
        <source>Nom de la table.</source>
        <translation>Name of the table.</translation>
    </message>
    <message>
        <source>Le fichier de la table manque.</source>
        <translation>The table&apos;s file is missing.</translation>
    </message>
    <message>
        <source>Le nom de la table manque.</source>
        <translation>The table&apos;s name is missing.</translation>
    </message>
    <message>
        <source>Aucune table saisonnière dans %1</source>
        <translation>No seasonal table in %1</translation>
    </message>
    <message>
        <source>%1, version %2, GSD %3 : %4</source>
        <translation>%1, version %2, GSD %3: %4</translation>
    </message>
    <message>
        <source>Aucune table saisonnière nommée « %1 » dans %2</source>
        <translation>No seasonal table named “%1” in %2</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, version %2</translation>
    </message>
    <message>
        <source>Source : %1</source>
        <translation>Source: %1</translation>
    </message>
    <message>
        <source>GSD : %1</source>
        <translation>GSD: %1</translation>
    </message>
    <message>
        <source>Mois %1 : %2</source>
        <translation>Month %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu.</source>
        <translation>The file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Le dossier des tables %1 ne peut pas être créé.</source>
        <translation>The tables&apos; folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>La table ne peut pas être écrite dans %1 : %2</source>
        <translation>The table cannot be written to %1: %2</translation>
    </message>
    <message>
        <source>Table « %1 » version %2 remplacée par la version %3</source>
        <translation>Table “%1” version %2 replaced by version %3</translation>
    </message>
    <message>
        <source>Table « %1 » version %2 ajoutée</source>
        <translation>Table “%1” version %2 added</translation>
    </message>
    <message>
        <source>Règles inconnues : %1</source>
        <translation>Unknown rules: %1</translation>
    </message>
    <message>
        <source>Vérifie la campagne selon ces règles : &quot;AARST MAH-2019&quot;, &quot;France ERP 2019&quot;, &quot;Austria RnV&quot; ou celles du laboratoire.</source>
        <translation>Checks the campaign against these rules: &quot;AARST MAH-2019&quot;, &quot;France ERP 2019&quot;, &quot;Austria RnV&quot; or the laboratory&apos;s own.</translation>
    </message>
    <message>
        <source>REGLES</source>
        <translation>RULES</translation>
    </message>
    <message>
        <source>Écrit le rapport de site (PDF) ou le classeur d&apos;un bâtiment : les campagnes de l&apos;archive nommées par --archive, ou celles du site nommé (entre --from et --to). Une pièce mesurée plusieurs fois compte une fois, avec sa dernière série.</source>
        <translation>Writes the site report (PDF) or the workbook of a building: the archive&apos;s campaigns named by --archive, or those of the site named (between --from and --to). A room measured more than once counts once, with its latest round.</translation>
    </message>
    <message>
        <source>Les campagnes de l&apos;archive du bâtiment, au lieu de --site (--archive ID [ID...]).</source>
        <translation>The building&apos;s campaigns in the archive, instead of --site (--archive ID [ID...]).</translation>
    </message>
    <message>
        <source>Campagnes du site commencées ce jour ou après (jj/mm/aaaa).</source>
        <translation>The site&apos;s campaigns begun on or after that day (dd/mm/yyyy).</translation>
    </message>
    <message>
        <source>Campagnes du site commencées ce jour ou avant (jj/mm/aaaa).</source>
        <translation>The site&apos;s campaigns begun on or before that day (dd/mm/yyyy).</translation>
    </message>
    <message numerus="yes">
        <source>, %n pièce(s)</source>
        <translation>
            <numerusform>, %n room</numerusform>
            <numerusform>, %n rooms</numerusform>
        </translation>
    </message>
    <message>
        <source>  %1 : %2</source>
        <translation>  %1: %2</translation>
    </message>
    <message>
        <source>--archive choisit les campagnes : sans --site, --from ni --to.</source>
        <translation>--archive chooses the campaigns: without --site, --from or --to.</translation>
    </message>
    <message>
        <source>Indiquez le site (--site TEXTE) ou les campagnes (--archive ID [ID...]).</source>
        <translation>Name the site (--site TEXT) or the campaigns (--archive ID [ID...]).</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Périodes</source>
        <translation>Periods</translation>
    </message>
    <message>
        <source>Moyenne ± U</source>
        <translation>Mean ± U</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Pièce</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Étalonnage</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>les campagnes archivées ([--instrument N] [--site TEXTE] [--client TEXTE]
[--technician TEXTE] [--from DATE] [--to DATE] [--unit UNITE] [--json])</source>
        <translation>the archived campaigns ([--instrument N] [--site TEXT] [--client TEXT]
[--technician TEXT] [--from DATE] [--to DATE] [--unit UNIT] [--json])</translation>
    </message>
    <message>
        <source>rapport de site d&apos;un bâtiment (--site TEXTE|--archive ID...
--output FICHIER [--format pdf|xlsx])</source>
        <translation>a building&apos;s site report (--site TEXT|--archive ID...
--output FILE [--format pdf|xlsx])</translation>
    </message>
    <message>
        <source>l&apos;archive des campagnes (list, show, export, details, import, instruments)</source>
        <translation>the campaign archive (list, show, export, details, import, instruments)</translation>
    </message>
    <message>
        <source>Unité des concentrations affichées : Bq/m3 (par défaut) ou pCi/L (1 pCi/L = 37 Bq/m³).</source>
        <translation>Unit of the concentrations shown: Bq/m3 (the default) or pCi/L (1 pCi/L = 37 Bq/m³).</translation>
    </message>
    <message>
        <source>contrôle qualité du laboratoire : comparaisons de deux instruments (nivalis qa --help)</source>
        <translation>the laboratory&apos;s quality control: comparisons of two instruments (nivalis qa --help)</translation>
    </message>
    <message>
        <source>contrôle de deux instruments côte à côte (ID1 ID2 [--json])</source>
        <translation>check of two instruments side by side (ID1 ID2 [--json])</translation>
    </message>
    <message>
        <source>Compare deux campagnes de deux instruments placés côte à côte (même site, même pièce, au moins 48 h ensemble) : leurs moyennes sur les seules heures communes, leur écart relatif (RPD) jugé aux limites d&apos;avertissement et de contrôle, et garde le contrôle dans l&apos;archive.</source>
        <translation>Compares two campaigns of two instruments placed side by side (same site, same room, at least 48 h together): their means over their common hours only, their relative percent difference (RPD) judged against the warning and control limits, and keeps the check in the archive.</translation>
    </message>
    <message>
        <source>les contrôles gardés ([--json])</source>
        <translation>the checks kept ([--json])</translation>
    </message>
    <message>
        <source>Liste les contrôles de comparaison gardés dans l&apos;archive.</source>
        <translation>Lists the comparison checks kept in the archive.</translation>
    </message>
    <message>
        <source>Campagne de l&apos;archive du premier instrument.</source>
        <translation>Archived campaign of the first instrument.</translation>
    </message>
    <message>
        <source>Campagne de l&apos;archive du second, placé à côté.</source>
        <translation>Archived campaign of the second, placed beside it.</translation>
    </message>
    <message>
        <source>Comparaison refusée : %1.</source>
        <translation>Comparison refused: %1.</translation>
    </message>
    <message>
        <source>Contrôle n°</source>
        <translation>Check no.</translation>
    </message>
    <message>
        <source>Campagne %1, instrument %2</source>
        <translation>Campaign %1, instrument %2</translation>
    </message>
    <message>
        <source>Heures communes</source>
        <translation>Common hours</translation>
    </message>
    <message>
        <source>Écart relatif (RPD)</source>
        <translation>Relative percent difference (RPD)</translation>
    </message>
    <message>
        <source>Tranche</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Limites</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>avertissement %1 %, contrôle %2 %</source>
        <translation>warning %1%, control %2%</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>écart d&apos;au plus %1 Bq/m³, ou les deux sous leur limite de détection</source>
        <translation>a difference of %1 Bq/m³ at most, or both below their detection limits</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Aucun contrôle de comparaison dans l&apos;archive.</source>
        <translation>No comparison check in the archive.</translation>
    </message>
    <message>
        <source>%1  %2  campagnes %3 et %4 (instruments %5 et %6)  %7  RPD %8  %9</source>
        <translation>%1  %2  campaigns %3 and %4 (instruments %5 and %6)  %7  RPD %8  %9</translation>
    </message>
    <message>
        <source>--to (%1) précède --from (%2).</source>
        <translation>--to (%1) comes before --from (%2).</translation>
    </message>
    <message>
        <source>%1 campagne(s), %2 dans un contrôle (%3 %)%4</source>
        <translation>%1 campaign(s), %2 in a check (%3%)%4</translation>
    </message>
    <message>
        <source>, sous l&apos;objectif d&apos;une sur dix</source>
        <translation>, below the target of one in ten</translation>
    </message>
    <message>
        <source>Instrument %1</source>
        <translation>Instrument %1</translation>
    </message>
    <message>
        <source>Tous les instruments</source>
        <translation>All instruments</translation>
    </message>
    <message>
        <source>combien de campagnes ont eu un contrôle ([--from DATE] [--to DATE] [--json])</source>
        <translation>how many campaigns had a check ([--from DATE] [--to DATE] [--json])</translation>
    </message>
    <message>
        <source>Dit, par instrument et en tout, combien de campagnes ont été mesurées et combien ont pris part à un contrôle de comparaison (l&apos;objectif : une sur dix).</source>
        <translation>Says, by instrument and in all, how many campaigns were measured and how many took part in a comparison check (the target: one in ten).</translation>
    </message>
    <message>
        <source>Le coefficient dont c&apos;est l&apos;incertitude (par défaut celui de la dernière campagne de l&apos;instrument) ; avec --calibrated-on, le coefficient trouvé à l&apos;étalonnage.</source>
        <translation>The coefficient this is the uncertainty of (by default the one of the instrument&apos;s latest campaign); with --calibrated-on, the coefficient found by the calibration.</translation>
    </message>
    <message>
        <source>Les seuls instruments dont le dernier étalonnage est échu ou arrive à échéance dans les 30 jours.</source>
        <translation>Only the instruments whose latest calibration is past due or falls due within 30 days.</translation>
    </message>
    <message>
        <source>Enregistre un étalonnage de l&apos;instrument --instrument fait ce jour (jj/mm/aaaa), avec --certificate, --facility, --coefficient et --background ; demande le mot de passe de maintenance.</source>
        <translation>Records a calibration of the instrument --instrument made on this day (dd/mm/yyyy), with --certificate, --facility, --coefficient and --background; asks for the maintenance password.</translation>
    </message>
    <message>
        <source>Numéro du certificat d&apos;étalonnage.</source>
        <translation>Number of the calibration certificate.</translation>
    </message>
    <message>
        <source>Laboratoire qui a fait l&apos;étalonnage.</source>
        <translation>Facility that made the calibration.</translation>
    </message>
    <message>
        <source>Incertitude-type relative du coefficient trouvé (%, k = 1).</source>
        <translation>Relative standard uncertainty of the coefficient found (%, k = 1).</translation>
    </message>
    <message>
        <source>Bruit de fond trouvé à l&apos;étalonnage, en c/h.</source>
        <translation>Background found by the calibration, in c/h.</translation>
    </message>
    <message>
        <source>Incertitude-type du bruit de fond trouvé, en c/h (k = 1).</source>
        <translation>Standard uncertainty of the background found, in c/h (k = 1).</translation>
    </message>
    <message>
        <source>Mois avant le prochain étalonnage (par défaut celui du laboratoire, [Laboratory] CalibrationIntervalMonths, ou 12).</source>
        <translation>Months until the next calibration (by default the laboratory&apos;s, [Laboratory] CalibrationIntervalMonths, or 12).</translation>
    </message>
    <message>
        <source>MOIS</source>
        <translation>MONTHS</translation>
    </message>
    <message>
        <source>--calibrated-on et --calibration-uncertainty s&apos;excluent.</source>
        <translation>--calibrated-on and --calibration-uncertainty exclude each other.</translation>
    </message>
    <message>
        <source>--%1 va avec --calibrated-on.</source>
        <translation>--%1 goes with --calibrated-on.</translation>
    </message>
    <message>
        <source>Valeur impossible pour --%1 : %2 (de %3 à %4)</source>
        <translation>Impossible value for --%1: %2 (%3 to %4)</translation>
    </message>
    <message>
        <source>--calibrated-on demande --instrument N.</source>
        <translation>--calibrated-on needs --instrument N.</translation>
    </message>
    <message>
        <source>L&apos;étalonnage du %1 est à venir : indiquez la date du certificat.</source>
        <translation>The calibration of %1 is yet to come: give the certificate&apos;s date.</translation>
    </message>
    <message>
        <source>--calibrated-on demande aussi --%1.</source>
        <translation>--calibrated-on also needs --%1.</translation>
    </message>
    <message>
        <source>Étalonnage de l&apos;instrument %1 du %2 enregistré (certificat %3) ; prochain étalonnage le %4</source>
        <translation>Calibration of instrument %1 of %2 recorded (certificate %3); next calibration on %4</translation>
    </message>
    <message>
        <source>étalonnage du %1, échéance %2</source>
        <translation>calibrated on %1, due on %2</translation>
    </message>
    <message>
        <source>étalonnage échu le %1</source>
        <translation>calibration past due since %1</translation>
    </message>
    <message>
        <source>étalonnage à faire avant le %1</source>
        <translation>calibration due by %1</translation>
    </message>
    <message>
        <source>Les cartes de contrôle ne peuvent pas remplacer %1 : ce n&apos;est pas un fichier ordinaire.</source>
        <translation>The control charts cannot replace %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>Aucun contrôle de comparaison de l&apos;instrument %1 dans l&apos;archive.</source>
        <translation>No comparison check of instrument %1 in the archive.</translation>
    </message>
    <message>
        <source>Cartes de contrôle écrites dans %1</source>
        <translation>Control charts written to %1</translation>
    </message>
    <message>
        <source>cartes de contrôle des instruments ([--instrument N] --output FICHIER.pdf)</source>
        <translation>the instruments&apos; control charts ([--instrument N] --output FILE.pdf)</translation>
    </message>
    <message>
        <source>Écrit en PDF la carte de contrôle de chaque instrument : l&apos;écart relatif de ses contrôles au fil du temps avec les lignes d&apos;avertissement et de contrôle, et, à partir de 20 contrôles, les limites du laboratoire et les suites que lit la carte.</source>
        <translation>Writes as a PDF each instrument&apos;s control chart: the relative percent difference of its checks over time with the warning and control lines and, from 20 checks, the laboratory&apos;s limits and the runs the chart reads.</translation>
    </message>
    <message>
        <source>PDF à écrire.</source>
        <translation>PDF to write.</translation>
    </message>
    <message>
        <source>le journal des modifications ([ID] [--json])</source>
        <translation>the trail of changes ([ID] [--json])</translation>
    </message>
    <message>
        <source>Le journal des modifications de l&apos;archive, ou d&apos;une campagne : quand, qui, sur quel poste, ce qui a changé et pourquoi.</source>
        <translation>The trail of the archive&apos;s changes, or of one campaign&apos;s: when, who, on which PC, what changed and why.</translation>
    </message>
    <message>
        <source>vérifie les données et le journal ([--json])</source>
        <translation>checks the data and the trail ([--json])</translation>
    </message>
    <message>
        <source>Vérifie les données brutes de chaque campagne contre leur empreinte et la chaîne du journal des modifications ; statut 12 quand quelque chose a été altéré.</source>
        <translation>Checks every campaign&apos;s raw data against its fingerprint and the chain of the trail of changes; status 12 when anything was altered.</translation>
    </message>
    <message>
        <source>supprime une campagne (ID --reason TEXTE)</source>
        <translation>deletes a campaign (ID --reason TEXT)</translation>
    </message>
    <message>
        <source>Supprime une campagne de l&apos;archive ; demande le mot de passe de maintenance. Le journal garde son empreinte, qui l&apos;a supprimée et pourquoi.</source>
        <translation>Deletes a campaign from the archive; asks for the maintenance password. The trail keeps its fingerprint, who deleted it and why.</translation>
    </message>
    <message>
        <source>Le motif de la suppression.</source>
        <translation>The reason for the deletion.</translation>
    </message>
    <message>
        <source>[ID]</source>
        <translation>[ID]</translation>
    </message>
    <message>
        <source>Un seul numéro de campagne.</source>
        <translation>One campaign number only.</translation>
    </message>
    <message>
        <source>%1  %2 UTC  %3  %4 sur %5 (%6)</source>
        <translation>%1  %2 UTC  %3  %4 on %5 (%6)</translation>
    </message>
    <message>
        <source>  campagne %1</source>
        <translation>  campaign %1</translation>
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
        <source>Aucun événement</source>
        <translation>No event</translation>
    </message>
    <message>
        <source>Archive intacte : %1 campagnes, %2 événements</source>
        <translation>Archive intact: %1 campaigns, %2 events</translation>
    </message>
    <message>
        <source>Archive altérée : %3 problèmes (%1 campagnes, %2 événements)</source>
        <translation>Archive altered: %3 problems (%1 campaigns, %2 events)</translation>
    </message>
    <message>
        <source>Indiquez le motif de la suppression (--reason TEXTE).</source>
        <translation>Give the reason for the deletion (--reason TEXT).</translation>
    </message>
    <message>
        <source>Campagne %1 supprimée de l&apos;archive</source>
        <translation>Campaign %1 deleted from the archive</translation>
    </message>
    <message>
        <source>Rapport n° %1 écrit dans %2</source>
        <translation>Report no. %1 written to %2</translation>
    </message>
    <message>
        <source>vérifie un rapport émis par l&apos;archive (RAPPORT.pdf [--json])</source>
        <translation>checks a report the archive issued (REPORT.pdf [--json])</translation>
    </message>
    <message>
        <source>RAPPORT</source>
        <translation>REPORT</translation>
    </message>
    <message>
        <source>Le rapport PDF à vérifier.</source>
        <translation>The PDF report to check.</translation>
    </message>
    <message>
        <source>Indiquez le rapport PDF à vérifier.</source>
        <translation>Name the PDF report to check.</translation>
    </message>
    <message>
        <source>%1 ne peut pas être lu : %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Ce PDF n&apos;est pas un rapport émis par cette archive.</source>
        <translation>This PDF is not a report this archive issued.</translation>
    </message>
    <message>
        <source>Intact : rapport n° %1, version %2, campagne %3.</source>
        <translation>Intact: report no. %1, version %2, campaign %3.</translation>
    </message>
    <message>
        <source>Le fichier a été modifié : ses octets ne sont pas ceux du rapport n° %1 émis.</source>
        <translation>The file was changed: its bytes are not those of report no. %1 as issued.</translation>
    </message>
    <message>
        <source>Le rapport n° %1 est remplacé par le rapport n° %2.</source>
        <translation>Report no. %1 is replaced by report no. %2.</translation>
    </message>
    <message>
        <source>Les renseignements de la campagne %1 ont changé depuis : %2.</source>
        <translation>The details of campaign %1 changed since: %2.</translation>
    </message>
    <message>
        <source>Les données brutes de la campagne %1 ne sont plus celles du rapport.</source>
        <translation>The raw data of campaign %1 are no longer those of the report.</translation>
    </message>
    <message>
        <source>Pose de l&apos;instrument : &quot;jj/mm/aaaa hh:mm&quot;.</source>
        <translation>When the instrument was placed: &quot;dd/mm/yyyy hh:mm&quot;.</translation>
    </message>
    <message>
        <source>Qui a posé l&apos;instrument.</source>
        <translation>Who placed the instrument.</translation>
    </message>
    <message>
        <source>Où l&apos;instrument a été posé.</source>
        <translation>Where the instrument was placed.</translation>
    </message>
    <message>
        <source>Bâtiment fermé depuis : &quot;jj/mm/aaaa hh:mm&quot;.</source>
        <translation>Building closed since: &quot;dd/mm/yyyy hh:mm&quot;.</translation>
    </message>
    <message>
        <source>Ventilateur de remédiation en marche depuis : &quot;jj/mm/aaaa hh:mm&quot;.</source>
        <translation>Mitigation fan running since: &quot;dd/mm/yyyy hh:mm&quot;.</translation>
    </message>
    <message>
        <source>Retrait de l&apos;instrument : &quot;jj/mm/aaaa hh:mm&quot;.</source>
        <translation>When the instrument was retrieved: &quot;dd/mm/yyyy hh:mm&quot;.</translation>
    </message>
    <message>
        <source>Qui a retiré l&apos;instrument.</source>
        <translation>Who retrieved the instrument.</translation>
    </message>
    <message>
        <source>L&apos;instrument a-t-il été trouvé déplacé au retrait : yes (déplacé) ou no (tel que posé).</source>
        <translation>Whether the instrument was found moved when retrieved: yes (moved) or no (as placed).</translation>
    </message>
    <message>
        <source>yes|no</source>
        <translation>yes|no</translation>
    </message>
    <message>
        <source>État du scellé au retrait : intact ou broken.</source>
        <translation>The seal&apos;s state when the instrument was retrieved: intact or broken.</translation>
    </message>
    <message>
        <source>intact|broken</source>
        <translation>intact|broken</translation>
    </message>
    <message>
        <source>Valeur impossible pour --%1 : %2 (yes ou no)</source>
        <translation>Impossible value for --%1: %2 (yes or no)</translation>
    </message>
    <message>
        <source>Traçabilité impossible : %1</source>
        <translation>Impossible custody: %1</translation>
    </message>
    <message>
        <source>Qui approuve le rapport, au lieu de celui du laboratoire ([Laboratory] Approver).</source>
        <translation>Who approves the report, instead of the laboratory&apos;s approver ([Laboratory] Approver).</translation>
    </message>
    <message>
        <source>Signe le rapport avec le certificat du laboratoire ([Laboratory] SigningCertificate) ; sa phrase secrète est lue sur le terminal ou l&apos;entrée standard.</source>
        <translation>Signs the report with the laboratory&apos;s certificate ([Laboratory] SigningCertificate); its passphrase is read from the terminal or standard input.</translation>
    </message>
    <message>
        <source>Ce programme a été construit sans OpenSSL : il ne sait pas signer les rapports, et --sign est refusé.</source>
        <translation>This program was built without OpenSSL: it cannot sign reports, and --sign is refused.</translation>
    </message>
    <message>
        <source>--sign demande le certificat de signature du laboratoire : [Laboratory] SigningCertificate n&apos;est pas renseigné.</source>
        <translation>--sign needs the laboratory&apos;s signing certificate: [Laboratory] SigningCertificate is not set.</translation>
    </message>
    <message>
        <source>Phrase secrète du certificat de signature : </source>
        <translation>Passphrase of the signing certificate: </translation>
    </message>
    <message>
        <source>Aucune phrase secrète n&apos;a été donnée : le rapport n&apos;est pas signé.</source>
        <translation>No passphrase was given: the report is not signed.</translation>
    </message>
    <message>
        <source>Rapport n° %1</source>
        <translation>Report no. %1</translation>
    </message>
    <message>
        <source>Le rapport n&apos;est pas signé : %1.</source>
        <translation>The report is not signed: %1.</translation>
    </message>
    <message>
        <source>Rapport signé par %1 écrit dans %2</source>
        <translation>Report signed by %1 written to %2</translation>
    </message>
    <message>
        <source>Rapport n° %1 signé par %2 écrit dans %3</source>
        <translation>Report no. %1 signed by %2 written to %3</translation>
    </message>
    <message>
        <source>le rapport ne porte pas les paramètres de ses résultats</source>
        <translation>the report does not carry the parameters of its results</translation>
    </message>
    <message>
        <source>la campagne %1 n&apos;est plus dans l&apos;archive</source>
        <translation>campaign %1 is no longer in the archive</translation>
    </message>
    <message>
        <source>les paramètres (leur empreinte ne correspond plus)</source>
        <translation>the parameters (their fingerprint no longer matches)</translation>
    </message>
    <message>
        <source>%1 : %2 sur le rapport, %3 recalculé</source>
        <translation>%1: %2 on the report, %3 recomputed</translation>
    </message>
    <message>
        <source>Résultats non recalculés : %1.</source>
        <translation>Results not recomputed: %1.</translation>
    </message>
    <message>
        <source>Dit si un PDF est un rapport émis par cette archive, inchangé : ses octets contre l&apos;empreinte gardée, les données et les renseignements de sa campagne depuis, et un rapport plus récent qui le remplace ; ses résultats sont recalculés à partir des mesures archivées et de ses paramètres. Statut 0 seulement quand il est intact, 13 sinon.</source>
        <translation>Tells whether a PDF is a report this archive issued, unchanged: its bytes against the fingerprint kept, its campaign&apos;s data and details since, and a newer report that replaces it; its results are recomputed from the archived measurements and its parameters. Status 0 only when it is intact, 13 otherwise.</translation>
    </message>
    <message>
        <source>Résultats recalculés à partir des mesures archivées et des paramètres du rapport : ce sont ceux du rapport.</source>
        <translation>Results recomputed from the archived measurements and the report&apos;s parameters: they are the report&apos;s.</translation>
    </message>
    <message>
        <source>Les résultats recalculés à partir des mesures archivées ne sont pas ceux du rapport : %1.</source>
        <translation>The results recomputed from the archived measurements are not the report&apos;s: %1.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire la liste : %1</source>
        <translation>Cannot write the listing: %1</translation>
    </message>
</context>
</TS>
