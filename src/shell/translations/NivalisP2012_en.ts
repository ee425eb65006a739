<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>EncodeError</name>
    <message>
        <source>%1 contient %2 à la place d&apos;un chiffre</source>
        <translation>%1 holds %2 where a digit belongs</translation>
    </message>
    <message>
        <source>%1 est plus court que jj/mm/aaaa hh:mm:ss</source>
        <translation>%1 is shorter than dd/mm/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas une date et une heure qui existent</source>
        <translation>%1 names no real date and time</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un nombre entier de 0 à %2</source>
        <translation>%1 is not a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>aucun type d&apos;instrument n&apos;a le numéro %1</source>
        <translation>no instrument type has the number %1</translation>
    </message>
    <message>
        <source>%1 est plus court que hh:mm jj/mm/aaaa</source>
        <translation>%1 is shorter than hh:mm dd/mm/yyyy</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas une date</source>
        <translation>%1 is not a date</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas entre le 01/01/1998 et le 06/06/2177</source>
        <translation>%1 is not between 01/01/1998 and 06/06/2177</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un nombre de 0 à 25,5</source>
        <translation>%1 is not a number from 0 to 25.5</translation>
    </message>
    <message>
        <source>%1 a %2 caractères, 16 au plus</source>
        <translation>%1 has %2 characters, 16 at most</translation>
    </message>
    <message>
        <source>%1 contient %2, que l&apos;instrument ne peut pas écrire</source>
        <translation>%1 holds %2, which the instrument cannot store</translation>
    </message>
    <message>
        <source>le caractère n° %1 est un caractère de contrôle (U+%2) ; seuls les caractères imprimables sont admis</source>
        <translation>character %1 is a control character (U+%2); only printable characters are allowed</translation>
    </message>
    <message>
        <source>0 h : un bruit de fond mesuré pendant 0 h n&apos;a pas d&apos;incertitude connue</source>
        <translation>0 h: a background measured for 0 h has no known uncertainty</translation>
    </message>
    <message>
        <source>%1 : la sonde ne garde que deux bits de l&apos;année et ne rendrait pas cette date ; elle rend celles du %2 au %3</source>
        <translation>%1: the instrument keeps two bits of the year and would not give this date back; it gives back those from %2 to %3</translation>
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
    <message>
        <source>un nombre entier de 1 à 255</source>
        <translation>a whole number from 1 to 255</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>N° Sonde : </source>
        <translation>Instrument no.: </translation>
    </message>
    <message>
        <source>Version : </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Coeff. Radon : </source>
        <translation>Radon coeff.: </translation>
    </message>
    <message>
        <source>Bdf : </source>
        <translation>Background: </translation>
    </message>
    <message>
        <source>tB : </source>
        <translation>Background time: </translation>
    </message>
    <message>
        <source>Pas de mesure : </source>
        <translation>Measuring period: </translation>
    </message>
    <message>
        <source>mn</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Commentaire : </source>
        <translation>Comment: </translation>
    </message>
    <message>
        <source>Heure debut : </source>
        <translation>Start time: </translation>
    </message>
    <message>
        <source>Date debut : </source>
        <translation>Start date: </translation>
    </message>
    <message>
        <source>Nombre de mesures : </source>
        <translation>Number of measurements: </translation>
    </message>
    <message>
        <source>Date    Heure 	Bat(volts)	Rn222(Imp/h)	Rn222(Bq/m3)	Chocs	Def bat	Rn222(Imp)</source>
        <translation>Date    Time  	Batt(volts)	Rn222(Pulses/h)	Rn222(Bq/m3)	Shocks	Batt fault	Rn222(Pulses)</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Lecture Sonde</source>
        <translation>Read Instrument</translation>
    </message>
    <message>
        <source>Initialisation</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Arrêt</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Connecter le Nivalis P au PC</source>
        <translation>Connect the Nivalis P to the PC</translation>
    </message>
    <message>
        <source>Puis cliquer sur le bouton &quot;Connexion&quot;</source>
        <translation>Then click the &quot;Connect&quot; button</translation>
    </message>
    <message>
        <source>Connexion</source>
        <translation>Connect</translation>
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
        <source>Date de maintenance</source>
        <translation>Maintenance date</translation>
    </message>
    <message>
        <source>Période de mesure (mn)</source>
        <translation>Measuring period (min)</translation>
    </message>
    <message>
        <source>Coef d&apos;étalonnage (Bq/m /c/h)</source>
        <translation>Calibration coefficient (Bq/m /c/h)</translation>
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
        <source>Nombre de mesures</source>
        <translation>Number of measurements</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Graphique</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Horloge Instrument</source>
        <translation>Instrument clock</translation>
    </message>
    <message>
        <source>Horloge à transférer</source>
        <translation>Clock to transfer</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Conserver</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Paramètres actuels</source>
        <translation>Current parameters</translation>
    </message>
    <message>
        <source>Paramètres à transférer</source>
        <translation>Parameters to transfer</translation>
    </message>
    <message>
        <source>Initialiser</source>
        <translation>Initialise</translation>
    </message>
    <message>
        <source>Coef d&apos;étalonnage (Bq/m /c/h)</source>
        <comment>read panel</comment>
        <translatorcomment>Keep the blank after the m: the raised 3 is placed in it.</translatorcomment>
        <translation>Calibration factor (Bq/m /c/h)</translation>
    </message>
    <message>
        <source>Ouvrir un fichier résultat</source>
        <translation>Open a result file</translation>
    </message>
    <message>
        <source>Montre une campagne enregistrée, sans sonde branchée</source>
        <translation>Shows a saved campaign, with no instrument connected</translation>
    </message>
    <message>
        <source>lue dans la sonde</source>
        <translation>read from the instrument</translation>
    </message>
    <message>
        <source>celle du PC, ou une autre tapée ici</source>
        <translation>the PC&apos;s, or another typed here</translation>
    </message>
    <message>
        <source>« Modifier » met l&apos;horloge de la sonde à l&apos;heure à transférer ; « Conserver » la garde telle qu&apos;elle est. Les paramètres de la nouvelle campagne suivent.</source>
        <translation>“Change” sets the instrument&apos;s clock to the time to transfer; “Keep” leaves it as it is. The new campaign&apos;s parameters come next.</translation>
    </message>
    <message>
        <source>Archive des campagnes</source>
        <translation>Campaign archive</translation>
    </message>
