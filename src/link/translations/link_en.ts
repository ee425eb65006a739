<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>PortAccess</name>
    <message>
        <source>Accès refusé au port %1.</source>
        <translation>Access to port %1 denied.</translation>
    </message>
    <message>
        <source>Le port %1 est occupé par un autre programme.</source>
        <translation>Port %1 is in use by another program.</translation>
    </message>
    <message>
        <source>Sous Linux, les ports série sont réservés au groupe dialout.
Ajoutez-y l&apos;utilisateur (sudo usermod -aG dialout $USER),
puis fermez la session et rouvrez-la :
le groupe ne compte qu&apos;après une nouvelle connexion.</source>
        <translation>On Linux, serial ports are reserved for the dialout group.
Add the user to it (sudo usermod -aG dialout $USER),
then log out and log in again:
the group only counts after a new login.</translation>
    </message>
    <message>
        <source>Fermez l&apos;autre programme, puis réessayez.</source>
        <translation>Close the other program, then try again.</translation>
    </message>
    <message>
        <source>le port série a disparu (l&apos;adaptateur a-t-il été débranché ?)</source>
        <translation>the serial port disappeared (was the adapter unplugged?)</translation>
    </message>
    <message>
        <source>Aucun instrument n&apos;a été détecté</source>
        <translation>No instrument was detected</translation>
    </message>
</context>
</TS>
