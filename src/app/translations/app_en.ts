<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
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
        <source>Le fichier %1 n&apos;est pas un fichier d&apos;installation : il ne contient aucun réglage [Maintenance], [Maker], [Campaign], [Laboratory] ou [Archive].</source>
        <translation>The file %1 is not an installation file: it holds no setting of [Maintenance], [Maker], [Campaign], [Laboratory] or [Archive].</translation>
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
</context>
</TS>
