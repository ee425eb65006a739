<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>ArchiveSettings</name>
    <message>
        <source>[Archive] %1 « %2 » ne peut pas être lu (%3) : il n&apos;est pas appliqué.</source>
        <translation>[Archive] %1 “%2” cannot be read (%3): it is not applied.</translation>
    </message>
    <message>
        <source>SQLite ou PostgreSQL est attendu</source>
        <translation>SQLite or PostgreSQL is expected</translation>
    </message>
    <message>
        <source>un nombre entier de 1 à 65535 est attendu</source>
        <translation>a whole number from 1 to 65535 is expected</translation>
    </message>
    <message>
        <source>un nombre entier de secondes de 1 à 3600 est attendu</source>
        <translation>a whole number of seconds from 1 to 3600 is expected</translation>
    </message>
</context>
<context>
    <name>Installation</name>
    <message>
        <source>%1 manque</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas une valeur hexadécimale valide</source>
        <translation>%1 is not a valid hexadecimal value</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un nombre entier de 1 à %2</source>
        <translation>%1 is not a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>Le fichier d&apos;installation %1 est introuvable.</source>
        <translation>The installation file %1 cannot be found.</translation>
    </message>
    <message>
        <source>Le fichier d&apos;installation %1 ne peut pas être lu.</source>
        <translation>The installation file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Le fichier d&apos;installation %1 est vide.</source>
        <translation>The installation file %1 is empty.</translation>
    </message>
    <message>
        <source>Le fichier d&apos;installation %1 est endommagé : %2.</source>
        <translation>The installation file %1 is damaged: %2.</translation>
    </message>
    <message>
        <source>le fichier d&apos;installation %1 est introuvable</source>
        <translation>the installation file %1 cannot be found</translation>
    </message>
    <message>
        <source>le fichier d&apos;installation %1 ne peut pas être écrit</source>
        <translation>the installation file %1 cannot be written</translation>
    </message>
    <message>
        <source>%1 « %2 » ne peut pas être lu (%3) : il n&apos;est pas appliqué.</source>
        <translation>%1 “%2” cannot be read (%3): it is not applied.</translation>
    </message>
    <message>
        <source>un pourcentage de 0 à %1 est attendu</source>
        <translation>a percentage from 0 to %1 is expected</translation>
    </message>
    <message>
        <source>un niveau de plus de 0 à %1 Bq/m³ est attendu, %2 Bq/m³ est pris</source>
        <translation>a level above 0 up to %1 Bq/m³ is expected, %2 Bq/m³ is taken</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un fichier d&apos;installation : il ne contient aucun réglage [Maintenance], [Maker], [Campaign], [Laboratory] ou [Archive].</source>
        <translation>The file %1 is not an installation file: it holds no setting of [Maintenance], [Maker], [Campaign], [Laboratory] or [Archive].</translation>
    </message>
    <message>
        <source>un nombre entier de 0 à %1 est attendu, %2 est pris</source>
        <translation>a whole number from 0 to %1 is expected, %2 is taken</translation>
    </message>
    <message>
        <source>un nombre de plus de 0 à %1 est attendu, %2 est pris</source>
        <translation>a number above 0 up to %1 is expected, %2 is taken</translation>
    </message>
    <message>
        <source>un nombre de mois de 1 à 120 est attendu, 12 est pris</source>
        <translation>a number of months from 1 to 120 is expected, 12 is taken</translation>
    </message>
</context>
<context>
    <name>OwnFiles</name>
    <message>
        <source>c&apos;est l&apos;archive des campagnes (%1)</source>
        <translation>it is the campaign archive (%1)</translation>
    </message>
    <message>
        <source>c&apos;est le dossier des téléchargements en attente de l&apos;archive (%1)</source>
        <translation>it is the folder of the downloads waiting for the archive (%1)</translation>
    </message>
    <message>
        <source>c&apos;est dans le dossier des téléchargements en attente de l&apos;archive (%1)</source>
        <translation>it is in the folder of the downloads waiting for the archive (%1)</translation>
    </message>
    <message>
        <source>c&apos;est le verrou d&apos;une copie de secours d&apos;un téléchargement (%1)</source>
        <translation>it is the lock of a recovery copy of a download (%1)</translation>
    </message>
    <message>
        <source>c&apos;est une copie de secours d&apos;un téléchargement (%1)</source>
        <translation>it is a recovery copy of a download (%1)</translation>
    </message>
    <message>
        <source>c&apos;est un fichier de réglages du programme (%1)</source>
        <translation>it is a settings file of the program (%1)</translation>
    </message>
    <message>
        <source>c&apos;est un journal de l&apos;archive des campagnes (%1)</source>
        <translation>it is a journal of the campaign archive (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>le fichier %1 ne peut pas être écrit</source>
        <translation>the file %1 cannot be written</translation>
    </message>
    <message>
        <source>le fichier %1 est mal formé</source>
        <translation>the file %1 is malformed</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>le dossier %1 n&apos;existe pas</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1 : %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un dossier</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>le dossier ne peut pas être créé</source>
        <translation>the folder cannot be created</translation>
    </message>
</context>
</TS>
