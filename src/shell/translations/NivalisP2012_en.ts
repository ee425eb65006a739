<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Dialogs</name>
    <message>
        <source>Enregistrer sous</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>N° Sonde : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coeff. Radon : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bdf : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tB : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pas de mesure : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commentaire : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heure debut : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date debut : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de mesures : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date    Heure 	Bat(volts)	Rn222(Imp/h)	Rn222(Bq/m3)	Chocs	Def bat	Rn222(Imp)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture Sonde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrêt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecter le Nivalis P au PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puis cliquer sur le bouton &quot;Connexion&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connexion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numéro d&apos;instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type d&apos;instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Heure de lancement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date de maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Période de mesure (mn)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coef d&apos;étalonnage (Bq/m /c/h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bruit de fond (c/h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temps de mesure du BDF (h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commentaires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de mesures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horloge Instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horloge à transférer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conserver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres actuels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres à transférer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialiser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormPassword</name>
    <message>
        <source>Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>nivalis::TFormMain</name>
    <message>
        <source>Recherche instrument en cours...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>      Instrument détecté sur </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucun instrument n&apos;a été détecté</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Tension pile trop faible. Remplacer la pile.   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     La sonde ne répond pas      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    La sonde ne répond pas     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Erreur de communication      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    L&apos;instrument a été arrêté     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de relancer le programme %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Les données n&apos;ont pas été sauvées.      <byte value="xd"/>
     Quitter tout de même le logiciel ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> mesures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Aucune mesure en mémoire  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Lecture terminée      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Pas de données à sauver      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier Résultat (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Les données ont été sauvées      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Valeur incorrecte : %1      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialisation de l&apos;instrument en cours<byte value="xd"/>
Cette opération peut durer jusqu&apos;à 30 secondes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Initialisation terminée      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     Erreur d&apos;écriture      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numéro d&apos;instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type d&apos;instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Heure de lancement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date de maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Période de mesure (mn)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coef d&apos;étalonnage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bruit de fond (c/h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temps de mesure du BDF (h)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commentaires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horloge à transférer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>nivalis::TFormPassword</name>
    <message>
        <source>     Mot de passe incorrect      </source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
