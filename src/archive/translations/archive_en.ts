<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Archive</name>
    <message>
        <source>Téléchargements en attente archivés : %1</source>
        <translation>Waiting downloads archived: %1</translation>
    </message>
    <message>
        <source>Téléchargements toujours en attente dans %1 : %2</source>
        <translation>Downloads still waiting in %1: %2</translation>
    </message>
    <message>
        <source>Téléchargements en attente de l&apos;archive : %1 (%2)</source>
        <translation>Downloads waiting for the archive: %1 (%2)</translation>
    </message>
    <message>
        <source>Le téléchargement n&apos;a pas pu être archivé (%1) ; il le sera au prochain démarrage qui atteint l&apos;archive.</source>
        <translation>The download could not be archived (%1); it will be at the next start that reaches the archive.</translation>
    </message>
    <message>
        <source>Le téléchargement n&apos;a pas pu être archivé (%1) ni mis en attente dans %2 : enregistrez le fichier résultat.</source>
        <translation>The download could not be archived (%1) nor kept waiting in %2: save the result file.</translation>
    </message>
    <message>
        <source>le pilote de base de données %1 est absent</source>
        <translation>the database driver %1 is missing</translation>
    </message>
    <message>
        <source>Archive %1 : %2</source>
        <translation>Archive %1: %2</translation>
    </message>
    <message>
        <source>la base est d&apos;une version plus récente (%1) que le programme (%2)</source>
        <translation>the database is of a later version (%1) than the program (%2)</translation>
    </message>
</context>
<context>
    <name>ArchiveCli</name>
    <message>
        <source>nivalis archive --help décrit les commandes de l&apos;archive des campagnes.
</source>
        <translation>nivalis archive --help describes the commands of the campaign archive.
</translation>
    </message>
    <message>
        <source>Le registre des instruments : étalonnage, bruit de fond et date de maintenance vus dans leurs téléchargements.</source>
        <translation>The instrument register: calibration, background and maintenance date as seen in their downloads.</translation>
    </message>
    <message>
        <source>Attention : campagne commencée plus de douze mois après la maintenance du %1</source>
        <translation>Warning: campaign started more than twelve months after the maintenance of %1</translation>
    </message>
    <message>
        <source>%1 campagnes</source>
        <translation>%1 campaigns</translation>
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
        <source>Usage : nivalis archive COMMANDE [options]

Commandes :
  list      les campagnes archivées ([--instrument N] [--site TEXTE] [--from DATE]
            [--to DATE] [--json])
  show      une campagne (ID [--json])
  export    son fichier résultat (ID --output FICHIER.txt)
  details   ses renseignements (ID --site … --client … --technician … --address …
            --room … --notes …)
  import    archive des fichiers résultats (FICHIER.txt…)
  instruments  le registre des instruments ([--instrument N] [--json])
</source>
        <translation>Usage: nivalis archive COMMAND [options]

Commands:
  list      the archived campaigns ([--instrument N] [--site TEXT] [--from DATE]
            [--to DATE] [--json])
  show      one campaign (ID [--json])
  export    its result file (ID --output FILE.txt)
  details   its details (ID --site … --client … --technician … --address …
            --room … --notes …)
  import    archives result files (FILE.txt…)
  instruments  the instrument register ([--instrument N] [--json])