</context>
<context>
    <name>TFormPassword</name>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>nivalis::CampaignEnding</name>
    <message>
        <source>    La sonde ne répond pas     </source>
        <translation>    The instrument is not responding     </translation>
    </message>
    <message>
        <source>     Erreur de communication      </source>
        <translation>     Communication error      </translation>
    </message>
    <message>
        <source>    L&apos;instrument a été arrêté     </source>
        <translation>    The instrument has been stopped     </translation>
    </message>
    <message>
        <source>     L&apos;initialisation les effacera. Les télécharger d&apos;abord ?</source>
        <translation>     The initialisation will erase them. Download them first?</translation>
    </message>
    <message>
        <source>     Effacer ces mesures et initialiser tout de même ?</source>
        <translation>     Erase these measurements and initialise all the same?</translation>
    </message>
    <message>
        <source>     L&apos;arrêt termine la campagne en cours : la sonde ne mesurera plus jusqu&apos;à la prochaine initialisation.      </source>
        <translation>     Stopping ends the current campaign: the instrument will measure nothing more until the next initialisation.      </translation>
    </message>
    <message>
        <source>     Ses %1 mesures restent dans sa mémoire.      </source>
        <translation>     Its %1 measurements stay in its memory.      </translation>
    </message>
    <message>
        <source>     Arrêter la sonde ?</source>
        <translation>     Stop the instrument?</translation>
    </message>
    <message>
        <source>Relecture des mesures de la sonde pour les comparer à celles de l&apos;archive</source>
        <translation>Reading the instrument&apos;s measurements back to compare them with the archive&apos;s</translation>
    </message>
