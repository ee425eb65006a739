<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Download</name>
    <message>
        <source>La liaison avec la sonde a été perdue : %1</source>
        <translation>The link to the instrument was lost: %1</translation>
    </message>
    <message>
        <source>Lecture incohérente : des octets inattendus sont arrivés de la sonde ; les mesures sont douteuses à partir de la ligne %1.</source>
        <translation>Inconsistent download: unexpected bytes came from the instrument; the measurements are in doubt from line %1 on.</translation>
    </message>
    <message>
        <source>Lecture incohérente : la mesure de la ligne %1 ne peut pas venir de la sonde ; elle et les suivantes sont douteuses.</source>
        <translation>Inconsistent download: the measurement of line %1 cannot come from the instrument; it and those after it are in doubt.</translation>
    </message>
    <message>
        <source>Lecture incohérente : la mesure de la ligne %1 est datée d&apos;avant la précédente.</source>
        <translation>Inconsistent download: the measurement of line %1 is dated before the one above it.</translation>
    </message>
    <message>
        <source>Lecture incomplète : %1 mesures reçues sur %2 annoncées.</source>
        <translation>Incomplete download: %1 of the %2 measurements announced were received.</translation>
    </message>
    <message>
        <source>Erreur du port série : %1</source>
        <translation>Serial port error: %1</translation>
    </message>
</context>
<context>
    <name>Fields</name>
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
        <source>Date de maintenance</source>
        <translation>Maintenance date</translation>
    </message>
    <message>
        <source>Période de mesure (mn)</source>
        <translation>Measuring period (min)</translation>
    </message>
    <message>
        <source>Coef d&apos;étalonnage</source>
        <translation>Calibration factor</translation>
    </message>
    <message>
        <source>Bruit de fond (c/h)</source>
        <translation>Background (c/h)</translation>
    </message>
    <message>
        <source>Temps de mesure du BDF (h)</source>
        <translation>Background count time (h)</translation>
    </message>
    <message>
        <source>Commentaires</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Horloge à transférer</source>
        <translation>Clock to transfer</translation>
    </message>
</context>
</TS>
