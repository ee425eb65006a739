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
    <message>
        <source>un fichier résultat contient au plus %1 mesures</source>
        <translation>a result file holds at most %1 measurements</translation>
    </message>
    <message>
        <source>Lecture incohérente : la sonde a envoyé %1 mesures de plus que les %2 annoncées ; elles sont gardées, douteuses à partir de la ligne %3.</source>
        <translation>Inconsistent download: the instrument sent %1 measurements more than the %2 announced; they are kept, in doubt from line %3.</translation>
    </message>
    <message>
        <source>La lecture s&apos;est arrêtée à %1 mesures, le plus qu&apos;un fichier résultat puisse contenir ; les suivantes sont restées dans la sonde.</source>
        <translation>The download stopped at %1 measurements, the most a result file can hold; the rest stayed in the instrument.</translation>
    </message>
    <message>
        <source>Emplacements effacés de la mémoire, sans mesure : %1</source>
        <translation>Erased memory slots, without a measurement: %1</translation>
    </message>
    <message>
        <source>Lecture interrompue à la demande de l&apos;utilisateur.</source>
        <translation>Download interrupted at the user&apos;s request.</translation>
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
    <message>
        <source>un nombre entier de 0 à 99</source>
        <translation>a whole number from 0 to 99</translation>
    </message>
    <message>
        <source>Corvane MC ou Nivalis P</source>
        <translation>Corvane MC or Nivalis P</translation>
    </message>
    <message>
        <source>hh:mm jj/mm/aaaa</source>
        <translation>hh:mm dd/mm/yyyy</translation>
    </message>
    <message>
        <source>jj/mm/aaaa, du 01/01/1998 au 06/06/2177</source>
        <translation>dd/mm/yyyy, from 01/01/1998 to 06/06/2177</translation>
    </message>
    <message>
        <source>5, 15, 30 ou 60</source>
        <translation>5, 15, 30 or 60</translation>
    </message>
    <message>
        <source>un nombre entier de 0 à 255</source>
        <translation>a whole number from 0 to 255</translation>
    </message>
    <message>
        <source>0,0 à 25,5</source>
        <translation>0.0 to 25.5</translation>
    </message>
    <message>
        <source>16 caractères au plus</source>
        <translation>16 characters at most</translation>
    </message>
    <message>
        <source>jj/mm/aaaa hh:mm:ss</source>
        <translation>dd/mm/yyyy hh:mm:ss</translation>
    </message>
</context>
</TS>