</context>
<context>
    <name>nivalis::ClockPanel</name>
    <message>
        <source>     La sonde ne répond pas      </source>
        <translation>     The instrument is not responding      </translation>
    </message>
    <message>
        <source>     Erreur de communication      </source>
        <translation>     Communication error      </translation>
    </message>
    <message>
        <source>     Début de la campagne : %1 à l&apos;horloge du PC, %2 à celle de la sonde.      </source>
        <translation>     Campaign start: %1 by the PC&apos;s clock, %2 by the instrument&apos;s.      </translation>
    </message>
    <message>
        <source>lue à %1, puis suivie</source>
        <translation>read at %1, then kept running</translation>
    </message>
    <message>
        <source>lue dans la sonde à %1</source>
        <translation>read from the instrument at %1</translation>
    </message>
    <message>
        <source>« Modifier » met l&apos;horloge de la sonde à %1 ; « Conserver » la garde telle qu&apos;elle est. Les paramètres de la nouvelle campagne suivent.</source>
        <translation>“Change” sets the instrument&apos;s clock to %1; “Keep” leaves it as it is. The new campaign&apos;s parameters come next.</translation>
    </message>
    <message>
        <source>Met l&apos;horloge de la sonde à %1</source>
        <translation>Sets the instrument&apos;s clock to %1</translation>
    </message>
</context>
<context>
    <name>nivalis::HomePanel</name>
    <message>
        <source>Unité des concentrations affichées, des rapports et des classeurs ; le fichier résultat reste en Bq/m³</source>
        <translation>Unit of the concentrations shown, reported and exported; the result file stays in Bq/m³</translation>
    </message>
    <message>
        <source>&amp;Unité des concentrations :</source>
        <translation>Concentration &amp;unit:</translation>
    </message>
    <message>
        <source>Recherche instrument en cours...</source>
        <translation>Searching for the instrument...</translation>
    </message>
    <message>
        <source>      Instrument détecté sur </source>
        <translation>      Instrument detected on </translation>
    </message>
    <message>
        <source>   Tension pile trop faible. Remplacer la pile.   </source>
        <translation>   Battery voltage too low. Replace the battery.   </translation>
    </message>
    <message>
        <source>     Mesures téléchargées et non enregistrées : %1      </source>
        <translation>     Downloaded measurements not saved: %1      </translation>
    </message>
    <message numerus="yes">
        <source>     Les restaurer dans la lecture ?</source>
        <translation>
            <numerusform>     Restore it to the read panel?</numerusform>
            <numerusform>     Restore them to the read panel?</numerusform>
        </translation>
    </message>
    <message>
        <source>L&apos;unité choisie vaut jusqu&apos;à la fermeture du programme, mais n&apos;a pas été enregistrée : %1.</source>
        <translation>The unit chosen holds until the program is closed, but it was not saved: %1.</translation>
    </message>
</context>
<context>
    <name>nivalis::LanguageSwitch</name>
    <message>
        <source>     Les données n&apos;ont pas été sauvées.      </source>
        <translation>     The data have not been saved.      </translation>
    </message>
    <message>
        <source>     Le logiciel va redémarrer dans l&apos;autre langue et proposera de les restaurer.      </source>
        <translation>     The program will restart in the other language and offer to restore them.      </translation>
    </message>
    <message>
        <source>     Changer de langue maintenant ?</source>
        <translation>     Change the language now?</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>Impossible de relancer le programme %1</source>
        <translation>Unable to restart the program %1</translation>
    </message>
    <message>
        <source>     Le redémarrage fermera ces fenêtres : %1.      </source>
        <translation>     The restart will close these windows: %1.      </translation>
    </message>
</context>
<context>
    <name>nivalis::LinesView</name>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>nivalis::MaintenanceAccess</name>
    <message>
        <source>Laboratoire…</source>
        <translation>Laboratory…</translation>
    </message>
    <message>
        <source>Nom, adresse, logo et approbateur des rapports : en mode maintenance</source>
        <translation>Name, address, logo and approver of the reports: in maintenance mode</translation>
    </message>
    <message>
        <source>mode maintenance</source>
        <translation>maintenance mode</translation>
    </message>
    <message>
        <source>Mode maintenance : les paramètres protégés peuvent être modifiés.</source>
        <translation>Maintenance mode: the protected parameters can be changed.</translation>
    </message>
