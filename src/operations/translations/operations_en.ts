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
    <message>
        <source>La sonde n&apos;a pas confirmé l&apos;écriture ; relu, son bloc de paramètres est celui envoyé : elle l&apos;a pris.</source>
        <translation>The instrument did not confirm the write; read back, its parameter block is the one sent: it took it.</translation>
    </message>
    <message>
        <source>La sonde n&apos;a pas confirmé le réglage ; relue, son horloge est à l&apos;heure envoyée : elle l&apos;a pris.</source>
        <translation>The instrument did not confirm the setting; read back, its clock shows the time sent: it took it.</translation>
    </message>
    <message>
        <source>La sonde n&apos;a pas confirmé l&apos;écriture ; relu, son bloc de paramètres n&apos;est pas celui envoyé : elle ne l&apos;a pas pris.</source>
        <translation>The instrument did not confirm the write; read back, its parameter block is not the one sent: it did not take it.</translation>
    </message>
    <message>
        <source>La sonde n&apos;a pas confirmé le réglage ; relue, son horloge n&apos;est pas à l&apos;heure envoyée : elle ne l&apos;a pas pris.</source>
        <translation>The instrument did not confirm the setting; read back, its clock does not show the time sent: it did not take it.</translation>
    </message>
    <message>
        <source>L&apos;écriture n&apos;est pas confirmée : la sonde ne l&apos;a pas acquittée à temps, et son bloc de paramètres n&apos;a pas pu être relu sûrement pour le vérifier.</source>
        <translation>The write is not confirmed: the instrument did not acknowledge it in time, and its parameter block could not be read back reliably to check it.</translation>
    </message>
    <message>
        <source>Le réglage n&apos;est pas confirmé : la sonde ne l&apos;a pas acquitté à temps, et son horloge n&apos;a pas pu être relue sûrement pour le vérifier.</source>
        <translation>The setting is not confirmed: the instrument did not acknowledge it in time, and its clock could not be read back reliably to check it.</translation>
    </message>
</context>
</TS>
