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
    <message>
        <source>pas de campagne %1</source>
        <translation>no campaign %1</translation>
    </message>
    <message>
        <source>le dossier %1 ne peut pas être créé</source>
        <translation>the folder %1 cannot be created</translation>
    </message>
    <message>
        <source>L&apos;archive tient déjà une campagne de l&apos;instrument %1 commencée le %2 (campagne %3) dont les mesures diffèrent : deux instruments portent ce numéro et ce début. Ce téléchargement est archivé à part (campagne %4).</source>
        <translation>The archive already holds a campaign of instrument %1 started on %2 (campaign %3) whose measurements differ: two instruments carry this number and this start. This download is archived apart (campaign %4).</translation>
    </message>
    <message>
        <source>Le nombre de mesures de la sonde n&apos;a pas pu être lu.</source>
        <translation>The number of measurements in the instrument could not be read.</translation>
    </message>
    <message>
        <source>La sonde contient %1 mesures ; l&apos;archive n&apos;a pas pu être consultée.</source>
        <translation>The instrument holds %1 measurements; the archive could not be consulted.</translation>
    </message>
    <message>
        <source>%1 des %2 mesures de la sonde ne sont pas dans l&apos;archive.</source>
        <translation>%1 of the %2 measurements in the instrument are not in the archive.</translation>
    </message>
    <message>
        <source>incertitude impossible : %1 % (de plus de 0 à %2 %)</source>
        <translation>impossible uncertainty: %1 % (above 0 up to %2 %)</translation>
    </message>
    <message>
        <source>le fichier de l&apos;archive est vide (0 octet)</source>
        <translation>the archive file is empty (0 bytes)</translation>
    </message>
    <message>
        <source>le fichier de l&apos;archive n&apos;est pas une base SQLite</source>
        <translation>the archive file is not an SQLite database</translation>
    </message>
    <message>
        <source>%1 ; il n&apos;a pas pu être mis de côté : rien n&apos;a été changé</source>
        <translation>%1; it could not be set aside: nothing was changed</translation>
    </message>
    <message>
        <source>%1 : il est mis de côté sous %2 ; une nouvelle archive, vide, sera faite à la prochaine ouverture</source>
        <translation>%1: it is set aside as %2; a new, empty archive will be made at the next opening</translation>
    </message>
    <message>
        <source>une autre session tient l&apos;archive verrouillée au-delà de l&apos;attente de %1 s</source>
        <translation>another session holds the archive locked beyond the wait of %1 s</translation>
    </message>
    <message>
        <source>le serveur n&apos;a pas répondu à temps</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <source>le compte %1 n&apos;a pas le droit de modifier l&apos;archive</source>
        <translation>the account %1 is not allowed to change the archive</translation>
    </message>
    <message>
        <source>une table de l&apos;archive a disparu</source>
        <translation>a table of the archive is missing</translation>
    </message>
    <message>
        <source>le disque de l&apos;archive est plein</source>
        <translation>the archive&apos;s disk is full</translation>
    </message>
    <message>
        <source>le fichier de l&apos;archive ne peut pas être modifié</source>
        <translation>the archive file cannot be changed</translation>
    </message>
    <message>
        <source>le fichier de l&apos;archive est endommagé (%1)</source>
        <translation>the archive file is damaged (%1)</translation>
    </message>
    <message>
        <source>la table des campagnes a disparu de la base (version %1) : rien n&apos;a été changé</source>
        <translation>the table of campaigns is missing from the database (version %1): nothing was changed</translation>
    </message>
    <message>
        <source>L&apos;archive garde d&apos;autres mesures sous le même numéro et le même début : celles d&apos;une autre sonde.</source>
        <translation>The archive holds other measurements under the same number and start: another instrument&apos;s.</translation>
    </message>
    <message>
        <source>La sonde contient %1 mesures ; elles n&apos;ont pas pu être toutes relues sûrement pour les comparer à celles de l&apos;archive.</source>
        <translation>The instrument holds %1 measurements; they could not all be read back reliably to compare them with the archive&apos;s.</translation>
    </message>
    <message>
        <source>ce programme n&apos;a pas le pilote PostgreSQL de Qt (QPSQL) : l&apos;archive partagée du serveur ne peut pas être atteinte depuis ce PC ; sans le groupe [Archive] du fichier d&apos;installation, le programme garde sa propre archive</source>
        <translation>this program has no Qt PostgreSQL driver (QPSQL): the server&apos;s shared archive cannot be reached from this PC; without the [Archive] group in the installation file, the program keeps its own archive</translation>
    </message>
    <message>
        <source>150 Bq/m³ et plus</source>
        <translation>150 Bq/m³ and above</translation>
    </message>
    <message>
        <source>de 75 à 150 Bq/m³</source>
        <translation>75 to 150 Bq/m³</translation>
    </message>
    <message>
        <source>moins de 75 Bq/m³</source>
        <translation>below 75 Bq/m³</translation>
    </message>
    <message>
        <source>avertissement</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>hors contrôle</source>
        <translation>out of control</translation>
    </message>
    <message>
        <source>sous contrôle</source>
        <translation>in control</translation>
    </message>
    <message>
        <source>la campagne %1 est donnée deux fois</source>
        <translation>campaign %1 is given twice</translation>
    </message>
    <message>
        <source>aucune campagne n° %1 dans l&apos;archive</source>
        <translation>no campaign %1 in the archive</translation>
    </message>
    <message>
        <source>la campagne %1 n&apos;a aucune période mesurée</source>
        <translation>campaign %1 has no measured period</translation>
    </message>
    <message>
        <source>les deux campagnes sont du même instrument (n° %1) : une comparaison se fait entre deux instruments</source>
        <translation>both campaigns are of the same instrument (no. %1): a comparison is made between two instruments</translation>
    </message>
    <message>
        <source>le site de la campagne %1 n&apos;est pas renseigné : une comparaison se fait entre deux instruments placés côte à côte sur un même site</source>
        <translation>the site of campaign %1 is not given: a comparison is made between two instruments placed side by side on one site</translation>
    </message>
    <message>
        <source>les campagnes sont de deux sites (%1 et %2) : une comparaison se fait entre deux instruments placés côte à côte</source>
        <translation>the campaigns are of two sites (%1 and %2): a comparison is made between two instruments placed side by side</translation>
    </message>
    <message>
        <source>les campagnes sont de deux pièces (%1 et %2) : une comparaison se fait entre deux instruments placés côte à côte</source>
        <translation>the campaigns are of two rooms (%1 and %2): a comparison is made between two instruments placed side by side</translation>
    </message>
    <message>
        <source>les deux campagnes n&apos;ont mesuré ensemble que %1 h, moins que les %2 h d&apos;une comparaison</source>
        <translation>the two campaigns measured together for only %1 h, less than the %2 h of a comparison</translation>
    </message>
    <message>
        <source>la campagne %1 n&apos;a pas de moyenne sur les heures communes</source>
        <translation>campaign %1 has no mean over the common hours</translation>
    </message>
    <message>
        <source>écart de %1 Bq/m³ (au plus %2 Bq/m³ sous 75 Bq/m³)</source>
        <translation>difference of %1 Bq/m³ (%2 Bq/m³ at most below 75 Bq/m³)</translation>
    </message>
    <message>
        <source>écart relatif de %1 % (avertissement à %2 %, contrôle à %3 %)</source>
        <translation>relative percent difference of %1% (warning at %2%, control at %3%)</translation>
    </message>
    <message>
        <source>Comparaison n° %1 du %2 avec l&apos;instrument %3 (campagne %4) placé à côté, sur %5 h communes : %6 ; %7.</source>
        <translation>Comparison no. %1 of %2 with instrument %3 (campaign %4) placed beside it, over %5 common hours: %6; %7.</translation>
    </message>
    <message numerus="yes">
        <source>L&apos;étalonnage de l&apos;instrument %1 arrive à échéance le %2 (dans %n jour(s)) : prévoyez-le.</source>
        <translation>
            <numerusform>The calibration of instrument %1 falls due on %2 (in %n day): plan it.</numerusform>
            <numerusform>The calibration of instrument %1 falls due on %2 (in %n days): plan it.</numerusform>
        </translation>
    </message>
    <message>
        <source>L&apos;étalonnage de l&apos;instrument %1 arrive à échéance aujourd&apos;hui (%2).</source>
        <translation>The calibration of instrument %1 falls due today (%2).</translation>
    </message>
    <message>
        <source>L&apos;étalonnage de l&apos;instrument %1 est échu depuis le %2 : l&apos;instrument doit être étalonné de nouveau.</source>
        <translation>The calibration of instrument %1 has been past due since %2: the instrument must be calibrated again.</translation>
    </message>
    <message>
        <source>l&apos;événement %1 suit l&apos;événement %2 : un événement manque ou a été ajouté</source>
        <translation>event %1 follows event %2: an event is missing or was added</translation>
    </message>
    <message>
        <source>l&apos;événement %1 ne suit pas l&apos;événement qui le précède : un événement a été ôté, ajouté ou modifié avant lui</source>
        <translation>event %1 does not follow the event before it: an event was removed, added or changed before it</translation>
    </message>
    <message>
        <source>l&apos;événement %1 a été modifié après coup</source>
        <translation>event %1 was changed afterwards</translation>
    </message>
    <message>
        <source>la suite des événements s&apos;arrête à %1 alors que le dernier inscrit est le %2 : la fin de la suite a été ôtée ou modifiée</source>
        <translation>the events end at %1 while the last one recorded is %2: the end of the trail was removed or changed</translation>
    </message>
    <message>
        <source>les données brutes de la campagne %1 ne sont plus celles de leur empreinte</source>
        <translation>the raw data of campaign %1 no longer match their fingerprint</translation>
    </message>
    <message>
        <source>la campagne %1 n&apos;a pas été archivée par le programme : aucun événement ne l&apos;a fait entrer</source>
        <translation>campaign %1 was not archived by the program: no event brought it in</translation>
    </message>
    <message>
        <source>la campagne %1 a disparu de l&apos;archive sans événement de suppression</source>
        <translation>campaign %1 left the archive without a deletion event</translation>
    </message>
</context>
</TS>