</context>
<context>
    <name>nivalis::PanelHost</name>
    <message>
        <source>     Valeur incorrecte : %1      </source>
        <translation>     Invalid value: %1      </translation>
    </message>
    <message>
        <source>     Forme attendue : %1      </source>
        <translation>     Expected form: %1      </translation>
    </message>
    <message>
        <source>Sonde reliée sur le port %1</source>
        <translation>Instrument connected on port %1</translation>
    </message>
    <message>
        <source>Aucune sonde reliée : branchez-la, puis « Connexion »</source>
        <translation>No instrument connected: plug it in, then “Connect”</translation>
    </message>
</context>
<context>
    <name>nivalis::ParametersPanel</name>
    <message>
        <source>0,0 à 25,5 ; la virgule ou le point</source>
        <translation>0.0 to 25.5; a comma or a point</translation>
    </message>
    <message>
        <source>Initialisation de l&apos;instrument en cours</source>
        <translation>Initialising the instrument</translation>
    </message>
    <message>
        <source>Cette opération peut durer jusqu&apos;à 30 secondes.</source>
        <translation>This may take up to 30 seconds.</translation>
    </message>
    <message>
        <source>     La sonde ne répond pas      </source>
        <translation>     The instrument is not responding      </translation>
    </message>
    <message>
        <source>     Initialisation terminée      </source>
        <translation>     Initialisation complete      </translation>
    </message>
    <message>
        <source>     Erreur d&apos;écriture      </source>
        <translation>     Write error      </translation>
    </message>
    <message>
        <source>     L&apos;initialisation n&apos;a pas été faite : elle effacerait des mesures qui ne sont pas dans l&apos;archive.      </source>
        <translation>     The initialisation was not done: it would erase measurements that are not in the archive.      </translation>
    </message>
    <message>
        <source>     Relancez l&apos;initialisation pour les télécharger à nouveau ou les effacer.      </source>
        <translation>     Start the initialisation again to download them again or erase them.      </translation>
    </message>
</context>
<context>
    <name>nivalis::ReadPanel</name>
    <message>
        <source>Mesures de la campagne du %1</source>
        <translation>From the campaign of %1</translation>
    </message>
    <message>
        <source>Les mesures affichées appartiennent à la campagne commencée le %1 (sonde n° %2, période %3 mn), pas à celle des paramètres affichés. Elles seront enregistrées avec les paramètres de leur campagne.</source>
        <translation>The measurements shown belong to the campaign started on %1 (instrument no. %2, period %3 min), not to the one whose parameters are shown. They are saved with the parameters of their own campaign.</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>Lecture en cours : %1/%2 mesures</source>
        <translation>Downloading: %1/%2 measurements</translation>
    </message>
    <message>
        <source>Attention : la copie de secours %1 n&apos;a pas pu être écrite ; enregistrez les mesures avant de quitter le programme.</source>
        <translation>Warning: the recovery copy %1 could not be written; save the measurements before leaving the program.</translation>
    </message>
    <message>
        <source>     La sonde ne répond pas      </source>
        <translation>     The instrument is not responding      </translation>
    </message>
    <message>
        <source>     Les paramètres de la sonde n&apos;ont pas pu être lus      </source>
        <translation>     The instrument&apos;s parameters could not be read      </translation>
    </message>
    <message>
        <source>  Aucune mesure en mémoire  </source>
        <translation>  No measurements in memory  </translation>
    </message>
    <message>
        <source>     Lecture terminée      </source>
        <translation>     Download complete      </translation>
    </message>
    <message>
        <source>Les mesures reçues peuvent être enregistrées.</source>
        <translation>The measurements received can be saved.</translation>
    </message>
    <message>
        <source>     Pas de données à sauver      </source>
        <translation>     No data to save      </translation>
    </message>
    <message>
        <source>Fichier Résultat (*.txt)</source>
        <translation>Result file (*.txt)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation>Unable to save the file %1:
