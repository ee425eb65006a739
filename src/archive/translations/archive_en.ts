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
        <source>ce programme n&apos;a pas le pilote PostgreSQL de Qt (QPSQL) : l&apos;archive partagée du serveur ne peut pas être atteinte depuis ce PC ; sans le groupe [Archive] du fichier d&apos;installation, le programme garde sa propre archive</source>
        <translation>this program has no Qt PostgreSQL driver (QPSQL): the server&apos;s shared archive cannot be reached from this PC; without the [Archive] group in the installation file, the program keeps its own archive</translation>
    </message>
</context>
</TS>