</translation>
    </message>
    <message>
        <source>Commande inconnue : %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>Affiche cette aide.</source>
        <translation>Shows this help.</translation>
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
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Une partie du nom du site.</source>
        <translation>A part of the site&apos;s name.</translation>
    </message>
    <message>
        <source>TEXTE</source>
        <translation>TEXT</translation>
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
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>Campagnes commencées ce jour ou avant (jj/mm/aaaa).</source>
        <translation>Campaigns begun on or before this day (dd/mm/yyyy).</translation>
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
        <source>Fichier résultat à écrire.</source>
        <translation>Result file to write.</translation>
    </message>
    <message>
        <source>FICHIER</source>
        <translation>FILE</translation>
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
        <source>Argument inattendu : %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>L&apos;option --output est obligatoire.</source>
        <translation>The --output option is required.</translation>
    </message>
    <message>
        <source>Liste les campagnes archivées.</source>
        <translation>Lists the archived campaigns.</translation>
    </message>
    <message>
        <source>Montre une campagne archivée.</source>
        <translation>Shows an archived campaign.</translation>
    </message>
    <message>
        <source>Écrit le fichier résultat d&apos;une campagne archivée.</source>
        <translation>Writes the result file of an archived campaign.</translation>
    </message>
    <message>
        <source>Modifie les renseignements d&apos;une campagne archivée.</source>
        <translation>Changes the details of an archived campaign.</translation>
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
        <source>Pièce ou étage.</source>
        <translation>Room or floor.</translation>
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
        <source>Voir : nivalis archive %1 --help</source>
        <translation>See: nivalis archive %1 --help</translation>
    </message>
    <message>
        <source>Numéro de campagne impossible : %1</source>
        <translation>Impossible campaign number: %1</translation>
    </message>
    <message>
        <source>Date impossible pour --%1 : %2 (jj/mm/aaaa)</source>
        <translation>Impossible date for --%1: %2 (dd/mm/yyyy)</translation>
    </message>
    <message>
        <source>Aucune campagne n° %1 dans l&apos;archive</source>
        <translation>No campaign %1 in the archive</translation>
    </message>
    <message>
        <source>%1 périodes</source>
        <translation>%1 periods</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Numéro d&apos;instrument</source>
        <translation>Instrument number</translation>
    </message>
    <message>
        <source>Type d&apos;instrument</source>
        <translation>Instrument type</translation>
    </message>
    <message>
        <source>Date/Heure de lancement</source>
        <translation>Start date/time</translation>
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
        <source>Périodes</source>
        <translation>Periods</translation>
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
        <source>Coef d&apos;étalonnage (Bq/m³/c/h)</source>
        <translation>Calibration coefficient (Bq/m³/c/h)</translation>
    </message>
    <message>
        <source>Bruit de fond (c/h)</source>
        <translation>Background (c/h)</translation>
    </message>
    <message>
        <source>Temps de mesure du BDF (h)</source>
        <translation>Background measuring time (h)</translation>
    </message>
    <message>
        <source>Date de maintenance</source>
        <translation>Maintenance date</translation>
    </message>
    <message>
        <source>Bloc de paramètres</source>
        <translation>Parameter block</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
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
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Technicien</source>
        <translation>Technician</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1 : %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>%1 mesures enregistrées dans %2</source>
        <translation>%1 measurements saved in %2</translation>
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
</context>
<context>
    <name>nivalis::ArchiveWindow</name>
    <message>
        <source>plus de 12 mois avant (%1)</source>
        <translation>over 12 months before (%1)</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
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
        <source>Moyenne ± U (Bq/m³)</source>
        <translation>Mean ± U (Bq/m³)</translation>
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
        <source>%1 campagnes</source>
        <translation>%1 campaigns</translation>
    </message>
    <message>
        <source>Fichier Résultat (*.txt)</source>
        <translation>Result file (*.txt)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation>Cannot save the file %1:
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
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Archive des campagnes</source>
        <translation>Campaign archive</translation>
    </message>
</context>
<context>
    <name>AllInstruments</name>
    <message>
        <source>Affiche cette aide.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Tous les instruments branchés.</source>
        <translation>Every instrument plugged in.</translation>
    </message>
    <message>
        <source>Écrit un objet JSON.</source>
        <translation>Writes a JSON object.</translation>
    </message>
    <message>
        <source>Dossier des fichiers résultats.</source>
        <translation>Folder of the result files.</translation>
    </message>
    <message>
        <source>DOSSIER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Argument inattendu : %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>L&apos;option --output-dir est obligatoire avec --all.</source>
        <translation>The --output-dir option is required with --all.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans le dossier %1</source>
        <translation>Cannot write in the folder %1</translation>
    </message>
    <message>
        <source>Aucun instrument n&apos;a été détecté</source>
        <translation>No instrument was detected</translation>
    </message>
    <message>
        <source>Voir : nivalis %1 --help</source>
        <translation>See: nivalis %1 --help</translation>
    </message>
    <message>
        <source>Instrument détecté sur %1</source>
        <translation>Instrument detected on %1</translation>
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
</context>
</TS>