%2</translation>
    </message>
    <message>
        <source>     Les données ont été sauvées      </source>
        <translation>     The data have been saved      </translation>
    </message>
    <message>
        <source>cette lecture n&apos;est pas (encore) dans l&apos;archive</source>
        <translation>this download is not (yet) in the archive</translation>
    </message>
    <message>
        <source>Attention : la copie de secours ne peut pas être écrite.</source>
        <translation>Warning: the recovery copy cannot be written.</translation>
    </message>
    <message numerus="yes">
        <source>%n mesure(s) dans la liste de la lecture, pas encore dans un fichier résultat</source>
        <translation>
            <numerusform>%n measurement in the list of the download, not yet in a result file</numerusform>
            <numerusform>%n measurements in the list of the download, not yet in a result file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mesure(s) dans %1</source>
        <translation>
            <numerusform>%n measurement in %1</numerusform>
            <numerusform>%n measurements in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Dans l&apos;archive : campagne n° %1</source>
        <translation>In the archive: campaign no. %1</translation>
    </message>
    <message>
        <source>L&apos;archive les reçoit encore ; elle dira si elle n&apos;y parvient pas.</source>
        <translation>The archive is still receiving them; it will say if it cannot.</translation>
    </message>
</context>
<context>
    <name>nivalis::SplashScreen</name>
    <message>
        <source>Interruption de la lecture...</source>
        <translation>Interrupting the download...</translation>
    </message>
</context>
<context>
    <name>nivalis::TFormMain</name>
    <message>
        <source>     La sonde ne répond pas      </source>
        <translation>     The instrument is not responding      </translation>
    </message>
    <message>
        <source>     Les données n&apos;ont pas été sauvées.      </source>
        <translation>     The data have not been saved.      </translation>
    </message>
    <message>
        <source>     Quitter tout de même le logiciel ?</source>
        <translation>     Quit the program anyway?</translation>
    </message>
    <message>
        <source>     Les paramètres de la sonde n&apos;ont pas pu être lus      </source>
        <translation>     The instrument&apos;s parameters could not be read      </translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>shortcut of the menu entry Accueil</comment>
        <translation>Alt+H</translation>
    </message>
    <message>
        <source>Alt+L</source>
        <comment>shortcut of the menu entry Lecture Sonde</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+I</source>
        <comment>shortcut of the menu entry Initialisation</comment>
        <translation>Alt+I</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>shortcut of the menu entry Arrêt</comment>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Alt+M</source>
        <comment>shortcut of the menu entry Maintenance</comment>
        <translation>Alt+M</translation>
    </message>
    <message>
        <source>Coef d&apos;étalonnage (Bq/m³/c/h)</source>
        <translation>Calibration factor (Bq/m³/c/h)</translation>
    </message>
    <message>
        <source>paramètre actuel</source>
        <translation>current parameter</translation>
    </message>
    <message>
        <source>paramètre à transférer</source>
        <translation>parameter to transfer</translation>
    </message>
    <message>
        <source>Photo de la sonde Nivalis P</source>
        <translation>Photograph of the Nivalis P instrument</translation>
    </message>
    <message>
        <source>La sonde reliée au PC par son câble</source>
        <translation>The instrument connected to the PC by its cable</translation>
    </message>
    <message>
        <source>Nivalis P</source>
        <translation>Nivalis P</translation>
    </message>
    <message>
        <source>Flèche</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Mesures téléchargées</source>
        <translation>Downloaded measurements</translation>
    </message>
    <message>
        <source>     La lecture est déjà dans l&apos;archive : campagne n° %1.      </source>
        <translation>     The download is already in the archive: campaign no. %1.      </translation>
    </message>
</context>
<context>
    <name>nivalis::TFormPassword</name>
    <message>
        <source>     Mot de passe incorrect      </source>
        <translation>     Incorrect password      </translation>
    </message>
</context>
</TS>
